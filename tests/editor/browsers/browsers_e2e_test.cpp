#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <vector>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <tuple>

#include "editor/browsers/asset_dependency_browser.h"
#include "editor/browsers/image_browser.h"
#include "editor/browsers/image_browser_item.h"
#include "editor/browsers/image_browser_window.h"
#include "editor/browsers/list_browser.h"
#include "editor/browsers/split_bar.h"
#include "editor/palette/editor_tool_palette.h"
#include "editor/properties/previews/font_preview_editor.h"
#include "editor/properties/property_window.h"
#include "editor/window/level_editor_window.h"
#include "engine/core/files/crc32.h"
#include "engine/core/lists/list_folder_tree.h"
#include "engine/core/lists/list_registry.h"
#include "engine/core/lists/object_file_name_hooks.h"
#include "engine/core/settings/settings.h"
#include "engine/graphics/fonts/font.h"
#include "engine/graphics/fonts/font_library.h"
#include "engine/graphics/frames/dirty_rect_frame.h"
#include "engine/graphics/frames/frame.h"
#include "engine/graphics/sequences/sequence_list.h"
#include "engine/platform/input/input_injection.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/column_header.h"
#include "engine/ui/controls/drop_down.h"
#include "engine/ui/controls/list_box.h"
#include "engine/ui/controls/tab_control.h"
#include "engine/ui/drawing/arrow_glyphs.h"
#include "engine/ui/menus/menu_bar.h"
#include "engine/ui/controls/picture_window.h"
#include "engine/ui/screen/screen_window.h"
#include "engine/ui/tree/toolkit_state.h"
#include "game/bricks/base/brick_base.h"
#include "game/bricks/layout/brick_layout.h"
#include "game/bricks/round_sets/round_set_library.h"
#include "game/bricks/styles/brick_style_sheet.h"
#include "game/frontend/controller/game_controller.h"
#include "game/frontend/tutorial/show_tutorial.h"
#include "game/playfield/round/playfield.h"
#include "tests/support/files/compressed_block_bytes.h"
#include "tests/support/files/scoped_temp_folder.h"
#include "tests/support/sessions/editor_session.h"
#include "tests/support/sessions/game_session_driver.h"
#include "tests/support/sessions/input_codes.h"
#include "tests/support/ui/message_box_capture.h"
#include "tests/support/ui/scoped_fatal_throw.h"
#include "tests/support/ui/shown_window.h"
#include "tests/support/ui/window_centre.h"
#include "tests/support/ui/window_text_fits.h"
#include "tests/support/files/name_bytes.h"

// The shipped program with the generated content, driven through injected
// input: F6 opens the editor, 'B', 'A' and 'L' open its browsers, F10 takes
// the pictures, which are checked by CRC on the fake clock.

namespace {

void Tap(CGameSessionDriver& session, int32_t scanCode)
{
    InjectKey(scanCode, true);
    InjectKey(scanCode, false);
    RunPasses(session, 2);
}

void Type(CGameSessionDriver& session, const char* text)
{
    InjectText(text);
    RunPasses(session, 2);
}

template <typename T>
T* FrontBrowser()
{
    CLevelEditorWindow* editor = GetLevelEditor();
    return editor != nullptr ? dynamic_cast<T*>(editor->GetFrontChild()) : nullptr;
}

// The pixels of a run-length TGA (type 10), rows top first, 4 bytes each.
std::vector<uint8_t> DecodeShot(const std::string& bytes, int32_t& width, int32_t& height)
{
    std::vector<uint8_t> pixels;
    if (bytes.size() < 18 || bytes[2] != 10 || bytes[16] != 32)
        return pixels;
    width = static_cast<uint8_t>(bytes[12]) | static_cast<uint8_t>(bytes[13]) << 8;
    height = static_cast<uint8_t>(bytes[14]) | static_cast<uint8_t>(bytes[15]) << 8;
    const size_t total = static_cast<size_t>(width) * static_cast<size_t>(height) * 4;
    size_t at = 18 + static_cast<uint8_t>(bytes[0]);
    while (pixels.size() < total && at < bytes.size())
    {
        const uint8_t head = static_cast<uint8_t>(bytes[at++]);
        const size_t count = (head & 0x7f) + 1u;
        for (size_t i = 0; i < count; ++i)
        {
            const size_t from = (head & 0x80) != 0 ? at : at + i * 4;
            pixels.insert(pixels.end(), bytes.begin() + static_cast<std::ptrdiff_t>(from),
                          bytes.begin() + static_cast<std::ptrdiff_t>(from + 4));
        }
        at += (head & 0x80) != 0 ? 4 : count * 4;
    }
    // Bottom row first in the file unless the descriptor says otherwise.
    if ((static_cast<uint8_t>(bytes[17]) & 0x20) == 0)
        for (int32_t y = 0; y < height / 2; ++y)
            std::swap_ranges(pixels.begin() + y * width * 4, pixels.begin() + (y + 1) * width * 4,
                             pixels.begin() + (height - 1 - y) * width * 4);
    return pixels;
}

// F10's picture (the next "Vantrell Screen Shot NN.TGA" of the folder),
// within the window's screen rectangle: the playfield behind keeps its own
// time.
uint32_t ShotCrc(CGameSessionDriver& session, int32_t& shots, const CJWindow* window)
{
    char name[64];
    std::snprintf(name, sizeof(name), "Vantrell Screen Shot %02d.TGA", shots++);
    int32_t width = 0;
    int32_t height = 0;
    const std::vector<uint8_t> pixels = DecodeShot(session.ReadFile(name), width, height);
    EXPECT_EQ(pixels.size(), static_cast<size_t>(width) * static_cast<size_t>(height) * 4) << name;
    const CRect& rect = window->GetScreenRect();
    uint32_t crc = Crc32Init();
    for (int32_t y = std::max(0, rect.top); y < std::min(height, rect.bottom) && !pixels.empty(); ++y)
    {
        const size_t from =
            (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(std::max(0, rect.left))) * 4;
        const size_t length = static_cast<size_t>(std::min(width, rect.right) - std::max(0, rect.left)) * 4;
        crc = Crc32Update(crc, pixels.data() + from, length);
    }
    return Crc32Final(crc);
}

std::string ReadWholeFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The program kept running by a script that only waits, on to its main
// menu, then F6: the editor over the first round, its first page away.
void OpenEditorByF6(CGameSessionDriver& session)
{
    session.AddFile("editor_session.txt", ReadFixtureFile("autopilot/editor_session.txt"));
    ASSERT_TRUE(session.Start(session.Folder() + "editor_session.txt"));
    ASSERT_TRUE(session.RunUntil(
        300, [&] { return session.GetController()->GetState() == CGameController::STATE_MAIN_MENU; }));
    RunPasses(session, 10);
    Tap(session, kF6Scan);
    RunPasses(session, 2);
    DismissTutorialPages();
    RunPasses(session, 2);
}

} // namespace

TEST(BrowsersSession, TheEditorsBrowsersByTheirKeysOverTheGeneratedContent)
{
    ScopedMessageBoxCapture boxes;
    CGameSessionDriver session;
    OpenEditorByF6(session);
    ASSERT_TRUE(IsLevelEditorOpen());
    int32_t shots = 0;

    // 'B': the image browser over the sequences; its first cell is a
    // folder, opened with Enter; the pictures load one by one.
    Type(session, "b");
    CImageBrowser* images = FrontBrowser<CImageBrowser>();
    ASSERT_NE(images, nullptr);
    EXPECT_STREQ(images->GetText().GetText(), "Image Browser");
    EXPECT_EQ(images->GetGrid()->GetList(), &GetSequenceList());
    EXPECT_NE(images->GetListSelector(), nullptr);
    CImageBrowserWindow* grid = images->GetGrid();
    ASSERT_GT(grid->GetCellCount(), 0u);
    ASSERT_TRUE(grid->GetCell(0)->IsFolder());
    const CString folder = BytesOf(images->GetFolderTree()->GetName(grid->GetCell(0)->m_FolderNode));
    Tap(session, kUpScan);
    Tap(session, kEnterScan);
    EXPECT_STREQ(BytesOf(grid->GetCurrentFolder()), folder.GetText());
    EXPECT_TRUE(grid->GetCell(0)->IsFolder());
    RunPasses(session, 600);
    EXPECT_FALSE(grid->HasPlaceholder());
    Tap(session, kF10Scan);
    const uint32_t gridShot = ShotCrc(session, shots, images);
    Tap(session, kUpScan);
    Tap(session, kRightScan);
    EXPECT_EQ(grid->GetSelected(), 1);
    // The split bar dragged 30 pixels to the right.
    const CRect bar = images->GetSplitBar()->GetScreenRect();
    InjectPointerMove(bar.left + 3, bar.top + 40);
    InjectButton(1, true, 1);
    RunPasses(session, 1);
    InjectPointerMove(bar.left + 33, bar.top + 40);
    RunPasses(session, 1);
    InjectButton(1, false, 1);
    RunPasses(session, 1);
    EXPECT_EQ(images->GetSplitBar()->GetRect().left, 160);
    Tap(session, kEscapeScan);
    RunPasses(session, 2);
    EXPECT_EQ(FrontBrowser<CImageBrowser>(), nullptr);
    EXPECT_TRUE(IsLevelEditorOpen());

    // 'A': the dependency browser on "BrickStyleSheet", "Common/Blue": the
    // rounds that use it are "referenced by".
    Type(session, "a");
    CAssetDependencyBrowser* dependencies = FrontBrowser<CAssetDependencyBrowser>();
    ASSERT_NE(dependencies, nullptr);
    VirtualArray* sheets = &GetBrickStyleSheetLibrary();
    const int32_t blue = sheets->Find("Common/Blue", -1);
    ASSERT_GE(blue, 0);
    dependencies->SelectItem(GetListRegistry().IndexOf(sheets), blue);
    RunPasses(session, 2);
    CAssetReferenceVisitor& upward = dependencies->GetUpwardSearch();
    ASSERT_GT(upward.GetResults().size(), 0u);
    // The rounds that lay bricks in it, and the sheets built on it.
    std::set<std::string> referringLists;
    for (const auto& result : upward.GetResults())
        referringLists.insert(GetListRegistry().FindEntry(const_cast<VirtualArray*>(result.list))->listName.GetText());
    EXPECT_EQ(referringLists, (std::set<std::string>{"BrickStyleSheet", "Rounds"}));
    Tap(session, kF10Scan);
    const uint32_t dependencyShot = ShotCrc(session, shots, dependencies);
    // A double-click on the first row moves the browser to that item.
    const VirtualArray* referring = upward.GetResults()[0].list;
    const int32_t referringItem = upward.GetResults()[0].itemIndex;
    CJListBox* rows = dependencies->GetReferencedByList();
    rows->Select(0, true);
    const CRect rowsRect = rows->GetScreenRect();
    DoubleClickAt(session, CPoint{rowsRect.left + 40, rowsRect.top + rows->GetRowHeight() / 2 + 2}, kLeftButton);
    EXPECT_EQ(dependencies->GetSelectedList(), referring);
    EXPECT_EQ(dependencies->GetItemList()->GetSelectedId(), referringItem);
    Tap(session, kF10Scan);
    const uint32_t movedShot = ShotCrc(session, shots, dependencies);
    dependencies->GetUpperHeader()->SetColumnWidth(0, 140, true);
    Tap(session, kEscapeScan);
    RunPasses(session, 2);

    // 'L': the list browser.
    Type(session, "l");
    CListBrowser* lists = FrontBrowser<CListBrowser>();
    ASSERT_NE(lists, nullptr);
    Tap(session, kF10Scan);
    const uint32_t listShot = ShotCrc(session, shots, lists);
    // Enter on an item of a list of objects opens it in the property window.
    lists->GetListSelector()->SelectItem(GetListRegistry().IndexOf(sheets), false);
    lists->GetItemList()->SelectId(blue, true);
    Tap(session, kEnterScan);
    ASSERT_TRUE(IsPropertyWindowOpen());
    EXPECT_EQ(GetOpenPropertyWindow()->GetObject(), sheets->GetItem(static_cast<uint32_t>(blue)));
    EXPECT_EQ(GetOpenPropertyWindow()->GetFileContext(), sheets->GetItem(static_cast<uint32_t>(blue)));
    CloseOpenPropertyWindow();
    RunPasses(session, 2);
    GetLevelEditor()->BringToFront(lists);
    Tap(session, kEscapeScan);
    RunPasses(session, 2);
    EXPECT_EQ(FrontBrowser<CListBrowser>(), nullptr);

    // What the browsers keep in the editor settings.
    const char* file = GetEditorSettingsFileName();
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(ReadSettingInt(file, "Image Browser", "Split Bar Pos", -1), 160);
    CString selected;
    ReadSettingString(file, "Asset Dependency Browser", "Selected List", selected);
    EXPECT_STREQ(selected.GetText(),
                 GetListRegistry().FindEntry(const_cast<VirtualArray*>(referring))->listName.GetText());
    EXPECT_EQ(ReadSettingInt(file, "Asset Dependency Browser", "Type Column Width", 0), 140);
    EXPECT_GT(ReadSettingInt(file, "Image Browser", "Width", 0), 0);

    // The pictures, as this build draws them.
    EXPECT_EQ(gridShot, 1318245390u);
    EXPECT_EQ(dependencyShot, 2706518762u);
    EXPECT_EQ(movedShot, 3842758494u);
    EXPECT_EQ(listShot, 844847316u);

    Tap(session, kEscapeScan);
    session.ShutDown();
    EXPECT_TRUE(boxes.Boxes().empty());
}

namespace {
// How many columns of the button the program drew otherwise with its
// caption than without it, the caption taken away for a pass and given
// back: the width of the caption's ink.
int32_t InkColumns(CGameSessionDriver& session, CJButton& button)
{
    const CRect at = button.GetScreenRect();
    const std::vector<uint32_t> captioned = DrawnPixels(session, at);
    const CString caption = button.GetText();
    button.SetText(CString());
    RunPasses(session, 2);
    const std::vector<uint32_t> bare = DrawnPixels(session, at);
    button.SetText(caption);
    RunPasses(session, 2);
    const int32_t width = at.right - at.left;
    int32_t inked = 0;
    for (int32_t x = 0; x < width; x++)
    {
        bool ink = false;
        for (size_t i = static_cast<size_t>(x); i < captioned.size() && i < bare.size(); i += static_cast<size_t>(width))
            ink = ink || captioned[i] != bare[i];
        inked += ink ? 1 : 0;
    }
    return inked;
}
} // namespace

// The Image Browser's folder toggle, clicked, reads a triangle pointing
// down, then one pointing left: one character each, drawn as that
// character (its ink as wide as the font's triangle), not as the bytes that
// would spell it in another encoding.
TEST(BrowsersSession, TheFolderToggleShowsItsTrianglesAsCharacters)
{
    ScopedMessageBoxCapture boxes;
    CGameSessionDriver session;
    OpenEditorByF6(session);
    ASSERT_TRUE(IsLevelEditorOpen());
    Type(session, "b");
    CImageBrowser* images = FrontBrowser<CImageBrowser>();
    ASSERT_NE(images, nullptr);
    CJButton* toggle = images->GetPopupTreeToggle();
    EXPECT_STREQ(toggle->GetText().GetText(), "<");
    for (const char16_t* triangle : {DOWN_TRIANGLE, LEFT_TRIANGLE})
    {
        ClickAt(session, CentreOf(toggle), kLeftButton);
        RunPasses(session, 2);
        const CString caption = toggle->GetText();
        ASSERT_EQ(caption.GetLength(), 1u) << caption.GetText();
        EXPECT_EQ(caption.GetAt(0), triangle[0]);
        const int32_t glyph = toggle->GetFont()->GetCharWidth(triangle[0]);
        const int32_t ink = InkColumns(session, *toggle);
        EXPECT_GT(ink, 0);
        EXPECT_LE(ink, glyph) << "the caption's ink is wider than its one character";
    }
    Tap(session, kEscapeScan);
    Tap(session, kEscapeScan);
    session.ShutDown();
    EXPECT_TRUE(boxes.Boxes().empty());
}

// The same way through the script alone, as scripts/autopilot.sh runs it:
// every browser is found by its key and pictured, and the run ends cleanly.
TEST(BrowsersSession, TheScriptReachesEveryBrowserByItsKey)
{
    ScopedMessageBoxCapture boxes;
    CGameSessionDriver session;
    session.AddFile("browsers_session.txt", ReadFixtureFile("autopilot/browsers_session.txt"));
    ASSERT_TRUE(session.Start(session.Folder() + "browsers_session.txt"));
    EXPECT_EQ(session.RunToEnd(3000), 0);
    session.ShutDown();
    EXPECT_TRUE(boxes.Boxes().empty());
    for (const char* name : {"Image Browser.tga", "Asset Dependency Browser.tga", "List Browser.tga"})
    {
        const std::string picture = session.ReadFile(name);
        EXPECT_EQ(picture.size(), 18u + 800u * 600u * 3u) << name;
    }
}

namespace {
// Loading an item may end the program on a broken file: the edited round is
// saved first. The round is edited and a style sheet's file damaged; the
// trigger loads that sheet (a placeholder selected, "Edit" in the list
// browser): when the fatal report comes, the round's file already holds the
// edit.
void ExpectRoundSavedBeforeDamagedSheetLoads(void (*loadSheet)(CLevelEditorWindow* editor, int32_t sheet))
{
    ScopedMessageBoxCapture boxes;
    CGameSessionDriver session;
    OpenEditorByF6(session);
    ASSERT_TRUE(IsLevelEditorOpen());

    CObject* saveObject = GetEditedRoundSaveObject();
    ASSERT_NE(saveObject, nullptr);
    CFileName roundName;
    ASSERT_TRUE(GetObjectFileName(saveObject, roundName));
    // Relative to the data folder.
    const std::string roundPath = session.Folder() + "Data/" + BytesOf(roundName);
    const std::string roundBefore = ReadWholeFile(roundPath);
    ASSERT_FALSE(roundBefore.empty());
    CLevelEditorWindow* editor = GetLevelEditor();
    CBrickBase* brick = GetPlayfield()->GetCurrentRound()->GetBrick(0);
    editor->Select(brick, false);
    editor->MoveSelection(7, 0);
    editor->RelayRound(true);
    ASSERT_EQ(ReadWholeFile(roundPath), roundBefore);

    // A style sheet no brick of the round uses, unloaded (the palette
    // loads every style to sort them) and its file damaged.
    CBrickStyleSheetLibrary& sheets = GetBrickStyleSheetLibrary();
    CBrickLayout* round = GetPlayfield()->GetCurrentRound();
    int32_t damaged = -1;
    for (int32_t i = static_cast<int32_t>(sheets.GetCount()) - 1; i > 0 && damaged < 0; --i)
    {
        bool used = false;
        for (uint32_t b = 0; b < round->GetBrickCount(); ++b)
            used = used || round->GetBrick(b)->m_StyleSheet == i;
        if (!used)
            damaged = i;
    }
    ASSERT_GT(damaged, 0);
    sheets.UnloadItem(static_cast<uint32_t>(damaged));
    ASSERT_FALSE(sheets.IsItemLoaded(static_cast<uint32_t>(damaged)));
    {
        const std::string file = session.Folder() + "Data/Resources/Brick Style Sheets/" +
                                 std::string(BytesOf(sheets.GetName(static_cast<uint32_t>(damaged)))) +
                                 ".BrickStyleSheet";
        ASSERT_TRUE(std::filesystem::exists(file)) << file;
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out << "CNo Such Class\n{\n\tFrame Rate=\x01\x02{{{\n";
    }
    std::string roundAtReport;
    {
        ScopedFatalThrow fatal;
        EXPECT_THROW(
            {
                try
                {
                    loadSheet(editor, damaged);
                }
                catch (const FatalReportThrown&)
                {
                    roundAtReport = ReadWholeFile(roundPath);
                    throw;
                }
            },
            FatalReportThrown);
    }
    EXPECT_NE(roundAtReport, roundBefore);
    EXPECT_NE(roundAtReport.find("Position"), std::string::npos);
}
} // namespace

TEST(BrowsersSession, TheEditedRoundIsSavedBeforeAPlaceholderLoads)
{
    ExpectRoundSavedBeforeDamagedSheetLoads([](CLevelEditorWindow* editor, int32_t sheet) {
        auto* browser = new CImageBrowser(editor, "Image Browser", CImageBrowser::kWithListSelector, nullptr, nullptr,
                                          &GetBrickStyleSheetLibrary());
        editor->AddChildFront(browser);
        browser->SelectItem(sheet);
    });
}

TEST(BrowsersSession, TheEditedRoundIsSavedBeforeEditLoadsAnItem)
{
    ExpectRoundSavedBeforeDamagedSheetLoads([](CLevelEditorWindow* editor, int32_t sheet) {
        auto* browser = new CListBrowser(editor);
        editor->AddChildFront(browser);
        browser->GetListSelector()->SelectItem(GetListRegistry().IndexOf(&GetBrickStyleSheetLibrary()), false);
        browser->GetItemList()->SelectId(sheet, false);
        browser->GetEditButton()->Click();
    });
}

namespace {

// A press and a release on the window's centre, a pass each.
void ClickOn(CGameSessionDriver& session, const CJWindow* window)
{
    const CRect rect = window->GetScreenRect();
    InjectPointerMove((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
    InjectButton(1, true, 1);
    RunPasses(session, 1);
    InjectButton(1, false, 1);
    RunPasses(session, 2);
}

// "Common/Blue" opened from a browser made at the front of the editor, by
// the person's own click or key in it.
void EditBlueFromTheListBrowser(CGameSessionDriver& session, CLevelEditorWindow* editor, int32_t blue)
{
    auto* browser = new CListBrowser(editor);
    editor->AddChildFront(browser);
    browser->GetListSelector()->SelectItem(GetListRegistry().IndexOf(&GetBrickStyleSheetLibrary()), false);
    browser->GetItemList()->SelectId(blue, false);
    RunPasses(session, 2);
    ClickOn(session, browser->GetEditButton());
    browser->Close();
}

void OpenBlueFromTheImageBrowser(CGameSessionDriver& session, CLevelEditorWindow* editor, int32_t blue)
{
    auto* browser = new CImageBrowser(editor, "Image Browser", CImageBrowser::kWithListSelector, nullptr, nullptr,
                                      &GetBrickStyleSheetLibrary());
    editor->AddChildFront(browser);
    browser->SelectItem(blue);
    RunPasses(session, 2);
    Tap(session, kEnterScan);
    browser->Close();
}

} // namespace

// "Back" leads only along the windows still open: a style opened from the
// List Browser's "Edit" or the Image Browser's Enter after the brick's
// window was closed has no way back to it; opened while the brick's window
// stands, "Back" returns to the brick.
TEST(BrowsersSession, BackFromAStyleOpenedInABrowserReachesOnlyAWindowStillOpen)
{
    ScopedMessageBoxCapture boxes;
    CGameSessionDriver session;
    OpenEditorByF6(session);
    ASSERT_TRUE(IsLevelEditorOpen());
    CLevelEditorWindow* editor = GetLevelEditor();
    CPoint overBrick{};
    CBrickBase* brick = PickableBrick(overBrick);
    ASSERT_NE(brick, nullptr);
    const int32_t blue = GetBrickStyleSheetLibrary().Find("Common/Blue", -1);
    ASSERT_GT(blue, 0);
    const struct
    {
        const char* way;
        void (*open)(CGameSessionDriver& session, CLevelEditorWindow* editor, int32_t blue);
    } ways[] = {
        {"the List Browser's Edit", EditBlueFromTheListBrowser},
        {"the Image Browser's Enter", OpenBlueFromTheImageBrowser},
    };
    for (const auto& way : ways)
    {
        for (const bool brickWindowClosed : {true, false})
        {
            SCOPED_TRACE(std::string(way.way) + (brickWindowClosed ? ", the brick's window closed" : ", left open"));
            // The brick clicked, so that Enter reaches the field.
            ClickAt(session, overBrick, kLeftButton);
            ASSERT_EQ(editor->GetSingleSelected(), brick);
            Tap(session, kEnterScan);
            ASSERT_TRUE(IsPropertyWindowOpen());
            ASSERT_EQ(GetOpenPropertyWindow()->GetObject(), brick);
            if (brickWindowClosed)
            {
                Tap(session, kEscapeScan);
                ASSERT_FALSE(IsPropertyWindowOpen());
            }
            way.open(session, editor, blue);
            CPropertyWindow* window = GetOpenPropertyWindow();
            ASSERT_NE(window, nullptr);
            ASSERT_EQ(window->GetObject(), GetBrickStyleSheetLibrary().GetItem(static_cast<uint32_t>(blue)));
            if (brickWindowClosed)
            {
                EXPECT_EQ(window->GetBackButton(), nullptr) << "Back leads to a window closed before";
            }
            else
            {
                ASSERT_NE(window->GetBackButton(), nullptr);
                ClickOn(session, window->GetBackButton());
                ASSERT_TRUE(IsPropertyWindowOpen());
                EXPECT_EQ(GetOpenPropertyWindow()->GetObject(), brick);
            }
            CloseOpenPropertyWindow();
            RunPasses(session, 2);
        }
    }
    Tap(session, kEscapeScan);
    session.ShutDown();
    EXPECT_TRUE(boxes.Boxes().empty());
}

// A font opened from the list browser shows, on its "Load" page, the sheet
// of its glyphs over the page font's: F10's picture holds the sheet's
// pixels wherever the page lets the picture show.
TEST(BrowsersSession, AFontOpenedFromTheListShowsItsGlyphSheet)
{
    ScopedMessageBoxCapture boxes;
    CGameSessionDriver session;
    OpenEditorByF6(session);
    ASSERT_TRUE(IsLevelEditorOpen());
    Type(session, "l");
    CListBrowser* lists = FrontBrowser<CListBrowser>();
    ASSERT_NE(lists, nullptr);
    VirtualArray* fonts = &GetFontLibrary();
    const int32_t font = fonts->Find("Small Blue", -1);
    ASSERT_GE(font, 0);
    lists->GetListSelector()->SelectItem(GetListRegistry().IndexOf(fonts), false);
    lists->GetItemList()->SelectId(font, true);
    Tap(session, kEnterScan);
    ASSERT_TRUE(IsPropertyWindowOpen());
    CPropertyWindow* window = GetOpenPropertyWindow();
    ASSERT_EQ(window->GetObject(), fonts->GetItem(static_cast<uint32_t>(font)));
    CFontPreviewEditor* preview = nullptr;
    for (uint32_t i = 0; i < window->GetExtraCount() && preview == nullptr; i++)
        preview = dynamic_cast<CFontPreviewEditor*>(window->GetExtra(i));
    ASSERT_NE(preview, nullptr);
    CJPictureWindow* shown = preview->GetPictureWindow();
    ASSERT_NE(shown, nullptr);
    CFrame* sheet = preview->GetPicture();

    // A click on the page's tab.
    CJTabControl* tabs = window->GetTabControl();
    int32_t load = -1;
    for (int32_t i = 0; i < tabs->GetPageCount(); i++)
        if (tabs->GetPage(i) == shown->GetParent())
            load = i;
    ASSERT_GE(load, 0);
    const CRect tab = OffsetRect(tabs->GetTabRect(load), tabs->GetScreenRect().left, tabs->GetScreenRect().top);
    InjectPointerMove((tab.left + tab.right) / 2, (tab.top + tab.bottom) / 2);
    InjectButton(1, true, 1);
    RunPasses(session, 1);
    InjectButton(1, false, 1);
    // The pointer out of the picture's way.
    InjectPointerMove(790, 590);
    RunPasses(session, 2);
    ASSERT_EQ(tabs->GetCurrentPage(), load);

    Tap(session, kF10Scan);
    int32_t width = 0;
    int32_t height = 0;
    const std::vector<uint8_t> pixels = DecodeShot(session.ReadFile("Vantrell Screen Shot 00.TGA"), width, height);
    ASSERT_EQ(pixels.size(), static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    // The whole sheet fits on the page, pixel for pixel.
    const CRect& at = shown->GetScreenRect();
    const CRect& visible = shown->GetVisibleRect();
    ASSERT_EQ(visible.right - visible.left, sheet->GetWidth());
    ASSERT_EQ(visible.bottom - visible.top, sheet->GetHeight());
    ASSERT_EQ(at.right - at.left, sheet->GetWidth());
    ASSERT_EQ(at.bottom - at.top, sheet->GetHeight());
    ASSERT_LE(at.right, width);
    ASSERT_LE(at.bottom, height);
    int32_t differing = 0;
    for (int32_t y = at.top; y < at.bottom; y++)
        for (int32_t x = at.left; x < at.right; x++)
        {
            CColor colour;
            ASSERT_TRUE(sheet->GetPixel(x - at.left, y - at.top, colour));
            const uint8_t* shot = pixels.data() + (static_cast<size_t>(y) * static_cast<size_t>(width) + x) * 4;
            if (shot[0] != colour.m_Blue || shot[1] != colour.m_Green || shot[2] != colour.m_Red)
                differing++;
        }
    EXPECT_EQ(differing, 0);

    CloseOpenPropertyWindow();
    RunPasses(session, 2);
    session.ShutDown();
    EXPECT_TRUE(boxes.Boxes().empty());
}

// A round set of the player's whose compressed block was damaged (cut
// short, as a full disk leaves a copy) stands in the list browser's list
// of sets: Enter and Edit on it open nothing, there being nothing to show,
// and a box over the editor says once which file does not read.
TEST(BrowsersSession, ASetOfThePlayersThatDoesNotReadOpensNothingAndIsToldOnce)
{
    CGameSessionDriver session;
    const std::string set =
        CompressedBlockBytes(session.ReadFile("Data/Resources/Vantrell Pellucine Standard.VantrellZK"));
    ASSERT_GT(set.size(), 100u);
    session.AddFile("Rounds/Broken.VantrellZK", set.substr(0, set.size() / 2));
    OpenEditorByF6(session);
    ASSERT_TRUE(IsLevelEditorOpen());
    Type(session, "l");
    CListBrowser* lists = FrontBrowser<CListBrowser>();
    ASSERT_NE(lists, nullptr);
    VirtualArray* sets = &GetRoundSetLibrary();
    const int32_t broken = sets->Find("./Rounds/Broken", -1);
    ASSERT_GE(broken, 0);
    lists->GetListSelector()->SelectItem(GetListRegistry().IndexOf(sets), false);

    const struct
    {
        const char* how;
        void (*open)(CGameSessionDriver& session, CListBrowser& lists);
        // The first try reads the file and tells; the next one neither.
        bool told;
    } ways[] = {
        {"Enter", [](CGameSessionDriver& s, CListBrowser&) { Tap(s, kEnterScan); }, true},
        {"Edit", [](CGameSessionDriver&, CListBrowser& l) { l.GetEditButton()->Click(); }, false},
    };
    for (const auto& way : ways)
    {
        SCOPED_TRACE(way.how);
        GetLevelEditor()->BringToFront(lists);
        lists->GetItemList()->SelectId(broken, true);
        way.open(session, *lists);
        RunPasses(session, 3);
        EXPECT_FALSE(IsPropertyWindowOpen());
        EXPECT_TRUE(IsLevelEditorOpen());
        CJWindow* box = FindShownWindow(GetScreenWindow(), "About Your Files");
        if (way.told)
        {
            ASSERT_NE(box, nullptr) << "the person is not told";
            EXPECT_NE(FindShownWindow(box, "\"./Rounds/Broken.VantrellZK\" is empty or damaged"), nullptr);
            Tap(session, kEnterScan);
            RunPasses(session, 3);
        }
        else
        {
            EXPECT_EQ(box, nullptr) << "told twice";
        }
    }
    Tap(session, kEscapeScan);
    session.ShutDown();
}

// The Ball Factory's style opened from the palette (a double click on its
// cell) and its dependencies asked for in its window's Edit menu: the
// lower list names the sequences and the sound the style refers to whole,
// as it names their lists and the properties, where a name column of its
// first width cut "Brick Ball Factory Generate" and "Brick Turned On.wav".
TEST(BrowsersSession, TheDependencyBrowserShowsTheNamesWholeItsListHasRoomFor)
{
    ScopedMessageBoxCapture boxes;
    CGameSessionDriver session;
    OpenEditorByF6(session);
    ASSERT_TRUE(IsLevelEditorOpen());
    CEditorToolPalette* palette = GetLevelEditor()->GetToolPalette();
    const int32_t factory = GetBrickStyleSheetLibrary().Find("Common/Ball Factory", -1);
    CJWindow* cell = nullptr;
    for (uint32_t i = 0; i < palette->GetStyleIndexes().GetCount(); ++i)
        if (palette->GetStyleIndexes()[i] == factory)
            cell = palette->GetStyleButtons()[i];
    ASSERT_NE(cell, nullptr);
    DoubleClickAt(session, CentreOf(cell), kLeftButton);
    ASSERT_TRUE(IsPropertyWindowOpen());
    ClickOn(session, FindShownWindow(GetOpenPropertyWindow()->GetMenuBar(), "Edit"));
    CJWindow* menuRow = FindShownWindow(GetScreenWindow()->GetFrontChild(), "Brows Asset Dependencies");
    ASSERT_NE(menuRow, nullptr);
    ClickOn(session, menuRow);
    auto* dependencies =
        dynamic_cast<CAssetDependencyBrowser*>(FindShownWindow(GetScreenWindow(), "Asset Dependency Browser"));
    ASSERT_NE(dependencies, nullptr);
    ASSERT_GT(dependencies->GetReferencesList()->GetRowCount(), 0);
    RunPasses(session, 2);

    // The names as the lower list shows them in their column.
    CJListBox* references = dependencies->GetReferencesList();
    std::set<std::string> names;
    for (int32_t row = 0; row < references->GetRowCount(); ++row)
        names.insert(references->GetShownField(row, 1).GetText());
    for (const char* name : {"Brick Ball Factory Generate", "Brick Turned On.wav"})
        EXPECT_EQ(names.count(name), 1u) << "\"" << name << "\" is not shown whole";
    // And every text of the browser on the drawn screen.
    ShownTexts shown;
    MeasureShownTexts(*GetScreenWindow(), *session.GetController()->GetDirtyRectFrame(), shown);
    const std::string browser = "Asset Dependency Browser";
    for (const auto& [place, fit] : shown.fits)
    {
        if (std::get<0>(place) != browser)
            continue;
        EXPECT_LE(fit.text, fit.room) << std::get<1>(place) << " \"" << std::get<2>(place) << "\"";
    }
    for (const auto& [dialog, text] : shown.cutInNarrowColumns)
        EXPECT_NE(dialog, browser) << "\"" << text << "\" is cut in a column narrower than what it holds";
    Tap(session, kEscapeScan);
    session.ShutDown();
    EXPECT_TRUE(boxes.Boxes().empty());
}
