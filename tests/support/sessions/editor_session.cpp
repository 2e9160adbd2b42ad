/*
 * Drives the running program from a test: input is injected, then passes are run so that the
 * windows read it. The small steps (Tap, ClickAt, DragAt) build the larger ones, which open menus,
 * browsers and property windows and give back what came up, or null or false. StartAtTheMainMenu
 * comes first and OpenEditorOnCurrentSet next; the palette and browser steps use the level editor
 * without a null check, so they need it open. The last functions read results back: sounds, the
 * saved file, a brick to click.
 */
#include "tests/support/sessions/editor_session.h"

#include <gtest/gtest.h>

#include <cmath>

#include "editor/browsers/list_browser.h"
#include "editor/palette/editor_tool_palette.h"
#include "editor/properties/editors/named_number_editor.h"
#include "editor/properties/property_window.h"
#include "editor/window/level_editor_window.h"
#include "engine/app/sound/sound_list.h"
#include "engine/core/files/file.h"
#include "engine/core/files/stream.h"
#include "engine/core/lists/list_registry.h"
#include "engine/graphics/frames/dirty_rect_frame.h"
#include "engine/object/class_info.h"
#include "engine/object/object_files.h"
#include "engine/object/properties/scalars/unsigned_int_property.h"
#include "game/bricks/base/brick_base.h"
#include "game/bricks/layout/brick_layout.h"
#include "engine/platform/input/input_injection.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/drop_down.h"
#include "engine/ui/controls/edit_box.h"
#include "engine/ui/controls/list_box.h"
#include "engine/ui/controls/spin_box.h"
#include "engine/ui/dialogs/file_name_dialog.h"
#include "engine/ui/menus/menu_bar.h"
#include "engine/ui/menus/popup_list.h"
#include "engine/ui/screen/screen_window.h"
#include "game/bricks/backgrounds/background_library.h"
#include "game/frontend/controller/game_controller.h"
#include "game/frontend/tutorial/show_tutorial.h"
#include "game/playfield/round/playfield.h"
#include "game/playfield/sprites/sprite.h"
#include "tests/support/pictures/frame_pixels.h"
#include "tests/support/sessions/game_session_driver.h"
#include "tests/support/sessions/input_codes.h"
#include "tests/support/sessions/typed_text_steps.h"
#include "tests/support/ui/list_row_point.h"
#include "tests/support/ui/shown_window.h"
#include "tests/support/ui/window_centre.h"

namespace {

// Closes those direct children of the screen window that capture input and leaves its other
// children open.
void CloseMenuScreens()
{
    // The next sibling is taken first: a closed window leaves the tree.
    for (CJWindow* child = GetScreenWindow()->GetFrontChild(); child != nullptr;)
    {
        CJWindow* next = child->GetNextSibling();
        if (child->IsInputCaptureWindow())
            child->Close();
        child = next;
    }
}

} // namespace

// A failed pass ends this loop and marks the test as failed, but the calling step goes on, since a
// gtest ASSERT returns just from the function it stands in.
void RunPasses(CGameSessionDriver& session, int32_t count)
{
    for (int32_t i = 0; i < count; i++)
        ASSERT_TRUE(session.Pass());
}

void Tap(CGameSessionDriver& session, int32_t modifier, int32_t key)
{
    if (modifier != 0)
        InjectKey(modifier, true);
    InjectKey(key, true);
    InjectKey(key, false);
    // The modifier is let go after the pass that reads the key, as a
    // person's is: a window that asks whether Ctrl or Shift is held (Ctrl+Tab
    // pages, Shift+Tab goes back) finds it held.
    RunPasses(session, 1);
    if (modifier != 0)
        InjectKey(modifier, false);
    RunPasses(session, 1);
}

// The pass between press and release lets the windows see the button held before it goes up.
void ClickAt(CGameSessionDriver& session, CPoint point, uint32_t button)
{
    InjectPointerMove(point.x, point.y);
    InjectButton(button, true, 1);
    RunPasses(session, 1);
    InjectButton(button, false, 1);
    RunPasses(session, 1);
}

void DragAt(CGameSessionDriver& session, CPoint from, CPoint to, uint32_t button)
{
    InjectPointerMove(from.x, from.y);
    InjectButton(button, true, 1);
    RunPasses(session, 1);
    InjectPointerMove(to.x, to.y);
    RunPasses(session, 1);
    InjectButton(button, false, 1);
    RunPasses(session, 1);
}

std::vector<uint32_t> DrawnPixels(CGameSessionDriver& session, const CRect& rect)
{
    const CFrame& screen = *session.GetController()->GetDirtyRectFrame();
    std::vector<uint32_t> pixels;
    // The right and bottom edges are left out: a rectangle from (10, 20) to (13, 22) gives 3 x 2 =
    // 6 pixels, and the pixel at (11, 21) has index 1 * 3 + 1 = 4.
    for (int32_t y = rect.top; y < rect.bottom; y++)
        for (int32_t x = rect.left; x < rect.right; x++)
            pixels.push_back(ReadPixel(screen, x, y));
    return pixels;
}

void DoubleClickAt(CGameSessionDriver& session, CPoint point, uint32_t button)
{
    InjectPointerMove(point.x, point.y);
    InjectButton(button, true, 1);
    RunPasses(session, 1);
    // The release and the whole second click are queued together, so that just one pass lies
    // between the two presses. The 2 marks the second click, where the first has 1.
    InjectButton(button, false, 1);
    InjectButton(button, true, 2);
    InjectButton(button, false, 2);
    RunPasses(session, 2);
}

CJWindow* ClickPaletteMenu(CGameSessionDriver& session, const std::string& title)
{
    CJWindow* item = FindShownWindow(GetLevelEditor()->GetToolPalette()->GetMenuBar(), title);
    if (item == nullptr)
        return nullptr;
    ClickAt(session, CentreOf(item), kLeftButton);
    // An opened popup is the screen window's front child; when another kind of window is in front,
    // the cast gives null.
    return dynamic_cast<CJPopupMenu*>(GetScreenWindow()->GetFrontChild());
}

bool ClickPaletteMenuRow(CGameSessionDriver& session, const std::string& title, const std::string& row)
{
    CJWindow* popup = ClickPaletteMenu(session, title);
    CJWindow* item = popup != nullptr ? FindShownWindow(popup, row) : nullptr;
    if (item == nullptr)
        return false;
    ClickAt(session, CentreOf(item), kLeftButton);
    return true;
}

// Works through the list's arrow and popup, then checks the round itself, so a click that missed
// the row fails here and not later in the test.
void TakeBackgroundInThePalette(CGameSessionDriver& session, const char* background)
{
    CJDropDown* list = GetLevelEditor()->GetToolPalette()->GetBackgroundDropDown();
    ClickAt(session, CentreOf(list->GetArrowButton()), kLeftButton);
    ASSERT_NE(list->GetPopup(), nullptr) << "the list did not open";
    const CPoint row = RowStartingWith(*list->GetPopup(), background);
    ASSERT_GE(row.x, 0) << "the list has no row " << background;
    ClickAt(session, row, kLeftButton);
    RunPasses(session, 2);
    ASSERT_EQ(GetLevelEditor()->GetRound()->m_Background, GetBackgroundLibrary().Find(background, 0));
}

bool TypeIntoNumberEditor(CGameSessionDriver& session, CObject* object, const char* property, const char* text)
{
    CPropertyWindow* window = GetOpenPropertyWindow();
    // The cast is unchecked: the property has to be one that is edited as an unsigned number. A
    // null result stays null and is caught below.
    auto* editor = static_cast<NamedNumberEditor<UnsignedIntProperty>*>(
        FindOpenPropertyEditor(object, object->GetClassInfo()->FindProperty(property), 0));
    if (window == nullptr || editor == nullptr)
        return false;
    window->ShowEditor(editor);
    RunPasses(session, 2);
    // The box's centre is asked for only after the editor was brought into view and two passes
    // ran, so that the click goes to where the box stands by then.
    ClickAt(session, CentreOf(editor->GetSpinBox()->GetEditBox()), kLeftButton);
    editor->GetSpinBox()->GetEditBox()->SelectAll();
    InjectText(text);
    RunPasses(session, 2);
    return true;
}

void StartRoundOneFromTheMenu(CGameSessionDriver& session)
{
    CloseMenuScreens();
    ASSERT_TRUE(session.GetController()->StartNewGame(1, 0));
}

// The game has to be on round 1 before the editor opens, as the editor works on the playfield's
// round. The tutorial is dismissed once the editor is known to be open.
void OpenEditorOnCurrentSet(CGameSessionDriver& session)
{
    StartRoundOneFromTheMenu(session);
    OpenLevelEditor();
    RunPasses(session, 2);
    ASSERT_TRUE(IsLevelEditorOpen());
    DismissTutorialPages();
    RunPasses(session, 2);
}

// The script is written to the session's folder first, because Start takes the path of a file and
// not its text.
void StartAtTheMainMenu(CGameSessionDriver& session, const std::string& script)
{
    session.AddFile("editor_session.txt", script);
    ASSERT_TRUE(session.Start(session.Folder() + "editor_session.txt"));
    ASSERT_TRUE(session.RunUntil(
        300, [&] { return session.GetController()->GetState() == CGameController::STATE_MAIN_MENU; }));
    RunPasses(session, 10);
}

void StartEditorAtRoundOne(CGameSessionDriver& session, const std::string& script)
{
    StartAtTheMainMenu(session, script);
    OpenEditorOnCurrentSet(session);
}

// The letter goes to whichever window has the keys, so the field should have them. When the
// editor's front child is no list browser afterwards, the result is null and no list is chosen.
CListBrowser* ListBrowserOn(CGameSessionDriver& session, int32_t listIndex)
{
    InjectText("l");
    RunPasses(session, 2);
    auto* browser = dynamic_cast<CListBrowser*>(GetLevelEditor()->GetFrontChild());
    if (browser != nullptr)
    {
        browser->GetListSelector()->SelectItem(listIndex, false);
        RunPasses(session, 2);
    }
    return browser;
}

CPropertyWindow* OpenFromListBrowser(CGameSessionDriver& session, VirtualArray* list, const char* name)
{
    CListBrowser* browser = ListBrowserOn(session, GetListRegistry().IndexOf(list));
    if (browser == nullptr)
        return nullptr;
    // The item is selected before Enter is tapped, since Enter acts on the browser's selection.
    browser->GetItemList()->SelectId(list->Find(name, -1), true);
    Tap(session, 0, kEnterScan);
    return GetOpenPropertyWindow();
}

CFileNameDialog* NewFromListBrowser(CGameSessionDriver& session, VirtualArray* list)
{
    CListBrowser* browser = ListBrowserOn(session, GetListRegistry().IndexOf(list));
    if (browser == nullptr)
        return nullptr;
    RunPasses(session, 2);
    ClickOn(session, browser->GetNewButton());
    // The dialog is looked up by its title and then by its type; failing either gives null.
    return dynamic_cast<CFileNameDialog*>(FindShownWindow(GetScreenWindow(), "Create new"));
}

// The count runs on from earlier refusals, so a test notes it before a step and compares
// afterwards. A sound missing from the list counts as 0.
uint32_t PlayerErrorSounds()
{
    CSoundList& sounds = GetSoundList();
    const int32_t index = sounds.FindSound("Player Error.wav", -1);
    return index < 0 ? 0u : static_cast<uint32_t>(sounds.GetUsage(static_cast<uint32_t>(index)).m_TotalUses);
}

float SavedFirstBrickX(CFileNameView path)
{
    CFile file;
    std::string bytes;
    if (file.Open(path.SystemBytes(), OPEN_READ | OPEN_NO_REPORT))
    {
        bytes.resize(file.GetSize());
        // Cut to the number of bytes really read, so that a short read leaves no zero bytes at the
        // end for the parser.
        bytes.resize(file.Read(bytes.data(), static_cast<uint32_t>(bytes.size())));
    }
    // The file's own class: the round may be read after the editor left it.
    CObject* reread = CreateObjectFromTextRefusing(reinterpret_cast<const uint8_t*>(bytes.data()),
                                                   static_cast<uint32_t>(bytes.size()));
    // Stays NaN unless the text gives a round with at least one brick. NaN equals nothing, itself
    // included, so a caller has to test for it with isnan.
    float x = std::nanf("");
    if (reread != nullptr && reread->IsKindOf(CBrickLayout::SGetClassInfo()) &&
        static_cast<CBrickLayout*>(reread)->GetBrickCount() > 0)
        x = static_cast<CBrickLayout*>(reread)->GetBrick(0)->m_StartPosition.x;
    delete reread;
    return x;
}

// Goes from the last brick to the first: with 3 bricks the indexes are 2, 1, 0, and an empty round
// skips the loop. The point is also written for bricks that are then turned down, so it has a
// meaning only when the result is not null.
CBrickBase* PickableBrick(CPoint& point)
{
    CBrickLayout* round = GetPlayfield()->GetCurrentRound();
    CBrickBase* found = nullptr;
    for (uint32_t i = round->GetBrickCount(); i-- > 0 && found == nullptr;)
    {
        CBrickBase* brick = round->GetBrick(i);
        const CSprite* sprite = brick->GetSprite();
        if (sprite == nullptr || sprite->m_Position.x < 400.0f)
            continue;
        point = CPoint{static_cast<int32_t>(sprite->m_Position.x), static_cast<int32_t>(sprite->m_Position.y)};
        // A brick with another one picked over it at this point is passed by, as a click there
        // would select the other.
        if (GetLevelEditor()->BrickAtPoint(point) == brick)
            found = brick;
    }
    return found;
}
