/*
 * Checks the texts that float up over the playfield: how long they last, where they are drawn, how
 * they fade and when they die. SpawnFloatingText makes a sprite whose CPrintPowerUpTextAI keeps
 * the remaining time, and the tests call its Update by hand, one call for each step of 1/60 s.
 * Positions are checked by recording what AfterDraw draws and comparing it with what the font
 * draws at the expected point. Display time and fading come from one shared options object, which
 * tests change before they spawn a text.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/blit/types/blit_type.h"
#include "engine/blit/types/blit_type_registry.h"
#include "engine/graphics/fonts/font_library.h"
#include "engine/object/libraries/general_objects.h"
#include "engine/object/libraries/library_catalogue.h"
#include "game/playfield/power_ups/power_up_text_display_options.h"
#include "game/playfield/power_ups/print_power_up_text_ai.h"
#include "tests/support/pictures/block_glyphs.h"
#include "tests/support/pictures/recording_frame.h"
#include "tests/support/playfield/playfield_fixtures.h"

namespace {

// Texts over a playfield whose font library holds one block font, its
// glyphs 8 pixels wide.
class FloatingTextTest : public PlayfieldTest
{
protected:
    void SetUp() override
    {
        PlayfieldTest::SetUp();
        // The library is handed the font and nothing here deletes it; m_pFont is a borrowed
        // pointer for measuring and for drawing the expected text, to be used before TearDown
        // empties the library.
        CBlockFont* font = new CBlockFont(10);
        StoreBlockGlyphs(*font, 32, 126, 8, 10);
        GetFontLibrary().AddItemWithObject(font, "Block");
        m_pFont = font;
        // The drawing limits used below come from here: 11 and 626 at the sides, 600 as the lowest
        // height.
        m_pPlayfield->m_ClipRect = CRect{11, 10, 626, 600};
    }

    void TearDown() override
    {
        GetFontLibrary().DeleteAllItems();
        PlayfieldTest::TearDown();
    }

    // Callers use the result without a null check, so the sprite must be one that carries this
    // behaviour.
    static CPrintPowerUpTextAI* TextOf(CSprite* sprite)
    {
        return static_cast<CPrintPowerUpTextAI*>(sprite->FindAI(CPrintPowerUpTextAI::SGetClassInfo()));
    }

    // What the text draws, beside what the font draws centred at the point.
    void ExpectDrawnAt(CSprite* sprite, const CString& text, int32_t x, int32_t y)
    {
        CRecordingFrame drawn;
        TextOf(sprite)->AfterDraw(sprite, &drawn);
        CRecordingFrame expected;
        m_pFont->DrawText(expected, x, y, text, JUSTIFY_CENTER);
        // The counts must match before the loop, which indexes both lists by the drawn one. The
        // check for an empty list keeps a text that draws nothing from passing. Only glyph
        // positions are compared.
        ASSERT_EQ(drawn.calls.size(), expected.calls.size());
        ASSERT_FALSE(drawn.calls.empty());
        for (size_t i = 0; i < drawn.calls.size(); i++)
        {
            EXPECT_EQ(drawn.calls[i].x0, expected.calls[i].x0) << i;
            EXPECT_EQ(drawn.calls[i].y0, expected.calls[i].y0) << i;
        }
    }

    CFont* m_pFont = nullptr;
};

TEST_F(FloatingTextTest, EveryNewerTextMakesAnOlderOneRunOutFaster)
{
    CSprite* texts[] = {SpawnFloatingText(Vector2{100.0f, 300.0f}, "One"),
                        SpawnFloatingText(Vector2{200.0f, 300.0f}, "Two"),
                        SpawnFloatingText(Vector2{300.0f, 300.0f}, "Three")};
    // All three exist before the first Update, since each newer text costs an older one a further
    // 1/60 s per step: the first has two newer ones and loses 3/60, the last has none and loses
    // 1/60.
    for (CSprite* sprite : texts)
    {
        EXPECT_EQ(TextOf(sprite)->GetRemainingTime(), 2.0f);
        TextOf(sprite)->Update(sprite, 0);
    }
    EXPECT_FLOAT_EQ(TextOf(texts[0])->GetRemainingTime(), 2.0f - 3.0f / 60.0f);
    EXPECT_FLOAT_EQ(TextOf(texts[1])->GetRemainingTime(), 2.0f - 2.0f / 60.0f);
    EXPECT_FLOAT_EQ(TextOf(texts[2])->GetRemainingTime(), 2.0f - 1.0f / 60.0f);
    EXPECT_EQ(m_pPlayfield->m_pFrontEffects->Count(), 3);
}

TEST_F(FloatingTextTest, TextsRiseFromNoLowerThanTheHeightLimitAndKeepInsideTheField)
{
    const CString text("Extra Ball");
    const int32_t halfWidth = m_pFont->GetTextWidth(text) / 2;
    CSprite* low = SpawnFloatingText(Vector2{300.0f, 650.0f}, text);
    // The sprite keeps the position it was given; the height limit of 600 is applied when the text
    // is drawn.
    EXPECT_EQ(low->m_Position.y, 650.0f);
    ExpectDrawnAt(low, text, 300, 600 - m_pFont->GetPointSize());
    // After one second at 10 pixels a second it has risen 10 pixels; the
    // product is cut to whole pixels.
    for (int32_t i = 0; i < 60; i++)
        TextOf(low)->Update(low, 0);
    // That cut is why 9 is expected and not 10: sixty float steps of 1/60 s leave the elapsed time
    // just short of a second.
    ExpectDrawnAt(low, text, 300, 600 - 9 - m_pFont->GetPointSize());

    // Near a side the centre is moved inwards until half the text plus 4 pixels fits. A text 80
    // pixels wide asked for at 624 is centred at 626 - 40 - 4 = 582, and one asked for at 12 at 11
    // + 40 + 4 = 55.
    CSprite* right = SpawnFloatingText(Vector2{624.0f, 300.0f}, text);
    ExpectDrawnAt(right, text, 626 - halfWidth - 4, 300 - m_pFont->GetPointSize());
    CSprite* left = SpawnFloatingText(Vector2{12.0f, 300.0f}, text);
    ExpectDrawnAt(left, text, 11 + halfWidth + 4, 300 - m_pFont->GetPointSize());
}

TEST_F(FloatingTextTest, OpacityHoldsThenFadesAndIsGivenBackAfterEveryText)
{
    struct Case
    {
        float displayTime;
        // Percentage of the display time before the fade begins.
        float remainOpaque;
        int32_t steps;
        float opacity;
    };
    // With 2 s and 75 percent the text is opaque for 90 steps and fades over the last 0.5 s: at
    // step 105 there is 0.25 s left, so 0.25 / 0.5 = 0.5, and at step 119 it is (1/60) / 0.5 =
    // 1/30. At 100 percent there is no fade, at 0 the fade spans the whole time, and a display
    // time of 0 still starts opaque.
    const Case cases[] = {
        {2.0f, 75.0f, 0, 1.0f},    {2.0f, 75.0f, 90, 1.0f}, {2.0f, 75.0f, 105, 0.5f}, {2.0f, 75.0f, 119, 1.0f / 30.0f},
        {2.0f, 100.0f, 119, 1.0f}, {0.0f, 75.0f, 0, 1.0f},  {2.0f, 0.0f, 60, 0.5f},
    };
    CPowerUpTextDisplayOptions* options = GetPowerUpTextDisplayOptions();
    CBlitType* mask = GetBlitTypeRegistry().GetBlitType(GetBlitTypeRegistry().Find("Transparent Mask", -1));
    for (const Case& c : cases)
    {
        options->m_DisplayTime = c.displayTime;
        options->m_RemainOpaque = c.remainOpaque;
        CSprite* sprite = SpawnFloatingText(Vector2{300.0f, 300.0f}, "Fade");
        // Only this text counts: no newer ones speed it up.
        for (int32_t i = 0; i < c.steps; i++)
            TextOf(sprite)->Update(sprite, 0);
        EXPECT_NEAR(TextOf(sprite)->GetOpacity(), c.opacity, 1e-4f) << c.remainOpaque << " " << c.steps;
        CRecordingFrame frame;
        TextOf(sprite)->AfterDraw(sprite, &frame);
        ASSERT_FALSE(frame.calls.empty());
        EXPECT_NEAR(frame.calls[0].opacity, c.opacity, 1e-4f);
        // The blit type is shared through the registry, so an opacity left behind by one text
        // would also fade whatever is drawn with it next.
        EXPECT_EQ(mask->GetOpacity(), 1.0f);
        m_pPlayfield->m_pFrontEffects->DeleteAll();
    }
}

TEST_F(FloatingTextTest, ATextDiesOnceItsTimeIsUp)
{
    GetPowerUpTextDisplayOptions()->m_DisplayTime = 0.05f;
    CSprite* sprite = SpawnFloatingText(Vector2{300.0f, 300.0f}, "Brief");
    // 0.05 s is three steps of 1/60 s. The text is checked before each of them, so it has to die
    // in the third and no sooner.
    for (int32_t i = 0; i < 3; i++)
    {
        EXPECT_FALSE(sprite->IsDead()) << i;
        TextOf(sprite)->Update(sprite, 0);
    }
    EXPECT_TRUE(sprite->IsDead());
}

TEST_F(FloatingTextTest, WithoutTheOptionsTheFirstTextIsAFatalReport)
{
    // The options are looked up once per run: the child starts afresh.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The block runs in a child process, so the parent's options stay as they are. The file has to
    // go before the library is set up again, or the lookup would still find it. Both the exit code
    // and the message on the error stream must match.
    ASSERT_EXIT(
        {
            std::filesystem::remove(Absolute("Data/Resources/Power Up Text Display Options.Object.txt"));
            InitCatalogueLibrary(GetGeneralObjectList(), LIBRARY_GENERAL_OBJECTS);
            SpawnFloatingText(Vector2{300.0f, 300.0f}, "Nowhere");
        },
        testing::ExitedWithCode(255), "Fatal Not Found Error.*\"Power Up Text Display Options\"");
}

} // namespace
