#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "editor/palette/editor_tool_palette.h"
#include "editor/properties/property_window.h"
#include "editor/window/level_editor_window.h"
#include "engine/platform/input/input_injection.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/edit_box.h"
#include "game/bricks/kinds/brick_path_polygon.h"
#include "game/bricks/layout/brick_layout.h"
#include "game/bricks/plug_ins/brick_plug_in_move_along_path.h"
#include "game/bricks/scripts/target_name_picker.h"
#include "game/bricks/styles/brick_style_sheet.h"
#include "game/playfield/round/playfield.h"
#include "tests/support/sessions/plug_in_page_test.h"
#include "tests/support/ui/holds_the_keys.h"
#include "tests/support/ui/shown_window.h"
#include "tests/support/ui/window_centre.h"

// A pick made for a field of a plug-in's page, as a designer makes one in
// the real program: a path brick and the brick being edited on the field,
// the brick's window opened by a double click, a move along a path chosen
// in its new plug-in slot, its page opened, "Pick" clicked and the path
// brick clicked on the field. The pick, not the field clicked, then has the
// keys; as it closes they go back to the page it was made for, and once
// that closes too the field has them with the brick selected as before.

namespace {

class PickKeys : public PlugInPageTest
{
protected:
    void SetUp() override
    {
        PlugInPageTest::SetUp();
        if (!HasFatalFailure())
            PlaceThePath();
    }

    // A point of the field's right half, where the windows moved clear of
    // the edited brick leave it in view, with no brick near it.
    static CPoint EmptyPlace()
    {
        const CRect& field = GetPlayfield()->m_ClipRect;
        CPoint place{-1, -1};
        for (int32_t y = field.bottom - 60; y > field.top + 60 && place.x < 0; y -= 10)
            for (int32_t x = field.right - 60; x > 450 && place.x < 0; x -= 10)
            {
                bool clear = true;
                for (int32_t dy = -30; dy <= 30 && clear; dy += 5)
                    for (int32_t dx = -30; dx <= 30 && clear; dx += 5)
                        clear = GetLevelEditor()->BrickAtPoint(CPoint{x + dx, y + dy}) == nullptr;
                if (clear)
                    place = CPoint{x, y};
            }
        return place;
    }

    // A path brick on an empty place of the field.
    void PlaceThePath()
    {
        const CPoint place = EmptyPlace();
        ASSERT_GE(place.x, 0) << "no empty place on the field";
        m_pPath = new CBrickPathPolygon();
        m_pPath->SetDefaults();
        ASSERT_TRUE(m_pPath->SetStyleSheetIfCompatible(GetBrickStyleSheetLibrary().Find("Common/Path Polygon", 0)));
        m_pPath->m_StartPosition = Vector2{static_cast<float>(place.x - CLevelEditorWindow::kSpriteOffsetX),
                                           static_cast<float>(place.y - CLevelEditorWindow::kSpriteOffsetY)};
        GetLevelEditor()->GetRound()->AppendBrick(m_pPath);
        GetLevelEditor()->RelayRound(true);
        ASSERT_GE(PointOver(m_pPath).x, 0) << "no point picks the path brick";
    }

    // The road to the pick, the path brick clicked on the field: the pick
    // reading its name, the move along a path the pick is made for.
    void PickThePath(TargetNamePicker*& picker, CBrickPlugInMoveAlongPath*& move)
    {
        m_pBrick->ReplacePlugIns(nullptr);
        ChooseANewPlugIn(OpenTheBricksWindowWithADoubleClick(), "Move", "Brick Plug In Move Along Path");
        OpenTheLastPlugInsPage();
        CPropertyWindow* page = FrontDialog();
        ASSERT_NE(page, nullptr);
        move = dynamic_cast<CBrickPlugInMoveAlongPath*>(page->GetObject());
        ASSERT_NE(move, nullptr) << "the page is not the move along a path's";
        CJWindow* pick = FindShownWindow(page, "Pick");
        ASSERT_NE(pick, nullptr) << "the page shows no \"Pick\"";
        ClickAt(m_Session, CentreOf(pick), kLeftButton);
        picker = ClearOfTheBrick(dynamic_cast<TargetNamePicker*>(GetLevelEditor()->GetFrontChild()));
        ASSERT_NE(picker, nullptr) << "\"Pick\" opened no pick";
        RunPasses(m_Session, 60);
        ClickAt(m_Session, PointOver(m_pPath), kLeftButton);
        ASSERT_EQ(GetLevelEditor()->GetFrontChild(), static_cast<CJWindow*>(picker)) << "the click closed the pick";
        ASSERT_FALSE(m_pPath->GetName().IsEmpty()) << "the click gave the path brick no name";
        ASSERT_EQ(std::string(picker->GetEditBox()->GetText().GetText()), m_pPath->GetName().GetText())
            << "the pick does not read the path brick's name";
    }

    // Each case of the table, named in what fails, run on a pick of the
    // path brick made afresh; the first that cannot go on ends the run.
    template <class Case, size_t N, class Body>
    void ForEachPickOfThePath(const Case (&cases)[N], Body body)
    {
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.what);
            TargetNamePicker* picker = nullptr;
            CBrickPlugInMoveAlongPath* move = nullptr;
            PickThePath(picker, move);
            if (HasFatalFailure())
                return;
            body(c, picker, move);
            if (HasFatalFailure())
                return;
        }
    }

    CBrickPathPolygon* m_pPath = nullptr;
};

} // namespace

// However the pick ends (Enter, its "OK" or a double click on the brick,
// Escape or its close box), and
// whether the person clicked its box after the brick, it ends in its own
// window: the page it was made for comes back with the keys, the path's
// name written into it or not. Escape then closes the page, and the field
// has the keys with the edited brick selected, not the path brick the pick
// selected to show it.
TEST_F(PickKeys, APickEndsInItsWindowAndLeavesTheFieldsSelection)
{
    auto tap = [&](int32_t scan) { return [&, scan](TargetNamePicker&) { Tap(m_Session, 0, scan); }; };
    auto click = [&](CJWindow* (*part)(TargetNamePicker&)) {
        return [&, part](TargetNamePicker& picker) { ClickAt(m_Session, CentreOf(part(picker)), kLeftButton); };
    };
    auto okButton = [](TargetNamePicker& picker) -> CJWindow* { return picker.GetOkButton(); };
    auto closeBox = [](TargetNamePicker& picker) -> CJWindow* { return picker.GetCloseBox(); };
    struct Case
    {
        const char* what;
        bool thenItsBox;
        std::function<void(TargetNamePicker&)> end;
        bool writes;
    };
    const Case cases[] =
        {
            {"the path clicked, Enter", false, tap(kEnterScan), true},
            {"the path clicked, \"OK\"", false, click(okButton), true},
            {"the path clicked, then double-clicked", false,
             [&](TargetNamePicker&) {
        RunPasses(m_Session, 60);
        DoubleClickAt(m_Session, PointOver(m_pPath), kLeftButton);
             },
             true},
            {"the path clicked, Escape", false, tap(kEscapeScan), false},
            {"the path clicked, the close box", false, click(closeBox), false},
            {"the path then the pick's box clicked, Enter", true, tap(kEnterScan), true},
            {"the path then the pick's box clicked, Escape", true, tap(kEscapeScan), false},
    };
    ForEachPickOfThePath(cases, [&](const Case& c, TargetNamePicker* picker, CBrickPlugInMoveAlongPath* move) {
        if (c.thenItsBox)
            ClickAt(m_Session, CentreOf(picker->GetEditBox()), kLeftButton);
        const Vector2 pathAt = m_pPath->m_StartPosition;
        c.end(*picker);
        EXPECT_EQ(dynamic_cast<TargetNamePicker*>(GetLevelEditor()->GetFrontChild()), nullptr) << "the pick stays open";
        CPropertyWindow* page = GetOpenPropertyWindow();
        ASSERT_TRUE(page != nullptr && page->GetObject() == move) << "the plug-in's page did not come back";
        EXPECT_TRUE(page->IsVisibleInTree()) << "the plug-in's page stays hidden";
        EXPECT_TRUE(HoldsTheKeys(page)) << "the plug-in's page came back without the keys";
        EXPECT_EQ(std::string(move->m_Path.m_Name.GetText()), c.writes ? m_pPath->GetName().GetText() : "")
            << (c.writes ? "the pick was lost" : "the cancelled pick was written");
        Tap(m_Session, 0, kEscapeScan);
        ASSERT_NE(GetLevelEditor(), nullptr) << "Escape left the editor";
        ASSERT_FALSE(IsPropertyWindowOpen()) << "Escape did not close the plug-in's page";
        const CSelectedBricks& selection = GetLevelEditor()->GetSelection();
        EXPECT_TRUE(selection.GetCount() == 1 && selection.GetFirst() == m_pBrick)
            << "the field's selection is not the one it had before the pick (" << selection.GetCount()
            << " bricks, the path brick " << (selection.Contains(m_pPath) ? "among them)" : "not among them)");
        EXPECT_TRUE(GetLevelEditor()->GetToolPalette()->IsVisible()) << "the palette stays hidden";
        ExpectTheFieldHasTheKeys();
        EXPECT_EQ(m_pPath->m_StartPosition.x, pathAt.x) << "Right moved the path brick";
    });
}

namespace {

// A brick of the round as it stands: which it is, where, in which style.
struct StandingBrick
{
    const CBrickBase* brick;
    Vector2 at;
    int64_t style;
};

std::vector<StandingBrick> StandingBricks()
{
    std::vector<StandingBrick> bricks;
    const CBrickLayout& round = *GetLevelEditor()->GetRound();
    for (uint32_t i = 0; i < round.GetBrickCount(); i++)
        bricks.push_back({round.GetBrick(i), round.GetBrick(i)->m_StartPosition, round.GetBrick(i)->m_StyleSheet});
    return bricks;
}

// What became of the round since it stood so; empty when nothing did.
std::string ChangeSince(const std::vector<StandingBrick>& before)
{
    const std::vector<StandingBrick> now = StandingBricks();
    if (now.size() != before.size())
        return "the round went from " + std::to_string(before.size()) + " to " + std::to_string(now.size()) + " bricks";
    for (size_t i = 0; i < now.size(); i++)
    {
        if (now[i].brick != before[i].brick)
            return "brick " + std::to_string(i) + " was replaced";
        if (now[i].at.x != before[i].at.x || now[i].at.y != before[i].at.y)
            return "brick " + std::to_string(i) + " moved";
        if (now[i].style != before[i].style)
            return "brick " + std::to_string(i) + " changed style";
    }
    return "";
}

} // namespace

// While the pick is open the field is the pick's. Whatever button or key a
// person uses there never places, paints, moves, restyles or removes a
// brick, nor changes the hidden palette's style: the pick stays open with
// the keys, and once cancelled the round is as it was. The right button,
// the one that places bricks of the palette's style, picks nothing: a
// designer pressing it from habit would otherwise have the name picked so
// far replaced unseen, so it does nothing; the left button alone picks.
TEST_F(PickKeys, NothingDoneOnTheFieldDuringAPickChangesTheRound)
{
    // Bricks on the clipboard, which a paste reaching the field would lay.
    ClickTheBrick();
    Tap(m_Session, kCtrlScan, kCScan);
    auto pointerAt = [&](CPoint point) {
        InjectPointerMove(point.x, point.y);
        RunPasses(m_Session, 1);
    };
    auto leftOf = [](CPoint point) { return CPoint{point.x - 40, point.y}; };
    struct Case
    {
        const char* what;
        std::function<void()> act;
        bool keepsThePick;
    };
    const Case cases[] =
        {
            {"a right click on an empty place", [&] { ClickAt(m_Session, EmptyPlace(), kRightButton); }, true},
            {"a right click on the edited brick", [&] { ClickAt(m_Session, PointOverTheBrick(), kRightButton); }, true},
            {"a right double click on the edited brick",
             [&] { DoubleClickAt(m_Session, PointOverTheBrick(), kRightButton); }, true},
            {"a right drag over an empty place",
             [&] { DragAt(m_Session, EmptyPlace(), leftOf(EmptyPlace()), kRightButton); }, true},
            {"a middle click on the edited brick", [&] { ClickAt(m_Session, PointOverTheBrick(), kMiddleButton); },
             true},
            {"the path brick dragged with the left button",
             [&] { DragAt(m_Session, PointOver(m_pPath), leftOf(PointOver(m_pPath)), kLeftButton); }, false},
            {"a left band over an empty place",
             [&] { DragAt(m_Session, EmptyPlace(), leftOf(EmptyPlace()), kLeftButton); }, false},
            {"Ctrl held over a click on the edited brick",
             [&] {
        InjectKey(kCtrlScan, true);
        ClickAt(m_Session, PointOverTheBrick(), kLeftButton);
        InjectKey(kCtrlScan, false);
        RunPasses(m_Session, 1);
             },
             false},
            {"Insert over an empty place",
             [&] {
        pointerAt(EmptyPlace());
        Tap(m_Session, 0, kInsertScan);
             },
             false},
               {"Delete", [&] { Tap(m_Session, 0, kDeleteScan); }, false},
               {"Ctrl+V over an empty place",
                [&] {
        pointerAt(EmptyPlace());
        Tap(m_Session, kCtrlScan, kVScan);
                },
                false},
        {"the arrows",
         [&] {
        for (int32_t arrow : {kRightScan, kDownScan, kLeftScan, kUpScan, kRightScan})
            Tap(m_Session, 0, arrow);
         },
         false},
        };
    ForEachPickOfThePath(cases, [&](const Case& c, TargetNamePicker* picker, CBrickPlugInMoveAlongPath* move) {
        const std::vector<StandingBrick> before = StandingBricks();
        const int32_t paletteStyle = GetLevelEditor()->GetToolPalette()->GetSelectedStyleIndex();
        const std::string picked = picker->GetEditBox()->GetText().GetText();
        c.act();
        const bool pickOpen = GetLevelEditor()->GetFrontChild() == static_cast<CJWindow*>(picker);
        EXPECT_TRUE(pickOpen) << "the pick closed";
        EXPECT_TRUE(pickOpen && HoldsTheKeys(picker)) << "the keys left the pick";
        if (pickOpen && c.keepsThePick)
        {
            EXPECT_EQ(std::string(picker->GetEditBox()->GetText().GetText()), picked)
                << "a button that does not pick changed the pick";
        }
        EXPECT_EQ(ChangeSince(before), "") << "the round changed during the pick";
        EXPECT_EQ(GetLevelEditor()->GetToolPalette()->GetSelectedStyleIndex(), paletteStyle)
            << "the hidden palette's style changed during the pick";
        if (pickOpen)
            Tap(m_Session, 0, kEscapeScan);
        CPropertyWindow* page = GetOpenPropertyWindow();
        EXPECT_TRUE(page != nullptr && page->GetObject() == move) << "the plug-in's page did not come back";
        if (page != nullptr)
            Tap(m_Session, 0, kEscapeScan);
        ASSERT_NE(GetLevelEditor(), nullptr) << "Escape left the editor";
        ASSERT_FALSE(IsPropertyWindowOpen()) << "Escape did not close the plug-in's page";
        EXPECT_EQ(ChangeSince(before), "") << "the round is not as it was before the pick";
        EXPECT_EQ(std::string(move->m_Path.m_Name.GetText()), "") << "the cancelled pick was written";
    });
}
