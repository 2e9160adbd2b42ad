#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/color/color.h"
#include "engine/core/geometry/point.h"
#include "engine/core/geometry/rect.h"
#include "engine/core/strings/ref_string.h"

class CFont;
class CFrameInterface;
class CJButton;
class CJWindow;
class CKeysWayBack;
class COffsetClippedProxyFrame;
class CScreenWindow;
class CSequence;
class CSkinTheme;
class CWindowWatch;

// The scrollable extent and offset of a window, made on first use and freed
// again whenever everything in it is zero.
struct CWindowScrollState
{
    int32_t m_ScrollX = 0;
    int32_t m_ScrollY = 0;
    int32_t m_ContentWidth = 0;
    int32_t m_ContentHeight = 0;
    bool m_ScrollBarsEnabled = false;
    // Owned children of the window once the scroll bars exist.
    CJWindow* m_pVerticalBar = nullptr;
    CJWindow* m_pHorizontalBar = nullptr;

    bool IsAllZero() const;
};

// The base of every window and control of the toolkit.
//
// Windows form one tree under the root screen window. A window owns its
// children, kept in a list from front to back (the z-order); focus lies on
// the chain of front children from the focused window down, to a window
// without children or one that holds the keys itself. Input arrives
// as calls of the virtual operations below, made by the root once per
// frame and passed down the tree; every routing operation answers true when
// it consumed the input. Rectangles are half-open, in the parent's
// coordinates; the screen and visible rectangles are kept up to date by
// SetRect over the whole subtree.
//
// Windows are made with new, handed to a parent with AddChild or
// AddChildFront, and ended with Destroy (see deferred_destroy.h), never
// deleted by hand.
class CJWindow
{
public:
    // A gap that stands for the parent's margin or spacing.
    static constexpr int32_t DEFAULT_GAP = -1000;
    // Hotkey position when no span is underlined.
    static constexpr int32_t NO_HOTKEY_POSITION = -1;

    // Placement flags.
    static constexpr int32_t PLACE_NO_GROWTH = 1;
    static constexpr int32_t PLACE_GAPS_IN_PIXELS = 2;
    static constexpr int32_t PLACE_GROW_WITHOUT_MARGIN = 4;
    static constexpr int32_t PLACE_CLAMP_INTO_PARENT = 8;

    // The parent only lends its theme, font and transparency: the window is
    // not linked until AddChild or AddChildFront.
    explicit CJWindow(CJWindow* parent);
    CJWindow(CJWindow* parent, const CString& text);
    CJWindow(CJWindow* parent, const char* text);
    virtual ~CJWindow();

    CJWindow(const CJWindow&) = delete;
    CJWindow& operator=(const CJWindow&) = delete;

    // Theme.
    virtual void SetTheme(CSkinTheme* theme);
    virtual CSkinTheme* GetTheme() const;

    // Lifecycle: the children's updates, then a requested close.
    virtual void Update(float step);
    virtual bool IsGreyed() const;
    // The window closes in its own next Update.
    virtual void RequestClose();
    // Destroy; dialogs may refuse or hide instead.
    virtual bool Close();
    // Cancels a capture and deletes the window, or queues it while a
    // deferred-destroy scope is open. Nothing for a window already dying.
    virtual void Destroy();

    // Mouse routing (screen coordinates).
    // continueAsPress set by a handler lets the root treat the double
    // click as an ordinary press as well.
    virtual bool DoubleClick(int32_t button, CPoint point, bool& continueAsPress);
    virtual bool MouseDown(int32_t button, CPoint point);
    virtual bool MouseUp(int32_t button, CPoint point);
    virtual bool MouseRepeat(int32_t button, CPoint point);
    virtual bool MouseMove(CPoint point, CPoint movement, const CSequence*& cursor);
    // The window's own press and drag handler: true at a press captures the
    // button.
    virtual bool TrackMouse(CPoint point, CPoint movement, uint32_t buttons, const CSequence*& cursor);
    virtual void OnMouseUp(CPoint point, uint32_t buttons);
    virtual void CancelCapture(uint32_t buttons);
    virtual bool MouseWheel(int32_t steps, CPoint point);
    // Whether a press at the point brings this window to the front, and the
    // keys with it: the parent's answer (the root's is yes), so that a
    // toolbar answers for its controls and leaves the keys where the person
    // works while its buttons are pressed.
    virtual bool TakesKeysOnPress(CPoint point) const;

    // Keys (engine key codes) along the focus chain; Hotkey with Alt held.
    virtual bool KeyDown(int32_t key);
    virtual bool Hotkey(int32_t key);
    // Whether the keys rest here only while the window is in use, as a menu
    // bar's do while its menu is open: they never come back to it.
    virtual bool HoldsKeysInPassing() const;
    // Whether what is typed while the window holds the keys is text it
    // writes (a box), rather than keys it answers.
    virtual bool TakesTypedText() const;
    virtual bool ActivateByHotkey();
    // The button Enter presses in the dialog this window lies in, the
    // nearest: null outside dialogs and where Enter presses none. It is
    // drawn framed.
    virtual CJButton* GetEnterButton() const;
    virtual void SetFocused(bool focused);
    // A press landed outside this window while the keys were on it or
    // below it. The press may leave the keys where they are (a page's empty
    // part, a title, a toolbar), yet the person's attention has moved on:
    // what waits to be complete here (a number typed) is complete now.
    virtual void OnPressOutside();
    virtual void OnShowChanged(bool visible);
    // Code 0 activation, 1 value changed, 2 first shown (never climbs).
    virtual void OnCommand(CJWindow* source, int32_t code);

    // Clipboard operations: doIt false only asks whether it is possible.
    virtual bool Cut(bool doIt);
    virtual bool Copy(bool doIt);
    virtual bool Paste(bool doIt);
    virtual bool Delete(bool doIt);

    virtual void Show(bool visible, bool activate);
    virtual bool IsVisible() const;
    virtual bool IsVisibleInTree() const;
    // Whether a modal window is shown anywhere below this one: a message
    // box, a popup menu, a question over a dialog.
    bool HoldsOpenModalWindow() const;
    virtual void RefreshState();
    virtual bool IsActive() const;

    // Tree. AddChild links at the back, places the child by the code
    // (0: keeps its rect) and grows this window to contain it.
    virtual void AddChild(CJWindow* child, int32_t code = 0, CJWindow* anchor = nullptr, int32_t x = DEFAULT_GAP,
                          int32_t y = DEFAULT_GAP, int32_t flags = 0);
    virtual void AddChildFront(CJWindow* child, int32_t code = 0, CJWindow* anchor = nullptr, int32_t x = DEFAULT_GAP,
                               int32_t y = DEFAULT_GAP, int32_t flags = 0);
    virtual void RemoveChild(CJWindow* child);
    // Rotates the list so that its cyclic order, which Tab relies on, stays.
    virtual void BringToFront(CJWindow* child);
    virtual void SendToBack(CJWindow* child);
    virtual CJWindow* NextTabStop();
    virtual CJWindow* PrevTabStop();
    virtual void SendCommand(int32_t code);
    virtual bool IsScreenWindow() const;
    // The game's menu screens and front-end dialogs answer true.
    virtual bool IsInputCaptureWindow() const;

    // Hotkeys: the letter is kept upper-cased; 0 = none.
    virtual void SetHotkeyChar(int32_t letter);
    virtual int32_t FindHotkeyInText(int32_t letter);
    virtual void SetHotkeyWithKeyName(int32_t keyCode);
    virtual int32_t GetHotkeyChar() const;
    virtual bool ClearHotkey();

    // Text. With parse ampersand on, the first '&' marks the hotkey letter
    // after it, or a second '&' closes an underlined span without one.
    virtual void SetText(const CString& text);
    virtual const CString& GetText() const;
    virtual CFont* GetFont() const;
    virtual void SetFont(CFont* font);
    virtual int32_t GetTextAsInt() const;
    virtual float GetTextAsFloat() const;
    virtual void SetTextInt(int32_t value);
    virtual void SetTextFloat(float value);

    // Colours.
    virtual void SetTextColor(const CColor& colour);
    virtual void SetTextColorRGB(int32_t red, int32_t green, int32_t blue);
    virtual const CColor& GetTextColor() const;
    virtual void SetBackgroundColorRGB(int32_t red, int32_t green, int32_t blue);
    virtual void SetHighlightColor(const CColor& colour);
    virtual const CColor& GetHighlightColor() const;
    virtual void SetFocusOutlineColorRGB(int32_t red, int32_t green, int32_t blue);
    // The colour its children's focus outline and Enter frame are drawn in.
    const CColor& GetFocusOutlineColor() const { return m_FocusOutlineColor; }
    virtual void SetFifthColorRGB(int32_t red, int32_t green, int32_t blue);
    const CColor& GetFifthColor() const { return m_FifthColor; }
    virtual void SetOutlineColorRGB(int32_t red, int32_t green, int32_t blue);

    // Geometry: SetRect recomputes the screen, visible and clip rectangles
    // of the whole subtree.
    virtual void SetRect(const CRect& rect);
    virtual const CRect& GetRect() const;
    virtual void SetSize(int32_t width, int32_t height);
    // Height reserved at the top of the client area (dialog titles).
    virtual int32_t GetTitleHeight() const;
    // Width reserved at the left of the client area.
    virtual int32_t GetLeftInset() const;

    // Placement (codes 0 to 27).
    virtual void Place(int32_t code, CJWindow* anchor, int32_t x, int32_t y, int32_t flags);
    // margin DEFAULT_GAP: this window's margin; else dialog units.
    virtual void GrowToContain(CJWindow* child, int32_t margin);
    // True when a descendant other than except (and its subtree) has exactly
    // this screen rectangle.
    virtual bool HasDescendantWithRect(const CRect& screenRect, const CJWindow* except) const;
    virtual bool HasChildren() const;
    virtual void DropReturnWindow();
    // Persisted placement in the editor settings file; name null: the text.
    virtual void LoadPlacement(const char* name, bool withSize);
    virtual void SavePlacement(const char* name, bool withSize);

    // Drawing, in the window's own coordinates. The base draws the children,
    // layer 0 then layer 1, back to front, each moved, clipped and faded by
    // the proxy the root draws through; controls paint themselves first and
    // then call it for their children.
    virtual void Draw(CFrameInterface& frame);
    // A one-pixel frame just outside the window, in the parent's coordinates.
    virtual void DrawOutline(CFrameInterface& frame, const CColor& colour);
    // The outline of the window that has the keys, in the parent's focus
    // colour unless the window shows them otherwise.
    virtual void DrawFocusOutline(CFrameInterface& frame, const CColor& colour);
    // What the outline and the Enter frame stand around, in the parent's
    // coordinates: the window, or what a person sees as it where it draws
    // nothing itself (an area over a picture).
    virtual CRect GetFramedRect() const;
    // The frame of the button Enter presses: the outline and the window's
    // own edge, two pixels wide, so that it stands apart from the one-pixel
    // outline of a control that only has the keys.
    void DrawEnterFrame(CFrameInterface& frame, const CColor& colour);
    // The window's text at (x, y): justification 0 left, 1 centred on x,
    // 2 ending at x; faded while the window is disabled or greyed.
    virtual void DrawText(CFrameInterface& frame, int32_t x, int32_t y, int32_t justification);
    // The theme's texture, else the shared active or inactive one; may be null.
    virtual CFrameInterface* GetWindowTexture();

    // Pointer shape for a point in local coordinates; null = the default.
    virtual const CSequence* GetCursor(CPoint localPoint);
    // Climbs to the parent until a window handles it.
    virtual bool OnHover(CPoint point);
    virtual bool WantsAutoHotkey() const;
    // A press on the label that names this window: a control the keys work
    // (a box that takes typed text, a slider, a choice) takes the keys and
    // answers true; any other window stays as it is and answers false.
    virtual bool TakeKeysFromLabel();
    // The scroll bars follow the scroll state; they come with the scroll bar
    // control.
    virtual void UpdateScrollBars();

    // Flags.
    void SetEnabled(bool enabled) { m_Enabled = enabled; }
    bool IsEnabled() const { return m_Enabled; }
    bool IsEnabledInTree() const;
    bool IsFocused() const { return m_Focused; }
    void SetModal(bool modal) { m_Modal = modal; }
    bool IsModal() const { return m_Modal; }
    // A screen of the game itself (the main menu, the level editor): the
    // game's own keys act while it is the window in front, as they do over
    // the play, but not while a dialog stands before the game. A screen
    // with windows of its own answers for them (the editor's keep them).
    void SetPassesKeysToGame(bool passes) { m_PassesKeysToGame = passes; }
    virtual bool PassesKeysToGame() const { return m_PassesKeysToGame; }
    bool IsTransparent() const { return m_Transparent; }
    // The whole subtree.
    void SetTransparent(bool transparent);
    void SetTabStop(bool tabStop) { m_TabStop = tabStop; }
    bool IsTabStop() const { return m_TabStop; }
    void SetOwnHotkey(bool ownHotkey) { m_OwnHotkey = ownHotkey; }
    void SetHoverWithChildren(bool hover) { m_HoverWithChildren = hover; }
    void SetMovesWhenDisabled(bool moves) { m_MovesWhenDisabled = moves; }
    void SetParseAmpersand(bool parse) { m_ParseAmpersand = parse; }
    // 1.0 draws the window as it is; below, it and its whole subtree fade.
    void SetOpacity(float opacity) { m_Opacity = opacity; }
    float GetOpacity() const { return m_Opacity; }
    // Layer 1 draws after every layer-0 sibling, whatever the z-order.
    void SetLayer(int32_t layer) { m_Layer = layer; }
    int32_t GetLayer() const { return m_Layer; }
    // Outlined in the parent's outline colour even without the focus.
    void SetAlwaysOutlined(bool outlined) { m_AlwaysOutlined = outlined; }
    bool IsAlwaysOutlined() const { return m_AlwaysOutlined; }
    bool IsCloseRequested() const { return m_CloseRequested; }
    bool IsDying() const { return m_Dying; }

    // Tree.
    CJWindow* GetParent() const { return m_pParent; }
    CJWindow* GetFrontChild() const { return m_pFrontChild; }
    CJWindow* GetBackChild() const { return m_pBackChild; }
    CJWindow* GetNextSibling() const { return m_pNextSibling; }
    CJWindow* GetPrevSibling() const { return m_pPrevSibling; }
    CJWindow* GetRootWindow();
    // Adds the window at the front of this window's parent (of this window
    // when it has none), placed by the code with default gaps.
    void OpenWindow(CJWindow* window, int32_t code);
    void OpenModalWindow(CJWindow* window, int32_t code);
    CJWindow* FindChildByText(const CString& text) const;
    // The point in this window's coordinates.
    CJWindow* FindVisibleChildAt(CPoint point) const;

    // Text.
    void SetText(const char* text);
    void ClearText();
    void SetTextChar(char16_t character);
    int32_t GetHotkeyPosition() const { return m_HotkeyPosition; }
    int32_t GetHotkeyLength() const { return m_HotkeyLength; }
    // Narrows the window to the text's width in its font; never widens it.
    void FitWidthToText(const CString& text);
    const CString& GetPlacementName() const { return m_PlacementName; }
    bool HasPlacementName() const { return m_HasPlacementName; }

    // Geometry, each ending in SetRect.
    void MoveTo(int32_t x, int32_t y);
    void SetX(int32_t x);
    void SetY(int32_t y);
    void SetWidth(int32_t width);
    void SetHeight(int32_t height);
    void SetRectXYWH(int32_t x, int32_t y, int32_t width, int32_t height);
    void CentreHorizontallyInParent();
    void AlignRightInParent();
    int32_t GetWidth() const { return m_Rect.right - m_Rect.left; }
    int32_t GetHeight() const { return m_Rect.bottom - m_Rect.top; }
    int32_t GetClientWidth() const;
    int32_t GetClientHeight() const;
    const CRect& GetScreenRect() const { return m_ScreenRect; }
    const CRect& GetVisibleRect() const { return m_VisibleRect; }
    const CRect& GetClipRect() const { return m_ClipRect; }
    int32_t GetContentWidth() const { return m_ContentWidth; }
    int32_t GetContentHeight() const { return m_ContentHeight; }

    // Dialog metrics in pixels: one unit is the font height / 5.
    int32_t GetDialogUnit() const;
    int32_t GetMargin() const { return m_Margin; }
    int32_t GetSpacing() const { return m_Spacing; }
    // Themes set them while the window is constructed.
    void SetMargin(int32_t margin) { m_Margin = margin; }
    void SetSpacing(int32_t spacing) { m_Spacing = spacing; }
    int32_t GetBevelWidth() const { return m_BevelWidth; }
    // Sets this window's bevel and the shared one to units dialog units.
    void SetBevelUnits(int32_t units);

    // Scroll state.
    CWindowScrollState& GetScrollState();
    const CWindowScrollState* FindScrollState() const { return m_pScrollState; }
    // A screen point in the window's content coordinates, its scroll taken in.
    CPoint ToContent(CPoint screenPoint) const;
    void SetContentSize(int32_t width, int32_t height);
    void SetScrollPosition(int32_t x, int32_t y);
    void SetScrollX(int32_t x);
    void SetScrollY(int32_t y);
    void EnableScrollBars(bool enable);

    // Input helpers.
    uint32_t GetCapturedButtons() const { return m_CapturedButtons; }
    CPoint GetPressPoint() const { return m_PressPoint; }
    // The mouse's press count when the window last opened (was added to a
    // parent or shown): the presses counted up to it came before it.
    uint64_t GetOpenedAtPress() const { return m_OpenedAtPress; }
    // The window a press at the point would reach first, by the rule the
    // presses are routed by: the deepest one under the point (a modal
    // front child wherever the point is); this window when no child is.
    CJWindow* FindPressTarget(CPoint point);
    // Puts the pointer back at the press point and ends every capture.
    void CancelMouseCapture();
    // True once the pointer went threshold (a squared distance) away from
    // the press point; the first time with the whole offset since the press.
    bool HasDraggedBeyond(CPoint point, CPoint movement, CPoint& movementOut, int32_t threshold);
    bool FocusNextTabStop();
    bool FocusPrevTabStop();
    // The last window of the focus chain that runs from this one down
    // through focused front children; this window when none is focused.
    CJWindow* FindFocusedLeaf();
    // Brings this window and every window above it, up to the given one
    // (null: up to the root), to the front of its parent: the keys reach
    // it whenever they reach that window, and end there (a window with
    // children holds them itself). Nothing when it lies elsewhere.
    void TakeFocusBelow(CJWindow* top);
    // Rotates the children so that this one is in front, the others in
    // their cyclic order (which Tab relies on); it takes the focus when
    // this window has it. Unlike BringToFront, no window above moves.
    void RaiseChild(CJWindow* child);
    // The window takes the keys (bringing itself to the front of the
    // windows above) and keeps them from its children: it ends the focus
    // chain although windows stand in front of it, as the level editor's
    // field does once clicked. A child raised or opened in front takes
    // them again.
    void HoldKeysItself();
    // Whether the focus chain ends at this window.
    bool HoldsKeysItself() const;
    // The window keeps the keys from its children, where it stands, until
    // one is raised or opened in front (a pressed box, Tab): whatever it
    // shows, no control of it has them yet.
    void KeepKeysFromChildren();
    bool KeepsKeysFromChildren() const { return m_KeepsKeysFromChildren; }
    // Opened in front of its siblings (AddChildFront): a dialog, a box, a
    // menu, a list, which stands over where the person worked and gives the
    // keys back there as it goes; a part of a window (a control, a page)
    // leaves them in the window.
    bool IsOpenedInFront() const { return m_OpenedInFront; }
    // Where the keys of a window opened in front go back to; null for a
    // window added otherwise.
    const CKeysWayBack* GetKeysWayBack() const { return m_pKeysWayBack.get(); }
    // The keys this window opened in front has go back along its way back,
    // to the first place that still stands; false, keeping them, for a
    // window added otherwise or where no place on its way back stands.
    bool GiveKeysBack();
    // Gives each child that wants one the first free character of its text.
    void AssignAutoHotkeys();
    void ScheduleRepeat(int32_t firstDelayMs, int32_t intervalMs);
    bool IsRepeatPress() const;
    // x -1: at the pointer.
    void ShowTooltip(bool fromHover, const CString& text, int32_t x, int32_t y);
    void ShowTooltipAt(bool fromHover, int32_t hotkeyPosition, const CString& text, int32_t x, int32_t y,
                       int32_t hotkeyLength);

    // Row layout of the run of siblings first..last (following next links).
    // gap -999: this window's spacing, else pixels.
    void ArrangeRow(CJWindow* first, CJWindow* last, int32_t offset, bool bottomAlign, bool equalize, int32_t gap);
    // mode 0 keeps left edges, 1 centres, 2 right edges.
    static void EqualizeWidths(CJWindow* first, CJWindow* last, int32_t mode);

    // For the deferred-destroy queue and the owner of a tree: saves the
    // placement, deletes the children front first, unlinks and deletes.
    void DeleteNow();

protected:
    CRect m_Rect;
    CRect m_VisibleRect;
    CRect m_ScreenRect;
    int32_t m_ContentWidth;
    int32_t m_ContentHeight;
    CRect m_ClipRect;
    CSkinTheme* m_pTheme;
    CString m_Text;
    // A copy of its own: the text may change after the placement was named.
    CString m_PlacementName;
    bool m_HasPlacementName;
    bool m_PersistSize;
    // The window's end stores its placement once, when it begins.
    bool m_PlacementSaved;
    int32_t m_HotkeyPosition;
    int32_t m_HotkeyLength;
    int32_t m_HotkeyLetter;
    bool m_Focused;
    // Set by HoldKeysItself: the front child stays unfocused while this
    // window is, until a child is raised or opened in front.
    bool m_KeepsKeysFromChildren;
    bool m_OpenedInFront;
    // Noted as the window opens in front: the place the keys were then,
    // and the way back of the window that held it.
    std::unique_ptr<CKeysWayBack> m_pKeysWayBack;
    bool m_TabStop;
    bool m_HoverWithChildren;
    bool m_OwnHotkey;
    bool m_Visible;
    bool m_Enabled;
    bool m_MovesWhenDisabled;
    bool m_AlwaysOutlined;
    bool m_Modal;
    bool m_PassesKeysToGame;
    bool m_Transparent;
    int32_t m_Layer;
    bool m_FirstShown;
    uint32_t m_CapturedButtons;
    float m_Opacity;
    CPoint m_PressPoint;
    // Largest squared distance from the press point during a drag.
    int64_t m_DragDistance;
    int32_t m_Margin;
    int32_t m_Spacing;
    int32_t m_BevelWidth;
    bool m_ParseAmpersand;
    CFont* m_pFont;
    CColor m_TextColor;
    CColor m_BackgroundColor;
    CColor m_HighlightColor;
    CColor m_FocusOutlineColor;
    CColor m_FifthColor;
    CColor m_OutlineColor;
    CJWindow* m_pParent;
    CJWindow* m_pFrontChild;
    CJWindow* m_pBackChild;
    CJWindow* m_pNextSibling;
    CJWindow* m_pPrevSibling;
    bool m_CloseRequested;
    CWindowScrollState* m_pScrollState;
    // Destroyed inside a deferred-destroy scope, waiting for its end.
    bool m_Dying;

protected:
    // Saves the placement, deletes the children front first and unlinks the
    // window; once only.
    virtual void TearDown();
    // Another text drawn as DrawText draws the window's own, whose first
    // ownCharacters characters are the window text's: the hotkey is
    // underlined only when it lies among them.
    void DrawTextOf(CFrameInterface& frame, int32_t x, int32_t y, int32_t justification, const CString& text,
                    uint32_t ownCharacters);
    // Hotkey's search of the children from the front; with frontOnly, of
    // the front one that is shown only (its subtree and its own letter);
    // the child passed over, when given, is not searched.
    bool FindHotkeyAmongChildren(int32_t key, bool frontOnly, const CJWindow* passedOver = nullptr);
    // The key the text's underlined span names by the name a menu item
    // shows it with ("F6" of "Edit Round (&F6&)"); 0 when it names none.
    int32_t KeyNamedByHotkeySpan() const;

private:
    friend class CWindowWatch;

    void Initialise(CJWindow* parent);
    void DestroyNow();
    void SaveOwnPlacement();
    void FreeScrollStateWhenEmpty();
    void StoreHotkeySpan(int32_t position, int32_t length, int32_t letter);
    bool AnyChildHasHotkey(int32_t letter) const;
    void LinkFront(CJWindow* child);
    void MarkOpened();
    // Whether a press at the point reaches the child before its later
    // siblings.
    bool PressReaches(const CJWindow* child, CPoint point) const;
    void FocusFirstTabStopOf(CJWindow* child);
    bool AskVisibleChildren(bool (CJWindow::*operation)(bool), bool doIt);
    bool FocusTabStop(bool backward);
    void DrawLayer(COffsetClippedProxyFrame& proxy, int32_t layer);
    void DrawChild(COffsetClippedProxyFrame& proxy, CJWindow* child);
    // The square between two scroll bars, in the window texture.
    void DrawScrollCorner(CFrameInterface& frame);
    // What of this window on the screen a child may show in: the visible
    // part, less the scroll bars for anything but the bars themselves.
    CRect ViewOf(const CJWindow* child) const;
    // Places a child just linked: by the code, or keeping its rect.
    static void PlaceLinked(CJWindow* child, int32_t code, CJWindow* anchor, int32_t x, int32_t y, int32_t flags);
    // Code 22: at the pointer, which moves along when the window is pushed.
    void PlaceAtPointer(int32_t gx, int32_t gy);
    // A window opened in front lies whole on the screen: moved in, and no
    // larger than the screen.
    void KeepWholeOnTheScreen();

    bool m_TornDown;
    uint64_t m_OpenedAtPress;
    // The weak pointers to this window, cleared when it is deleted.
    CWindowWatch* m_pFirstWatch;
};

// The top of the window's parent chain when it is the root screen window,
// else null.
CScreenWindow* GetScreenWindowOf(CJWindow* window);

// Whether the window is the top one or lies below it in the tree.
bool IsInSubtree(const CJWindow* window, const CJWindow* top);

// Upper case of ASCII letters; every other code stays as it is.
int32_t UpperCaseKey(int32_t key);

bool RectContains(const CRect& rect, CPoint point);
bool SameRect(const CRect& a, const CRect& b);
// True when the two half-open rectangles share a pixel.
bool RectsIntersect(const CRect& a, const CRect& b);
