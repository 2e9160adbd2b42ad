/*
 * Puts buttons of several kinds on a probe panel, works them by mouse, key, hotkey or direct
 * calls, and reads the outcome from the buttons, from the commands bound to them, and from the
 * tree's log and list of sounds. Most tests send a press and release through the tree, so finding
 * the window under the pointer is tested along with the button. The auto-repeat test feeds raw
 * input instead and runs the root's update itself, because there the clock decides what happens.
 */
#include <gtest/gtest.h>

#include "engine/app/input/key_repeat.h"
#include "engine/graphics/frames/frame.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/check_box.h"
#include "engine/ui/tree/deferred_destroy.h"
#include "engine/ui/tree/key_codes.h"
#include "engine/ui/tree/member_command.h"
#include "tests/support/ui/window_test_tree.h"

// Push buttons, toggles, latches, rings and check boxes driven through the
// harness. The harness font makes a caption of n characters 8n wide; one
// dialog unit and the bevel are 3 pixels.

namespace {
// The files the buttons ask for: the first on a push button's click, the second when a toggle,
// latch or check box changes.
const std::string ACTION = "UI/Button Action.wav";
const std::string SWITCH = "UI/Button Switch.wav";

// A probe panel at (0, 0, 400, 300) holding the buttons of a test.
class Buttons : public testing::Test
{
protected:
    Buttons() { m_pPanel = m_Tree.AddProbe(&m_Tree.Root(), "panel", {0, 0, 400, 300}); }

    // The arguments are taken by value, so a caption literal arrives as a plain character pointer.
    // The button joins the panel before it is moved.
    template <class T, class... A>
    T* Add(int32_t x, int32_t y, A... arguments)
    {
        T* button = new T(m_pPanel, arguments...);
        m_pPanel->AddChild(button);
        button->MoveTo(x, y);
        return button;
    }

    // Presses and releases at the same point, the middle of the button, where bevels and edges do
    // not matter.
    void Click(CJButton* button)
    {
        CPoint centre = Centre(button);
        m_Tree.Press(0, centre.x, centre.y);
        m_Tree.Release(0, centre.x, centre.y);
    }

    static CPoint Centre(const CJWindow* window)
    {
        const CRect& rect = window->GetScreenRect();
        return CPoint{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
    }

    // Counts entries equal to the whole text, name and arguments included; a part of an entry does
    // not match.
    size_t CountLog(const std::string& entry)
    {
        return static_cast<size_t>(std::count(m_Tree.Log().begin(), m_Tree.Log().end(), entry));
    }

    CWindowTestTree m_Tree;
    CProbeWindow* m_pPanel;
};
} // namespace

TEST_F(Buttons, DefaultSizeFitsTheCaptionInsideTheBevels)
{
    // A dialog sets the shared bevel to 2 units (6 pixels) for every
    // window built after it.
    m_pPanel->SetBevelUnits(2);
    CJButton* button = Add<CJButton>(0, 0, "OK");
    // 2 characters, 2 bevels and 2; line height 15.
    EXPECT_EQ(button->GetWidth(), 16 + 12 + 2);
    // 30 wide and 29 high: two bevels of 6 pixels come to 12 on both axes.
    EXPECT_EQ(button->GetHeight(), 15 + 12 + 2);
    CJButton* empty = Add<CJButton>(0, 0, "");
    // An empty caption does not shrink the button to its bevels: it gets 24 pixels, the width of
    // three characters.
    EXPECT_EQ(empty->GetWidth(), 24 + 12 + 2);
}

TEST_F(Buttons, APushButtonReportsToItsParentOrElseOnlyToItsCommand)
{
    CJButton* plain = Add<CJButton>(10, 10, "Plain");
    CJButton* bound = Add<CJButton>(10, 60, "Bound");
    int32_t runs = 0;
    bound->SetCommand(new CMemberCommand([&runs] { ++runs; }));
    Click(plain);
    Click(bound);
    // The buttons are no probes: the log shows the source as "?".
    EXPECT_EQ(CountLog("panel.OnCommand(?,0)"), 1u);
    EXPECT_EQ(runs, 1);
    // Asking takes the click away, so the second question finds none.
    EXPECT_TRUE(plain->TakeClicked());
    EXPECT_FALSE(plain->TakeClicked());
    EXPECT_EQ(m_Tree.Sounds(), (std::vector<std::string>{ACTION, ACTION}));
}

TEST_F(Buttons, AReleaseOutsideDoesNotClickAndMovingBackInsideDoes)
{
    CJButton* button = Add<CJButton>(10, 10, "Go");
    CPoint centre = Centre(button);
    m_Tree.Press(0, centre.x, centre.y);
    EXPECT_TRUE(button->IsHeld());
    // This point is still on the panel but far outside the button, so letting go there ends the
    // hold without a click.
    m_Tree.MoveMouse(300, 250);
    m_Tree.Release(0, 300, 250);
    EXPECT_FALSE(button->IsHeld());
    EXPECT_FALSE(button->TakeClicked());
    // The second try leaves the button and comes back before the release: only where the button is
    // let go counts.
    m_Tree.Press(0, centre.x, centre.y);
    m_Tree.MoveMouse(300, 250);
    m_Tree.MoveMouse(centre.x, centre.y);
    m_Tree.Release(0, centre.x, centre.y);
    EXPECT_TRUE(button->TakeClicked());
}

TEST_F(Buttons, AutoRepeatClicksAfterTheDelayThenPerIntervalAndNotAgainOnRelease)
{
    CJButton* button = Add<CJButton>(10, 10, "More");
    button->SetAutoRepeat(true);
    int32_t clicks = 0;
    button->SetCommand(new CMemberCommand([&clicks] { ++clicks; }));
    // The key repeat's times are in seconds and the harness clock is in milliseconds.
    int64_t delay = static_cast<int64_t>(GetKeyRepeatDelay() * 1000.0f);
    int64_t interval = static_cast<int64_t>(GetKeyRepeatInterval() * 1000.0f);
    CPoint centre = Centre(button);
    // The pointer must be over the button before the press is fed. Fed input takes effect only
    // when the root's update runs, hence the update after each step.
    m_Tree.FeedMove(centre.x, centre.y);
    m_Tree.FeedButton(0, true);
    m_Tree.RunRootUpdate();
    // The root repeats once a tick is strictly past its time.
    m_Tree.AdvanceClock(delay);
    m_Tree.RunRootUpdate();
    EXPECT_EQ(clicks, 0);
    m_Tree.AdvanceClock(1);
    m_Tree.RunRootUpdate();
    EXPECT_EQ(clicks, 1);
    // The next repeat counts from the first one, so exactly one interval later it is not yet due,
    // and one millisecond more makes it so.
    m_Tree.AdvanceClock(interval);
    m_Tree.RunRootUpdate();
    EXPECT_EQ(clicks, 1);
    m_Tree.AdvanceClock(1);
    m_Tree.RunRootUpdate();
    EXPECT_EQ(clicks, 2);
    // The release after repeats adds no click of its own; otherwise this would be 3.
    m_Tree.FeedButton(0, false);
    m_Tree.RunRootUpdate();
    EXPECT_EQ(clicks, 2);

    // A short press without a repeat clicks once, on release.
    m_Tree.FeedButton(0, true);
    m_Tree.RunRootUpdate();
    m_Tree.FeedButton(0, false);
    m_Tree.RunRootUpdate();
    EXPECT_EQ(clicks, 3);
}

TEST_F(Buttons, ARingOfTogglesKeepsOneCheckedAndOneTabStop)
{
    // A toggle joins a ring by naming a member of it, and null starts a new one. Each names the
    // one before, which gives A to B to C and back to A.
    CJToggleButton* first = Add<CJToggleButton>(10, 10, "A", static_cast<CJButton*>(nullptr));
    CJToggleButton* second = Add<CJToggleButton>(10, 40, "B", static_cast<CJButton*>(first));
    CJToggleButton* third = Add<CJToggleButton>(10, 70, "C", static_cast<CJButton*>(second));
    EXPECT_EQ(first->GetNextInRing(), second);
    EXPECT_EQ(second->GetNextInRing(), third);
    EXPECT_EQ(third->GetNextInRing(), first);
    // Checking by code is silent: after this and the click on the third there is one sound, the
    // click's.
    first->SetChecked(1);
    Click(third);
    EXPECT_EQ(first->GetChecked(), 0);
    EXPECT_EQ(second->GetChecked(), 0);
    EXPECT_EQ(third->GetChecked(), 1);
    EXPECT_FALSE(first->IsTabStop());
    EXPECT_FALSE(second->IsTabStop());
    EXPECT_TRUE(third->IsTabStop());
    EXPECT_EQ(m_Tree.Sounds(), (std::vector<std::string>{SWITCH}));

    // The checked one cannot be unchecked by the user, and stays silent.
    Click(third);
    EXPECT_EQ(third->GetChecked(), 1);
    EXPECT_EQ(m_Tree.Sounds().size(), 1u);
    // Its hotkey is refused as well, since the toggle is checked already.
    EXPECT_FALSE(third->ActivateByHotkey());
}

// Set up like the ring of toggles, but here the second click unchecks the button again and both
// clicks sound.
TEST_F(Buttons, ALatchInARingTogglesFreely)
{
    CString a("A");
    CString b("B");
    CJLatchButton* first = Add<CJLatchButton>(10, 10, static_cast<const CString*>(&a), static_cast<CJButton*>(nullptr));
    CJLatchButton* second = Add<CJLatchButton>(10, 40, static_cast<const CString*>(&b), static_cast<CJButton*>(first));
    Click(second);
    EXPECT_EQ(second->GetChecked(), 1);
    Click(second);
    EXPECT_EQ(second->GetChecked(), 0);
    EXPECT_EQ(m_Tree.Sounds(), (std::vector<std::string>{SWITCH, SWITCH}));
}

TEST_F(Buttons, ARightPressIsTakenOnlyWithARightClickCommand)
{
    CJButton* button = Add<CJButton>(10, 10, "R");
    // MouseDown is called on the button directly here and not through the tree, so the test opens
    // the scope itself.
    CDeferredDestroyScope scope;
    EXPECT_FALSE(button->MouseDown(1, Centre(button)));
    int32_t runs = 0;
    button->SetRightClickCommand(new CMemberCommand([&runs] { ++runs; }));
    // The command runs on the press; no release is sent.
    EXPECT_TRUE(button->MouseDown(1, Centre(button)));
    EXPECT_EQ(runs, 1);
}

TEST_F(Buttons, AShapedButtonWithOverlayIgnoresPressesOnTransparentPixels)
{
    CFrame shape;
    // Two pixels, of which only the left one is painted. The overlay has none painted, so it adds
    // no place to press.
    shape.Create(2, 1, 16);
    shape.SetPixel(0, 0, CColor(255, 255, 255, 255));
    CFrame overlay;
    overlay.Create(2, 1, 16);
    CJButton* button = Add<CJButton>(10, 10, "S");
    button->SetImages(&shape, true, false);
    button->SetOverlayImage(&overlay);
    // The presses below count on one screen pixel being one pixel of the shape: at x 10 the button
    // starts with the painted one, and x 11 is the other. With a bevel both would miss, so the
    // test stops here.
    ASSERT_EQ(button->GetWidth(), 2) << "a shaped button has no bevel";
    CDeferredDestroyScope scope;
    EXPECT_FALSE(button->MouseDown(0, CPoint{11, 10}));
    EXPECT_TRUE(button->MouseDown(0, CPoint{10, 10}));
}

TEST_F(Buttons, SetImagesGrowsOnlyALinkedButtonsParent)
{
    CFrame image;
    image.Create(200, 20, 16);
    m_pPanel->SetBevelUnits(1);
    CJButton* loose = new CJButton(m_pPanel, "Loose");
    loose->SetImages(&image, false, false);
    // The image's 200 pixels and two bevels of 3.
    EXPECT_EQ(loose->GetWidth(), 206);
    // The picture takes the place of the caption, which is kept as the tooltip.
    EXPECT_EQ(loose->GetTooltipText().Compare("Loose"), 0);
    m_pPanel->AddChild(loose);
    loose->MoveTo(300, 0);
    CJButton* linked = Add<CJButton>(300, 0, "Linked");
    linked->SetImages(&image, false, false);
    // The button starts at 300 and is 206 wide, so the panel, 400 wide at first, has to reach 506.
    EXPECT_GE(m_pPanel->GetWidth(), 506);
}

TEST_F(Buttons, ACheckBoxWritesItsBoundFlag)
{
    // The box keeps the flag's address and writes through it at each click, so the flag has to
    // live as long as the box can be clicked.
    uint8_t flag = 0;
    CString caption("Sound");
    CJCheckBox* box =
        Add<CJCheckBox>(10, 10, static_cast<const CString*>(&caption), &flag, static_cast<CJButton*>(nullptr));
    Click(box);
    EXPECT_EQ(flag, 1);
    EXPECT_EQ(box->GetChecked(), 1);
    Click(box);
    EXPECT_EQ(flag, 0);
    EXPECT_EQ(m_Tree.Sounds(), (std::vector<std::string>{SWITCH, SWITCH}));
    // The flag is read as well as written: a box built over a set one starts checked, without a
    // click.
    uint8_t preset = 1;
    CJCheckBox* checked =
        Add<CJCheckBox>(10, 40, static_cast<const CString*>(&caption), &preset, static_cast<CJButton*>(nullptr));
    EXPECT_EQ(checked->GetChecked(), 1);
}

TEST_F(Buttons, SpaceAndRingArrowsActOnlyWhileTheEditorIsOpen)
{
    struct Case
    {
        bool editorOpen;
        int32_t key;
        int32_t checkedAfter; // 0, 1, 2: which ring member is checked
    };
    // The first member is checked at the start, so 0 means that the key did nothing. Right goes on
    // to the second, and Left goes round the ring's end to the third.
    const Case cases[] = {
        {false, KEY_SPACE, 0}, {false, KEY_RIGHT, 0}, {false, KEY_LEFT, 0}, {true, KEY_RIGHT, 1}, {true, KEY_LEFT, 2},
    };
    for (const Case& c : cases)
    {
        // Each case has its own tree, with the editor's state set before any window is made; the
        // fixture's tree and panel are not used.
        CWindowTestTree tree;
        tree.SetLevelEditorOpen(c.editorOpen);
        CJWindow* panel = tree.AddProbe(&tree.Root(), "panel", {0, 0, 400, 300});
        CJToggleButton* ring[3];
        ring[0] = new CJToggleButton(panel, "A", nullptr);
        ring[1] = new CJToggleButton(panel, "B", ring[0]);
        ring[2] = new CJToggleButton(panel, "C", ring[1]);
        for (CJToggleButton* member : ring)
            panel->AddChild(member);
        ring[0]->SetChecked(1);
        // Keys go to the front window, so the checked member is brought there before typing.
        panel->BringToFront(ring[0]);
        tree.Type(c.key);
        for (int32_t i = 0; i < 3; ++i)
            EXPECT_EQ(ring[i]->GetChecked(), i == c.checkedAfter ? 1 : 0) << c.editorOpen << " key " << c.key;
    }
    // A push button has no checked state to compare, so the Space key is judged by the click it
    // leaves behind.
    CWindowTestTree tree;
    tree.SetLevelEditorOpen(true);
    CJWindow* panel = tree.AddProbe(&tree.Root(), "panel", {0, 0, 400, 300});
    CJButton* push = new CJButton(panel, "P");
    panel->AddChild(push);
    tree.Type(KEY_SPACE);
    EXPECT_TRUE(push->TakeClicked());
}

TEST_F(Buttons, AHotkeyClickShowsThePressedLookForOneFrame)
{
    CJButton* button = Add<CJButton>(10, 10, "&Go");
    EXPECT_TRUE(button->ActivateByHotkey());
    // The flash lasts until the button is next drawn: the hotkey sets it and a single draw of the
    // tree ends it.
    EXPECT_TRUE(button->IsFlashing());
    m_Tree.DrawTree();
    EXPECT_FALSE(button->IsFlashing());
    // A disabled button refuses its hotkey and says so by returning false, so the key can be
    // offered elsewhere.
    button->SetEnabled(false);
    EXPECT_FALSE(button->ActivateByHotkey());
}

TEST_F(Buttons, RefreshStateTakesTheEnabledStateFromTheCommandsQuery)
{
    CJButton* button = Add<CJButton>(10, 10, "Q");
    bool allowed = false;
    // The second function is the query. It reads the variable by reference, so changing that and
    // refreshing is enough to switch the button.
    button->SetCommand(new CMemberCommand([] {}, [&allowed] { return allowed; }));
    m_pPanel->RefreshState();
    EXPECT_FALSE(button->IsEnabled());
    allowed = true;
    m_pPanel->RefreshState();
    EXPECT_TRUE(button->IsEnabled());
    // With no command there is no query to ask, and a refresh leaves the state that was set by
    // hand.
    CJButton* free = Add<CJButton>(10, 40, "F");
    free->SetEnabled(false);
    m_pPanel->RefreshState();
    EXPECT_FALSE(free->IsEnabled());
}

TEST_F(Buttons, ARingMemberDestroyedAloneUnlinksItself)
{
    CJToggleButton* first = Add<CJToggleButton>(10, 10, "A", static_cast<CJButton*>(nullptr));
    CJToggleButton* second = Add<CJToggleButton>(10, 40, "B", static_cast<CJButton*>(first));
    CJToggleButton* third = Add<CJToggleButton>(10, 70, "C", static_cast<CJButton*>(second));
    // The middle one goes, so its two neighbours must be joined to each other in both directions.
    second->Destroy();
    EXPECT_EQ(first->GetNextInRing(), third);
    EXPECT_EQ(third->GetNextInRing(), first);
    // The two that are left still work as a ring: checking one unchecks the other.
    third->SetChecked(1);
    first->SetChecked(1);
    EXPECT_EQ(third->GetChecked(), 0);
    third->Destroy();
    // A member left alone points to none, not to itself.
    EXPECT_EQ(first->GetNextInRing(), nullptr);
}

// A caption's underlined span that names a key by the name the menus show
// it with makes that key the button's, as it is built or captioned anew;
// a span that names no key ("Ctrl+C", a word's start) gives none, and a
// marked letter stays the letter.
TEST_F(Buttons, ASpanNamingAKeyMakesItTheButtonsKey)
{
    struct CCaptionKey
    {
        const char* caption;
        int32_t key;
    };
    const CCaptionKey captions[] = {
        {"Edit Round (&F6&)", 28}, {"Test (&F7&)", 21},    {"Next (&Page Down&)", 15},
        {"Copy &Ctrl+C&", 0},      {"&Del&ete Slot", 0},   {"&Options", 'O'},
    };
    // This button lives through all the cases, so a key from the caption before has to go: after
    // "Next (&Page Down&)" the caption "Copy &Ctrl+C&" must bring it back to 0.
    CJButton* recaptioned = Add<CJButton>(10, 40, "Plain");
    for (const CCaptionKey& caption : captions)
    {
        SCOPED_TRACE(caption.caption);
        CJButton* button = Add<CJButton>(10, 10, caption.caption);
        EXPECT_EQ(button->GetHotkeyChar(), caption.key);
        // Taken away at once, so that the buttons do not pile up at one place, each with a hotkey.
        button->Destroy();
        recaptioned->SetText(CString(caption.caption));
        EXPECT_EQ(recaptioned->GetHotkeyChar(), caption.key);
    }
}
