#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "editor/selection/selected_bricks.h"
#include "engine/core/geometry/point.h"
#include "engine/core/geometry/rect.h"
#include "engine/core/geometry/vector2d.h"
#include "engine/core/memory/dynamic_array.h"
#include "engine/ui/tree/window.h"

class CBrickBase;
class CBrickLayout;
class CEditorPolygonTool;
class CEditorToolPalette;
class CLevelEditorTool;
class CObject;
class CSprite;
class PropertyEditor;

// The level editor: one full-screen window at the back of the root, over
// the round the playfield shows. While it is open the round's own bricks are
// laid out as sprites; the editor picks, moves, places, restyles and deletes
// them, and lays the round out again after every change. Its palette,
// property window and tools are its children.
//
// Closing it (Destroy) does the whole close at once: typed words back on,
// the attached tool told, the round saved, the bricks' behaviours taken off
// the sprites, and the editor no longer open, so that whatever closed it may
// open a new one in the same pass; the window's memory goes when the
// toolkit's deferred deletion frees it.
class CLevelEditorWindow : public CJWindow
{
public:
    static constexpr int32_t kDragThresholdSquared = 25;
    static constexpr int32_t kPlaceSnapRadius = 20;
    // A brick's sprite stands this far from its "Debug/Brick Position".
    static constexpr int32_t kSpriteOffsetX = 34;
    static constexpr int32_t kSpriteOffsetY = 23;

    CLevelEditorWindow();
    ~CLevelEditorWindow() override;

    void Destroy() override;
    void Update(float step) override;
    void Draw(CFrameInterface& frame) override;
    bool DoubleClick(int32_t button, CPoint point, bool& continueAsPress) override;
    bool MouseDown(int32_t button, CPoint point) override;
    bool MouseUp(int32_t button, CPoint point) override;
    bool MouseMove(CPoint point, CPoint movement, const CSequence*& cursor) override;
    bool TrackMouse(CPoint point, CPoint movement, uint32_t buttons, const CSequence*& cursor) override;
    void OnMouseUp(CPoint point, uint32_t buttons) override;
    void CancelCapture(uint32_t buttons) override;
    bool MouseWheel(int32_t steps, CPoint point) override;
    bool KeyDown(int32_t key) override;
    bool Hotkey(int32_t key) override;
    // The game's keys act while the field or its palette has the keys, not
    // while a window over the field has them.
    bool PassesKeysToGame() const override;
    void OnCommand(CJWindow* source, int32_t code) override;
    bool Cut(bool doIt) override;
    bool Copy(bool doIt) override;
    bool Paste(bool doIt) override;
    bool Delete(bool doIt) override;
    const CSequence* GetCursor(CPoint localPoint) override;

    // The round the editor laid out as it opened, and the object saved for
    // it (the level, or the set holding it): fixed while the editor is open,
    // whatever set or round the player records and the playfield name
    // meanwhile (a set chosen, rounds reordered), since its bricks are the
    // ones lent to the sprites.
    CBrickLayout* GetRound() const { return m_pRound; }
    CObject* GetSaveObject() const { return m_pSaveObject; }
    // Lays the round out again; without keepSelection the selection is
    // emptied first.
    void RelayRound(bool keepSelection);
    // A value changed behind the editor's back (in the property window, by
    // the editor named, when one changed it) shows at once: the round laid
    // out again with the selection kept, the style buttons' pictures in the
    // palette, the round's background in the palette (its box, and the
    // styles it offers), and the round's name, when it changed, in the
    // palette and on the score board (its box and its banner). A brick of the round given
    // a new position there is kept whole inside the field first.
    void ShowChangedValues(PropertyEditor* changed);

    // The selection.
    void RefreshSelection();
    CBrickBase* GetFirstSelected() const;
    CBrickBase* GetSingleSelected() const;
    const CSelectedBricks& GetSelection() const { return m_Selection; }
    CObject* GetCurrentObject() const { return m_pCurrentObject; }
    void SetSelection(const CDynamicArray<CObject*>& objects);
    void Select(CObject* object, bool add);
    // The brick under a window point: of the sprites with an opaque pixel
    // there, the one standing nearest.
    CBrickBase* BrickAtPoint(CPoint point) const;
    // The brick a playfield sprite shows when it is a round's own, lent to
    // the sprite; none for the copies a demo, a commercial or a test play
    // lays there over the editor, which their sprites own and free with
    // them: a selection holding one would outlive it.
    static CBrickBase* EditableBrickOn(const CSprite* sprite);
    void MoveSelection(int32_t dx, int32_t dy);
    void SnapSelection(int32_t dx, int32_t dy, int32_t radius);
    // Null, with the refusal sound, when the palette offers no style.
    CBrickBase* CreateBrickOfPaletteStyle();
    void DeleteSelectedBricks();
    // Copies of the clipboard's bricks, laid in view on no brick
    // (NearestFreePlace) and selected; where no place holds them, nothing
    // is added and a box over the editor says why.
    void PasteBricks();
    // The clipboard operations on the field's selection, whoever has the
    // keys: the keys reach them once the field was clicked, the Edit menu's
    // rows always (its commands are the field's).
    bool CutOnField(bool doIt);
    bool CopyOnField(bool doIt);
    bool PasteOnField(bool doIt);
    bool DeleteOnField(bool doIt);
    // Edit > Paste: as the keys paste, but where the person last worked on
    // the field, the pointer being on the menu.
    void PasteFromMenu();
    // The next style of the library the brick can take and the round's
    // background (or the common styles) offers, stepping by step and never
    // to entry 0; the brick's own when none does.
    int32_t NextAllowedStyle(const CBrickBase& brick, int32_t step) const;

    // The window that takes the selection notices instead of the inspectors.
    void SetActiveTool(CJWindow* tool);
    void ClearActiveTool();
    CJWindow* GetActiveTool() const { return m_pActiveTool; }
    // The tool that gets the editor's input and drawing; null when none.
    void AttachTool(CLevelEditorTool* tool);
    void CloseAttachedTool();
    CLevelEditorTool* GetAttachedTool() const { return m_pAttachedTool; }
    CEditorPolygonTool* GetPolygonTool() const { return m_pPolygonTool; }
    void AssignUniqueName(CBrickBase* brick);

    // Closes the property window and opens one on the current object with
    // the round's save object as file context (double-click, Enter).
    void OpenCurrentObjectProperties();
    // A window of that kind that the editor shows already comes to the
    // front with the keys, where a command would open a second one; false
    // when it shows none.
    template <class Window>
    bool RaiseShownWindow();

    // An edit the round cannot take (it comes with the game): nothing
    // changes, and the page that says why comes once, when the buttons are
    // up, however often the gesture was refused meanwhile.
    void RefuseEdit();

    // The background's own bricks (level_editor_background_bricks.cpp).
    // Runs a change of the selected bricks (a nudge, a drag's step, an
    // alignment, a new style) and lays the round out again; where that laid
    // one of them on a brick of the background's own that it did not lie
    // on before, takeBack undoes the change, the round is laid out again
    // and the answer is false.
    bool ChangeSelectionClearOfTheBackground(const std::function<void()>& change,
                                             const std::function<void()>& takeBack);
    // A road that would have laid a brick of the round on one of the
    // background's, refused aloud: the refusal sounds, and a box over the
    // editor says why once the buttons are up, once however often it was
    // refused meanwhile. Silent (a drag painting bricks) it tells nothing.
    void RefusePlaceOfTheBackground(bool aloud);
    // The round laid out again after a change of its values; where its
    // background changed (the palette's list, the round's window) or that
    // background's own bricks did (its item edited), they never stand on
    // bricks of the round: those they would cover move clear of them to the
    // nearest free place on the field, wherever the windows stand, taking
    // their script points along as a drag does, are selected (the window
    // the person works in kept), and the "Place Taken" box names them and
    // says where each went. Where some finds no free place, a background
    // chosen is refused: the round keeps the one the field showed, with its
    // bricks where they were, the box says so, and the answer is false.
    bool LayTheRoundsBackgroundClearOfItsBricks();
    // The round as the editor opens on it, checked as a change is: its
    // background's bricks may have changed since it was saved (its file
    // updated), or it may come from before the editor kept them apart.
    void MoveTheRoundClearOfItsBackground();

    CEditorToolPalette* GetToolPalette() const { return m_pToolPalette; }
    bool IsRoundEditable() const { return m_RoundEditable; }
    bool IsEditRefused() const { return m_RefusedEdit; }
    bool IsRubberBandActive() const { return m_BandStart.x != -1 || m_BandStart.y != -1; }
    // Set once the editor began to close (and saved its round, if it could).
    bool IsClosed() const { return m_Closed; }

private:
    void ClearSelectionAndCurrent();
    bool KeyDownOnField(int32_t key);
    bool ClipboardWhereTheKeysAre(bool (CJWindow::*inWindow)(bool), bool (CLevelEditorWindow::*onField)(bool),
                                  bool doIt);
    void CloseWithSave();
    void PressLeft(CPoint point);
    void DragSelection(CPoint point);
    void EndRubberBand();
    void PressRight(CPoint point);
    void RestyleBrick(CBrickBase* hit);
    void PlaceBrick();
    bool SnapWanted() const;
    void RemoveBrickFromRound(CBrickBase* brick);
    // The bricks the round's background adds to every round, as the field
    // shows them.
    std::vector<CBrickBase*> BackgroundsBricks() const;
    // Whether the brick, as laid, shares a point of the field's
    // hit-testing with a brick of the background's own.
    bool LiesOnTheBackgroundsBricks(const CBrickBase& brick) const;
    std::vector<const CBrickBase*> SelectedOnTheBackgroundsBricks() const;
    // A brick just placed that lies so leaves the round again, refused
    // (aloud or not); true when it stays.
    bool KeepPlacedClearOfTheBackground(CBrickBase* placed, bool aloud);
    // The bricks of the round that lie on one of the background's, as laid.
    std::vector<CBrickBase*> RoundsBricksOnTheBackgroundsBricks() const;
    // Each brick moved to the nearest place of the field free of every
    // other brick, and laid there; false, with every brick back where it
    // stood, where one finds none.
    bool MoveClearOfTheOthers(const std::vector<CBrickBase*>& bricks);
    // The bricks given, which lie on the background's own, moved clear of
    // them, selected, and the "Place Taken" box to say where each went;
    // where no free place holds them, they stay, selected, and the box says
    // why: that the round keeps its background, or (kept) that the person
    // is to make room. False then.
    bool MoveClearOfTheBackground(const std::vector<CBrickBase*>& covered, bool kept);
    // The bricks selected, the property window left as the person has it.
    void SelectKeepingTheWindow(const std::vector<CBrickBase*>& bricks);
    void TellPlaceTakenByTheBackground();
    bool AreTheButtonsUp() const;
    // The windows that hide parts of the field: the editor's and those of
    // the root in front of the editor, where shown.
    std::vector<CRect> WindowsOverTheField() const;
    // Whether the screen point shows the field: inside the playfield's area
    // and under none of the windows over it.
    bool ShowsFieldAt(CPoint point) const;
    // Where the first pasted brick's sprite goes, in view: under the
    // pointer while it shows the field; otherwise (the keys off the field,
    // the menu) where the first brick copied stood while that shows, else
    // the last press on the field while that shows, else the field's centre.
    CPoint PastePoint(CPoint copiedAt) const;
    // What no copy may cover, by their outlines' bounds: the bricks of the
    // round other than the copies, the background's own bricks, and the
    // windows over the field.
    std::vector<CRect> TakenFrom(const CDynamicArray<CBrickBase*>& copies) const;
    // The same without the windows: what the round itself leaves no room
    // in, wherever the person's windows stand.
    std::vector<CRect> PlacesOfTheOtherBricks(const CDynamicArray<CBrickBase*>& bricks) const;
    // The background's own bricks, by their outlines' bounds as laid.
    std::vector<CRect> PlacesOfTheBackgroundsBricks() const;
    // How far the copies, laid where PastePoint says, move so that none
    // covers any part of a brick of the round (the originals, the copies of
    // the pastes before) or of the background's own, and all lie whole
    // inside the field, under none of its windows: to the nearest such
    // place; of places as near, the one on the row nearest theirs (below
    // before above), then the one to the right. No move when they lie so already; none at all when no place
    // in view holds them so.
    std::optional<Vector2> NearestFreePlace(const CDynamicArray<CBrickBase*>& copies) const;
    // The same for any bricks, clear of the places given.
    std::optional<Vector2> NearestPlaceClearOf(const CDynamicArray<CBrickBase*>& bricks,
                                               const std::vector<CRect>& taken) const;
    // Whether the copies, where they stand, lie so.
    bool LieFree(const CDynamicArray<CBrickBase*>& copies) const;
    // A brick of the round whose position the editor changed lies whole
    // inside the field afterwards, as a pasted or placed one does: moved
    // the least way in, with the editor showing where, and clear of the
    // background's own bricks.
    void KeepMovedBrickInTheField(PropertyEditor& changed);
    // A brick placed at the pointer near the field's edge, or moved past
    // it, would stand partly behind its frame or off the screen: it moves
    // in the least way, as a paste does, to lie whole in the field against
    // that edge. False where it lay whole inside already.
    bool MoveInToTheField(CBrickBase& brick) const;

    CBrickLayout* m_pRound;
    CObject* m_pSaveObject;
    CEditorToolPalette* m_pToolPalette;
    CObject* m_pCurrentObject;
    CSelectedBricks m_Selection;
    // The selection as the active tool came, given back as it goes.
    CSelectedBricks m_SelectionBeforeTool;
    CPoint m_BandStart;
    CPoint m_BandEnd;
    CPoint m_SnapRemainder;
    CPoint m_PressPoint;
    CJWindow* m_pActiveTool;
    CLevelEditorTool* m_pAttachedTool;
    CEditorPolygonTool* m_pPolygonTool;
    bool m_RoundEditable;
    bool m_RefusedEdit;
    // What the "Place Taken" box says once the buttons are up; empty while
    // nothing waits to be told.
    CString m_PlaceTakenText;
    // The background the field was laid with last, as the round named it.
    int32_t m_LaidBackground;
    CString m_LaidMissingBackground;
    // Where that background's own bricks stood, as laid last.
    std::vector<CRect> m_LaidBackgroundsPlaces;
    // Whether a drag passed the threshold, and where it was last.
    bool m_LeftCaptured;
    // The right button acts on its press and then only when the pointer
    // moves: the toolkit's cursor refresh after a press is no movement.
    bool m_RightCaptured;
    bool m_DragStarted;
    // The drag's last step was held back by a brick of the background's
    // own: the selection stands short of where the pointer would put it,
    // and follows it again from where the pointer leads it clear.
    bool m_DragHeldBack;
    CPoint m_LastDragPoint;
    // The last press on the field; (-1, -1) before the first.
    CPoint m_LastFieldPress;
    bool m_PastingFromMenu;
    bool m_Closed;
};

template <class Window>
bool CLevelEditorWindow::RaiseShownWindow()
{
    for (CJWindow* child = GetFrontChild(); child != nullptr; child = child->GetNextSibling())
    {
        if (dynamic_cast<Window*>(child) != nullptr && child->IsVisible() && !child->IsDying())
        {
            BringToFront(child);
            return true;
        }
    }
    return false;
}

// The one editor window; null while the editor is closed.
CLevelEditorWindow* GetLevelEditor();
bool IsLevelEditorOpen();
// Counts the editor's updates (one per fixed step).
uint32_t GetEditorFrameCounter();
// The game's end: the frame count, the round left unsaved and the
// palette's kept order start again.
void ForgetLevelEditorRun();

void OpenLevelEditor();
// Empties the selection and closes the editor, which saves the round.
void CloseLevelEditorTools();
// Switches the editor to the set's round n; ignored beyond the set.
void EditRoundIndex(int32_t round);
// The round's save object is written (only when its text changed) when the
// playfield's round is one of the current set's. A save that fails tells
// the person why over the editor and answers false; the round stays in
// memory as edited.
bool SaveEditedRound();
// Whether the object is the file the open editor's round is saved in (the
// level, or the set holding it), or that round itself.
bool IsEditedRoundFile(const CObject* fileContext);
// Adds to the text of a failed save of the edited round, when its file
// cannot be written (a round that comes with the game), where a round the
// person changed can be kept; other files' texts stay as they are.
void AddWhereTheRoundCanBeKept(CString& text, CObject* fileContext);
// What a command that leaves the round asks first (Exit, test play,
// another round or set): true once the round is saved. Otherwise the
// editor stays open on it, told as above, and the box offers "Leave
// Unsaved", which makes the round the one its file holds again (the last
// save) and runs the leave again. A round whose stored file no longer
// reads stays as it is, and is not told of again, nor held, until it
// changes.
bool IsRoundSavedForLeaving(const std::function<void()>& leave);
// The object saved for the open editor's round; closed, the one saved for
// the playfield's round of the current set (the level, or the set holding
// it); null beyond the set.
CObject* GetEditedRoundSaveObject();
