#include "editor/window/level_editor_window.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "editor/palette/editor_tool_palette.h"
#include "editor/properties/property_window.h"
#include "editor/tools/editor_polygon_tool.h"
#include "editor/window/editor_layout_scope.h"
#include "engine/app/input/mouse_state.h"
#include "engine/app/input/typed_word_triggers.h"
#include "engine/core/color/color.h"
#include "engine/core/files/data_files.h"
#include "engine/core/files/last_chance_save.h"
#include "engine/core/files/open_stream.h"
#include "engine/core/files/save_failure_text.h"
#include "engine/core/lists/object_file_name_hooks.h"
#include "engine/core/localization/localized_string.h"
#include "engine/core/program/error_report.h"
#include "engine/core/program/notice_text.h"
#include "engine/graphics/fonts/font_library.h"
#include "engine/graphics/frames/frame_interface.h"
#include "engine/graphics/screen/on_screen_message.h"
#include "engine/object/class_info.h"
#include "engine/object/editor_hooks.h"
#include "engine/object/object_files.h"
#include "engine/platform/files/file_system.h"
#include "engine/ui/dialogs/message_box.h"
#include "engine/ui/screen/screen_window.h"
#include "engine/ui/tree/member_command.h"
#include "engine/ui/skins/skin_theme.h"
#include "game/bricks/layout/brick_layout.h"
#include "game/bricks/round_sets/round_set.h"
#include "game/bricks/round_sets/round_set_library.h"
#include "game/bricks/round_sets/round_set_texts.h"
#include "game/playfield/round/playfield.h"
#include "game/playfield/round/playfield_hooks.h"
#include "game/playfield/round/tutorial.h"
#include "game/records/player_stats.h"
#include "game/records/stats.h"

namespace {

CLevelEditorWindow* s_pLevelEditor = nullptr;
uint32_t s_EditorFrameCounter = 0;
// Set while a leave the person allowed without saving runs.
bool s_LeavingUnsaved = false;

CLocalizedString s_NotSavedTitle("Round Not Saved");
CLocalizedString s_NotSavedText("The round could not be saved in \"%s\": %s. The editor stays open on it until it is "
                                "saved or you leave it unsaved.");
CLocalizedString s_LeaveUnsavedCaption("Leave Unsaved");
CLocalizedString s_FolderNotWritableTitle("Round Set Cannot Be Changed");
CLocalizedString s_FolderNotWritableText("The folder of this round set, \"%s\", cannot be written, so its rounds "
                                         "cannot be changed. Make the folder writable, or copy the set into a "
                                         "folder you may write, to edit them.");
CLocalizedString s_LostAtEndText("The round could not be saved in \"%s\": %s. Its changes since it was last saved "
                                 "are lost when the game ends.");

// The round the person chose to leave unsaved: its file and its text then.
// Its saves that fail again tell nothing more until it changes.
struct LeftUnsavedRound
{
    CFileName fileName;
    std::string text;
};
LeftUnsavedRound s_LeftUnsaved;

LeftUnsavedRound DescribeRound(CObject* saveObject)
{
    CFileName fileName;
    GetObjectFileName(saveObject, fileName);
    uint32_t size = 0;
    uint8_t* bytes = WriteObjectToMemory(saveObject, size);
    LeftUnsavedRound round{fileName, std::string(reinterpret_cast<const char*>(bytes), size)};
    std::free(bytes);
    return round;
}

bool WasLeftUnsaved(CObject* saveObject)
{
    const LeftUnsavedRound round = DescribeRound(saveObject);
    return round.fileName == s_LeftUnsaved.fileName && round.text == s_LeftUnsaved.text;
}

// An editor closing (the program ending with it open) has no window tree
// left to show a box in, and keeps the round for nothing after it.
bool IsEditorClosing()
{
    return s_pLevelEditor == nullptr || s_pLevelEditor->IsClosed();
}

// Over the editor while it is open, the round it edited still in memory.
// Closing, the system's box tells, and answers null.
CJMessageBox* TellRoundNotSaved(CObject* saveObject, const SaveResult& failed)
{
    CFileName fileName;
    GetObjectFileName(saveObject, fileName);
    CString text = DescribeSaveFailure(s_NotSavedText, fileName, failed);
    AddWhereTheRoundCanBeKept(text, saveObject);
    if (IsEditorClosing())
    {
        ShowSystemMessageBox(s_NotSavedTitle.GetText(), text);
        return nullptr;
    }
    return ShowMessageBox(s_pLevelEditor, s_NotSavedTitle.GetText(), text);
}

// The save object as its file holds it: the last save, since a failed
// one leaves the old file whole. The file is read into a new object
// first, so that one that no longer reads (gone, damaged) leaves the
// object in memory as it is, and answers false.
bool ReadStoredRound(CObject* saveObject)
{
    CFileName path;
    if (!GetObjectFileName(saveObject, path))
        return false;
    const uint32_t flags = saveObject->GetSaveFlags();
    const std::unique_ptr<CObject> stored(saveObject->GetClassInfo()->CreateObject());
    if (!ReadObjectFromFileRefusing(stored.get(), path.SystemBytes(), flags))
        return false;
    saveObject->CopyFrom(*stored);
    return true;
}

// A round left unsaved is not kept changed in memory, where a game or the
// editor would meet it again: the editor closes without saving, the round
// becomes the stored one again, and the editor opens on it once more, so
// that the leave runs as from the editor that asked. The property
// window's "Back" forgets the objects the read replaced. False when the
// stored round could not be read, and the round stays as it is.
bool ReopenOnStoredRound()
{
    CLevelEditorWindow* editor = s_pLevelEditor;
    CObject* saveObject = GetEditedRoundSaveObject();
    if (editor == nullptr || saveObject == nullptr)
        return false;
    CObject* round = editor->GetRound();
    CloseLevelEditorTools();
    GetEditorHooks().ForgetObjectInPropertyHistory(saveObject);
    GetEditorHooks().ForgetObjectInPropertyHistory(round);
    const bool restored = ReadStoredRound(saveObject);
    OpenLevelEditor();
    return restored;
}

// The game's own rounds are named inside its data folder; a set the person
// made or copied in is named by a path as it stands (their Rounds folder).
bool ComesWithTheGame(const CFileName& fileName)
{
    return !IsAbsoluteDataName(fileName.SystemBytes());
}

// A round of the person's own set is refused only because the set's folder
// cannot be written (made read-only, a disc, another user's): the person is
// told so, and which folder, where the game's own rounds show how to copy
// them into a set of one's own. False for the game's own rounds.
bool TellSetFolderNotWritable(CObject* saveObject)
{
    CFileName fileName;
    if (saveObject == nullptr || !GetObjectFileName(saveObject, fileName) || ComesWithTheGame(fileName))
        return false;
    const std::string path = GetFullName(GetDataPath(fileName.SystemBytes(), 0).GetText());
    const size_t separator = path.find_last_of("/\\");
    const CFileName folder(separator == std::string::npos ? std::string(".") : path.substr(0, separator));
    CString text;
    FormatNotice(text, {folder}, s_FolderNotWritableText.GetText().GetText(), kFileNamePlace);
    ShowMessageBox(s_pLevelEditor, s_FolderNotWritableTitle.GetText(), text);
    return true;
}

constexpr int32_t kEditorSize = 9999;

int32_t CurrentPlayerDifficulty()
{
    CPlayerStats* player = GetStats().GetCurrentPlayer();
    return player != nullptr ? static_cast<int32_t>(player->m_LastSelectedDifficulty) : 1;
}

// The playfield's round when the set has it, else the set's first.
int32_t RoundToEdit()
{
    CPlayfield* playfield = GetPlayfield();
    CRoundSet* set = GetCurrentRoundSet();
    const bool inSet = set != nullptr && playfield->m_RoundIndex >= 0 &&
                       static_cast<uint32_t>(playfield->m_RoundIndex) < set->GetRoundCount();
    return inSet ? playfield->m_RoundIndex : 0;
}

// The level, or the set holding it, of the playfield's round of the current
// set; null beyond the set.
CObject* SaveObjectOfPlayfieldRound()
{
    CPlayfield* playfield = GetPlayfield();
    CRoundSet* set = GetCurrentRoundSet();
    if (set == nullptr || playfield->m_RoundIndex < 0 ||
        static_cast<uint32_t>(playfield->m_RoundIndex) >= set->GetRoundCount())
        return nullptr;
    return set->GetSaveObject(static_cast<uint32_t>(playfield->m_RoundIndex));
}

void AddNewEditorToRoot()
{
    CLevelEditorWindow* editor = new CLevelEditorWindow();
    GetScreenWindow()->AddChild(editor, 0);
}

} // namespace

CLevelEditorWindow* GetLevelEditor()
{
    return s_pLevelEditor;
}

bool IsLevelEditorOpen()
{
    return s_pLevelEditor != nullptr;
}

uint32_t GetEditorFrameCounter()
{
    return s_EditorFrameCounter;
}

void ForgetLevelEditorRun()
{
    s_EditorFrameCounter = 0;
    s_LeftUnsaved = LeftUnsavedRound();
    CEditorToolPalette::ForgetKeptStyleOrder();
}

void OpenLevelEditor()
{
    if (s_pLevelEditor == nullptr)
        AddNewEditorToRoot();
}

void CloseLevelEditorTools()
{
    if (s_pLevelEditor == nullptr)
        return;
    CLevelEditorWindow* editor = s_pLevelEditor;
    editor->SetSelection(CDynamicArray<CObject*>());
    editor->Close();
}

void EditRoundIndex(int32_t round)
{
    CPlayfield* playfield = GetPlayfield();
    if (round < 0 || static_cast<uint32_t>(round) >= playfield->GetRoundCount())
        return;
    if (IsLevelEditorOpen() && !IsRoundSavedForLeaving([round] { EditRoundIndex(round); }))
        return;
    CloseLevelEditorTools();
    playfield->SetRoundRef(round, false);
    OpenLevelEditor();
}

CObject* GetEditedRoundSaveObject()
{
    return s_pLevelEditor != nullptr ? s_pLevelEditor->GetSaveObject() : SaveObjectOfPlayfieldRound();
}

bool IsEditedRoundFile(const CObject* fileContext)
{
    return fileContext != nullptr && (fileContext == GetEditedRoundSaveObject() ||
                                      (s_pLevelEditor != nullptr && fileContext == s_pLevelEditor->GetRound()));
}

void AddWhereTheRoundCanBeKept(CString& text, CObject* fileContext)
{
    if (!IsEditedRoundFile(fileContext) || CanSaveObject(fileContext))
        return;
    text.Append(" ");
    text.Append(WhereTheRoundCanBeKeptText(fileContext));
    text.Append(".");
}

bool SaveEditedRound()
{
    if (s_LeavingUnsaved)
        return false;
    CObject* saveObject = GetEditedRoundSaveObject();
    if (saveObject == nullptr)
        return true;
    if (IsEditorClosing() && !WasLeftUnsaved(saveObject))
        return static_cast<bool>(SaveAsTheLastChance(
            s_NotSavedTitle.GetText(), [saveObject] { return SaveObject(saveObject); },
            [saveObject](const SaveResult& failed) {
                CFileName fileName;
                GetObjectFileName(saveObject, fileName);
                return DescribeSaveFailure(s_LostAtEndText, fileName, failed);
            }));
    const SaveResult saved = SaveObject(saveObject);
    if (saved)
        return true;
    if (!WasLeftUnsaved(saveObject))
        TellRoundNotSaved(saveObject, saved);
    return false;
}

bool IsRoundSavedForLeaving(const std::function<void()>& leave)
{
    if (s_LeavingUnsaved)
        return true;
    CObject* saveObject = GetEditedRoundSaveObject();
    if (saveObject == nullptr)
        return true;
    const SaveResult saved = SaveObject(saveObject);
    if (saved || WasLeftUnsaved(saveObject))
        return true;
    CJMessageBox* box = TellRoundNotSaved(saveObject, saved);
    if (box == nullptr)
        return false;
    const auto leaveUnsaved = [leave, left = DescribeRound(saveObject)] {
        s_LeavingUnsaved = true;
        if (!ReopenOnStoredRound())
            s_LeftUnsaved = left;
        leave();
        s_LeavingUnsaved = false;
    };
    box->AddButton(s_LeaveUnsavedCaption.GetText(), new CMemberCommand(leaveUnsaved));
    return false;
}

CLevelEditorWindow::CLevelEditorWindow()
    : CJWindow(GetScreenWindow(), "Editor")
    , m_pRound(nullptr)
    , m_pSaveObject(nullptr)
    , m_pToolPalette(nullptr)
    , m_pCurrentObject(nullptr)
    , m_BandStart{-1, -1}
    , m_BandEnd{-1, -1}
    , m_SnapRemainder{0, 0}
    , m_PressPoint{0, 0}
    , m_pActiveTool(nullptr)
    , m_pAttachedTool(nullptr)
    , m_pPolygonTool(nullptr)
    , m_RoundEditable(false)
    , m_RefusedEdit(false)
    , m_LaidBackground(-1)
    , m_LeftCaptured(false)
    , m_RightCaptured(false)
    , m_DragStarted(false)
    , m_DragHeldBack(false)
    , m_LastDragPoint{0, 0}
    , m_LastFieldPress{-1, -1}
    , m_PastingFromMenu(false)
    , m_Closed(false)
{
    s_pLevelEditor = this;
    GetTypedWordTriggers().Disable();
    // The game's keys (F9's thumbnail, the recorder's) work in the editor,
    // on its field and its palette (PassesKeysToGame).
    SetPassesKeysToGame(true);
    m_pPolygonTool = new CEditorPolygonTool(this);
    SetTheme(CJWindowClassicTheme::GetDefault());
    if (CFont* font = GetFontLibrary().FindFont("Med Gold"))
        SetFont(font);
    SetRect(CRect{0, 0, kEditorSize, kEditorSize});
    ClearSelectionAndCurrent();

    CPlayfield* playfield = GetPlayfield();
    playfield->NewGame(RoundToEdit(), CurrentPlayerDifficulty(), false, false, false, false);
    m_pRound = playfield->GetCurrentRound();
    m_pSaveObject = SaveObjectOfPlayfieldRound();
    // The round is laid out for editing, not played: a round title that a
    // play's start put up (the attract round's, the left test play's, or
    // this game's own when its round is laid at once) belongs to no round
    // on the screen now. An empty text takes the message down.
    GetOnScreenMessage()->Show(CString());

    m_pToolPalette = new CEditorToolPalette(this);
    AddChild(m_pToolPalette, 0);
    BringToFront(m_pToolPalette);
    // The keys are the field's until the person clicks a window.
    HoldKeysItself();

    m_RoundEditable = m_pRound != nullptr && m_pRound->IsCurrentRoundSavable();
    GetPlayfieldHooks().ShowTutorialPage("Editor");
    // The new game's sprites carry copies of the bricks, which go with them.
    playfield->m_pBricks->DeleteAll();
    RelayRound(false);
    MoveTheRoundClearOfItsBackground();
}

CLevelEditorWindow::~CLevelEditorWindow()
{
    CloseWithSave();
}

void CLevelEditorWindow::Destroy()
{
    // The property window saves what it edits as it goes.
    CloseOpenPropertyWindow();
    CloseWithSave();
    CJWindow::Destroy();
}

void CLevelEditorWindow::CloseWithSave()
{
    if (m_Closed)
        return;
    m_Closed = true;
    GetTypedWordTriggers().Enable();
    CloseAttachedTool();
    if (m_pPolygonTool != nullptr)
    {
        m_pPolygonTool->Destroy();
        m_pPolygonTool = nullptr;
    }
    SaveEditedRound();
    if (m_pRound != nullptr)
        m_pRound->DetachBrickAIs();
    m_Selection.Empty();
    m_SelectionBeforeTool.Empty();
    m_pCurrentObject = nullptr;
    if (s_pLevelEditor == this)
        s_pLevelEditor = nullptr;
}

void CLevelEditorWindow::Update(float step)
{
    s_EditorFrameCounter += static_cast<uint32_t>(std::clamp(static_cast<int32_t>(step * 60.0f + 0.5f), 1, 5));
    CJWindow::Update(step);
    TellPlaceTakenByTheBackground();
    if (m_RefusedEdit && AreTheButtonsUp())
    {
        m_RefusedEdit = false;
        if (TellSetFolderNotWritable(m_pSaveObject))
            return;
        // Forced: the page comes with every refusal, not once per player.
        CResourceLibrary<CTutorial>& pages = GetTutorialLibrary();
        GetPlayfieldHooks().ShowTutorial(pages.IndexOfObject(pages.GetByName("Editor Cannot Modify")), true);
    }
}

// A page or a box that tells of a refusal waits for the release to reach
// the editor as well: a quick click is pressed in one pass and let go in
// the next, and a page put up between them would take that release, leaving
// the button captured and every later move over the editor taken for a held
// button (a right button painting, refused again).
bool CLevelEditorWindow::AreTheButtonsUp() const
{
    return GetMouseState().GetButtonsDown() == 0 && GetCapturedButtons() == 0;
}

void CLevelEditorWindow::Draw(CFrameInterface& frame)
{
    CJWindow::Draw(frame);
    if (m_pAttachedTool != nullptr)
        m_pAttachedTool->Draw(frame);
    if (IsRubberBandActive())
    {
        const CColor white(255, 255, 255, 255);
        frame.DrawLine(m_BandStart.x, m_BandStart.y, m_BandStart.x, m_BandEnd.y - 1, white);
        frame.DrawLine(m_BandEnd.x - 1, m_BandStart.y, m_BandEnd.x - 1, m_BandEnd.y - 1, white);
        frame.DrawLine(m_BandStart.x, m_BandStart.y, m_BandEnd.x - 1, m_BandStart.y, white);
        frame.DrawLine(m_BandStart.x, m_BandEnd.y - 1, m_BandEnd.x - 1, m_BandEnd.y - 1, white);
    }
    if (m_pRound != nullptr)
        m_pRound->DrawCaptureRect(frame);
}

void CLevelEditorWindow::RelayRound(bool keepSelection)
{
    if (!keepSelection)
        ClearSelectionAndCurrent();
    CEditorLayoutScope layout;
    if (m_pRound == nullptr)
        return;
    m_pRound->InstantiateForEditing(false);
    m_LaidBackground = m_pRound->m_Background;
    m_LaidMissingBackground = m_pRound->m_MissingBackground;
    m_LaidBackgroundsPlaces = PlacesOfTheBackgroundsBricks();
}

void CLevelEditorWindow::ShowChangedValues(PropertyEditor* changed)
{
    if (changed != nullptr)
        KeepMovedBrickInTheField(*changed);
    // A background refused shows in its row as the one the round kept.
    if (!LayTheRoundsBackgroundClearOfItsBricks() && changed != nullptr)
        changed->Refresh();
    if (m_pToolPalette == nullptr)
        return;
    m_pToolPalette->ShowStylePictures();
    m_pToolPalette->ShowRoundBackground();
    if (m_pToolPalette->ShowRoundName())
        GetPlayfield()->ShowRoundTitle();
}

void CLevelEditorWindow::OnCommand(CJWindow*, int32_t)
{
}
