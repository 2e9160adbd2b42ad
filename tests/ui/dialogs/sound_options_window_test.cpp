/*
 * Checks that the three rows of the sound options window, master, effects and music, agree with
 * the settings file and with the live sound manager and music player. Settings are read when a
 * window is built, so tests that need a stored state write it before Open. Moving a slider or
 * clicking a mute box afterwards goes to the file and to the live level straight away. The slider
 * runs from 0 to 3333 in all three rows, but the rows store it differently: master as the
 * position, music as the position less 3333, effects as a float.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/app/sound/music_player.h"
#include "engine/app/sound/sound_manager.h"
#include "engine/core/settings/settings.h"
#include "engine/platform/files/durable_save.h"
#include "engine/ui/controls/check_box.h"
#include "engine/ui/controls/slider.h"
#include "engine/ui/dialogs/sound_options_window.h"
#include "engine/ui/tree/key_codes.h"
#include "engine/ui/tree/window_weak_pointer.h"
#include "tests/support/files/music_test_folder.h"
#include "tests/support/files/sound_fixtures.h"
#include "tests/support/ui/window_test_tree.h"

// The sound options window over a settings file of the test's own, the
// stand-in audio output and one music track in "Music/".

namespace {
class SoundOptionsWindowTest : public MusicTestFolder
{
protected:
    void SetUp() override
    {
        MusicTestFolder::SetUp();
        // Two channels of 20000 frames at 44100 Hz, a little under half a second of sound.
        std::vector<int16_t> samples(2 * 20000, 100);
        m_Folder.WriteFile("Data/Music/Theme.wav", PcmWave(2, 44100, 16, Samples16(samples)));
        m_pTree = std::make_unique<CWindowTestTree>();
    }

    void TearDown() override
    {
        // The window tree goes before the base fixture takes down what the windows work on.
        m_pTree.reset();
        MusicTestFolder::TearDown();
    }

    SoundOptionsWindow* Open()
    {
        SoundOptionsWindow* window = new SoundOptionsWindow(&m_pTree->Root());
        m_pTree->Root().AddChildFront(window, 6);
        return window;
    }

    const char* File() const { return GetGeneralSettings().GetFileName(); }
    // The fallback lies outside the values the tests expect, so a key that was not written shows
    // up as a mismatch.
    int32_t Stored(const char* key) const { return ReadSettingInt(File(), "Options", key, -99999); }
    // The key must match the stored spelling letter for letter, or the fallback -1 comes back.
    float StoredEffects() const { return ReadSettingFloat(File(), "Options", "SFx Voume", -1.0f); }

    // Presses and releases at one point two pixels inside the top left corner, in screen
    // coordinates, so the tree finds the window as it would for a real click.
    void Click(CJWindow* window)
    {
        const CRect& rect = window->GetScreenRect();
        m_pTree->Press(0, rect.left + 2, rect.top + 2);
        m_pTree->Release(0, rect.left + 2, rect.top + 2);
    }

    std::unique_ptr<CWindowTestTree> m_pTree;
};
} // namespace

TEST_F(SoundOptionsWindowTest, TheDefaultsShowFullVolumesAndTheMusicDefaultInThreeRowsOfOneWidth)
{
    SoundOptionsWindow* window = Open();
    EXPECT_STREQ(window->GetText().GetText(), "Sound Options");
    CJSlider* sliders[] = {window->GetMasterSlider(), window->GetEffectsSlider(), window->GetMusicSlider()};
    CJCheckBox* boxes[] = {window->GetMasterMute(), window->GetEffectsMute(), window->GetMusicMute()};
    // Master and effects start at the top of the scale; 2221 for music is a level of 2221 - 3333 =
    // -1112.
    const int32_t values[] = {3333, 3333, 2221};
    for (int32_t row = 0; row < 3; ++row)
    {
        EXPECT_EQ(sliders[row]->GetValue(), values[row]) << row;
        // One more than the highest value, because 0 is a position too.
        EXPECT_EQ(sliders[row]->GetCount(), 3334u) << row;
        EXPECT_EQ(sliders[row]->GetWidth(), 125) << row;
        EXPECT_FALSE(sliders[row]->IsGreyed()) << row;
        EXPECT_EQ(boxes[row]->GetChecked(), 0) << row;
        // Box and slider stand right of the label, rows one under another.
        EXPECT_EQ(sliders[row]->GetRect().left, boxes[row]->GetRect().right + window->GetSpacing()) << row;
        if (row > 0)
        {
            EXPECT_GT(boxes[row]->GetRect().top, boxes[row - 1]->GetRect().top) << row;
        }
    }
    EXPECT_GE(window->GetWidth(), sliders[0]->GetRect().right);
    CJButton* done = window->GetDoneButton();
    EXPECT_GT(done->GetRect().top, sliders[2]->GetRect().bottom);
    // Halving whole pixel widths can lose half a pixel on either side, hence the tolerance of one.
    EXPECT_NEAR(done->GetRect().left + done->GetWidth() / 2, window->GetWidth() / 2, 1);
    EXPECT_NE(window->GetMasterMute()->GetHotkeyChar(), 0);
}

TEST_F(SoundOptionsWindowTest, MuteBoxesSilenceTheirRowWithoutMovingTheSliderAndGreyIt)
{
    SoundOptionsWindow* window = Open();
    // The levels are set before any box is clicked, since moving a slider clears the mute of its
    // row.
    window->GetMasterSlider()->SetValue(1000, false);
    window->GetEffectsSlider()->SetValue(0, false);
    window->GetMusicSlider()->SetValue(333, false);
    // One row of the window with its settings key and the level expected in both states. The level
    // is a plain function pointer, which the lambdas below convert to because they capture
    // nothing.
    struct Row
    {
        CJCheckBox* box;
        CJSlider* slider;
        const char* key;
        // What the row's level is now.
        float (*level)();
        float muted;
        float unmuted;
    };
    // Unmuted levels follow from the sliders: master 1000 - 3333 = -2333, music 333 - 3333 =
    // -3000, and effects at 0 still play at half scale. Muted levels lie elsewhere: -10000, -3333
    // and 0, so muting the effects goes below what their slider can reach.
    const Row rows[] = {
        {window->GetMasterMute(), window->GetMasterSlider(), "Master Mute",
         [] { return static_cast<float>(GetSoundManager().GetMasterOffset()); }, -10000.0f, -2333.0f},
        {window->GetEffectsMute(), window->GetEffectsSlider(), "SFx Mute",
         [] { return GetSoundManager().GetEffectsScale(); }, 0.0f, 0.5f},
        {window->GetMusicMute(), window->GetMusicSlider(), "Music Mute",
         [] { return static_cast<float>(GetMusicPlayer().GetMusicVolume()); }, -3333.0f, -3000.0f},
    };
    for (const Row& row : rows)
    {
        // Kept from before the click, to show that muting leaves the slider where it was.
        const int32_t value = row.slider->GetValue();
        Click(row.box);
        EXPECT_EQ(row.box->GetChecked(), 1) << row.key;
        EXPECT_EQ(Stored(row.key), 1) << row.key;
        EXPECT_EQ(row.level(), row.muted) << row.key;
        EXPECT_EQ(row.slider->GetValue(), value) << row.key;
        EXPECT_TRUE(row.slider->IsGreyed()) << row.key;

        // The second click must bring back the level from before, which works only if muting did
        // not overwrite it.
        Click(row.box);
        EXPECT_EQ(Stored(row.key), 0) << row.key;
        EXPECT_EQ(row.level(), row.unmuted) << row.key;
        EXPECT_FALSE(row.slider->IsGreyed()) << row.key;
    }
}

TEST_F(SoundOptionsWindowTest, MovingTheMusicSliderWhileMutedUnmutesAndStartsTheMusic)
{
    // Written before Open, so that the window comes up with the box already checked.
    WriteSettingInt(File(), "Options", "Music Mute", 1);
    // Clears the queued track, so that the music heard at the end was started by the slider.
    GetMusicPlayer().QueueTrack(nullptr);
    SoundOptionsWindow* window = Open();
    EXPECT_EQ(window->GetMusicMute()->GetChecked(), 1);
    EXPECT_TRUE(window->GetMusicSlider()->IsGreyed());
    EXPECT_FALSE(GetMusicPlayer().IsPlaying());

    // 3000 - 3333 gives -333, the number expected in the file, in the music setting and in the
    // player's own volume.
    window->GetMusicSlider()->SetValue(3000, false);
    EXPECT_EQ(window->GetMusicMute()->GetChecked(), 0);
    EXPECT_FALSE(window->GetMusicSlider()->IsGreyed());
    EXPECT_EQ(Stored("Music Mute"), 0);
    EXPECT_EQ(Stored("Music Volume"), -333);
    EXPECT_EQ(GetMusicPlayer().GetMusicVolume(), -333);
    EXPECT_TRUE(GetMusicPlayer().IsPlaying());
    EXPECT_EQ(GetMusicPlayer().GetVolume(), -333);
}

TEST_F(SoundOptionsWindowTest, MovingASliderUnmutesItsRowAndWritesItsLevel)
{
    WriteSettingInt(File(), "Options", "Master Mute", 1);
    WriteSettingInt(File(), "Options", "SFx Mute", 1);
    SoundOptionsWindow* window = Open();
    window->GetMasterSlider()->SetValue(2000, false);
    // The live offset is 2000 - 3333 = -1333, while the file keeps the position 2000 itself.
    EXPECT_EQ(GetSoundManager().GetMasterOffset(), -1333);
    EXPECT_EQ(Stored("Master Volume"), 2000);
    EXPECT_EQ(Stored("Master Mute"), 0);
    EXPECT_EQ(window->GetMasterMute()->GetChecked(), 0);

    window->GetEffectsSlider()->SetValue(0, false);
    // Position 0 is stored as 0.5, the lowest effects level the slider gives. Comparing floats
    // exactly works because 0.5 has an exact binary form.
    EXPECT_EQ(StoredEffects(), 0.5f);
    EXPECT_EQ(GetSoundManager().GetEffectsScale(), 0.5f);
    EXPECT_EQ(Stored("SFx Mute"), 0);
    EXPECT_EQ(window->GetEffectsMute()->GetChecked(), 0);
}

TEST_F(SoundOptionsWindowTest, EveryEffectsLevelWrittenIsShownAgainWhenTheWindowReopens)
{
    // Thousands of settings writes: durability is not what is tested here.
    const FileSyncCall savedSync = SetFileSyncCall([](int) { return 0; });
    // One window writes throughout, while a new one reads in every round, so the value has to
    // travel through the settings and back.
    SoundOptionsWindow* writer = Open();
    // Mismatches are collected so that a failure reports how many there are, not just the first.
    std::vector<int32_t> differing;
    // All 3334 positions are tried because a level becomes a float in the file and must turn back
    // into the same whole number; a rounding slip could hit only a few of them.
    for (int32_t value = 0; value <= 3333; ++value)
    {
        writer->GetEffectsSlider()->SetValue(value, false);
        // What the window reads when it opens.
        SoundOptionsWindow* reader = new SoundOptionsWindow(&m_pTree->Root());
        if (reader->GetEffectsSlider()->GetValue() != value)
            differing.push_back(value);
        // Deleted at once, so that thousands of readers do not pile up under the root.
        reader->DeleteNow();
    }
    // The sync call is global and must be put back for the tests that run later.
    SetFileSyncCall(savedSync);
    // The message is built only when the check fails, and then the list has an entry, so front()
    // is not called on an empty list.
    EXPECT_TRUE(differing.empty()) << differing.size() << " values, the first " << differing.front();
}

TEST_F(SoundOptionsWindowTest, StoredValuesOutsideTheScaleShowAtItsEnds)
{
    WriteSettingInt(File(), "Options", "Master Volume", 99999);
    WriteSettingInt(File(), "Options", "Music Volume", -99999);
    // Text that parses to no usable number: the effects slider then shows the top of its scale, as
    // it does by default.
    WriteSettingString(File(), "Options", "SFx Voume", "nan");
    SoundOptionsWindow* window = Open();
    // 99999 is cut to the top of the scale, and the music level of -99999 to position 0.
    EXPECT_EQ(window->GetMasterSlider()->GetValue(), 3333);
    EXPECT_EQ(window->GetMusicSlider()->GetValue(), 0);
    EXPECT_EQ(window->GetEffectsSlider()->GetValue(), 3333);
}

TEST_F(SoundOptionsWindowTest, EnterEscapeAndDoneCloseTheWindow)
{
    // A way to close the window; key 0 means a click on the done button instead of a key.
    struct Case
    {
        const char* what;
        int32_t key;
    };
    const Case cases[] = {{"Enter", KEY_ENTER}, {"Escape", KEY_ESCAPE}, {"DONE", 0}};
    for (const Case& c : cases)
    {
        // A new window for each case, held weakly so that its end can be seen without touching
        // freed memory.
        CWindowWeakPointer<SoundOptionsWindow> window(Open());
        if (c.key != 0)
            m_pTree->Type(c.key);
        else
            Click(window->GetDoneButton());
        // The check comes after an update of the tree, by which time the closed window must be
        // gone.
        m_pTree->UpdateTree();
        EXPECT_EQ(window.Get(), nullptr) << c.what;
    }
}
