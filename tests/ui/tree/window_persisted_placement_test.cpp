/*
 * Runs windows through LoadPlacement and Destroy against a real settings file and compares both
 * the rectangles they get and the numbers left in the file. A test writes the file first where it
 * needs stored values, adds a window with a rectangle of its own, loads, and destroys the window
 * to have it saved. The second argument of LoadPlacement tells whether the size takes part. The
 * expected rectangles are relative to the parent, or to the 800 x 600 screen for a window without
 * one.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/core/settings/settings.h"
#include "engine/ui/tree/deferred_destroy.h"
#include "engine/ui/tree/toolkit_state.h"
#include "tests/support/ui/window_test_tree.h"

// Placements stored in the editor settings file under each persisted
// window's name: written when the window goes, read back with clamping
// into the parent, cascading, and distrust of the stored numbers.

namespace {
class PersistedPlacement : public testing::Test
{
protected:
    // Replaces the whole file. Binary mode keeps the "\r\n" line ends as given, and the stream
    // closes on return, so the text is on disk before a window loads.
    void WriteSettings(const std::string& text)
    {
        std::ofstream file(m_Tree.SettingsFile(), std::ios::binary);
        file << text;
    }

    int32_t Stored(const char* section, const char* key)
    {
        // The default -12345 marks a key that is not in the file; no test stores that number.
        return ReadSettingInt(m_Tree.SettingsFile().c_str(), section, key, -12345);
    }

    // A parent at screen (100, 50), 400 x 300, fully visible.
    CJWindow* AddParent()
    {
        CJWindow* parent = new CJWindow(nullptr);
        parent->SetRect({100, 50, 500, 350});
        m_Tree.Root().AddChild(parent);
        return parent;
    }

    // The text doubles as the section name in the file. Placement code 0 leaves the rectangle as
    // it was set, so it has to be set before the window is added.
    CJWindow* AddChild(CJWindow* parent, CRect rect, const char* text)
    {
        CJWindow* window = new CJWindow(parent, text);
        window->SetRect(rect);
        parent->AddChild(window, 0, nullptr, CJWindow::DEFAULT_GAP, CJWindow::DEFAULT_GAP, 1);
        return window;
    }

    CWindowTestTree m_Tree;
};

TEST_F(PersistedPlacement, TheSixKeysRoundTrip)
{
    CJWindow* parent = AddParent();
    CJWindow* window = AddChild(parent, {20, 30, 120, 90}, "Brick Palette");
    // Nothing is stored under this name yet, so the load leaves the rectangle alone; the values
    // checked below are written as the window goes.
    window->LoadPlacement(nullptr, true);
    window->SetTransparent(true);
    window->Show(false, false);
    window->Destroy();
    // Sizes are stored, not right and bottom edges: 120 - 20 = 100 wide and 90 - 30 = 60 high.
    EXPECT_EQ(Stored("Brick Palette", "Width"), 100);
    EXPECT_EQ(Stored("Brick Palette", "Height"), 60);
    EXPECT_EQ(Stored("Brick Palette", "Position X"), 20);
    EXPECT_EQ(Stored("Brick Palette", "Position Y"), 30);
    EXPECT_EQ(Stored("Brick Palette", "Show Window"), 0);
    EXPECT_EQ(Stored("Brick Palette", "Transparent Window"), 1);

    // Starts with another place and size, so that a match with the first window's rectangle can
    // only come from the file.
    CJWindow* again = AddChild(parent, {0, 0, 10, 10}, "Brick Palette");
    // The child is added before the load because the stored transparency has to reach the children
    // too.
    AddChild(again, {0, 0, 5, 5}, "inside");
    again->LoadPlacement(nullptr, true);
    EXPECT_EQ(RectText(again->GetRect()), "(20,30,120,90)");
    EXPECT_FALSE(again->IsVisible());
    EXPECT_TRUE(again->IsTransparent());
    EXPECT_TRUE(again->GetFrontChild()->IsTransparent());
}

// A window closed while input is routed (a close box, Escape) waits hidden
// for the routing's end: it is stored as the person left it, and at the
// close, where the next window of its name opened in that pass reads it.
TEST_F(PersistedPlacement, AWindowClosedDuringRoutingIsStoredAsItWasAtTheClose)
{
    struct Closing
    {
        const char* name;
        bool shown;
    };
    for (const Closing& closing : {Closing{"Shown Browser", true}, Closing{"Hidden Browser", false}})
    {
        SCOPED_TRACE(closing.name);
        CJWindow* window = AddChild(AddParent(), {20, 30, 120, 90}, closing.name);
        window->LoadPlacement(nullptr, true);
        // Set after the load, as a change made while the window was open; it is this state that
        // must be stored.
        window->Show(closing.shown, false);
        {
            CDeferredDestroyScope routing;
            window->Destroy();
            // Read while the scope is still open: the window is already hidden by Destroy, yet a
            // shown one must be stored as 1, and before its deletion.
            EXPECT_EQ(Stored(closing.name, "Show Window"), closing.shown ? 1 : 0);
            EXPECT_EQ(Stored(closing.name, "Position X"), 20);
        }
        // The deletion at the scope's end must not write again with the hidden state, which would
        // turn the 1 into 0.
        EXPECT_EQ(Stored(closing.name, "Show Window"), closing.shown ? 1 : 0);
    }
}

TEST_F(PersistedPlacement, WithoutSizeOnlyThePositionAndFlagsAreKept)
{
    WriteSettings("[Tool]\r\nWidth=77\r\nHeight=66\r\nPosition X=5\r\n");
    CJWindow* window = AddChild(AddParent(), {1, 2, 41, 22}, "Tool");
    window->LoadPlacement(nullptr, false);
    // X comes from the file, Y has no key and keeps its 2, and the stored 77 x 66 is passed over
    // for the window's own 40 x 20.
    EXPECT_EQ(RectText(window->GetRect()), "(5,2,45,22)");
    window->Destroy();
    // The save leaves the size keys as they were but adds the missing Position Y.
    EXPECT_EQ(Stored("Tool", "Width"), 77);
    EXPECT_EQ(Stored("Tool", "Position Y"), 2);
}

TEST_F(PersistedPlacement, AWindowStoredFarOutsideIsPulledBackIntoItsParent)
{
    WriteSettings("[Far]\r\nWidth=50\r\nHeight=30\r\nPosition X=1000\r\nPosition Y=-500\r\n");
    CJWindow* parent = AddParent();
    ASSERT_EQ(RectText(parent->GetVisibleRect()), "(100,50,500,350)");
    CJWindow* window = AddChild(parent, {0, 0, 10, 10}, "Far");
    window->LoadPlacement(nullptr, true);
    // In a parent of 400 x 300 a window of 50 x 30 can start at 350 at most, so 1000 becomes 350,
    // and -500 becomes 0.
    EXPECT_EQ(RectText(window->GetRect()), "(350,0,400,30)");
}

TEST_F(PersistedPlacement, AfterSetTextTheWindowSavesUnderItsOldName)
{
    CJWindow* window = AddChild(AddParent(), {3, 4, 13, 14}, "Old Name");
    window->LoadPlacement(nullptr, false);
    // The section name is settled by the load; a caption changed later must not move the window's
    // settings to another section.
    window->SetText("A different and much longer caption than before");
    window->Destroy();
    EXPECT_EQ(Stored("Old Name", "Position X"), 3);
    EXPECT_EQ(Stored("A different and much longer caption than before", "Position X"), -12345);
}

TEST_F(PersistedPlacement, AParentlessWindowIsKeptOnTheScreen)
{
    WriteSettings("[Loose]\r\nPosition X=-900\r\nPosition Y=5000\r\n");
    CJWindow* window = new CJWindow(nullptr, "Loose");
    window->SetRect({0, 0, 100, 50});
    window->LoadPlacement(nullptr, false);
    // On the 800 x 600 screen X goes from -900 to 0 and Y from 5000 to 600 - 50 = 550; the save
    // then stores the corrected 550.
    EXPECT_EQ(RectText(window->GetRect()), "(0,550,100,600)");
    window->Destroy();
    EXPECT_EQ(Stored("Loose", "Position Y"), 550);
}

// Feeds the largest and smallest 32-bit values, with which sums such as left plus width would
// overflow if done plainly.
TEST_F(PersistedPlacement, HostileNumbersAreReadSafely)
{
    WriteSettings("[Hostile]\r\nWidth=2147483647\r\nHeight=40\r\nPosition X=-2147483648\r\n"
                  "Position Y=2147483647\r\nShow Window=7\r\nTransparent Window=-3\r\n"
                  "[Loose]\r\nPosition X=2147483647\r\nPosition Y=-2147483648\r\n");
    CJWindow* window = AddChild(AddParent(), {0, 0, 60, 40}, "Hostile");
    // Hidden beforehand, so that being visible after the load shows that the stored 7 was taken as
    // true.
    window->Show(false, false);
    window->LoadPlacement(nullptr, true);
    // The huge width is refused and the window keeps its 60; Y is held at 300 - 40 = 260.
    EXPECT_EQ(window->GetWidth(), 60);
    EXPECT_EQ(RectText(window->GetRect()), "(0,260,60,300)");
    EXPECT_TRUE(window->IsVisible());
    EXPECT_TRUE(window->IsTransparent());
    window->Destroy();
    // The flags go back to the file as plain 1, not as the 7 and -3 that were read.
    EXPECT_EQ(Stored("Hostile", "Show Window"), 1);
    EXPECT_EQ(Stored("Hostile", "Transparent Window"), 1);
    EXPECT_EQ(Stored("Hostile", "Width"), 60);

    ResetToolkitState();
    // The file is named again after the reset, before the next load needs it.
    SetEditorSettingsFileName(m_Tree.SettingsFile().c_str());
    CJWindow* loose = new CJWindow(nullptr, "Loose");
    loose->SetRect({0, 0, 100, 50});
    loose->LoadPlacement(nullptr, true);
    // Here the screen no longer limits the window. X is held so that the right edge still fits in
    // 32 bits: 2147483647 - 100 = 2147483547.
    EXPECT_EQ(RectText(loose->GetRect()), "(2147483547,0,2147483647,50)");
    loose->Destroy();
}

// A window whose loaded rectangle is already taken moves by 10 both ways until it is free: Two
// finds (10,10) taken and goes to (20,20), Three finds both taken and goes to (30,30). The windows
// are equal in size and each is loaded before the next is added.
TEST_F(PersistedPlacement, WindowsSavedOnTopOfEachOtherCascade)
{
    WriteSettings("[One]\r\nPosition X=10\r\nPosition Y=10\r\n[Two]\r\nPosition X=10\r\nPosition Y=10\r\n"
                  "[Three]\r\nPosition X=10\r\nPosition Y=10\r\n");
    CJWindow* parent = AddParent();
    CJWindow* one = AddChild(parent, {0, 0, 50, 50}, "One");
    one->LoadPlacement(nullptr, false);
    CJWindow* two = AddChild(parent, {0, 0, 50, 50}, "Two");
    two->LoadPlacement(nullptr, false);
    CJWindow* three = AddChild(parent, {0, 0, 50, 50}, "Three");
    three->LoadPlacement(nullptr, false);
    EXPECT_EQ(RectText(one->GetRect()), "(10,10,60,60)");
    EXPECT_EQ(RectText(two->GetRect()), "(20,20,70,70)");
    EXPECT_EQ(RectText(three->GetRect()), "(30,30,80,80)");
}

TEST_F(PersistedPlacement, NothingIsReadOrWrittenUntilTheFileIsNamed)
{
    WriteSettings("[Named]\r\nPosition X=99\r\n");
    SetEditorSettingsFileName("");
    CJWindow* window = AddChild(AddParent(), {1, 1, 11, 11}, "Named");
    window->LoadPlacement(nullptr, false);
    EXPECT_EQ(window->GetRect().left, 1);
    // The move makes a write visible: had the window been saved, the key would read 42 at the end
    // instead of 99.
    window->MoveTo(42, 1);
    window->Destroy();
    SetEditorSettingsFileName(m_Tree.SettingsFile().c_str());
    EXPECT_EQ(Stored("Named", "Position X"), 99);
}
} // namespace
