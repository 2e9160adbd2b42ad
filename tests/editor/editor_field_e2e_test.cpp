#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "editor/clipboard/object_clipboard.h"
#include "editor/palette/editor_tool_palette.h"
#include "editor/properties/property_window.h"
#include "editor/selection/selected_bricks.h"
#include "editor/window/level_editor_window.h"
#include "engine/core/settings/settings.h"
#include "engine/graphics/screen/screen_frame.h"
#include "engine/platform/input/input_injection.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/drop_down.h"
#include "engine/ui/dialogs/message_box.h"
#include "engine/ui/menus/menu_bar.h"
#include "engine/ui/menus/popup_list.h"
#include "engine/ui/screen/screen_window.h"
#include "engine/ui/tree/toolkit_state.h"
#include "game/bricks/base/brick_base.h"
#include "game/bricks/layout/brick_layout.h"
#include "game/bricks/styles/brick_style_sheet.h"
#include "game/playfield/round/playfield.h"
#include "game/playfield/sprites/first_behaviour.h"
#include "game/playfield/sprites/game_sprite.h"
#include "game/playfield/sprites/sprite_list.h"
#include "tests/support/files/scoped_temp_folder.h"
#include "tests/support/sessions/editor_at_round_one_test.h"
#include "tests/support/sessions/editor_session.h"
#include "tests/support/sessions/game_session_driver.h"
#include "tests/support/sessions/input_codes.h"
#include "tests/support/ui/message_box_capture.h"
#include "tests/support/ui/shown_window.h"
#include "tests/support/ui/toolkit_message_boxes.h"
#include "tests/support/ui/window_centre.h"
#include "tests/support/ui/wrapped_text.h"

// The level editor's keys and commands act on the field the person works
// on, through the real input path with the editor open over round 1 of the
// standard set: the arrows after a click on the palette, Edit > Paste, and
// the browsers across a switch of the screen.

namespace {

constexpr int32_t kNudgeUpScan = 0x148;
constexpr int32_t kNudgeDownScan = 0x150;
constexpr int32_t kNudgeLeftScan = 0x14B;
constexpr int32_t kNudgeRightScan = 0x14D;
constexpr int32_t kDependencyBrowserKeyScan = 30;
constexpr int32_t kImageBrowserKeyScan = 48;
constexpr int32_t kCopyLetterScan = 46;
constexpr int32_t kListBrowserKeyScan = 38;
constexpr int32_t kPasteLetterScan = 47;

// A point over the brick that picking finds there; (-1, -1) when none near
// its sprite's corner is.
CPoint PointPickingBrick(const CBrickBase* brick)
{
    const CSprite* sprite = brick->GetSprite();
    const CPoint at{static_cast<int32_t>(sprite->m_Position.x), static_cast<int32_t>(sprite->m_Position.y)};
    for (int32_t d = 0; d <= 20; d++)
        for (const CPoint& point : {CPoint{at.x + d, at.y}, CPoint{at.x, at.y + d}, CPoint{at.x + d, at.y + d}})
            if (GetLevelEditor()->BrickAtPoint(point) == brick)
                return point;
    return CPoint{-1, -1};
}

CBrickBase* FirstBrickOfTheRound()
{
    CSprite* sprite = GetPlayfield()->m_pBricks->GetHead();
    return sprite != nullptr ? FirstBehaviourAs<CBrickBase>(sprite) : nullptr;
}

// The bricks standing on the round's first brick's row, left to right.
std::vector<const CBrickBase*> BricksOfTheFirstRow(CBrickLayout& round)
{
    std::vector<const CBrickBase*> row;
    for (uint32_t i = 0; i < round.GetBrickCount(); i++)
        if (round.GetBrick(i)->m_StartPosition.y == FirstBrickOfTheRound()->m_StartPosition.y)
            row.push_back(round.GetBrick(i));
    std::sort(row.begin(), row.end(),
              [](const CBrickBase* a, const CBrickBase* b) { return a->m_StartPosition.x < b->m_StartPosition.x; });
    return row;
}

// Where the copy's sprite stands: the point a paste put it under.
CPoint SpritePointOf(const CBrickBase* brick)
{
    return CPoint{static_cast<int32_t>(brick->m_StartPosition.x) + CLevelEditorWindow::kSpriteOffsetX,
                  static_cast<int32_t>(brick->m_StartPosition.y) + CLevelEditorWindow::kSpriteOffsetY};
}

// The rectangle of the field the brick covers: its style's outline's
// bounds where it stands.
CRect CoveredBy(const CBrickBase& brick)
{
    CRect covered{};
    brick.GetStyleSheet()->m_CollisionPoly.GetBoundsAt(brick.GetStartCenter(), covered);
    return covered;
}

// The rectangle the brick's sprite shows on the screen.
CRect SpriteRectOf(const CBrickBase* brick)
{
    CSprite* sprite = brick->GetSprite();
    CRect bounds{};
    sprite->GetBounds(bounds);
    return OffsetRect(bounds, sprite->m_DrawnPosition.x, sprite->m_DrawnPosition.y);
}

// The height below the palette, halfway down to the field's bottom, where
// the score board shows beside the field.
int32_t BelowThePalette()
{
    const CRect& palette = GetLevelEditor()->GetToolPalette()->GetScreenRect();
    return (palette.bottom + GetPlayfield()->m_ClipRect.bottom) / 2;
}

// Ctrl+V with the pointer at the point: the round's count of bricks before
// it, which is the index of the first copy it added.
uint32_t PasteWithThePointerAt(CGameSessionDriver& session, CBrickLayout& round, CPoint pointer)
{
    InjectPointerMove(pointer.x, pointer.y);
    RunPasses(session, 1);
    const uint32_t bricks = round.GetBrickCount();
    Tap(session, kCtrlScan, kPasteLetterScan);
    return bricks;
}

// The copies a paste added to the round after its first `bricks` bricks,
// laid as the originals' sprites were: each whole inside the field, off
// the palette, over no brick of the round before it, and all as far apart
// as their originals.
void ExpectCopiesInViewOnNoBrick(CBrickLayout& round, uint32_t bricks, const std::vector<CRect>& originals)
{
    const CRect& field = GetPlayfield()->m_ClipRect;
    const CRect& palette = GetLevelEditor()->GetToolPalette()->GetScreenRect();
    const CRect first = SpriteRectOf(round.GetBrick(bricks));
    for (uint32_t i = 0; i < originals.size(); i++)
    {
        const CRect at = SpriteRectOf(round.GetBrick(bricks + i));
        EXPECT_TRUE(at.left >= field.left && at.top >= field.top && at.right <= field.right &&
                    at.bottom <= field.bottom)
            << "copy " << i << " at " << at.left << ", " << at.top << " to " << at.right << ", " << at.bottom
            << " leaves the field";
        CRect shared;
        EXPECT_FALSE(IntersectRects(at, palette, shared))
            << "copy " << i << " at " << at.left << ", " << at.top << " lies under the palette";
        EXPECT_EQ(at.left - first.left, originals[i].left - originals[0].left) << "copy " << i;
        EXPECT_EQ(at.top - first.top, originals[i].top - originals[0].top) << "copy " << i;
        for (uint32_t j = 0; j < bricks; j++)
            EXPECT_FALSE(IntersectRects(at, SpriteRectOf(round.GetBrick(j)), shared))
                << "copy " << i << " at " << at.left << ", " << at.top << " covers brick " << j << " from "
                << shared.left << ", " << shared.top << " to " << shared.right << ", " << shared.bottom;
    }
}

// Ctrl+C on the selection, the pointer on the palette, Ctrl+V twice: each
// paste adds as many bricks as were copied, every one in view on the field,
// and the check looks at the round after it, given the first copy's index.
void PasteTwiceOverThePalette(CGameSessionDriver& session, const std::function<void(uint32_t)>& check)
{
    CLevelEditorWindow* editor = GetLevelEditor();
    CBrickLayout* round = editor->GetRound();
    const uint32_t copied = editor->GetSelection().GetCount();
    Tap(session, kCtrlScan, kCopyLetterScan);
    const CPoint overPalette = CentreOf(editor->GetToolPalette());
    InjectPointerMove(overPalette.x, overPalette.y);
    RunPasses(session, 1);
    for (int32_t paste = 1; paste <= 2; paste++)
    {
        SCOPED_TRACE(paste);
        const uint32_t bricks = round->GetBrickCount();
        Tap(session, kCtrlScan, kPasteLetterScan);
        ASSERT_EQ(round->GetBrickCount(), bricks + copied);
        for (uint32_t i = bricks; i < round->GetBrickCount(); i++)
        {
            const CPoint at = SpritePointOf(round->GetBrick(i));
            EXPECT_TRUE(RectContains(GetPlayfield()->m_ClipRect, at) &&
                        !RectContains(editor->GetToolPalette()->GetScreenRect(), at))
                << "out of sight at " << at.x << ", " << at.y;
        }
        check(bricks);
    }
}

// Edit > Paste with the mouse: the bar's "Edit", then the row.
void PasteWithTheMenu(CGameSessionDriver& session)
{
    CJWindow* edit = FindShownWindow(GetLevelEditor()->GetToolPalette()->GetMenuBar(), "Edit");
    ASSERT_NE(edit, nullptr);
    ClickAt(session, CentreOf(edit), kLeftButton);
    CJWindow* popup = dynamic_cast<CJPopupMenu*>(GetScreenWindow()->GetFrontChild());
    ASSERT_NE(popup, nullptr);
    CJWindow* row = FindShownWindow(popup, "Paste Ctrl+V");
    ASSERT_NE(row, nullptr);
    ClickAt(session, CentreOf(row), kLeftButton);
}

// The editor's windows in front of the palette, shown or not.
uint32_t WindowsOverThePalette()
{
    uint32_t count = 0;
    CLevelEditorWindow* editor = GetLevelEditor();
    for (CJWindow* window = editor->GetFrontChild(); window != editor->GetToolPalette();
         window = window->GetNextSibling())
        count++;
    return count;
}

class EditorField : public EditorAtRoundOneTest
{
};

// The round's brick whose position is (x, y); null when none is.
CBrickBase* BrickStartingAt(CBrickLayout& round, float x, float y)
{
    for (uint32_t i = 0; i < round.GetBrickCount(); i++)
        if (round.GetBrick(i)->m_StartPosition.x == x && round.GetBrick(i)->m_StartPosition.y == y)
            return round.GetBrick(i);
    return nullptr;
}

// Each move's brick, found at its first position, stands at its second.
template <size_t N>
void MoveBricks(CBrickLayout& round, const Vector2 (&moves)[N][2])
{
    for (const auto& move : moves)
    {
        CBrickBase* brick = BrickStartingAt(round, move[0].x, move[0].y);
        ASSERT_NE(brick, nullptr) << "round 1 has no brick at " << move[0].x << ", " << move[0].y;
        brick->m_StartPosition = move[1];
    }
}

} // namespace

// A designer selects a brick, chooses something on the palette with the
// mouse and presses the arrows. A style chosen with a click on its cell,
// and the background's list dropped down and left with Escape, leave the
// keys with the field, as a toolbar does: each arrow moves the brick a
// pixel ("Arrows nudge by a pixel"), and the chosen style, the background
// and the closed list stay; so after a click on the brick. The next brick
// placed with the right button has the style chosen.
TEST_F(EditorField, TheArrowsNudgeOnceAStyleIsChosenOrTheBackgroundsListLeft)
{
    CLevelEditorWindow* editor = GetLevelEditor();
    CEditorToolPalette* palette = editor->GetToolPalette();
    CBrickBase* brick = FirstBrickOfTheRound();
    ASSERT_NE(brick, nullptr);
    ASSERT_GE(palette->GetStyleButtons().GetCount(), 3u);

    struct PaletteClick
    {
        const char* what;
        std::function<void()> click;
    };
    auto clickStyleCell = [&] { ClickAt(m_Session, CentreOf(palette->GetStyleButtons()[2]), kLeftButton); };
    auto openAndLeaveBackgroundList = [&] {
        const CRect& list = palette->GetBackgroundDropDown()->GetScreenRect();
        ClickAt(m_Session, CPoint{list.right - 4, (list.top + list.bottom) / 2}, kLeftButton);
        ASSERT_NE(dynamic_cast<CJPopupList*>(GetScreenWindow()->GetFrontChild()), nullptr);
        Tap(m_Session, 0, kEscapeScan);
    };
    const PaletteClick clicks[] = {
        {"a style cell", clickStyleCell},
        {"the background list's arrow, its list left with Escape", openAndLeaveBackgroundList},
    };
    struct Arrow
    {
        int32_t scan;
        float dx;
        float dy;
    };
    const Arrow arrows[] = {
        {kNudgeLeftScan, -1, 0}, {kNudgeRightScan, 1, 0}, {kNudgeUpScan, 0, -1}, {kNudgeDownScan, 0, 1}};
    // Each arrow in turn: the brick moves by it; the style, the background
    // and the list stay.
    auto expectArrows = [&] {
        const int32_t style = palette->GetSelectedStyleIndex();
        const int32_t background = GetPlayfield()->GetCurrentRound()->m_Background;
        for (const Arrow& arrow : arrows)
        {
            const Vector2 before = brick->m_StartPosition;
            Tap(m_Session, 0, arrow.scan);
            ASSERT_EQ(GetLevelEditor(), editor) << "arrow " << arrow.scan << " left the round";
            EXPECT_EQ(brick->m_StartPosition.x, before.x + arrow.dx) << "arrow " << arrow.scan;
            EXPECT_EQ(brick->m_StartPosition.y, before.y + arrow.dy) << "arrow " << arrow.scan;
            EXPECT_EQ(palette->GetSelectedStyleIndex(), style) << "arrow " << arrow.scan << " changed the style";
            EXPECT_EQ(GetPlayfield()->GetCurrentRound()->m_Background, background)
                << "arrow " << arrow.scan << " changed the background";
            EXPECT_EQ(dynamic_cast<CJPopupList*>(GetScreenWindow()->GetFrontChild()), nullptr)
                << "arrow " << arrow.scan << " opened the background list";
        }
    };
    for (const PaletteClick& click : clicks)
    {
        SCOPED_TRACE(click.what);
        const CPoint over = PointPickingBrick(brick);
        ASSERT_GE(over.x, 0);
        ClickAt(m_Session, over, kLeftButton);
        ASSERT_EQ(editor->GetSingleSelected(), brick);
        click.click();
        ASSERT_EQ(dynamic_cast<CJPopupList*>(GetScreenWindow()->GetFrontChild()), nullptr);
        expectArrows();
        ClickAt(m_Session, over, kLeftButton);
        expectArrows();
    }

    const int32_t chosen = palette->GetSelectedStyleIndex();
    const CPoint empty{150, 450};
    ASSERT_EQ(editor->BrickAtPoint(empty), nullptr);
    ClickAt(m_Session, empty, kRightButton);
    ASSERT_NE(editor->GetSingleSelected(), nullptr);
    EXPECT_NE(editor->GetSingleSelected(), brick);
    EXPECT_EQ(editor->GetSingleSelected()->m_StyleSheet, chosen);
}

// Copied bricks pasted from the Edit menu, or with Ctrl+V while the pointer
// is over the palette, land in view against the brick copied, at the
// nearest place no brick covers (below it, above it, then on its row beside
// it), whatever was pressed on the field; in the field's centre once a
// window covers both the brick copied and the last press; Ctrl+V pastes
// under the pointer while it is over the field.
TEST_F(EditorField, PastedBricksLandInViewWhereThePersonWorks)
{
    CLevelEditorWindow* editor = GetLevelEditor();
    editor->GetToolPalette()->SetSnap(false);
    CBrickLayout* round = editor->GetRound();
    CBrickBase* source = FirstBrickOfTheRound();
    ASSERT_NE(source, nullptr);
    CDynamicArray<CObject*> copied;
    copied.Add(source);
    editor->SetSelection(copied);
    Tap(m_Session, kCtrlScan, kCopyLetterScan);
    ASSERT_TRUE(CObjectClipboard::Get().HoldsClass(CSelectedBricks::SGetClassInfo()));

    const CRect& field = GetPlayfield()->m_ClipRect;
    const CPoint centre{(field.left + field.right) / 2, (field.top + field.bottom) / 2};
    const CPoint worked{200, 420};
    const CPoint pointer{120, 380};
    const CPoint overPalette = CentreOf(editor->GetToolPalette());
    // Where the list browser opens, in the field's top left corner.
    const CPoint underBrowser{60, 60};
    const CPoint none{-1, -1};
    // A press on the field first, a browser opened over the field, the
    // pointer put somewhere (or left where the menu's row was), the menu's
    // row or the keys. The browser stays: it comes last.
    struct Paste
    {
        const char* way;
        CPoint press;
        bool browserOpened;
        CPoint pointer;
        bool fromMenu;
        CPoint expected;
    };
    // A copy against the brick copied, so many of its widths and heights
    // away.
    const CPoint copiedAt = SpritePointOf(source);
    const CRect& size = source->GetStyleSheet()->m_CollisionPoly.GetBounds();
    auto against = [&](int32_t widths, int32_t heights) {
        return CPoint{copiedAt.x + widths * (size.right - size.left), copiedAt.y + heights * (size.bottom - size.top)};
    };
    const Paste pastes[] = {
        {"the menu before any press on the field", none, false, none, true, against(0, 1)},
        {"the menu after a press on the field", worked, false, none, true, against(0, -1)},
        {"Ctrl+V over the field", none, false, pointer, false, pointer},
        {"Ctrl+V over the palette", none, false, overPalette, false, against(-1, 0)},
        {"the menu after a press where a browser opened since", underBrowser, true, none, true, centre},
    };
    for (const Paste& paste : pastes)
    {
        SCOPED_TRACE(paste.way);
        if (paste.press.x >= 0)
            ClickAt(m_Session, paste.press, kLeftButton);
        if (paste.browserOpened)
        {
            Tap(m_Session, 0, kListBrowserKeyScan);
            ASSERT_TRUE(RectContains(editor->GetFrontChild()->GetScreenRect(), underBrowser));
        }
        if (paste.pointer.x >= 0)
        {
            InjectPointerMove(paste.pointer.x, paste.pointer.y);
            RunPasses(m_Session, 1);
        }
        const uint32_t bricks = round->GetBrickCount();
        if (paste.fromMenu)
            PasteWithTheMenu(m_Session);
        else
            Tap(m_Session, kCtrlScan, kPasteLetterScan);
        ASSERT_EQ(round->GetBrickCount(), bricks + 1);
        CBrickBase* pasted = round->GetBrick(bricks);
        EXPECT_EQ(editor->GetSingleSelected(), pasted);
        const CPoint at = SpritePointOf(pasted);
        EXPECT_EQ(at.x, paste.expected.x);
        EXPECT_EQ(at.y, paste.expected.y);
        const CRect& palette = editor->GetToolPalette()->GetScreenRect();
        const bool underPalette =
            at.x >= palette.left && at.x < palette.right && at.y >= palette.top && at.y < palette.bottom;
        const bool onField = at.x >= field.left && at.x < field.right && at.y >= field.top && at.y < field.bottom;
        EXPECT_TRUE(onField && !underPalette) << "out of sight at " << at.x << ", " << at.y;
    }
}

// Three bricks copied, the pointer on the palette, Ctrl+V twice, with the
// snap on and off: each paste lands beside the originals, in view, and no
// copy lies on another brick, so that every brick of the round can be
// picked where it shows (the selection counts no brick no one sees).
TEST_F(EditorField, CopiesPastedOffTheFieldLandBesideTheOriginalsAndEachShows)
{
    CLevelEditorWindow* editor = GetLevelEditor();
    CBrickLayout* round = editor->GetRound();
    for (const bool snap : {true, false})
    {
        SCOPED_TRACE(snap ? "snap on" : "snap off");
        editor->GetToolPalette()->SetSnap(snap);
        // Three neighbours of a row, other ones for each pass.
        CDynamicArray<CObject*> originals;
        for (uint32_t i = snap ? 0 : 3; originals.GetCount() < 3; i++)
            originals.Add(round->GetBrick(i));
        editor->SetSelection(originals);
        PasteTwiceOverThePalette(m_Session, [&](uint32_t firstCopy) {
            for (uint32_t i = 0; i < 3; i++)
            {
                const CBrickBase* copy = round->GetBrick(firstCopy + i);
                const CBrickBase* original = static_cast<CBrickBase*>(originals[i]);
                const float apart = std::hypot(copy->m_StartPosition.x - original->m_StartPosition.x,
                                               copy->m_StartPosition.y - original->m_StartPosition.y);
                EXPECT_LT(apart, 100.0f) << "copy " << i << " far from its original";
            }
        });
        for (uint32_t i = 0; i < round->GetBrickCount(); i++)
            EXPECT_GE(PointPickingBrick(round->GetBrick(i)).x, 0) << "brick " << i << " lies hidden";
    }
}

// A band dragged over six bricks of a row, Ctrl+C, the pointer on the
// palette, Ctrl+V twice, with the snap on and off: no paste covers any part
// of a brick (the ones copied, those of the pastes before), and every copy
// lies in view, so the selection never counts a brick no one can see.
TEST_F(EditorField, PastesOffTheFieldCoverNoBrick)
{
    CLevelEditorWindow* editor = GetLevelEditor();
    CBrickLayout* round = editor->GetRound();
    const std::vector<const CBrickBase*> row = BricksOfTheFirstRow(*round);
    ASSERT_GE(row.size(), 7u);
    const CRect secondOfRow = CoveredBy(*row[1]);
    const CRect lastOfRow = CoveredBy(*row.back());
    const CPoint bandStart{lastOfRow.right + 5, (lastOfRow.top + lastOfRow.bottom) / 2};
    const CPoint bandEnd{secondOfRow.left + 4, bandStart.y};
    for (const bool snap : {true, false})
    {
        SCOPED_TRACE(snap ? "snap on" : "snap off");
        editor->GetToolPalette()->SetSnap(snap);
        ASSERT_EQ(editor->BrickAtPoint(bandStart), nullptr);
        DragAt(m_Session, bandStart, bandEnd, kLeftButton);
        ASSERT_EQ(editor->GetSelection().GetCount(), row.size() - 1);
        PasteTwiceOverThePalette(m_Session, [&](uint32_t) {
            for (uint32_t i = 0; i < round->GetBrickCount(); i++)
                for (uint32_t j = i + 1; j < round->GetBrickCount(); j++)
                {
                    CRect shared;
                    EXPECT_FALSE(IntersectRects(CoveredBy(*round->GetBrick(i)), CoveredBy(*round->GetBrick(j)), shared))
                        << "brick " << j << " covers brick " << i << " from " << shared.left << ", " << shared.top
                        << " to " << shared.right << ", " << shared.bottom;
                }
        });
    }
}

// A band over a row, then a double click on a brick among them other than
// the selection's first: its window opens, and the selection is that brick
// alone, so a name or a plug-in typed there goes to the brick pointed at.
TEST_F(EditorField, ADoubleClickOpensTheBrickClickedWhateverElseWasSelected)
{
    CLevelEditorWindow* editor = GetLevelEditor();
    CBrickLayout* round = editor->GetRound();
    const std::vector<const CBrickBase*> row = BricksOfTheFirstRow(*round);
    ASSERT_GE(row.size(), 3u);
    const CRect firstOfRow = CoveredBy(*row.front());
    const CRect lastOfRow = CoveredBy(*row.back());
    const CPoint bandStart{lastOfRow.right + 5, (lastOfRow.top + lastOfRow.bottom) / 2};
    ASSERT_EQ(editor->BrickAtPoint(bandStart), nullptr);
    DragAt(m_Session, bandStart, CPoint{firstOfRow.left + 4, bandStart.y}, kLeftButton);
    const CSelectedBricks& selection = editor->GetSelection();
    ASSERT_EQ(selection.GetCount(), row.size());
    CBrickBase* clicked = selection.Get(selection.GetCount() - 1);
    ASSERT_NE(clicked, selection.GetFirst());
    const CPoint over = PointPickingBrick(clicked);
    ASSERT_GE(over.x, 0);

    DoubleClickAt(m_Session, over, kLeftButton);
    CPropertyWindow* window = GetOpenPropertyWindow();
    ASSERT_NE(window, nullptr) << "the double click opened no window";
    const auto* opened = dynamic_cast<const CBrickBase*>(window->GetObject());
    EXPECT_EQ(opened, clicked) << "the window opened is of "
                               << (opened != nullptr ? opened->GetName().GetText() : "no brick")
                               << ", not of the brick clicked, " << clicked->GetName().GetText();
    ASSERT_EQ(selection.GetCount(), 1u) << "the double click left " << selection.GetCount() << " bricks selected";
    EXPECT_EQ(selection.GetFirst(), clicked) << "the selection is " << selection.GetFirst()->GetName().GetText()
                                             << ", not the brick clicked, " << clicked->GetName().GetText();
}

// A group caught with a band, Ctrl+C, then Ctrl+V with the pointer at one
// place after another, the copies left in the round, with the snap on and
// off: wherever the pointer is (on a brick of the group, on the palette,
// on the score board beside the field, at each of the field's edges), no
// copy covers any part of a brick, every copy lies whole inside the field
// and off the palette, and the copies keep the group's shape. The groups:
// round 1's row of five, and a denser one of three rows of six made below
// it by moving four bricks.
TEST_F(EditorField, APasteLiesInViewOnNoBrickWhereverThePointerIs)
{
    CLevelEditorWindow* editor = GetLevelEditor();
    CBrickLayout* round = editor->GetRound();
    auto brickStartingAt = [&](float x, float y) { return BrickStartingAt(*round, x, y); };
    // The rows at y 89 and 113 and the three bricks at y 137 filled to six
    // from x 197 to 397.
    const Vector2 moves[][2] = {
        {{157, 89}, {397, 113}}, {{277, 161}, {197, 137}}, {{237, 41}, {357, 137}}, {{277, 41}, {397, 137}}};
    ASSERT_NO_FATAL_FAILURE(MoveBricks(*round, moves));
    editor->RelayRound(false);
    const CBrickBase* thirdOfTheRow = brickStartingAt(277, 65);
    const CBrickBase* firstOfTheMiddleRow = brickStartingAt(197, 113);
    ASSERT_NE(thirdOfTheRow, nullptr);
    ASSERT_NE(firstOfTheMiddleRow, nullptr);

    const CRect& field = GetPlayfield()->m_ClipRect;
    const CRect& palette = editor->GetToolPalette()->GetScreenRect();
    const int32_t belowPalette = BelowThePalette();
    struct Group
    {
        const char* name;
        CPoint bandStart;
        CPoint bandEnd;
        uint32_t count;
        const CBrickBase* pointedAt;
    };
    const Group groups[] = {
        {"the row of five", {415, 88}, {215, 88}, 5, thirdOfTheRow},
        {"three rows of six", {455, 110}, {215, 160}, 18, firstOfTheMiddleRow},
    };
    struct Place
    {
        const char* name;
        CPoint pointer;
    };
    for (const Group& group : groups)
    {
        SCOPED_TRACE(group.name);
        ASSERT_EQ(editor->BrickAtPoint(group.bandStart), nullptr);
        DragAt(m_Session, group.bandStart, group.bandEnd, kLeftButton);
        ASSERT_EQ(editor->GetSelection().GetCount(), group.count);
        std::vector<CRect> originals;
        for (uint32_t i = 0; i < group.count; i++)
            originals.push_back(SpriteRectOf(editor->GetSelection().Get(i)));
        Tap(m_Session, kCtrlScan, kCopyLetterScan);
        const CRect pointedAt = SpriteRectOf(group.pointedAt);
        const Place places[] = {
            {"on a brick of the group",
             {(3 * pointedAt.left + pointedAt.right) / 4, (pointedAt.top + pointedAt.bottom) / 2}},
            {"on the palette", CentreOf(editor->GetToolPalette())},
            {"on the score board", {(field.right + palette.right) / 2, belowPalette}},
            {"at the field's left edge", {field.left, belowPalette}},
            {"at the field's right edge", {field.right - 1, belowPalette}},
            {"at the field's top edge", {(field.left + palette.left) / 2, field.top}},
            {"at the field's bottom edge", {(field.left + palette.left) / 2, field.bottom - 1}},
        };
        for (const bool snap : {true, false})
        {
            SCOPED_TRACE(snap ? "snap on" : "snap off");
            editor->GetToolPalette()->SetSnap(snap);
            const uint32_t before = round->GetBrickCount();
            for (const Place& place : places)
            {
                SCOPED_TRACE(place.name);
                const uint32_t bricks = PasteWithThePointerAt(m_Session, *round, place.pointer);
                ASSERT_EQ(round->GetBrickCount(), bricks + group.count);
                ExpectCopiesInViewOnNoBrick(*round, bricks, originals);
            }
            CDynamicArray<CObject*> pasted;
            for (uint32_t i = before; i < round->GetBrickCount(); i++)
                pasted.Add(round->GetBrick(i));
            editor->SetSelection(pasted);
            Tap(m_Session, 0, kDeleteScan);
            ASSERT_EQ(round->GetBrickCount(), before);
        }
    }
}

// One brick copied and pasted with Ctrl+V with the pointer on each edge of
// the field, where the copy laid under the pointer would stick out of the
// field and no brick is near: the copy lies at the nearest place in view
// on no brick, flush against that edge, the pointer's place along it kept.
TEST_F(EditorField, APasteAtTheFieldsEdgeLiesFlushAgainstIt)
{
    CLevelEditorWindow* editor = GetLevelEditor();
    editor->GetToolPalette()->SetSnap(false);
    CBrickLayout* round = editor->GetRound();
    CDynamicArray<CObject*> copied;
    copied.Add(FirstBrickOfTheRound());
    editor->SetSelection(copied);
    Tap(m_Session, kCtrlScan, kCopyLetterScan);

    const CRect& field = GetPlayfield()->m_ClipRect;
    const int32_t belowPalette = BelowThePalette();
    struct Edge
    {
        const char* name;
        CPoint pointer;
        // The side of the copy's outline that lies on the edge, and that
        // edge.
        int32_t CRect::*side;
        int32_t edge;
        // Along the edge, the copy stays under the pointer.
        bool alongX;
    };
    const Edge edges[] = {
        {"the bottom edge", {field.left + 60, field.bottom - 1}, &CRect::bottom, field.bottom, true},
        {"the top edge", {field.left + 60, field.top}, &CRect::top, field.top, true},
        {"the left edge", {field.left, belowPalette}, &CRect::left, field.left, false},
        {"the right edge", {field.right - 1, belowPalette}, &CRect::right, field.right, false},
    };
    for (const Edge& edge : edges)
    {
        SCOPED_TRACE(edge.name);
        const uint32_t bricks = PasteWithThePointerAt(m_Session, *round, edge.pointer);
        ASSERT_EQ(round->GetBrickCount(), bricks + 1);
        const CBrickBase* pasted = round->GetBrick(bricks);
        EXPECT_EQ(CoveredBy(*pasted).*edge.side, edge.edge) << "the copy lies off the edge";
        const CPoint at = SpritePointOf(pasted);
        EXPECT_EQ(edge.alongX ? at.x : at.y, edge.alongX ? edge.pointer.x : edge.pointer.y)
            << "the copy moved along the edge";
        ExpectCopiesInViewOnNoBrick(*round, bricks, {SpriteRectOf(FirstBrickOfTheRound())});
    }
}

// Fourteen bricks spread over the whole field, from its top left corner to
// its bottom right one, copied: no place in view holds the copies on no
// brick. Ctrl+V wherever the pointer is (at each edge of the field, on the
// score board, on the palette) and Edit > Paste refuse the paste with the
// refusal sound and a box saying why: nothing is added, and the selection
// and the clipboard stay as they were. The field's bottom row alone, as
// wide as the field, still lands whole in view from its right edge.
TEST_F(EditorField, APasteNoPlaceInViewHoldsIsRefusedAndAddsNothing)
{
    CLevelEditorWindow* editor = GetLevelEditor();
    CBrickLayout* round = editor->GetRound();
    auto brickStartingAt = [&](float x, float y) { return BrickStartingAt(*round, x, y); };
    // Round 1's twelve bricks of one style and two of another laid in four
    // rows from the field's top edge to its bottom one, the outer ones
    // against its left and right edges, none under the palette.
    const Vector2 moves[][2] = {
        {{157, 89}, {-3, -2}},    {{197, 89}, {136, -2}},   {{237, 89}, {286, -2}},  {{277, 89}, {417, -2}},
        {{317, 89}, {-3, 208}},   {{357, 89}, {186, 208}},  {{397, 89}, {417, 208}}, {{197, 113}, {-3, 408}},
        {{237, 113}, {286, 408}}, {{277, 113}, {572, 408}}, {{317, 113}, {-3, 566}}, {{357, 113}, {186, 566}},
        {{197, 65}, {386, 566}},  {{357, 65}, {572, 566}},
    };
    ASSERT_NO_FATAL_FAILURE(MoveBricks(*round, moves));
    editor->RelayRound(false);
    RunPasses(m_Session, 1);

    // One brick clicked, Select > All With Same Brick Style, the other two
    // added with Ctrl+click.
    ClickAt(m_Session, PointPickingBrick(brickStartingAt(-3, -2)), kLeftButton);
    ASSERT_TRUE(ClickPaletteMenuRow(m_Session, "Select", "All With Same Brick Style"));
    for (const Vector2 added : {moves[12][1], moves[13][1]})
    {
        const CPoint at = PointPickingBrick(brickStartingAt(added.x, added.y));
        InjectKey(kCtrlScan, true);
        ClickAt(m_Session, at, kLeftButton);
        InjectKey(kCtrlScan, false);
        RunPasses(m_Session, 1);
    }
    ASSERT_EQ(editor->GetSelection().GetCount(), 14u);
    std::vector<const CBrickBase*> selected;
    for (uint32_t i = 0; i < editor->GetSelection().GetCount(); i++)
        selected.push_back(editor->GetSelection().Get(i));
    Tap(m_Session, kCtrlScan, kCopyLetterScan);

    const CRect& field = GetPlayfield()->m_ClipRect;
    const CRect& palette = editor->GetToolPalette()->GetScreenRect();
    const int32_t belowPalette = BelowThePalette();
    const int32_t leftOfPalette = (field.left + palette.left) / 2;
    struct Paste
    {
        const char* where;
        CPoint pointer;
        bool fromMenu;
    };
    const Paste pastes[] = {
        {"Ctrl+V at the field's right edge", {field.right - 1, belowPalette}, false},
        {"Ctrl+V at the field's bottom right corner", {field.right - 1, field.bottom - 1}, false},
        {"Ctrl+V at the field's bottom edge", {leftOfPalette, field.bottom - 1}, false},
        {"Ctrl+V at the field's left edge", {field.left, belowPalette}, false},
        {"Ctrl+V at the field's top edge", {leftOfPalette, field.top}, false},
        {"Ctrl+V on the score board", {(field.right + palette.right) / 2, belowPalette}, false},
        {"Ctrl+V on the palette", CentreOf(editor->GetToolPalette()), false},
        {"Edit > Paste", {-1, -1}, true},
    };
    const uint32_t bricks = round->GetBrickCount();
    for (const Paste& paste : pastes)
    {
        SCOPED_TRACE(paste.where);
        const uint32_t refusals = PlayerErrorSounds();
        if (paste.fromMenu)
            PasteWithTheMenu(m_Session);
        else
        {
            InjectPointerMove(paste.pointer.x, paste.pointer.y);
            RunPasses(m_Session, 1);
            Tap(m_Session, kCtrlScan, kPasteLetterScan);
        }
        EXPECT_EQ(round->GetBrickCount(), bricks);
        EXPECT_EQ(PlayerErrorSounds(), refusals + 1);
        CJMessageBox* box = FrontMessageBox(GetScreenWindow());
        ASSERT_NE(box, nullptr) << "no box says why";
        EXPECT_STREQ(box->GetText().GetText(), "Paste");
        EXPECT_TRUE(ReadsAsWrapped(MessageBoxText(box), "The bricks copied do not fit anywhere in view without "
                                                        "covering bricks: make room, or paste fewer."))
            << MessageBoxText(box);
        ClickAt(m_Session, CentreOf(ButtonOf(box, "OK")), kLeftButton);
        ASSERT_EQ(FrontMessageBox(GetScreenWindow()), nullptr);
        // The box hands the keys back to the field, whether a key or the
        // menu opened it.
        EXPECT_EQ(GetScreenWindow()->FindFocusedLeaf(), static_cast<CJWindow*>(editor)) << "the field lost the keys";
        std::vector<const CBrickBase*> after;
        for (uint32_t i = 0; i < editor->GetSelection().GetCount(); i++)
            after.push_back(editor->GetSelection().Get(i));
        EXPECT_EQ(after, selected) << "the selection changed";
        std::unique_ptr<CObject> held(CObjectClipboard::Get().Paste(false));
        const auto* heldBricks = dynamic_cast<const CSelectedBricks*>(held.get());
        ASSERT_NE(heldBricks, nullptr) << "the clipboard lost the bricks";
        EXPECT_EQ(heldBricks->GetCount(), 14u);
    }

    // The bottom row caught with a band.
    const CPoint bandStart{field.left + 2, 560};
    ASSERT_EQ(editor->BrickAtPoint(bandStart), nullptr);
    DragAt(m_Session, bandStart, CPoint{field.right - 2, 590}, kLeftButton);
    ASSERT_EQ(editor->GetSelection().GetCount(), 4u);
    std::vector<CRect> row;
    for (uint32_t i = 0; i < 4; i++)
        row.push_back(SpriteRectOf(editor->GetSelection().Get(i)));
    Tap(m_Session, kCtrlScan, kCopyLetterScan);
    InjectPointerMove(field.right - 1, belowPalette);
    RunPasses(m_Session, 1);
    Tap(m_Session, kCtrlScan, kPasteLetterScan);
    ASSERT_EQ(round->GetBrickCount(), bricks + 4);
    EXPECT_EQ(FrontMessageBox(GetScreenWindow()), nullptr);
    ExpectCopiesInViewOnNoBrick(*round, bricks, row);
}

// Insert and the right button place a brick only where the pointer shows
// the field. Insert over the palette (its Help menu opened and closed since
// the field was clicked), over a browser and over the score board, and a
// right click on the score board, place nothing and sound the refusal;
// over the field each places one centred under the pointer.
TEST_F(EditorField, InsertAndTheRightButtonPlaceOnlyWhereThePointerShowsTheField)
{
    CLevelEditorWindow* editor = GetLevelEditor();
    editor->GetToolPalette()->SetSnap(false);
    CBrickLayout* round = editor->GetRound();
    const CRect& field = GetPlayfield()->m_ClipRect;
    const CRect& palette = editor->GetToolPalette()->GetScreenRect();
    const CPoint freeField{150, 450};
    const CPoint scoreBoard{(field.right + palette.right) / 2, BelowThePalette()};
    ASSERT_EQ(editor->BrickAtPoint(freeField), nullptr);
    ASSERT_EQ(editor->BrickAtPoint(scoreBoard), nullptr);
    // Where the list browser opens, in the field's top left corner.
    const CPoint overBrowser{60, 60};
    const CJWindow* help = FindShownWindow(editor->GetToolPalette()->GetMenuBar(), "Help");
    ASSERT_NE(help, nullptr);
    const CPoint overHelp = CentreOf(help);
    // What the person did since the press on the field.
    auto nothing = [] {};
    auto helpMenuOpenedAndClosed = [&] {
        ASSERT_NE(ClickPaletteMenu(m_Session, "Help"), nullptr);
        Tap(m_Session, 0, kEscapeScan);
        ASSERT_EQ(dynamic_cast<CJPopupMenu*>(GetScreenWindow()->GetFrontChild()), nullptr);
    };
    auto browserOpenedAndFieldClicked = [&] {
        Tap(m_Session, 0, kListBrowserKeyScan);
        ASSERT_TRUE(RectContains(editor->GetFrontChild()->GetScreenRect(), overBrowser));
        ClickAt(m_Session, freeField, kLeftButton);
    };
    struct Place
    {
        const char* what;
        std::function<void()> since;
        CPoint pointer;
        bool rightClick;
        bool placed;
    };
    const Place places[] = {
        {"Insert over the palette after its Help menu", helpMenuOpenedAndClosed, overHelp, false, false},
        {"Insert over the score board", nothing, scoreBoard, false, false},
        {"a right click on the score board", nothing, CPoint{scoreBoard.x, scoreBoard.y + 60}, true, false},
        {"Insert over the field", nothing, freeField, false, true},
        {"a right click on the field", nothing, CPoint{freeField.x, freeField.y + 60}, true, true},
        {"Insert over a browser", browserOpenedAndFieldClicked, overBrowser, false, false},
    };
    for (const Place& place : places)
    {
        SCOPED_TRACE(place.what);
        ClickAt(m_Session, freeField, kLeftButton);
        place.since();
        const uint32_t bricks = round->GetBrickCount();
        const uint32_t refusals = PlayerErrorSounds();
        if (place.rightClick)
            ClickAt(m_Session, place.pointer, kRightButton);
        else
        {
            InjectPointerMove(place.pointer.x, place.pointer.y);
            RunPasses(m_Session, 1);
            Tap(m_Session, 0, kInsertScan);
        }
        ASSERT_EQ(GetLevelEditor(), editor);
        EXPECT_EQ(round->GetBrickCount(), bricks + (place.placed ? 1 : 0));
        EXPECT_EQ(PlayerErrorSounds(), refusals + (place.placed ? 0 : 1));
        if (place.placed && round->GetBrickCount() == bricks + 1)
        {
            const CPoint at = SpritePointOf(round->GetBrick(bricks));
            EXPECT_EQ(at.x, place.pointer.x);
            EXPECT_EQ(at.y, place.pointer.y);
        }
    }
}

// Insert and the right button with the pointer a few pixels inside the
// field's left, right or bottom edge, or a corner: the brick placed lies
// whole in the field, moved in against that edge and no further, and on
// the other axis centred under the pointer as ever.
TEST_F(EditorField, ABrickPlacedAtTheFieldsEdgeLiesWholeInIt)
{
    CLevelEditorWindow* editor = GetLevelEditor();
    editor->GetToolPalette()->SetSnap(false);
    CBrickLayout* round = editor->GetRound();
    const CRect& field = GetPlayfield()->m_ClipRect;
    const CRect& palette = editor->GetToolPalette()->GetScreenRect();
    constexpr int32_t kInside = 3;
    // Below the palette, which stands over the field's top right.
    const int32_t rightEdgeY = (palette.bottom + field.bottom) / 2;
    struct EdgePlace
    {
        const char* what;
        CPoint pointer;
        bool left, right, bottom;
    };
    const EdgePlace places[] = {
        {"the left edge", CPoint{field.left + kInside, 450}, true, false, false},
        {"the right edge", CPoint{field.right - 1 - kInside, rightEdgeY}, false, true, false},
        {"the bottom edge", CPoint{300, field.bottom - 1 - kInside}, false, false, true},
        {"the bottom left corner", CPoint{field.left + kInside, field.bottom - 1 - kInside}, true, false, true},
        {"the bottom right corner", CPoint{field.right - 1 - kInside, field.bottom - 1 - kInside}, false, true, true},
    };
    for (const bool rightClick : {false, true})
        for (const EdgePlace& place : places)
        {
            SCOPED_TRACE(testing::Message() << (rightClick ? "a right click at " : "Insert at ") << place.what);
            ASSERT_EQ(editor->BrickAtPoint(place.pointer), nullptr);
            const uint32_t bricks = round->GetBrickCount();
            if (rightClick)
                ClickAt(m_Session, place.pointer, kRightButton);
            else
            {
                InjectPointerMove(place.pointer.x, place.pointer.y);
                RunPasses(m_Session, 1);
                Tap(m_Session, 0, kInsertScan);
            }
            ASSERT_EQ(round->GetBrickCount(), bricks + 1);
            const CBrickBase* placed = round->GetBrick(bricks);
            const CRect covered = CoveredBy(*placed);
            EXPECT_TRUE(covered.left >= field.left && covered.top >= field.top && covered.right <= field.right &&
                        covered.bottom <= field.bottom)
                << "at " << covered.left << ", " << covered.top << " to " << covered.right << ", " << covered.bottom;
            const CPoint at = SpritePointOf(placed);
            if (place.left)
            {
                EXPECT_EQ(covered.left, field.left);
            }
            if (place.right)
            {
                EXPECT_EQ(covered.right, field.right);
            }
            if (!place.left && !place.right)
            {
                EXPECT_EQ(at.x, place.pointer.x);
            }
            if (place.bottom)
            {
                EXPECT_EQ(covered.bottom, field.bottom);
            }
            else
            {
                EXPECT_EQ(at.y, place.pointer.y);
            }
            // Gone again, clicked and deleted, so that the next one finds
            // the field free.
            ClickAt(m_Session, PointPickingBrick(placed), kLeftButton);
            ASSERT_EQ(editor->GetFirstSelected(), placed);
            Tap(m_Session, 0, kDeleteScan);
            ASSERT_EQ(round->GetBrickCount(), bricks);
        }
}

// A right drag a few pixels along the field's bottom left corner, with
// each style the palette offers: the first brick moves in against the
// corner, away from the pointer, and the pointer moving on beside it
// places no second one on it.
TEST_F(EditorField, ARightDragInTheFieldsCornerStacksNoBricks)
{
    CLevelEditorWindow* editor = GetLevelEditor();
    CEditorToolPalette* palette = editor->GetToolPalette();
    palette->SetSnap(false);
    CBrickLayout* round = editor->GetRound();
    const CRect& field = GetPlayfield()->m_ClipRect;
    const CPoint corner{field.left, field.bottom - 1};
    uint32_t styles = 0;
    for (uint32_t i = 0; i < palette->GetStyleButtons().GetCount(); i++)
    {
        CJToggleButton* button = palette->GetStyleButtons()[i];
        if (!button->IsEnabled())
            continue;
        styles++;
        ClickAt(m_Session, CentreOf(button), kLeftButton);
        SCOPED_TRACE(testing::Message() << "style " << palette->GetSelectedStyleIndex());
        ASSERT_EQ(editor->BrickAtPoint(corner), nullptr);
        const uint32_t bricks = round->GetBrickCount();
        InjectPointerMove(corner.x, corner.y);
        RunPasses(m_Session, 1);
        InjectButton(kRightButton, true, 1);
        RunPasses(m_Session, 1);
        for (int32_t step = 1; step <= 6; step++)
        {
            InjectPointerMove(corner.x + step / 3, corner.y - step / 2);
            RunPasses(m_Session, 1);
        }
        InjectButton(kRightButton, false, 1);
        RunPasses(m_Session, 1);
        ASSERT_EQ(round->GetBrickCount(), bricks + 1);
        // Gone again, taken by a band and deleted, so that the next one
        // finds the corner free.
        const CRect placed = CoveredBy(*round->GetBrick(bricks));
        DragAt(m_Session, CPoint{placed.right - 2, placed.top + 2}, CPoint{placed.right - 3, placed.top + 3},
               kLeftButton);
        ASSERT_EQ(editor->GetSelection().GetCount(), 1u);
        ASSERT_EQ(editor->GetFirstSelected(), round->GetBrick(bricks));
        Tap(m_Session, 0, kDeleteScan);
        ASSERT_EQ(round->GetBrickCount(), bricks);
    }
    EXPECT_GT(styles, 1u);
}

// Each browser, opened by its key: the screen switched with it open (Alt+
// Enter) leaves it shown; closed with Escape it opens shown again, and so
// it does where an earlier close stored it hidden. Nothing hidden is left
// over the palette, so one Escape leaves the editor.
TEST_F(EditorField, EveryBrowserOpensShownAfterItsCloseAndAcrossAScreenSwitch)
{
    CLevelEditorWindow* editor = GetLevelEditor();
    struct Browser
    {
        const char* name;
        int32_t key;
    };
    const Browser browsers[] = {{"Image Browser", kImageBrowserKeyScan},
                                {"List Browser", kListBrowserKeyScan},
                                {"Asset Dependency Browser", kDependencyBrowserKeyScan}};
    const CRect screen = GetScreenWindow()->GetScreenRect();
    auto expectShownInFront = [&](const char* when) {
        CJWindow* front = editor->GetFrontChild();
        ASSERT_NE(front, static_cast<CJWindow*>(editor->GetToolPalette())) << when << ": nothing opened";
        EXPECT_TRUE(front->IsVisible()) << when;
        const CRect& rect = front->GetScreenRect();
        EXPECT_TRUE(rect.left < screen.right && rect.right > screen.left && rect.top < screen.bottom &&
                    rect.bottom > screen.top)
            << when << ": off the screen";
    };
    for (const Browser& browser : browsers)
    {
        SCOPED_TRACE(browser.name);
        Tap(m_Session, 0, browser.key);
        expectShownInFront("opened");
        const bool fullScreen = GetScreenFrame()->IsFullScreen();
        Tap(m_Session, kAltScan, kEnterScan);
        RunPasses(m_Session, 2);
        EXPECT_NE(GetScreenFrame()->IsFullScreen(), fullScreen) << "the screen did not switch";
        expectShownInFront("after the switch");
        Tap(m_Session, 0, kEscapeScan);
        EXPECT_EQ(WindowsOverThePalette(), 0u);
        EXPECT_EQ(ReadSettingInt(GetEditorSettingsFileName(), browser.name, "Show Window", -1), 1)
            << "stored hidden at its close";

        Tap(m_Session, 0, browser.key);
        expectShownInFront("opened again");
        Tap(m_Session, 0, kEscapeScan);

        WriteSettingInt(GetEditorSettingsFileName(), browser.name, "Show Window", 0);
        Tap(m_Session, 0, browser.key);
        expectShownInFront("stored hidden");
        Tap(m_Session, 0, kEscapeScan);
        EXPECT_EQ(WindowsOverThePalette(), 0u);
    }
    Tap(m_Session, 0, kEscapeScan);
    EXPECT_FALSE(IsLevelEditorOpen()) << "Escape closed something unseen";
}
