/*
 * Runs CJoystick against a fake device whose count, axis ranges, reading and name are plain
 * fields, and a clock that moves only when a test moves it. The fixture installs both through
 * process-wide setters before the test body and puts the previous ones back afterwards, so a
 * joystick built in the body reads the fake. A typical test builds a joystick, polls once so that
 * its inputs are seen released, changes the reading and polls again, then checks the returned bits
 * or the axis values.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/app/input/joystick.h"
#include "engine/platform/input/joystick_devices.h"
#include "engine/platform/system/tick_counter.h"

namespace {

// One device with axes 0..65535 whose readings the test sets.
class CFakeJoystickDevices : public CJoystickDevices
{
public:
    uint32_t count = 1;
    JoystickRanges ranges = { 0, 65535, 0, 65535 };
    JoystickReading reading = { 32768, 32768, 0, JOYSTICK_HAT_CENTRED };
    const char* name = "  Test Pad  ";

    uint32_t GetCount() override { return count; }

    bool GetRanges(uint32_t device, JoystickRanges& out) override
    {
        // The count is compared on each call, so a test can attach or detach the device after a
        // joystick was opened on it. A failing call leaves out untouched.
        if (device >= count)
            return false;
        out = ranges;
        return true;
    }

    bool Read(uint32_t device, JoystickReading& out) override
    {
        if (device >= count)
            return false;
        out = reading;
        return true;
    }

    bool GetName(uint32_t device, std::string& out) override
    {
        if (device >= count || !name)
            return false;
        out = name;
        return true;
    }

    // The raw axis position that reads as value (-1..1) before the dead zone.
    static uint32_t Raw(float value) { return static_cast<uint32_t>((value + 1.0f) * 65535.0f / 2.0f + 0.5f); }
};

// Nanoseconds, shared by the whole file. SetMilliseconds writes it and ManualClock hands it out,
// so time stands still within a test unless the test sets it.
int64_t g_Now = 0;

int64_t ManualClock()
{
    return g_Now;
}

void SetMilliseconds(int64_t milliseconds)
{
    g_Now = milliseconds * 1000000;
}

class JoystickTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // Both setters return what was installed before, which TearDown needs to restore.
        m_PreviousDevices = SetJoystickDevices(&devices);
        m_PreviousClock = SetNanosecondClock(ManualClock);
        // Each test starts from the same instant, whatever time the one before it left behind.
        SetMilliseconds(1000000);
    }

    void TearDown() override
    {
        // The fake is a member of the fixture and dies with it, so the process-wide pointer must
        // be taken off it here or it would dangle.
        SetJoystickDevices(m_PreviousDevices);
        SetNanosecondClock(m_PreviousClock);
    }

    CFakeJoystickDevices devices;

private:
    CJoystickDevices* m_PreviousDevices = nullptr;
    NanosecondClock m_PreviousClock = nullptr;
};

} // namespace

TEST_F(JoystickTest, OpeningAnAttachedDeviceTakesItsTrimmedName)
{
    CJoystick joystick(0);
    EXPECT_TRUE(joystick.IsPresent());
    EXPECT_STREQ(joystick.GetName().GetText(), "Test Pad");
}

TEST_F(JoystickTest, ABlankOrMissingNameReadsUnknownJoystick)
{
    // Blanks trim away to nothing, while the null name makes GetName fail; both ways end in the
    // same fallback text.
    devices.name = "   ";
    EXPECT_STREQ(CJoystick(0).GetName().GetText(), "Unknown Joystick");
    devices.name = nullptr;
    EXPECT_STREQ(CJoystick(0).GetName().GetText(), "Unknown Joystick");
}

TEST_F(JoystickTest, WithoutADeviceTheNameIsNoJoystickAndEveryPollIsZero)
{
    devices.count = 0;
    CJoystick joystick(0);
    EXPECT_FALSE(joystick.IsPresent());
    EXPECT_STREQ(joystick.GetName().GetText(), "NO JOYSTICK");
    // The device appears only after the joystick was built. Press, release and press again would
    // satisfy the release rule on an open device, so the third zero shows that absence was settled
    // at open and polling does not look again.
    devices.count = 1;
    devices.reading.buttons = 1;
    EXPECT_EQ(joystick.Poll(), 0u);
    devices.reading.buttons = 0;
    EXPECT_EQ(joystick.Poll(), 0u);
    devices.reading.buttons = 1;
    EXPECT_EQ(joystick.Poll(), 0u);
}

TEST_F(JoystickTest, ReopeningOnADeviceBeyondThoseAttachedLeavesItAbsent)
{
    CJoystick joystick(0);
    // The constructor had opened device 0 successfully, so this also shows that a failed Open
    // gives up the earlier device instead of keeping it.
    EXPECT_FALSE(joystick.Open(3));
    EXPECT_FALSE(joystick.IsPresent());
    EXPECT_STREQ(joystick.GetName().GetText(), "NO JOYSTICK");
    // Gives the button its released poll, so that the zero below can come only from the missing
    // device.
    joystick.Poll();
    devices.reading.buttons = 1;
    EXPECT_EQ(joystick.Poll(), 0u);
}

TEST_F(JoystickTest, TheDeadZoneMapsRawValuesContinuouslyOntoTheWholeRange)
{
    // The expected values fit a dead zone of 0.2 with the rest stretched to full range: 0.6 gives
    // (0.6 - 0.2) / 0.8 = 0.5, and 1.0 still gives 1.0. There is no jump at the edge of the zone.
    const struct
    {
        float raw;
        float expected;
    } cases[] = { { -0.1f, 0.0f }, { -0.6f, -0.5f }, { -1.0f, -1.0f }, { 0.6f, 0.5f }, { 1.0f, 1.0f } };
    for (const auto& c : cases)
    {
        devices.reading.x = CFakeJoystickDevices::Raw(c.raw);
        CJoystick joystick(0);
        // The clock stands still, so the idle rule leaves the first reading.
        joystick.Poll();
        // The tolerance covers rounding to a raw step, which is about 0.00003 wide.
        EXPECT_NEAR(joystick.GetX(), c.expected, 0.0002f) << c.raw;
    }
}

TEST_F(JoystickTest, AButtonHeldAtOpenCountsOnlyAfterItWasReleasedOnce)
{
    // An input is held back until a poll has found it up. The two zero polls show that polling
    // alone does not free it; after the release the same bit counts on each poll while it is held.
    devices.reading.buttons = 1;
    CJoystick joystick(0);
    EXPECT_EQ(joystick.Poll(), 0u);
    EXPECT_EQ(joystick.Poll(), 0u);
    devices.reading.buttons = 0;
    EXPECT_EQ(joystick.Poll(), 0u);
    devices.reading.buttons = 1;
    EXPECT_EQ(joystick.Poll(), 1u);
    EXPECT_EQ(joystick.Poll(), 1u);
}

TEST_F(JoystickTest, OpeningAgainForgetsWhichInputsWereSeenReleased)
{
    CJoystick joystick(0);
    // Nothing is pressed here, so this poll marks the inputs as released and the third button
    // counts at once below. Open throws that knowledge away, and the same held button reads zero
    // again.
    joystick.Poll();
    devices.reading.buttons = 4;
    EXPECT_EQ(joystick.Poll(), 4u);
    joystick.Open(0);
    EXPECT_EQ(joystick.Poll(), 0u);
}

TEST_F(JoystickTest, HatAnglesSetTheirDirectionBits)
{
    // The angles are hundredths of a degree, clockwise from up. A diagonal sets both neighbouring
    // bits, as 4500 does for up and right.
    const struct
    {
        uint32_t hat;
        uint32_t bits;
    } cases[] = {
        { 0, CJoystick::HAT_UP },
        { 4500, CJoystick::HAT_UP | CJoystick::HAT_RIGHT },
        { 9000, CJoystick::HAT_RIGHT },
        { 13500, CJoystick::HAT_RIGHT | CJoystick::HAT_DOWN },
        { 18000, CJoystick::HAT_DOWN },
        { 27000, CJoystick::HAT_LEFT },
        { 31500, CJoystick::HAT_UP | CJoystick::HAT_LEFT },
        { JOYSTICK_HAT_CENTRED, 0 },
    };
    for (const auto& c : cases)
    {
        CJoystick joystick(0);
        // The hat must be seen centred first, or its direction would be held back like a button
        // held at open.
        joystick.Poll();
        devices.reading.hat = c.hat;
        EXPECT_EQ(joystick.Poll(), c.bits) << c.hat;
        // Centres the hat again so that the next case's first poll sees it released.
        devices.reading.hat = JOYSTICK_HAT_CENTRED;
    }
}

TEST_F(JoystickTest, StickDirectionsFollowTheAxes)
{
    CJoystick joystick(0);
    joystick.Poll();
    devices.reading.x = CFakeJoystickDevices::Raw(-1.0f);
    // A larger raw y means down, so +1 on this axis gives STICK_DOWN and -1 gives STICK_UP.
    devices.reading.y = CFakeJoystickDevices::Raw(1.0f);
    EXPECT_EQ(joystick.Poll(), CJoystick::STICK_LEFT | CJoystick::STICK_DOWN);
    devices.reading.x = CFakeJoystickDevices::Raw(1.0f);
    devices.reading.y = CFakeJoystickDevices::Raw(-1.0f);
    EXPECT_EQ(joystick.Poll(), CJoystick::STICK_RIGHT | CJoystick::STICK_UP);
}

TEST_F(JoystickTest, AStickRestingForMoreThanThirtySecondsReadsCentredUntilItMoves)
{
    CJoystick joystick(0);
    joystick.Poll();
    devices.reading.x = CFakeJoystickDevices::Raw(1.0f);
    // This movement starts the rest time that the following steps measure.
    joystick.Poll();
    EXPECT_FLOAT_EQ(joystick.GetX(), 1.0f);

    // Exactly 30,000 ms of rest still counts as in use; the limit has to be exceeded, which 30,001
    // ms does.
    SetMilliseconds(1000000 + 30000);
    EXPECT_EQ(joystick.Poll(), CJoystick::STICK_RIGHT);
    EXPECT_FLOAT_EQ(joystick.GetX(), 1.0f);

    // A small wobble is no movement.
    devices.reading.x = CFakeJoystickDevices::Raw(0.9f);
    SetMilliseconds(1000000 + 30001);
    // On its own 0.9 would read as (0.9 - 0.2) / 0.8 = 0.875. Zero shows that the wobble neither
    // restarted the rest time nor got through.
    EXPECT_EQ(joystick.Poll(), 0u);
    EXPECT_EQ(joystick.GetX(), 0.0f);
    EXPECT_EQ(joystick.GetY(), 0.0f);

    devices.reading.x = CFakeJoystickDevices::Raw(-1.0f);
    // A real movement takes effect on the very poll that sees it, although the clock has not
    // advanced.
    EXPECT_EQ(joystick.Poll(), CJoystick::STICK_LEFT);
    EXPECT_FLOAT_EQ(joystick.GetX(), -1.0f);
}

TEST_F(JoystickTest, AStickFoundOffCentreDoesNotSteerUntilItMoves)
{
    devices.reading.x = CFakeJoystickDevices::Raw(1.0f);
    CJoystick joystick(0);
    // The first reading counts as rested for the whole idle time already.
    joystick.Poll();
    EXPECT_FLOAT_EQ(joystick.GetX(), 1.0f);
    // One millisecond on top of the full idle time is already over the limit, so no thirty seconds
    // need to pass.
    SetMilliseconds(1000000 + 1);
    joystick.Poll();
    EXPECT_EQ(joystick.GetX(), 0.0f);
}

TEST_F(JoystickTest, AnEmptyAxisRangeReadsCentredInsteadOfDividingByZero)
{
    // The x axis has equal ends and so a width of zero; y keeps its normal range to show that the
    // fault of one axis does not spread to the other.
    devices.ranges = { 100, 100, 0, 65535 };
    CJoystick joystick(0);
    joystick.Poll();
    // Even a reading far outside 100..100 must come out as centred.
    devices.reading.x = 5000;
    devices.reading.y = CFakeJoystickDevices::Raw(1.0f);
    EXPECT_EQ(joystick.Poll(), CJoystick::STICK_DOWN);
    EXPECT_EQ(joystick.GetX(), 0.0f);
    EXPECT_FLOAT_EQ(joystick.GetY(), 1.0f);
}

TEST_F(JoystickTest, DeadZonesOfZeroPassTheRawAxisOn)
{
    CJoystick joystick(0);
    joystick.SetAxisDeadZones(0.0f, 0.0f);
    joystick.Poll();
    devices.reading.x = CFakeJoystickDevices::Raw(-0.5f);
    joystick.Poll();
    // With the 0.2 zone used elsewhere, -0.5 would come out as -0.375.
    EXPECT_NEAR(joystick.GetX(), -0.5f, 0.0001f);
}

TEST_F(JoystickTest, InputsAreDescribedByNameAndJoinedForBindings)
{
    CJoystick joystick(0);
    CString text;
    // DescribeButtons takes a mask, so bits 0 and 2 become buttons 1 and 3. The "Joy" prefix
    // stands once in front of the joined names.
    joystick.DescribeButtons((1u << 0) | (1u << 2), text);
    EXPECT_STREQ(text.GetText(), "Joy Button 1+Button 3");
    joystick.DescribeButtons(CJoystick::HAT_UP | CJoystick::STICK_LEFT, text);
    EXPECT_STREQ(text.GetText(), "Joy Hat Up+Left");
    // An empty mask must clear the text left by the call before.
    joystick.DescribeButtons(0, text);
    EXPECT_STREQ(text.GetText(), "");
    // DescribeInput takes a bit index, not a mask, and adds no "Joy" prefix.
    joystick.DescribeInput(23, text);
    EXPECT_STREQ(text.GetText(), "Button 24");
}

TEST_F(JoystickTest, DeviceNamesAndPresence)
{
    CString name;
    // Zero means success. The name keeps its blanks here, unlike the one CJoystick shows.
    EXPECT_EQ(GetJoystickOemName(0, name), 0);
    EXPECT_STREQ(name.GetText(), "  Test Pad  ");
    EXPECT_TRUE(IsJoystickPresent(0, name));
    EXPECT_EQ(GetJoystickOemName(1, name), 166);
    EXPECT_FALSE(IsJoystickPresent(1, name));
    EXPECT_TRUE(ProbeJoystick(0));
    EXPECT_FALSE(ProbeJoystick(1));
    // An attached device without a name fails with the same code as a missing one, and the text is
    // emptied.
    devices.name = nullptr;
    EXPECT_EQ(GetJoystickOemName(0, name), 166);
    EXPECT_STREQ(name.GetText(), "");
}

// Uses no fixture, so the fake devices are not installed while the process-wide joystick is asked.
TEST(FirstJoystick, BuiltBeforeMainItFoundNoDevice)
{
    EXPECT_STREQ(GetFirstJoystick().GetName().GetText(), "NO JOYSTICK");
    EXPECT_EQ(GetFirstJoystick().Poll(), 0u);
}
