/*
 * Builds the palette's menu bar from constant tables, one table per menu and one entry per row.
 * AddMenu makes a title with its popup, and AddRow turns each entry into a menu item whose command
 * calls the entry's function with the palette. The commands keep a pointer to the palette, so they
 * must not run once it is gone. Conditions are functions, not stored answers, and look at the
 * editor's state whenever they are asked. Help is put together by hand because one of its rows
 * depends on a setting.
 */
#include "editor/menu/level_editor_menu.h"

#include <functional>

#include "editor/browsers/browser_commands.h"
#include "editor/commands/command_queries.h"
#include "editor/commands/document_opener.h"
#include "editor/commands/editor_commands.h"
#include "editor/palette/editor_tool_palette.h"
#include "engine/core/localization/localized_string.h"
#include "engine/ui/menus/menu_bar.h"
#include "engine/ui/menus/menu_item.h"
#include "engine/ui/tree/member_command.h"
#include "engine/ui/tree/placement_codes.h"

namespace {

using PaletteCommand = void (*)(CEditorToolPalette& palette);
using EditorQuery = bool (*)(const CLevelEditorWindow& editor);

// Gives a command that takes the editor the signature the tables need. The command is a template
// argument, so each use is a plain function whose address fits a PaletteCommand, with nothing to
// capture. EditorCommandPowerUpWeights takes the palette already and stands in its table without
// this.
template <void (*Command)(CLevelEditorWindow&)>
void OnEditor(CEditorToolPalette& palette)
{
    Command(*palette.GetEditor());
}

// The extra flag keeps EditorCommandTestPlay from fitting OnEditor, so each value of the flag has
// a small function of its own.
void TestPlayWithoutMarkers(CEditorToolPalette& palette)
{
    EditorCommandTestPlay(*palette.GetEditor(), false);
}

void TestPlayWithMarkers(CEditorToolPalette& palette)
{
    EditorCommandTestPlay(*palette.GetEditor(), true);
}

// The two "Align Center" rows read alike; each says which centre it takes.
CLocalizedString
    s_AlignHorizontalCentresTip("Horizontal centre: moves the selected bricks left or right into one "
                                "column, at the middle of their x positions",
                                "The tooltip of the first \"Align Center\" row of the editor's Align menu");
CLocalizedString s_AlignVerticalCentresTip("Vertical centre: moves the selected bricks up or down into one row, at "
                                           "the middle of their y positions",
                                           "The tooltip of the second \"Align Center\" row of the editor's Align "
                                           "menu");

// One row of a menu; a row without label is a separator.
struct CMenuRow
{
    const char* label;
    // Handed to the menu item as its hotkey; 0 where the row sets none. Rows whose label names a
    // key, such as F6 or Ctrl+X, have 0 here, so changing such a label changes no key.
    int32_t hotkey;
    // Null for a row without a condition; such a row gets no test from this menu, even if its
    // command may return without doing anything.
    EditorQuery enabled;
    PaletteCommand command;
    // Last and with a default, so rows without a tooltip can leave it out.
    const CLocalizedString* tooltip = nullptr;
};

// Only the null label matters: AddRow returns on it before it reads the other members, so the null
// command is never called.
const CMenuRow kSeparator = {nullptr, 0, nullptr, nullptr};

const CMenuRow kFileRows[] = {
    {"Select/Create Round Set", 0, nullptr, OnEditor<EditorCommandSelectOrCreateRoundSet>},
    kSeparator,
    {"Test Play Round (&F6&)", 0, nullptr, TestPlayWithoutMarkers},
    {"Test Play Round with markers (&F7&)", 0, nullptr, TestPlayWithMarkers},
    kSeparator,
    {"Exit", 0, nullptr, OnEditor<EditorCommandExit>},
};

// Opening a brick's properties needs only a selection, while the rows that change plug-ins or
// spawning also ask whether it may be edited. The clipboard rows have no condition here and leave
// it to their commands.
const CMenuRow kEditRows[] = {
    {"Edit Brick Properties", 13, EditorHasSelection, OnEditor<EditorCommandBrickProperties>},
    kSeparator,
    {"Cut &Ctrl+X&", 0, nullptr, OnEditor<EditorCommandCut>},
    {"Copy &Ctrl+C&", 0, nullptr, OnEditor<EditorCommandCopy>},
    {"Paste &Ctrl+V&", 0, nullptr, OnEditor<EditorCommandPaste>},
    {"Delete &Del&", 0, nullptr, OnEditor<EditorCommandDelete>},
    kSeparator,
    {"Paste Replacement Plug-In ", 43, EditorHasPlugInSource, OnEditor<EditorCommandPasteReplacementPlugIn>},
    {"Remove All Plug-Ins ", 0, EditorCanEditSelection, OnEditor<EditorCommandRemoveAllPlugIns>},
    {"Disable Spawning by Brick Layer", 0, EditorCanEditSelection, OnEditor<EditorCommandSpawningOff>},
    {"Enable Spawning by Brick Layer", 0, EditorCanEditSelection, OnEditor<EditorCommandSpawningOn>},
    kSeparator,
    {"Edit Round Set", 96, nullptr, OnEditor<EditorCommandEditRoundSet>},
    kSeparator,
    {"Edit Level Properties", 77, nullptr, OnEditor<EditorCommandLevelProperties>},
    {"Display Power-Up Weight", 87, nullptr, EditorCommandPowerUpWeights},
    kSeparator,
    {"Asset Dependency Browser", 65, nullptr, OnEditor<EditorCommandAssetDependencyBrowser>},
    {"List Browser", 76, nullptr, OnEditor<EditorCommandListBrowser>},
    {"Image Browser", 66, nullptr, OnEditor<EditorCommandImageBrowser>},
};

// These rows only change what is selected, not the bricks, so a selection is enough and the right
// to edit is not asked for.
const CMenuRow kSelectRows[] = {
    {"All With Same Name", 78, EditorHasSelection, OnEditor<EditorCommandSelectSameName>},
    {"All With Same Brick Style", 83, EditorHasSelection, OnEditor<EditorCommandSelectSameStyle>},
    {"All With Same Brick Type", 84, EditorHasSelection, OnEditor<EditorCommandSelectSameType>},
    {"All With Same Plug-Ins", 73, EditorHasSelection, OnEditor<EditorCommandSelectSamePlugIns>},
    kSeparator,
    {"All With References to This", 82, EditorHasSelection, OnEditor<EditorCommandSelectReferencesToThis>},
};

// Aligning and spacing relate bricks to each other and use the query for several; the four order
// rows also work on a single brick and use the weaker one.
const CMenuRow kAlignRows[] = {
    {"Align Left", 52, EditorCanEditSeveral, OnEditor<EditorCommandAlignLeft>},
    {"Align Right", 54, EditorCanEditSeveral, OnEditor<EditorCommandAlignRight>},
    {"Align Center", 0, EditorCanEditSeveral, OnEditor<EditorCommandAlignHorizontalCentres>,
     &s_AlignHorizontalCentresTip},
    kSeparator,
    {"Align Top", 56, EditorCanEditSeveral, OnEditor<EditorCommandAlignTop>},
    {"Align Bottom", 50, EditorCanEditSeveral, OnEditor<EditorCommandAlignBottom>},
    {"Align Center", 53, EditorCanEditSeveral, OnEditor<EditorCommandAlignVerticalCentres>, &s_AlignVerticalCentresTip},
    kSeparator,
    {"Space Evenly", 69, EditorCanEditSeveral, OnEditor<EditorCommandSpaceEvenly>},
    kSeparator,
    {"Bring Forward", 7, EditorCanEditSelection, OnEditor<EditorCommandBringForward>},
    {"Bring To Front", 5, EditorCanEditSelection, OnEditor<EditorCommandBringToFront>},
    {"Send To Back", 14, EditorCanEditSelection, OnEditor<EditorCommandSendToBack>},
    {"Send Backward", 15, EditorCanEditSelection, OnEditor<EditorCommandSendBackward>},
};

// The Help rows stand alone and not in a table, so that AddHelpMenu can leave the middle one out.
const CMenuRow kQuickStartRow = {"Quick Start - Editor Basics", 0, nullptr, OnEditor<EditorCommandQuickStart>};
const CMenuRow kEditorDocumentationRow = {"Editor Documentation", 0, nullptr,
                                          OnEditor<EditorCommandEditorDocumentation>};
const CMenuRow kGameDocumentationRow = {"Game Documentation", 0, nullptr, OnEditor<EditorCommandGameDocumentation>};

void AddRow(CEditorToolPalette& palette, CJPopupMenu& popup, const CMenuRow& row)
{
    if (row.label == nullptr)
    {
        popup.AddSeparator();
        return;
    }
    // The lambdas below hold copies of this pointer and of the row's functions, so they depend on
    // the palette's lifetime but not on the row's.
    CEditorToolPalette* owner = &palette;
    const PaletteCommand command = row.command;
    // Stays empty for a row without a query, such as "Exit", and the command is then made without
    // a condition.
    std::function<bool()> enabled;
    if (const EditorQuery query = row.enabled)
        enabled = [owner, query] { return query(*owner->GetEditor()); };
    // For "Align Left" the condition calls EditorCanEditSeveral on the palette's editor, and the
    // action calls OnEditor, which fetches the editor and runs EditorCommandAlignLeft on it.
    CMemberCommand* action = new CMemberCommand(
        owner, [owner, command] { command(*owner); }, std::move(enabled));
    CJMenuItem* item = new CJMenuItem(&popup, row.label, action, row.hotkey);
    // The text is fetched while the menu is built, so a later change of the localized text reaches
    // the tooltip only when the menu is built again.
    if (row.tooltip != nullptr)
        item->SetTooltip(row.tooltip->GetText());
    popup.AddItem(item);
}

// The row count is deduced from the array, so a row added to a table appears in its menu without a
// number to update.
template <size_t N>
void AddMenu(CEditorToolPalette& palette, CJMenuBar& bar, const char* title, const CMenuRow (&rows)[N])
{
    // A title has no command and no hotkey of its own; it serves to carry the popup.
    CJMenuItem* item = new CJMenuItem(&bar, title, nullptr, 0);
    bar.AddItem(item);
    CJPopupMenu* popup = new CJPopupMenu(&bar);
    for (const CMenuRow& row : rows)
        AddRow(palette, *popup, row);
    item->SetSubmenu(popup, false);
}

void AddHelpMenu(CEditorToolPalette& palette, CJMenuBar& bar)
{
    CJMenuItem* item = new CJMenuItem(&bar, "Help", nullptr, 0);
    bar.AddItem(item);
    CJPopupMenu* popup = new CJPopupMenu(&bar);
    AddRow(palette, *popup, kQuickStartRow);
    // Tested once, while the menu is built: an address that is set later brings the row only with
    // the next palette. The row's command reads the setting again when it runs.
    if (!GetEditorDocumentationAddress().IsEmpty())
        AddRow(palette, *popup, kEditorDocumentationRow);
    AddRow(palette, *popup, kGameDocumentationRow);
    item->SetSubmenu(popup, false);
}

} // namespace

void BuildLevelEditorMenu(CEditorToolPalette& palette)
{
    CJHorizontalMenuBar* bar = new CJHorizontalMenuBar(&palette);
    AddMenu(palette, *bar, "File", kFileRows);
    AddMenu(palette, *bar, "Edit", kEditRows);
    AddMenu(palette, *bar, "Select", kSelectRows);
    AddMenu(palette, *bar, "Align", kAlignRows);
    AddHelpMenu(palette, *bar);
    palette.AddChild(bar, place::TOP_LEFT);
    // The palette's constructor places the round buttons below this bar and sets its width through
    // m_pMenuBar, so the menu has to be built and registered before the rest of the palette.
    palette.SetMenuBar(bar);
}
