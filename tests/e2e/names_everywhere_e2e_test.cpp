#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "editor/browsers/asset_dependency_browser.h"
#include "editor/browsers/image_browser.h"
#include "editor/browsers/image_browser_item.h"
#include "editor/browsers/image_browser_window.h"
#include "editor/browsers/list_browser.h"
#include "editor/palette/editor_tool_palette.h"
#include "editor/properties/editors/object_reference_editor.h"
#include "editor/properties/property_window.h"
#include "editor/window/level_editor_window.h"
#include "engine/core/lists/list_registry.h"
#include "engine/core/lists/tree_source.h"
#include "engine/core/strings/utf8_text.h"
#include "engine/object/class_info.h"
#include "engine/platform/input/input_injection.h"
#include "engine/ui/controls/drop_down.h"
#include "engine/ui/controls/edit_box.h"
#include "engine/ui/controls/list_box.h"
#include "engine/ui/dialogs/file_name_dialog.h"
#include "engine/ui/screen/screen_window.h"
#include "game/bricks/base/brick_base.h"
#include "game/bricks/layout/brick_layout.h"
#include "game/bricks/round_sets/select_round_set_screen.h"
#include "game/playfield/round/playfield.h"
#include "game/playfield/sprites/game_sprite.h"
#include "tests/support/sessions/editor_session.h"
#include "tests/support/sessions/game_session_driver.h"
#include "tests/support/sessions/input_codes.h"
#include "tests/support/sessions/round_set_screen_steps.h"
#include "tests/support/sessions/typed_text_steps.h"
#include "tests/support/ui/message_box_capture.h"
#include "tests/support/ui/shown_texts.h"
#include "tests/support/ui/shown_window.h"
#include "tests/support/ui/spelt_names.h"
#include "tests/support/ui/toolkit_message_boxes.h"

// An oracle over every place the game shows a name it took from a file.
//
// Each name of a table (a Latin-1 accented name, Cyrillic, Greek, CJK, an
// emoji, a flag, a tab, a line feed, a Latin-1 byte that is no UTF-8) is
// given to every kind of item the game names after its file: a set in the
// person's Rounds folder (one that reads, one that does not) and in the
// data folder, a round, a style and a folder of styles, a tutorial, a
// background, a picture, a sequence and a folder of them, a sound (and one
// beside it whose name is spelt otherwise and reads alike, which the
// listing passes over and names), a music track, a font, a power-up. One
// program start holds them all. Then each
// road a person takes to a window, list, tree, box or tip that shows such
// items is taken (the List Browser on every list, the items' windows and
// their choosers, the browsers, the palette, the Rounds window, the boxes
// that name a file by "%s"), and in a second start the menus' way to the
// sets, the boxes about the sets that cannot be read and the game's
// options. Every text every open window holds is read, and at the end the
// error output and the system's boxes: no text may show a mark of a name
// misread (its bytes read as Latin-1, letters narrowed to "*", a tab or
// line feed cutting it), whichever window holds it, so a window added
// later that shows a name without its conversion is caught without being
// named here; and each road's own place must show each name as spelt.

// The tests and their helpers stand in a namespace of their own, apart from
// the names of the files compiled in one batch with this one.
namespace names_everywhere {

const char* const kKeepsRunning = "wait 100000\nquit\n";

std::string ReadWhole(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteWhole(const std::string& path, const std::string& bytes)
{
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

// Whether a name can stand in a line of a data file that names it: a tab
// or a line feed would end or split the line.
bool FitsALine(const std::string& name)
{
    return name.find_first_of("\t\n") == std::string::npos;
}

// The bytes with each "key=value" line of the key given the value.
std::string WithValue(std::string bytes, const std::string& key, const std::string& value)
{
    const size_t at = bytes.find("\t" + key + "=");
    if (at == std::string::npos)
        return bytes;
    const size_t start = at + key.size() + 2;
    return bytes.replace(start, bytes.find_first_of("\r\n", start) - start, value);
}

// A kind of item the game names after its file: what it is, and the files
// that make one of that name in the program folder, each made from an item
// the game ships. An item that names other items names those of its own
// name, where its file's lines can hold the name, by the named files' own
// bytes, as the editor writes an item chosen from a list.
struct ItemKind
{
    const char* what;
    std::function<void(const std::string& folder, const std::string& name)> make;
};

void CopyUnder(const std::string& folder, const std::string& from, const std::string& to,
               const std::vector<std::pair<std::string, std::string>>& values = {})
{
    std::string bytes = ReadWhole(folder + from);
    for (const auto& [key, value] : values)
        bytes = WithValue(bytes, key, value);
    WriteWhole(folder + to, bytes);
}

// The name spelt otherwise in bytes that read alike (the listings keep one
// of each reading and name the others passed over): its accent written
// apart, or in UTF-8 where it holds a Latin-1 byte; empty for a name no
// other spelling reads as.
std::string OtherSpelling(const std::string& name)
{
    static const std::map<std::string, std::string> others = {
        {"Caf\xC3\xA9", "Cafe\xCC\x81"},
        {"\xCE\xA9\xCE\xBC\xCE\xAD\xCE\xB3\xCE\xB1", "\xCE\xA9\xCE\xBC\xCE\xB5\xCC\x81\xCE\xB3\xCE\xB1"},
        {"Gr\xFCn", "Gr\xC3\xBCn"},
    };
    const auto found = others.find(name);
    return found != others.end() ? found->second : std::string();
}

const char* const kSetKind = "a set in the person's Rounds folder";
const char* const kDamagedSetKind = "a set in the person's Rounds folder that cannot be read";
const char* const kDataSetKind = "a set in the data folder";
const char* const kRoundKind = "a round";
const char* const kStyleKind = "a style";
const char* const kThemeKind = "a folder of styles offered over one background";
const char* const kTutorialKind = "a tutorial";
const char* const kBackgroundKind = "a background";
const char* const kPictureKind = "a picture";
const char* const kSequenceKind = "a picture sequence";
const char* const kSequenceFolderKind = "a folder of picture sequences";
const char* const kSoundKind = "a sound";
const char* const kMusicKind = "a music track";
const char* const kFontKind = "a font";
const char* const kPowerUpKind = "a power-up";
const char* const kSoundTwinKind = "a sound beside one spelt otherwise";

const std::vector<ItemKind>& ItemKinds()
{
    static const std::vector<ItemKind> kinds = {
        {kSetKind, [](const std::string& f, const std::string& n) {
             CopyUnder(f, "Rounds/Given.VantrellZK", "Rounds/" + n + ".VantrellZK");
         }},
        {kDamagedSetKind, [](const std::string& f, const std::string& n) {
             WriteWhole(f + "Rounds/" + n + " (damaged).VantrellZK", "not a set");
         }},
        {kDataSetKind, [](const std::string& f, const std::string& n) {
             CopyUnder(f, "Rounds/Given.VantrellZK", "Data/Resources/Sets/" + n + " data.VantrellZK");
         }},
        {kRoundKind, [](const std::string& f, const std::string& n) {
             CopyUnder(f, "Data/Resources/Rounds/Standard/Round 01.Vantrell", "Data/Resources/Rounds/" + n + ".Vantrell");
         }},
        // Its button shows its file's name; it plays the sound, and tells
        // the tutorial, of its own name.
        {kStyleKind, [](const std::string& f, const std::string& n) {
             std::vector<std::pair<std::string, std::string>> values = {{"Name", ""}};
             if (FitsALine(n))
                 values.insert(values.end(), {{"Destroyed Sound", n + ".wav"}, {"Hit Tutorial", n}});
             CopyUnder(f, "Data/Resources/Brick Style Sheets/Arena/Gold.BrickStyleSheet",
                       "Data/Resources/Brick Style Sheets/Common/" + n + ".BrickStyleSheet", values);
         }},
        {kThemeKind, [](const std::string& f, const std::string& n) {
             CopyUnder(f, "Data/Resources/Brick Style Sheets/Arena/Gold.BrickStyleSheet",
                       "Data/Resources/Brick Style Sheets/" + n + "/Theirs.BrickStyleSheet");
         }},
        {kTutorialKind, [](const std::string& f, const std::string& n) {
             CopyUnder(f, "Data/Resources/Rings.Tutorial.txt", "Data/Resources/" + n + ".Tutorial.txt");
         }},
        // Its round plays the music track of its own name.
        {kBackgroundKind, [](const std::string& f, const std::string& n) {
             CopyUnder(f, "Data/Resources/Backgrounds/Arena.Background", "Data/Resources/Backgrounds/" + n + ".Background",
                       FitsALine(n) ? std::vector<std::pair<std::string, std::string>>{{"Full Mix Song", n + ".ogg"}}
                                    : std::vector<std::pair<std::string, std::string>>{});
         }},
        {kPictureKind, [](const std::string& f, const std::string& n) {
             for (const char* extension : {".TGA", ".txt"})
                 CopyUnder(f, std::string("Data/Resources/Game Over") + extension, "Data/Resources/" + n + extension);
         }},
        // A sequence is a folder of pictures named with a dash before it.
        {kSequenceKind, [](const std::string& f, const std::string& n) {
             std::filesystem::copy(f + "Data/Resources/-Ball", f + "Data/Resources/-" + n);
         }},
        {kSequenceFolderKind, [](const std::string& f, const std::string& n) {
             std::filesystem::create_directories(f + "Data/Resources/" + n);
             std::filesystem::copy(f + "Data/Resources/-Ball", f + "Data/Resources/" + n + "/-Inside");
         }},
        {kSoundKind, [](const std::string& f, const std::string& n) {
             CopyUnder(f, "Data/Sounds/Clink.wav", "Data/Sounds/" + n + ".wav");
         }},
        {kSoundTwinKind, [](const std::string& f, const std::string& n) {
             if (const std::string other = OtherSpelling(n); !other.empty())
                 CopyUnder(f, "Data/Sounds/Clink.wav", "Data/Sounds/" + other + ".wav");
         }},
        {kMusicKind, [](const std::string& f, const std::string& n) {
             CopyUnder(f, "Data/Music/Theme.ogg", "Data/Music/" + n + ".ogg");
         }},
        {kFontKind, [](const std::string& f, const std::string& n) {
             CopyUnder(f, "Data/Resources/Fonts/Small Gold.FONT.TXT", "Data/Resources/Fonts/" + n + ".FONT.TXT");
         }},
        // Listed by its file's name, its own left empty.
        {kPowerUpKind, [](const std::string& f, const std::string& n) {
             CopyUnder(f, "Data/Resources/Power Ups/Bomb.PowerUp", "Data/Resources/Power Ups/" + n + ".PowerUp",
                       {{"Name", ""}});
         }},
    };
    return kinds;
}

// A set made through the program, "Given", then every item of every kind
// under every name: the program's next start over them, in the editor.
void StartOverEveryNamedItem(CGameSessionDriver& first, CGameSessionDriver& next)
{
    ASSERT_NO_FATAL_FAILURE(MakeSetAndLeave(first, kKeepsRunning, u"Given", true));
    next.TakeFilesLeftBy(first);
    for (const ItemKind& kind : ItemKinds())
    {
        for (const SpeltName& name : NamesInEveryScript())
            kind.make(next.Folder(), name.bytes);
    }
    StartEditorAtRoundOne(next, kKeepsRunning);
}

// Whether a list's row is the item of the name, as spelt or misshown: its
// first column, past its folders, with or without its extension.
// A tab the name holds may cut the row where its first column would end.
bool StandsFor(const std::u16string& row, const SpeltName& name)
{
    for (size_t end = row.find(u'\t');; end = row.find(u'\t', end + 1))
    {
        std::u16string item = row.substr(0, end);
        const size_t slash = item.find_last_of(u'/');
        item = item.substr(slash == std::u16string::npos ? 0 : slash + 1);
        const size_t dot = item.find_last_of(u'.');
        if (ReadsAsName(item, name) || (dot != std::u16string::npos && ReadsAsName(item.substr(0, dot), name)))
            return true;
        if (end == std::u16string::npos)
            return false;
    }
}

// The node of the list's tree that stands for the name, as spelt or
// misread; an item (no node below it) unless any node will do; -1 for
// none.
int32_t NodeStandingFor(CTreeSource& source, int32_t handle, const SpeltName& name, bool itemOnly)
{
    for (uint32_t i = 0; i < source.GetChildCount(handle); i++)
    {
        const int32_t child = source.GetChild(handle, i);
        const bool standsFor = StandsFor(Units(source.GetDisplayName(child)), name);
        if (standsFor && (!itemOnly || source.GetChildCount(child) == 0))
            return child;
        const int32_t below = NodeStandingFor(source, child, name, itemOnly);
        if (below >= 0)
            return below;
    }
    return -1;
}

// The list's row standing for the name, brought into view and selected as
// a click selects it; false when no row stands for it.
bool SelectRowFor(CGameSessionDriver& session, CJListBox& list, const SpeltName& name, bool itemOnly = true)
{
    CTreeSource* source = list.GetSource();
    const int32_t node = source != nullptr ? NodeStandingFor(*source, source->GetRoot(), name, itemOnly) : -1;
    if (node < 0)
        return false;
    list.ExpandPathTo(node);
    list.SelectItem(node, false);
    RunPasses(session, 2);
    return list.RowOfId(node) >= 0;
}

// A place a person opens: how, and which kinds of item it must show by
// name. Opened, it answers the window whose texts must show each name as
// spelt (null when it did not open); Escape closes it.
struct Road
{
    std::string what;
    std::function<CJWindow*(CGameSessionDriver&)> open;
    // Whether the window must show every name of the table, or only the
    // one it was opened for.
    const SpeltName* only = nullptr;
};

Road ListBrowserRoad(const char* list)
{
    return {std::string("the List Browser's \"") + list + "\"",
            [list](CGameSessionDriver& session) -> CJWindow* { return ListBrowserOn(session, GetListRegistry().Find(list, -1)); }};
}

// The item's window opened from the List Browser ("Edit").
Road ItemWindowRoad(const char* list, const char* kind, const SpeltName& name)
{
    return {std::string("the window of ") + kind + " " + Shown(name.spelt),
            [list, &name](CGameSessionDriver& session) -> CJWindow* {
                CListBrowser* browser = ListBrowserOn(session, GetListRegistry().Find(list, -1));
                if (browser == nullptr || !SelectRowFor(session, *browser->GetItemList(), name))
                    return nullptr;
                ClickOn(session, browser->GetEditButton());
                return GetOpenPropertyWindow();
            },
            &name};
}

// "B": the Image Browser, on its first list's top folder.
Road ImageBrowserRoad()
{
    return {"the Image Browser", [](CGameSessionDriver& session) -> CJWindow* {
                InjectText("b");
                RunPasses(session, 5);
                return dynamic_cast<CImageBrowser*>(GetLevelEditor()->GetFrontChild());
            }};
}

// "A": the Asset Dependency Browser on the sound of the name, which the
// style of the name plays.
Road DependencyRoad(const SpeltName& name)
{
    return {"the Asset Dependency Browser on the sound " + Shown(name.spelt),
            [&name](CGameSessionDriver& session) -> CJWindow* {
                InjectText("a");
                RunPasses(session, 2);
                auto* browser = dynamic_cast<CAssetDependencyBrowser*>(GetLevelEditor()->GetFrontChild());
                if (browser == nullptr)
                    return nullptr;
                browser->GetListSelector()->SelectItem(GetListRegistry().Find("Sound List", -1), false);
                RunPasses(session, 2);
                if (!SelectRowFor(session, *browser->GetItemList(), name))
                    return nullptr;
                RunPasses(session, 20);
                return browser;
            },
            &name};
}

// "W": the round's Power-Up Weights, a label for every power-up.
Road PowerUpWeightsRoad()
{
    return {"the Power-Up Weights", [](CGameSessionDriver& session) -> CJWindow* {
                InjectText("w");
                RunPasses(session, 2);
                return FindShownWindow(GetScreenWindow(), "Power Up Weights");
            }};
}

// The drop-down on the label's row, right of it, as a person finds the
// box a label names; null when none is.
CJDropDown* BoxBeside(CJWindow* window, const char* label)
{
    CJWindow* shown = window != nullptr ? FindShownWindow(window, label) : nullptr;
    if (shown == nullptr)
        return nullptr;
    const CRect& rect = shown->GetScreenRect();
    for (CJWindow* sibling = shown->GetParent()->GetFrontChild(); sibling != nullptr; sibling = sibling->GetNextSibling())
    {
        auto* box = dynamic_cast<CJDropDown*>(sibling);
        const CRect& boxRect = sibling->GetScreenRect();
        const int32_t middle = (boxRect.top + boxRect.bottom) / 2;
        if (box != nullptr && boxRect.left >= rect.right && middle >= rect.top && middle <= rect.bottom)
            return box;
    }
    return nullptr;
}

// The box beside the label in the item's window: a drop-down, which offers
// every item of its list.
Road ChooserRoad(const char* list, const char* kind, const SpeltName& name, const char* label)
{
    const Road item = ItemWindowRoad(list, kind, name);
    return {std::string("the box \"") + label + "\" of " + item.what,
            [item, label](CGameSessionDriver& session) -> CJWindow* { return BoxBeside(item.open(session), label); }};
}

// The game's skin, whose window holds a font chooser and a texture
// chooser in the objects it owns.
const SpeltName kSkin = {"the game's skin", "Vantrell", u"Vantrell"};

// The window of the owned object whose button's caption starts so,
// clicked in the open window: the window then shows that object.
CJWindow* OpenOwned(CGameSessionDriver& session, CJWindow* window, const char* caption)
{
    CJWindow* button = window != nullptr ? FindShownWindow(window, caption) : nullptr;
    if (button == nullptr)
        return nullptr;
    ClickOn(session, button);
    return GetOpenPropertyWindow();
}

// The skin's "Options": the box beside "General Font:", which offers every
// font.
Road FontChooserRoad()
{
    const Road skin = ItemWindowRoad("Skin Themes", "a skin", kSkin);
    return {"the font chooser of the skin's options", [skin](CGameSessionDriver& session) -> CJWindow* {
                return BoxBeside(OpenOwned(session, skin.open(session), "Alpha Skin Data"), "General Font:");
            }};
}

// File > Select/Create Round Set in the editor: every set listed.
Road SetScreenRoad()
{
    return {"the editor's set screen", [](CGameSessionDriver& session) -> CJWindow* {
                return OpenTheSetScreen(session);
            }};
}

// The palette: a button for every style offered.
Road PaletteRoad()
{
    return {"the palette", [](CGameSessionDriver&) -> CJWindow* { return GetLevelEditor()->GetToolPalette(); }};
}

// The background of the name chosen for the round in the palette's box,
// as a person chooses it in its list: the round then shows it.
bool ChooseBackground(CGameSessionDriver& session, const SpeltName& name)
{
    CJDropDown* box = GetLevelEditor()->GetToolPalette()->GetBackgroundDropDown();
    CTreeSource* source = box->GetSource();
    const int32_t node = NodeStandingFor(*source, source->GetRoot(), name, true);
    if (node < 0)
        return false;
    box->SelectItem(node, false);
    RunPasses(session, 5);
    return true;
}

// "`", the Rounds window, whose Environment column names the round's
// background.
Road RoundsWindowRoad(const SpeltName& name)
{
    return {"the Rounds window over a round on the background " + Shown(name.spelt),
            [&name](CGameSessionDriver& session) -> CJWindow* {
                if (!ChooseBackground(session, name))
                    return nullptr;
                Tap(session, 0, kBackquoteScan);
                RunPasses(session, 5);
                return FindShownWindow(GetScreenWindow(), "Rounds");
            },
            &name};
}

// "M", the round's window, which names its background.
Road RoundWindowRoad(const SpeltName& name)
{
    return {"the round's window over the background " + Shown(name.spelt),
            [&name](CGameSessionDriver& session) -> CJWindow* {
                if (!ChooseBackground(session, name))
                    return nullptr;
                InjectText("m");
                RunPasses(session, 4);
                return GetOpenPropertyWindow();
            },
            &name};
}

// The window's child of that text, clicked, then the popup's row: the
// menus of a property window.
bool ClickMenuRow(CGameSessionDriver& session, CJWindow* window, const char* menu, const char* row)
{
    CJWindow* title = FindShownWindow(window, menu);
    if (title == nullptr)
        return false;
    ClickOn(session, title);
    CJWindow* item = FindShownWindow(GetScreenWindow(), row);
    if (item == nullptr)
        return false;
    ClickOn(session, item);
    return true;
}

// File > "Save As AVI" in the window of the sequence of the name: the box
// that tells where the video went.
Road VideoSavedRoad(const SpeltName& name)
{
    const Road item = ItemWindowRoad("Sequences", kSequenceKind, name);
    return {"the box of the sequence " + Shown(name.spelt) + " saved as a video",
            [item](CGameSessionDriver& session) -> CJWindow* {
                CJWindow* window = item.open(session);
                if (window == nullptr || !ClickMenuRow(session, window, "File", "Save As AVI"))
                    return nullptr;
                RunPasses(session, 5);
                return FindShownWindow(GetScreenWindow(), "AVI Saved");
            },
            &name};
}

// A brick of the round whose kind wears no "Normal" style, that picking
// finds at a point of its sprite (the point given back); null when none
// is.
CBrickBase* BrickOfAnotherKind(CPoint& point)
{
    CBrickLayout* round = GetPlayfield()->GetCurrentRound();
    for (uint32_t i = 0; i < round->GetBrickCount(); i++)
    {
        CBrickBase* brick = round->GetBrick(i);
        const CSprite* sprite = brick->GetSprite();
        if (sprite == nullptr || std::string(brick->GetStyleSheetClass()->GetNameWithoutPrefix()) == "BrickStyleSheetNormal")
            continue;
        point = CPoint{static_cast<int32_t>(sprite->m_Position.x), static_cast<int32_t>(sprite->m_Position.y)};
        if (GetLevelEditor()->BrickAtPoint(point) == brick)
            return brick;
    }
    return nullptr;
}

// The "Style Sheet" row of the open window of the brick at the point,
// opened as a person opens it (a click, Enter).
CObjectReferenceEditor* OpenStyleRow(CGameSessionDriver& session, CPoint point)
{
    CBrickBase* brick = GetLevelEditor()->BrickAtPoint(point);
    ClickAt(session, point, kLeftButton);
    Tap(session, 0, kEnterScan);
    CPropertyWindow* window = GetOpenPropertyWindow();
    if (brick == nullptr || window == nullptr)
        return nullptr;
    auto* row = dynamic_cast<CObjectReferenceEditor*>(
        FindOpenPropertyEditor(brick, brick->GetClassInfo()->FindProperty("Style Sheet"), 0));
    if (row != nullptr)
    {
        window->ShowEditor(row);
        RunPasses(session, 1);
    }
    return row;
}

// The style of the name chosen in the style browser of a brick that cannot
// wear it: the refusal, which names the style.
Road StyleRefusedRoad(const SpeltName& name)
{
    return {"the refusal of the style " + Shown(name.spelt) + " for a brick of another kind",
            [&name](CGameSessionDriver& session) -> CJWindow* {
                CPoint point;
                if (BrickOfAnotherKind(point) == nullptr)
                {
                    // The palette's first style, a Ball Deflector, placed
                    // with the right button.
                    ClickAt(session, CPoint{100, 400}, kRightButton);
                    RunPasses(session, 5);
                    if (BrickOfAnotherKind(point) == nullptr)
                        return nullptr;
                }
                CObjectReferenceEditor* row = OpenStyleRow(session, point);
                if (row == nullptr)
                    return nullptr;
                ClickOn(session, row->GetBrowseButton());
                CImageBrowser* browser = row->GetOpenBrowser();
                if (browser == nullptr || !SelectRowFor(session, *browser->GetFolderList(), {"", "Common", u"Common"}, false))
                    return nullptr;
                CImageBrowserWindow* grid = browser->GetGrid();
                for (uint32_t cell = 0; cell < grid->GetCellCount(); cell++)
                {
                    if (StandsFor(Units(grid->GetCell(cell)->m_Label), name))
                        grid->Select(static_cast<int32_t>(cell));
                }
                if (grid->GetSelected() < 0)
                    return nullptr;
                ClickOn(session, browser->GetConfirmButton());
                return FrontMessageBox(GetLevelEditor());
            },
            &name};
}

// The write bits of the folder cleared, or set again for the session's
// folder to go.
void SetWritable(const std::string& folder, bool writable)
{
    std::filesystem::permissions(folder,
                                 std::filesystem::perms::owner_write | std::filesystem::perms::group_write |
                                     std::filesystem::perms::others_write,
                                 writable ? std::filesystem::perm_options::add : std::filesystem::perm_options::remove);
}

// "New" on a brick's "Style Sheet" row, the location the folder of the
// name, which cannot be written: the refusal, which names the folder.
Road FolderNotWritableRoad(const SpeltName& name)
{
    return {"the refusal of a new style in the folder " + Shown(name.spelt) + ", which cannot be written",
            [&name](CGameSessionDriver& session) -> CJWindow* {
                SetWritable(session.Folder() + "Data/Resources/Brick Style Sheets/" + name.bytes, false);
                CPoint point;
                if (PickableBrick(point) == nullptr)
                    return nullptr;
                CObjectReferenceEditor* row = OpenStyleRow(session, point);
                if (row == nullptr)
                    return nullptr;
                ClickOn(session, row->GetNewButton());
                auto* dialog = dynamic_cast<CFileNameDialog*>(FindShownWindow(GetScreenWindow(), "Create new"));
                if (dialog == nullptr)
                    return nullptr;
                TypeOrPaste(session, dialog->GetLocationBox(), name.spelt, false);
                TypeOrPaste(session, dialog->GetNameBox(), u"Made", true);
                ClickOn(session, dialog->GetSaveButton());
                return FrontMessageBox(GetScreenWindow());
            },
            &name};
}

std::vector<Road> Roads()
{
    std::vector<Road> roads = {
        ListBrowserRoad("Round Sets"), ListBrowserRoad("Rounds"),   ListBrowserRoad("BrickStyleSheet"),
        ListBrowserRoad("Tutorial"),   ListBrowserRoad("Background Definition"), ListBrowserRoad("Sequences"),
        ListBrowserRoad("Frames"),     ListBrowserRoad("Sound List"), ListBrowserRoad("Fonts"),
        ListBrowserRoad("PowerUp"),    ImageBrowserRoad(),          PowerUpWeightsRoad(),
        SetScreenRoad(),               PaletteRoad(),
        ChooserRoad("BrickStyleSheet", kStyleKind, NamesInEveryScript().front(), "Destroyed Sound:"),
        ChooserRoad("BrickStyleSheet", kStyleKind, NamesInEveryScript().front(), "Hit Tutorial:"),
        ChooserRoad("BrickStyleSheet", kStyleKind, NamesInEveryScript().front(), "Primary Sequence:"),
        ChooserRoad("Background Definition", kBackgroundKind, NamesInEveryScript().front(),
                    "Music Tracks Full Mix Song:"),
        FontChooserRoad(),
    };
    for (const SpeltName& name : NamesInEveryScript())
    {
        roads.push_back(ItemWindowRoad("BrickStyleSheet", kStyleKind, name));
        roads.push_back(ItemWindowRoad("Background Definition", kBackgroundKind, name));
        roads.push_back(ItemWindowRoad("Tutorial", kTutorialKind, name));
        roads.push_back(ItemWindowRoad("PowerUp", kPowerUpKind, name));
        roads.push_back(ItemWindowRoad("Fonts", kFontKind, name));
        roads.push_back(ItemWindowRoad("Rounds", kRoundKind, name));
        roads.push_back(DependencyRoad(name));
        roads.push_back(RoundsWindowRoad(name));
        roads.push_back(RoundWindowRoad(name));
        roads.push_back(VideoSavedRoad(name));
        roads.push_back(StyleRefusedRoad(name));
        // A tab or a line feed cannot be typed into the Location box (a
        // pasted one becomes a space), so no person names such a folder.
        if (FitsALine(name.bytes))
            roads.push_back(FolderNotWritableRoad(name));
    }
    return roads;
}

// The names of the table the texts do not show as spelt, or only the one.
std::string NamesNotShown(const std::vector<ShownText>& texts, const SpeltName* only)
{
    std::string missing;
    for (const SpeltName& name : NamesInEveryScript())
    {
        if (only != nullptr && only != &name)
            continue;
        bool shown = false;
        for (const ShownText& text : texts)
            shown = shown || ShowsAsSpelt(text.text, name);
        if (!shown)
            missing += std::string(missing.empty() ? "" : ", ") + name.what + " " + Shown(name.spelt);
    }
    return missing;
}

// The lines the program wrote to its error output, as UTF-8 reads; and,
// where a name's own line feed or tab stands in it as it is, the stretch
// around it, which no line holds whole.
std::vector<ShownText> ErrorOutputTexts(const std::string& output)
{
    std::vector<ShownText> texts;
    for (size_t start = 0; start < output.size();)
    {
        const size_t end = std::min(output.find('\n', start), output.size());
        texts.push_back({"the error output", Units(TextFromUtf8(output.substr(start, end - start)))});
        start = end + 1;
    }
    for (const SpeltName& name : NamesInEveryScript())
    {
        const size_t at = output.find(name.bytes);
        if (at != std::string::npos && name.bytes.find('\n') != std::string::npos)
        {
            const size_t from = at > 40 ? at - 40 : 0;
            texts.push_back({"the error output", Units(TextFromUtf8(output.substr(from, name.bytes.size() + 80)))});
        }
    }
    return texts;
}

// Each name of the table given to a sound beside its other spelling that
// no line of the texts names as spelt where it tells of the other passed
// over ("… is passed over: …").
std::string TwinsNotTold(const std::vector<ShownText>& texts)
{
    std::string missing;
    for (const SpeltName& name : NamesInEveryScript())
    {
        if (OtherSpelling(name.bytes).empty())
            continue;
        const bool told = std::any_of(texts.begin(), texts.end(), [&](const ShownText& line) {
            return line.text.find(u"is passed over") != std::u16string::npos &&
                   line.text.find(u"Sounds/") != std::u16string::npos && ShowsAsSpelt(line.text, name);
        });
        if (!told)
            missing += "\n  the sound passed over beside " + std::string(name.what) + " " + Shown(name.spelt) +
                       " is not told of with the name as spelt";
    }
    return missing;
}

std::vector<ShownText> SystemBoxTexts(const ScopedMessageBoxCapture& boxes)
{
    std::vector<ShownText> texts;
    for (const CapturedMessageBox& box : boxes.Boxes())
        texts.push_back({"the system's box \"" + box.caption + "\"", Units(TextFromUtf8(box.text))});
    return texts;
}

// The shown window whose text starts so, once it shows and has stood a
// few passes; null when it does not show within 120 passes.
CJWindow* WaitForWindow(CGameSessionDriver& session, const char* text)
{
    CJWindow* window = nullptr;
    if (session.RunUntil(120, [&] { return (window = FindShownWindow(GetScreenWindow(), text)) != nullptr; }))
        RunPasses(session, 5);
    return window != nullptr ? FindShownWindow(GetScreenWindow(), text) : nullptr;
}

// The oracle's findings over one run: every text that misshows a name,
// once, with the road on which it was first seen; every place that does
// not show a name it should as spelt.
class NamesEverywhere : public testing::Test
{
protected:
    void Note(const std::string& road, const std::vector<ShownText>& texts)
    {
        for (const std::string& line : MisspeltTexts(texts, NamesInEveryScript()))
        {
            if (m_Seen.insert(line).second)
                m_Misread += "\n  " + line + " (" + road + ")";
        }
    }

    // The place, once its road was taken: every text on the screen read,
    // and the place's own showing the names it must.
    void Look(const std::string& road, CJWindow* place, const SpeltName* only)
    {
        Note(road, TextsShownBy(GetScreenWindow()));
        if (place == nullptr)
            m_NotShown += "\n  " + road + " did not open";
        else if (const std::string missing = NamesNotShown(TextsShownBy(place), only); !missing.empty())
            m_NotShown += "\n  " + road + " does not show " + missing;
    }

    // Each road of the editor taken, and what it opened closed again.
    void TakeEveryRoadOfTheEditor(CGameSessionDriver& session)
    {
        for (const Road& road : Roads())
        {
            if (!IsLevelEditorOpen())
            {
                ADD_FAILURE() << "the editor closed before " << road.what;
                return;
            }
            CJWindow* const screenFront = GetScreenWindow()->GetFrontChild();
            CJWindow* const editorFront = GetLevelEditor()->GetFrontChild();
            Look(road.what, road.open(session), road.only);
            // Escape closes what the road opened, the front window first.
            for (int32_t windows = 0; windows < 5 && IsLevelEditorOpen() &&
                                      (GetScreenWindow()->GetFrontChild() != screenFront ||
                                       GetLevelEditor()->GetFrontChild() != editorFront);
                 windows++)
                Tap(session, 0, kEscapeScan);
        }
    }

    // From the main menu, the menus' own way to the sets ("Play Game", the
    // guest, "Change"): each box that tells of the sets that cannot be
    // read, read and closed, then the set list; then each person's set of
    // a name chosen there, which the game's options name.
    void TakeTheMenusRoads(CGameSessionDriver& session)
    {
        for (const char* button : {"Play Game", "Anonymous Guest", "Change"})
            ClickOn(session, WaitForWindow(session, button));
        std::vector<ShownText> told;
        CJWindow* notice = nullptr;
        while (session.RunUntil(
            30, [&] { return (notice = FindShownWindow(GetScreenWindow(), "About Your Files")) != nullptr; }))
        {
            Note("the About Your Files boxes", TextsShownBy(GetScreenWindow()));
            const std::vector<ShownText> texts = TextsShownBy(notice);
            told.insert(told.end(), texts.begin(), texts.end());
            Tap(session, 0, kEnterScan);
        }
        if (const std::string missing = NamesNotShown(told, nullptr); !missing.empty())
            m_NotShown += "\n  the About Your Files boxes do not show " + missing;
        Look("the menus' set screen", ShownSetScreen(), nullptr);
        for (const SpeltName& name : NamesInEveryScript())
        {
            SelectRoundSetScreen* screen = ShownSetScreen();
            ASSERT_NE(screen, nullptr);
            const std::string road = "the game's options over the set " + Shown(name.spelt);
            if (!SelectRowFor(session, *screen->GetList(), name))
            {
                m_NotShown += "\n  " + road + " did not open";
                continue;
            }
            // Another set chosen, the player is asked for again.
            ClickOn(session, FindShownWindow(screen, "Select"));
            ClickOn(session, WaitForWindow(session, "Anonymous Guest"));
            Look(road, WaitForWindow(session, "New Game Options"), &name);
            ClickOn(session, WaitForWindow(session, "Change"));
        }
    }

    std::string m_Misread;
    std::string m_NotShown;

private:
    std::set<std::string> m_Seen;
};

TEST_F(NamesEverywhere, EveryPlaceThatShowsAnItemsNameShowsItAsSpelt)
{
    ScopedMessageBoxCapture boxes;
    testing::internal::CaptureStderr();
    CGameSessionDriver first;
    CGameSessionDriver editor;
    StartOverEveryNamedItem(first, editor);
    TakeEveryRoadOfTheEditor(editor);
    editor.ShutDown();
    for (const SpeltName& name : NamesInEveryScript())
        SetWritable(editor.Folder() + "Data/Resources/Brick Style Sheets/" + name.bytes, true);
    CGameSessionDriver menus;
    menus.TakeFilesLeftBy(editor);
    StartAtTheMainMenu(menus, kKeepsRunning);
    TakeTheMenusRoads(menus);
    menus.ShutDown();
    const std::vector<ShownText> output = ErrorOutputTexts(testing::internal::GetCapturedStderr());
    Note("the runs", output);
    m_NotShown += TwinsNotTold(output);
    Note("the runs", SystemBoxTexts(boxes));
    EXPECT_TRUE(m_Misread.empty()) << "texts that show a name misread:" << m_Misread;
    EXPECT_TRUE(m_NotShown.empty()) << "places that do not show a name as spelt:" << m_NotShown;
}

} // namespace names_everywhere
