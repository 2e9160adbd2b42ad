#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>
#include <vector>

#include "editor/clipboard/object_clipboard.h"
#include "editor/tools/polygon_points.h"
#include "engine/app/clipboard.h"
#include "engine/app/input/keyboard_state.h"
#include "engine/app/pump_system_events.h"
#include "engine/core/maths/maths_tables.h"
#include "engine/object/properties/compound/array_property.h"
#include "engine/ui/menus/menu_item.h"
#include "engine/ui/tree/key_codes.h"
#include "tests/support/pictures/recording_frame.h"
#include "tests/support/sessions/input_codes.h"
#include "tests/support/sessions/sdl_input_events.h"
#include "tests/support/ui/plain_point_editor.h"
#include "tests/support/ui/window_test_tree.h"

namespace {

const char* const kErrorSound = "Player Error.wav";

using Points = std::vector<Vector2>;

Polygon2D PolygonOf(const Points& points, bool closed)
{
    Polygon2D polygon;
    for (const Vector2& p : points)
        polygon.InsertPoint(p.x, p.y, -1);
    if (closed)
        polygon.Close();
    return polygon;
}

Points PointsOf(const Polygon2D& polygon)
{
    Points points;
    for (uint32_t i = 0; i < polygon.GetCount(); i++)
        points.push_back(polygon.GetPoint(i));
    return points;
}

class PolygonPointEditorTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0);
        m_pTree = std::make_unique<CWindowTestTree>();
        m_pEditor = new CPlainPointEditor();
        m_pEditor->m_Origin = Vector2{100.0f, 50.0f};
    }
    void TearDown() override
    {
        m_pEditor->Destroy();
        m_pTree.reset();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    void Edit(const Points& points, bool closed)
    {
        m_Owner.m_Polygon = PolygonOf(points, closed);
        m_pEditor->SetTarget(&m_Owner);
    }
    // A window point over a tool point.
    CPoint At(float x, float y) const
    {
        return CPoint{static_cast<int32_t>(x + m_pEditor->m_Origin.x), static_cast<int32_t>(y + m_pEditor->m_Origin.y)};
    }
    Points Edited() const { return PointsOf(m_pEditor->GetEditedPolygon()); }
    int64_t ErrorSounds() const
    {
        return std::count(m_pTree->Sounds().begin(), m_pTree->Sounds().end(), kErrorSound);
    }

    std::unique_ptr<CWindowTestTree> m_pTree;
    CPlainPointEditor* m_pEditor = nullptr;
    CKeptPolygonOwner m_Owner;
};

void ExpectPoints(const Points& actual, const Points& expected, float tolerance = 1e-3f)
{
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < expected.size(); i++)
    {
        EXPECT_NEAR(actual[i].x, expected[i].x, tolerance) << "point " << i;
        EXPECT_NEAR(actual[i].y, expected[i].y, tolerance) << "point " << i;
    }
}

const Points kSquare = {{0, 0}, {100, 0}, {100, 100}, {0, 100}};

} // namespace

// Tab and Shift+Tab walk the real points: a closed polygon's closing copy
// is never selected, an open one's last point is.
TEST_F(PolygonPointEditorTest, TabWalksThePointRange)
{
    struct Case
    {
        bool closed;
        bool shift;
        std::vector<int32_t> from;
        int32_t expected;
    };
    const Case cases[] = {
        {true, true, {0}, 3},  {true, false, {3}, 0}, {true, false, {}, 1}, {true, true, {}, 3},
        {false, true, {0}, 3}, {false, false, {3}, 0}, {false, false, {2, 0}, 3},
    };
    for (const Case& c : cases)
    {
        Edit(kSquare, c.closed);
        m_pEditor->SetPointSelection(c.from);
        if (c.shift)
            m_pTree->HoldKey(kShiftScan);
        EXPECT_TRUE(m_pEditor->KeyDown(KEY_TAB));
        m_pTree->ReleaseKey(kShiftScan);
        EXPECT_EQ(m_pEditor->GetPointSelection(), std::vector<int32_t>{c.expected})
            << (c.closed ? "closed" : "open") << (c.shift ? " shift" : "");
    }
}

// Select-all covers every real point: 4 of a closed square (5 stored),
// 4 of an open path of 4, and rotating an open path leaves no point behind.
TEST_F(PolygonPointEditorTest, SelectAllAndWholeChangesCoverEveryRealPoint)
{
    Edit(kSquare, true);
    m_pEditor->SelectAllPoints();
    EXPECT_EQ(m_pEditor->GetPointSelection(), (std::vector<int32_t>{0, 1, 2, 3}));
    Edit(kSquare, false);
    EXPECT_TRUE(m_pEditor->KeyDown('a'));
    EXPECT_EQ(m_pEditor->GetPointSelection(), (std::vector<int32_t>{0, 1, 2, 3}));

    Edit(kSquare, false);
    m_pEditor->FlipHorizontally();
    ExpectPoints(Edited(), {{100, 0}, {0, 0}, {0, 100}, {100, 100}});
    Edit(kSquare, false);
    m_pEditor->RotateSelection(kPi);
    ExpectPoints(Edited(), {{100, 100}, {0, 100}, {0, 0}, {100, 0}}, 0.05f);
    EXPECT_TRUE(m_pEditor->GetPointSelection().empty());
}

// A dragged point dropped within 10 pixels of another goes; at 11 it stays
// where it was dropped.
TEST_F(PolygonPointEditorTest, DroppingOntoANeighbourRemovesThePoint)
{
    for (int32_t gap : {10, 11})
    {
        Edit(kSquare, true);
        const CSequence* cursor = nullptr;
        ASSERT_TRUE(m_pEditor->MouseDown(0, At(100, 0)));
        EXPECT_EQ(m_pEditor->GetPointSelection(), std::vector<int32_t>{1});
        EXPECT_TRUE(m_pEditor->IsDragging());
        const CPoint to = At(static_cast<float>(gap), 0);
        const CPoint from = At(100, 0);
        EXPECT_TRUE(m_pEditor->MouseMove(to, CPoint{to.x - from.x, 0}, cursor));
        EXPECT_TRUE(m_pEditor->MouseUp(0, to));
        EXPECT_FALSE(m_pEditor->IsDragging());
        if (gap == 10)
        {
            ExpectPoints(Edited(), {{0, 0}, {100, 100}, {0, 100}, {0, 0}});
            EXPECT_TRUE(m_pEditor->GetPointSelection().empty());
        }
        else
        {
            ExpectPoints(Edited(), {{0, 0}, {11, 0}, {100, 100}, {0, 100}, {0, 0}});
        }
        ExpectPoints(PointsOf(m_Owner.m_Polygon), Edited());
    }
}

// A press on an edge inserts a point there and drags it; at 300 points
// the press is taken and nothing is inserted.
TEST_F(PolygonPointEditorTest, APressOnAnEdgeInsertsUpToTheLimit)
{
    Edit(kSquare, true);
    ASSERT_TRUE(m_pEditor->MouseDown(0, At(50, 3)));
    ExpectPoints(Edited(), {{0, 0}, {50, 3}, {100, 0}, {100, 100}, {0, 100}, {0, 0}});
    EXPECT_EQ(m_pEditor->GetPointSelection(), std::vector<int32_t>{1});
    EXPECT_TRUE(m_pEditor->IsDragging());
    m_pEditor->MouseUp(0, At(50, 3));

    // Points 31 pixels apart round a circle: the middle of an edge is
    // further than 10 pixels from either end.
    Points many;
    for (int32_t i = 0; i < 299; i++)
    {
        const float angle = kTwoPi * static_cast<float>(i) / 299.0f;
        many.push_back(Vector2{std::round(1500.0f * std::cos(angle)), std::round(1500.0f * std::sin(angle))});
    }
    Edit(many, true);
    ASSERT_EQ(m_pEditor->GetEditedPolygon().GetCount(), 300u);
    EXPECT_FALSE(m_pEditor->MouseDown(0, At(0, 0))) << "far from every edge: not taken";
    const Vector2 middle{(many[0].x + many[1].x) * 0.5f, (many[0].y + many[1].y) * 0.5f};
    EXPECT_TRUE(m_pEditor->MouseDown(0, At(middle.x, middle.y)));
    EXPECT_EQ(m_pEditor->GetEditedPolygon().GetCount(), 300u);
    EXPECT_FALSE(m_pEditor->IsDragging());
}

// With nothing selected the flips mirror the whole polygon about the
// middle of its bounds, and nothing is selected afterwards.
TEST_F(PolygonPointEditorTest, FlipsWithoutSelectionMirrorAboutTheBoundsCentre)
{
    const Points triangle = {{0, 0}, {10, 0}, {4, 6}};
    Edit(triangle, true);
    EXPECT_TRUE(m_pEditor->KeyDown('h'));
    ExpectPoints(Edited(), {{10, 0}, {0, 0}, {6, 6}, {10, 0}});
    EXPECT_TRUE(m_pEditor->GetPointSelection().empty());
    Edit(triangle, true);
    EXPECT_TRUE(m_pEditor->KeyDown('V'));
    ExpectPoints(Edited(), {{0, 6}, {10, 6}, {4, 0}, {0, 6}});
    Edit(triangle, true);
    EXPECT_TRUE(m_pEditor->KeyDown('f'));
    ExpectPoints(Edited(), {{4, 6}, {10, 0}, {0, 0}, {4, 6}});
    EXPECT_TRUE(m_pEditor->GetPointSelection().empty());
    EXPECT_EQ(m_Owner.m_HandOvers, 3);
}

// On a Russian layout the keys of the point editor's letters type Cyrillic
// ("р" under "H"), which reach the editor from the keyboard's typed ring as
// the window tree takes them: each acts as its letter does on a US one.
TEST_F(PolygonPointEditorTest, OnARussianLayoutEachLettersKeyActsAsItsLetter)
{
    struct Case
    {
        SDL_Scancode scancode;
        SDL_Keycode sym;
        const char* text;
        int32_t letter;
    };
    const Case cases[] = {{SDL_SCANCODE_H, 0x440, "\xD1\x80", 'h'}, {SDL_SCANCODE_V, 0x43C, "\xD0\xBC", 'v'},
                          {SDL_SCANCODE_F, 0x430, "\xD0\xB0", 'f'}, {SDL_SCANCODE_R, 0x43A, "\xD0\xBA", 'r'},
                          {SDL_SCANCODE_A, 0x444, "\xD1\x84", 'a'}};
    const Points triangle = {{0, 0}, {10, 0}, {4, 6}};
    for (const Case& c : cases)
    {
        Edit(triangle, true);
        m_pEditor->SetPointSelection({0, 1});
        EXPECT_TRUE(m_pEditor->KeyDown(c.letter));
        const Points byLetter = Edited();
        const std::vector<int32_t> selectedByLetter = m_pEditor->GetPointSelection();

        Edit(triangle, true);
        m_pEditor->SetPointSelection({0, 1});
        PushSdlEvent(SdlKeyEvent(true, c.scancode, c.sym));
        PushSdlEvent(SdlTextEvent(c.text));
        PushSdlEvent(SdlKeyEvent(false, c.scancode, c.sym));
        PumpSystemEvents();
        EXPECT_TRUE(m_pEditor->KeyDown(GetKeyboardState().GetTypedChar()))
            << "the key under \"" << static_cast<char>(std::toupper(c.letter)) << "\" typing " << c.text << " did nothing";
        ExpectPoints(Edited(), byLetter);
        EXPECT_EQ(m_pEditor->GetPointSelection(), selectedByLetter) << c.text;
        GetKeyboardState().ClearAll(true);
    }
}

// '4' turns a quarter clockwise on screen about the selection's centre,
// with Alt the other way; the digits give their fractions of a turn.
TEST_F(PolygonPointEditorTest, DigitsTurnTheSelection)
{
    struct Case
    {
        int32_t key;
        bool alt;
        Points expected;
    };
    const float s60 = 5.0f * std::sin(kTwoPi / 6.0f);
    const float c60 = 5.0f * std::cos(kTwoPi / 6.0f);
    const Case cases[] = {
        {'4', false, {{5, -5}, {5, 5}}},
        {'4', true, {{5, 5}, {5, -5}}},
        {'2', false, {{5 - 5 * std::cos(kTwoPi / 12), -5 * std::sin(kTwoPi / 12)},
                      {5 + 5 * std::cos(kTwoPi / 12), 5 * std::sin(kTwoPi / 12)}}},
        {'6', true, {{5 - c60, s60}, {5 + c60, -s60}}},
        {'r', false, {{5 - 5 * std::cos(kTwoPi / 8), -5 * std::sin(kTwoPi / 8)},
                      {5 + 5 * std::cos(kTwoPi / 8), 5 * std::sin(kTwoPi / 8)}}},
    };
    for (const Case& c : cases)
    {
        Edit({{0, 0}, {10, 0}, {20, 20}}, false);
        m_pEditor->SetPointSelection({0, 1});
        if (c.alt)
            m_pTree->HoldKey(kAltScan);
        EXPECT_TRUE(m_pEditor->KeyDown(c.key));
        m_pTree->ReleaseKey(kAltScan);
        const Points edited = Edited();
        ExpectPoints({edited[0], edited[1]}, c.expected, 0.05f);
        EXPECT_NEAR(edited[2].x, 20.0f, 1e-4f) << "unselected points stay";
    }
}

// The arrow keys move the selection, or every point (the closing copy
// with the first) when nothing is selected.
TEST_F(PolygonPointEditorTest, ArrowsMoveSelectedOrAllPoints)
{
    Edit(kSquare, true);
    EXPECT_TRUE(m_pEditor->KeyDown(KEY_RIGHT));
    EXPECT_TRUE(m_pEditor->KeyDown(KEY_UP));
    ExpectPoints(Edited(), {{1, -1}, {101, -1}, {101, 99}, {1, 99}, {1, -1}});
    m_pEditor->SetPointSelection({2});
    EXPECT_TRUE(m_pEditor->KeyDown(KEY_DOWN));
    EXPECT_TRUE(m_pEditor->KeyDown(KEY_LEFT));
    ExpectPoints(Edited(), {{1, -1}, {101, -1}, {100, 100}, {1, 99}, {1, -1}});
    EXPECT_FALSE(m_pEditor->KeyDown('x'));
}

// Delete empties the polygon; the next left press starts a new one, each
// press adds a point, and a right press closes it, or with Shift leaves it
// open.
TEST_F(PolygonPointEditorTest, DeleteThenDrawANewPolygon)
{
    for (bool shift : {false, true})
    {
        Edit(kSquare, true);
        m_pEditor->SetPointSelection({1});
        EXPECT_TRUE(m_pEditor->KeyDown(KEY_DELETE));
        EXPECT_EQ(m_pEditor->GetEditedPolygon().GetCount(), 0u);
        EXPECT_TRUE(m_pEditor->GetPointSelection().empty());
        EXPECT_EQ(m_Owner.m_Polygon.GetCount(), 0u);
        EXPECT_TRUE(m_pEditor->MouseDown(0, At(0, 0)));
        EXPECT_TRUE(m_pEditor->IsDrawing());
        EXPECT_FALSE(m_pEditor->KeyDown('a')) << "keys are not taken while drawing";
        EXPECT_FALSE(m_pEditor->Copy(false));
        EXPECT_TRUE(m_pEditor->MouseDown(0, At(30, 0)));
        EXPECT_TRUE(m_pEditor->MouseDown(0, At(30, 30)));
        if (shift)
            m_pTree->HoldKey(kShiftScan);
        EXPECT_TRUE(m_pEditor->MouseDown(1, At(60, 60)));
        m_pTree->ReleaseKey(kShiftScan);
        EXPECT_FALSE(m_pEditor->IsDrawing());
        if (shift)
            ExpectPoints(Edited(), {{0, 0}, {30, 0}, {30, 30}});
        else
            ExpectPoints(Edited(), {{0, 0}, {30, 0}, {30, 30}, {0, 0}});
        ExpectPoints(PointsOf(m_Owner.m_Polygon), Edited());
    }
}

// Two copied points pasted onto two others take the same arrangement
// round the others' centre; a whole polygon replaces the points.
TEST_F(PolygonPointEditorTest, CopiedPointsPasteRoundTheSelectionCentre)
{
    Edit({{0, 0}, {10, 4}, {50, 50}, {60, 50}, {40, 80}}, false);
    m_pEditor->SetPointSelection({0, 1});
    ASSERT_TRUE(m_pEditor->Copy(true));
    ASSERT_TRUE(m_pEditor->Paste(false));
    m_pEditor->SetPointSelection({2, 3});
    ASSERT_TRUE(m_pEditor->Paste(true));
    // Copied round (5, 2): (-5, -2) and (5, 2); pasted round (55, 50).
    ExpectPoints(Edited(), {{0, 0}, {10, 4}, {50, 48}, {60, 52}, {40, 80}});

    const int32_t handOvers = m_Owner.m_HandOvers;
    m_pEditor->SetPointSelection({4});
    ASSERT_TRUE(m_pEditor->Paste(true));
    EXPECT_EQ(m_Owner.m_HandOvers, handOvers) << "a count that does not match changes nothing";

    m_pEditor->SetPointSelection({});
    ASSERT_TRUE(m_pEditor->Copy(true));
    Edit(kSquare, true);
    ASSERT_TRUE(m_pEditor->Paste(true));
    ExpectPoints(Edited(), {{0, 0}, {10, 4}, {50, 48}, {60, 52}, {40, 80}});
    EXPECT_EQ(ErrorSounds(), 0);
}

// A points block as a copy writes it, values as given.
std::string PointsBlock(const std::vector<std::string>& xs, const std::vector<std::string>& ys, bool whole)
{
    auto array = [](const char* name, const char* element, const std::vector<std::string>& values) {
        std::string text = std::string("\t") + name + "=Array\n\t{\n\t\tItem Count=" + std::to_string(values.size()) + "\n";
        for (const std::string& value : values)
            text += std::string("\t\t") + element + "=" + value + "\n";
        return text + "\t}\n";
    };
    return "CPolygonPoints\n{\n" + array("Xs", "X", xs) + array("Ys", "Y", ys) + "\tIsWhole=" + (whole ? "1" : "0") +
           "\n}\n";
}

// A block whose arrays differ in length changes nothing and sounds the
// refusal; so does an offset that would overflow round the selection's
// centre. (Text reads clamp to the float range; values that are not finite
// are refused by the block's own check below.)
TEST_F(PolygonPointEditorTest, UnsoundPointBlocksAreRefused)
{
    const std::string blocks[] = {
        PointsBlock({"1", "2", "3"}, {"1", "2"}, true),
        PointsBlock({"1", "2"}, {"1", "2", "3"}, false),
        PointsBlock({"3e38", "3e38"}, {"1", "2"}, false),
    };
    int64_t refusals = 0;
    for (const std::string& block : blocks)
    {
        Edit({{3e38f, 0}, {3e38f, 10}, {0, 10}}, true);
        m_pEditor->SetPointSelection({0, 1});
        const int32_t handOvers = m_Owner.m_HandOvers;
        SetClipboardData("CObject", block.data(), static_cast<uint32_t>(block.size()));
        ASSERT_TRUE(m_pEditor->Paste(false)) << block;
        ASSERT_TRUE(m_pEditor->Paste(true));
        ExpectPoints(Edited(), {{3e38f, 0}, {3e38f, 10}, {0, 10}, {3e38f, 0}});
        EXPECT_EQ(m_Owner.m_HandOvers, handOvers);
        EXPECT_EQ(ErrorSounds(), ++refusals) << block;
    }
    // The same block with sound values pastes.
    const std::string sound = PointsBlock({"-1", "1"}, {"0", "0"}, false);
    SetClipboardData("CObject", sound.data(), static_cast<uint32_t>(sound.size()));
    ASSERT_TRUE(m_pEditor->Paste(true));
    EXPECT_EQ(ErrorSounds(), refusals);
    EXPECT_NE(Edited()[1].y, 10.0f);
}

// The context menu opens at the pointer with its items as written; its
// rotations read Alt when they run.
TEST_F(PolygonPointEditorTest, TheContextMenuOffersItsItems)
{
    Edit({{0, 0}, {10, 0}, {20, 20}}, false);
    m_pTree->MoveMouse(300, 200);
    ASSERT_TRUE(m_pEditor->MouseDown(1, At(5, 5)));
    CJWindow* menu = m_pTree->Root().GetFrontChild();
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->IsModal());
    std::vector<std::string> texts;
    std::vector<CJMenuItem*> items;
    for (CJWindow* child = menu->GetFrontChild(); child != nullptr; child = child->GetNextSibling())
    {
        auto* item = dynamic_cast<CJMenuItem*>(child);
        ASSERT_NE(item, nullptr);
        std::string text = item->IsSeparator() ? "-" : item->GetText().GetText();
        if (item->GetHotkeyChar() != 0)
            text += std::string(" [") + static_cast<char>(std::toupper(item->GetHotkeyChar())) + "]";
        texts.push_back(text);
        items.push_back(item);
    }
    // The marked letters are the hotkeys; "Tab" is only underlined.
    const std::vector<std::string> expected = {"Select All Points [A]", "Select Next Point  Tab", "-",
                                               "Flip Order/Normal [F]", "Flip Horizontally [H]", "Flip Vertically [V]", "-",
                                               "Rotate 1/6th Turn [6]", "Rotate 1/8th Turn [8]", "Rotate 1/12th Turn [1]"};
    ASSERT_EQ(texts, expected);
    m_pEditor->SetPointSelection({0, 1});
    m_pTree->HoldKey(kAltScan);
    items[7]->Activate();
    m_pTree->ReleaseKey(kAltScan);
    const float s60 = 5.0f * std::sin(kTwoPi / 6.0f);
    const float c60 = 5.0f * std::cos(kTwoPi / 6.0f);
    const Points edited = Edited();
    ExpectPoints({edited[0], edited[1]}, {{5 - c60, s60}, {5 + c60, -s60}}, 0.05f);
}

// The menu lies on the root, outside the tool, which the level editor
// deletes when it closes: the menu goes with the tool, and Enter, which
// would have run "Select All Points", runs nothing of the tool that is gone.
TEST_F(PolygonPointEditorTest, TheContextMenuGoesWithTheTool)
{
    Edit({{0, 0}, {10, 0}, {20, 20}}, false);
    m_pTree->MoveMouse(300, 200);
    ASSERT_TRUE(m_pEditor->MouseDown(1, At(5, 5)));
    ASSERT_NE(m_pTree->Root().GetFrontChild(), nullptr);
    m_pEditor->Destroy();
    EXPECT_EQ(m_pTree->Root().GetFrontChild(), nullptr) << "the menu outlived the tool";
    EXPECT_FALSE(m_pTree->Type(KEY_ENTER));
    m_pEditor = new CPlainPointEditor();
}

// Ctrl+press toggles a point in the selection; a press on a selected point
// keeps the group, so a drag moves them all.
TEST_F(PolygonPointEditorTest, CtrlTogglesAndASelectedPointDragsTheGroup)
{
    Edit(kSquare, true);
    m_pTree->HoldKey(kCtrlScan);
    for (const Vector2& p : {Vector2{0, 0}, Vector2{100, 100}, Vector2{100, 0}, Vector2{100, 100}})
    {
        EXPECT_TRUE(m_pEditor->MouseDown(0, At(p.x, p.y)));
        m_pEditor->MouseUp(0, At(p.x, p.y));
    }
    EXPECT_TRUE(m_pEditor->MouseDown(0, At(50, 50))) << "Ctrl over nothing: taken, nothing changes";
    m_pTree->ReleaseKey(kCtrlScan);
    EXPECT_EQ(m_pEditor->GetPointSelection(), (std::vector<int32_t>{0, 1}));
    const CSequence* cursor = nullptr;
    ASSERT_TRUE(m_pEditor->MouseDown(0, At(100, 0)));
    EXPECT_TRUE(m_pEditor->MouseMove(At(100, 20), CPoint{0, 20}, cursor));
    m_pEditor->MouseUp(0, At(100, 20));
    ExpectPoints(Edited(), {{0, 20}, {100, 20}, {100, 100}, {0, 100}, {0, 20}});
    EXPECT_FALSE(m_pEditor->MouseDown(0, At(50, 50))) << "away from points and edges: not taken";
    EXPECT_TRUE(m_pEditor->GetPointSelection().empty());
}

// Only as many x as y values, every one finite, make a sound block.
TEST(PolygonPoints, SoundBlocksHaveMatchingFiniteArrays)
{
    const float nan = std::nanf("");
    const float inf = INFINITY;
    struct Case
    {
        std::vector<float> xs;
        std::vector<float> ys;
        bool sound;
    };
    const Case cases[] = {
        {{}, {}, true}, {{1, 2}, {3, 4}, true}, {{1, 2, 3}, {1, 2}, false}, {{1}, {1, 2}, false},
        {{nan}, {0}, false}, {{0}, {inf}, false}, {{-inf, 0}, {0, 0}, false},
    };
    for (const Case& c : cases)
    {
        CPolygonPoints points;
        const size_t shared = std::min(c.xs.size(), c.ys.size());
        for (size_t i = 0; i < shared; i++)
            points.Append(c.xs[i], c.ys[i]);
        CPolygonPoints longer;
        for (size_t i = 0; i < std::max(c.xs.size(), c.ys.size()); i++)
            longer.Append(i < c.xs.size() ? c.xs[i] : 0.0f, i < c.ys.size() ? c.ys[i] : 0.0f);
        // Unequal lengths come only from text; the test cuts one array.
        if (c.xs.size() != c.ys.size())
        {
            const ArrayProperty* array = static_cast<const ArrayProperty*>(
                CPolygonPoints::SGetClassInfo()->FindProperty(c.xs.size() < c.ys.size() ? "Xs" : "Ys"));
            array->SetCount(&longer, static_cast<uint32_t>(shared));
            EXPECT_EQ(longer.IsSound(), c.sound);
        }
        else
        {
            EXPECT_EQ(points.IsSound(), c.sound);
        }
    }
}

// Every digit turns by its fraction of a turn: '3' to '9' by 1/n, '0', '1'
// and '2' by 1/10, 1/11 and 1/12; the context-menu key opens the menu;
// Escape is not taken unless a drag is on.
TEST_F(PolygonPointEditorTest, TheKeyTableTurnsByEveryDigit)
{
    EXPECT_STREQ(m_pEditor->GetText().GetText(), "A Level Editor Tool");
    EXPECT_EQ(m_pEditor->GetWidth(), 0);
    EXPECT_EQ(m_pEditor->GetHeight(), 0);
    for (int32_t key = '0'; key <= '9'; key++)
    {
        const int32_t n = key >= '3' ? key - '0' : 10 + key - '0';
        const float c = 5.0f * std::cos(kTwoPi / static_cast<float>(n));
        const float sn = 5.0f * std::sin(kTwoPi / static_cast<float>(n));
        Edit({{0, 0}, {10, 0}, {20, 20}}, false);
        m_pEditor->SetPointSelection({0, 1});
        EXPECT_TRUE(m_pEditor->KeyDown(key));
        const Points edited = Edited();
        ExpectPoints({edited[0], edited[1]}, {{5 - c, -sn}, {5 + c, sn}}, 0.05f);
        EXPECT_EQ(m_pEditor->GetPointSelection(), (std::vector<int32_t>{0, 1})) << "a selection stays";
    }
    EXPECT_FALSE(m_pEditor->KeyDown(KEY_ESCAPE));
    EXPECT_EQ(m_pTree->Root().GetFrontChild(), nullptr);
    EXPECT_TRUE(m_pEditor->KeyDown(18));
    ASSERT_NE(m_pTree->Root().GetFrontChild(), nullptr);
    EXPECT_TRUE(m_pTree->Root().GetFrontChild()->IsModal());
}

// What the tool draws over the brick: the rubber line from the last point
// to the pointer while drawing, four white pixels an unselected point and a
// white square outline a selected one, all shifted by the tool's origin.
TEST_F(PolygonPointEditorTest, DrawShowsPointsSelectionAndTheRubberLine)
{
    Edit({{10, 20}, {30, 40}}, false);
    m_pEditor->SetPointSelection({1});
    CRecordingFrame frame;
    m_pEditor->Draw(frame);
    ASSERT_EQ(frame.calls.size(), 8u);
    const float pixels[4][2] = {{110, 70}, {111, 70}, {110, 71}, {111, 71}};
    for (size_t i = 0; i < 4; i++)
    {
        EXPECT_EQ(frame.calls[i].kind, CRecordingFrame::PIXEL);
        EXPECT_EQ(frame.calls[i].x0, pixels[i][0]);
        EXPECT_EQ(frame.calls[i].y0, pixels[i][1]);
        EXPECT_EQ(frame.calls[i].fillColour.m_Red, 255);
    }
    // The outline round (130, 90): x 128 to 133, y 88 to 93.
    const float lines[4][4] = {{128, 88, 133, 88}, {128, 93, 133, 93}, {128, 88, 128, 93}, {133, 88, 133, 93}};
    for (size_t i = 0; i < 4; i++)
    {
        const CRecordingFrame::Call& call = frame.calls[4 + i];
        EXPECT_EQ(call.kind, CRecordingFrame::LINE);
        EXPECT_EQ((std::vector<float>{call.x0, call.y0, call.x1, call.y1}),
                  (std::vector<float>{lines[i][0], lines[i][1], lines[i][2], lines[i][3]}));
    }

    m_pEditor->KeyDown(KEY_DELETE);
    ASSERT_TRUE(m_pEditor->MouseDown(0, At(0, 0)));
    const CSequence* cursor = nullptr;
    m_pEditor->MouseMove(At(0, 0), CPoint{25, 15}, cursor);
    CRecordingFrame drawing;
    m_pEditor->Draw(drawing);
    ASSERT_EQ(drawing.calls.size(), 5u) << "the rubber line and the first point";
    EXPECT_EQ(drawing.calls[0].kind, CRecordingFrame::LINE);
    EXPECT_EQ((std::vector<float>{drawing.calls[0].x0, drawing.calls[0].y0, drawing.calls[0].x1, drawing.calls[0].y1}),
              (std::vector<float>{100, 50, 125, 65}));
    EXPECT_EQ(drawing.calls[0].fillColour.m_Red, 200);
}

