/*
 * Draws the score board's labels, values and round banner into a recording frame and reads the
 * texts back from the recorded calls. Each text is known by its font, its place and its row, so
 * the fixture gives every role a font object of its own. One frame collects the calls of a whole
 * test, and a test that draws several cases has to empty it before each. The banner's scroll
 * arithmetic is tested without any drawing.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/frontend/score_board/flashing_number.h"
#include "game/frontend/score_board/score_board.h"
#include "game/frontend/score_board/score_board_look.h"
#include "game/frontend/score_board/ui_layout.h"
#include "tests/support/ui/score_board_text.h"

namespace {

class ScoreBoardDrawTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // A number still flashing from an earlier test could be drawn in the highlighted font, and
        // a search in the numbers font would then miss it.
        ResetFlashingNumbers();
        m_Look.numbers = &m_Numbers;
        m_Look.labels = &m_Labels;
        m_Look.highlighted = &m_Highlighted;
        m_Look.levelName = &m_LevelName;
    }

    std::vector<CDrawnText> Texts() const
    {
        return ReadDrawnTexts(m_Frame, {const_cast<CScoreBoardTestFont*>(&m_Numbers),
                                        const_cast<CScoreBoardTestFont*>(&m_Labels),
                                        const_cast<CScoreBoardTestFont*>(&m_Highlighted),
                                        const_cast<CScoreBoardTestFont*>(&m_LevelName)});
    }

    // The text drawn in the font whose right end is at x, y.
    std::string TextEndingAt(const CFont* font, int32_t x, int32_t y) const
    {
        for (const CDrawnText& text : Texts())
        {
            if (text.font == font && text.right == x && text.y == y)
                return text.text;
        }
        // Stands for no match, so a missing text is told apart from an empty one in the failure
        // message.
        return "<none>";
    }

    CScoreBoardTestFont m_Numbers;
    CScoreBoardTestFont m_Labels;
    CScoreBoardTestFont m_Highlighted;
    CScoreBoardTestFont m_LevelName;
    CScoreBoardLook m_Look;
    CScoreBoardLayout m_Layout;
    CRecordingFrame m_Frame;
};

} // namespace

TEST_F(ScoreBoardDrawTest, LabelsAreRightAlignedAtTheirPositionsInTheLabelFont)
{
    DrawScoreBoardLabels(m_Frame, m_Layout, m_Look);
    const std::vector<CDrawnText> texts = Texts();
    ASSERT_EQ(texts.size(), 5u);
    const struct
    {
        const char* text;
        int32_t y;
    } expected[] = {{"Time", 191}, {"Score", 230}, {"Speed", 270}, {"Quellorbs", 309}, {"Rings", 348}};
    for (size_t i = 0; i < texts.size(); i++)
    {
        EXPECT_EQ(texts[i].font, &m_Labels);
        EXPECT_EQ(texts[i].text, expected[i].text);
        EXPECT_EQ(texts[i].right, 780);
        EXPECT_EQ(texts[i].y, expected[i].y);
    }
}

TEST_F(ScoreBoardDrawTest, ValuesStandAtTheirPositionsGroupedAndFormatted)
{
    struct Case
    {
        int64_t shownScore;
        const char* score;
    };
    // The shown score is the score times the display factor, in 64 bits.
    const Case scores[] = {
        {1234567, "1,234,567"},
        {int64_t{1234567} * 57, "70,370,319"},
        {int64_t{4294967295} * 57, "244,813,135,815"},
    };
    for (const Case& c : scores)
    {
        // The recorder keeps adding and TextEndingAt returns the first match, so without this a
        // case would find the score of the case before.
        m_Frame.calls.clear();
        CScoreBoardValues values;
        values.shownScore = c.shownScore;
        values.ringsOfGame = 1234;
        values.quellorbs = 3;
        values.ringsOfRound = 4;
        values.shownSpeed = 69;
        values.roundTime = 125.5f;
        DrawScoreBoardNumbers(m_Frame, m_Layout, m_Look, values);
        // Each value stands 10 below its label: the score at 240 under its label at 230, for
        // example. Both ring counts share row 358, and only their right ends, 780 and 680, tell
        // them apart.
        EXPECT_EQ(TextEndingAt(&m_Numbers, 780, 240), c.score);
        EXPECT_EQ(TextEndingAt(&m_Numbers, 780, 358), "1,234");
        EXPECT_EQ(TextEndingAt(&m_Numbers, 780, 319), "3");
        EXPECT_EQ(TextEndingAt(&m_Numbers, 680, 358), "4/5");
        EXPECT_EQ(TextEndingAt(&m_Numbers, 780, 280), "69");
        EXPECT_EQ(TextEndingAt(&m_Numbers, 780, 201), "2:05:50");
    }
}

TEST_F(ScoreBoardDrawTest, RoundTimeShowsMinutesSecondsAndHundredths)
{
    // The time is cut, not rounded: 59.999 s stays 0:59:99. Minutes run past 59 without an hour
    // field, so 3600 s gives 60:00:00.
    const struct
    {
        float seconds;
        const char* shown;
    } cases[] = {{125.5f, "2:05:50"}, {59.999f, "0:59:99"}, {3600.0f, "60:00:00"}, {0.0f, "0:00:00"}};
    for (const auto& c : cases)
    {
        m_Frame.calls.clear();
        CScoreBoardValues values;
        values.roundTime = c.seconds;
        DrawScoreBoardNumbers(m_Frame, m_Layout, m_Look, values);
        EXPECT_EQ(TextEndingAt(&m_Numbers, 780, 201), c.shown) << c.seconds;
    }
}

TEST_F(ScoreBoardDrawTest, BannerNamesTheRoundAndScrollsInsideItsBox)
{
    // The round is counted from 0 and shown from 1, so 2 reads as Round 3. Three blanks at the end
    // keep the copies apart when the text is doubled.
    const CString text = MakeRoundBannerText(2, CString("Gate"));
    EXPECT_STREQ(text.GetText(), "Round 3: Gate   ");
    EXPECT_STREQ(MakeRoundBannerText(2, CString()).GetText(), "Round 3: Round with no name   ");

    CString doubled;
    doubled.Format("%s%s", text.GetText(), text.GetText());
    m_Frame.bounds = CRect{0, 0, 800, 600};
    DrawRoundBanner(m_Frame, m_Layout, m_Look, doubled, kRoundBannerStartScroll);
    const std::vector<CDrawnText> texts = Texts();
    ASSERT_FALSE(texts.empty());
    // Drawn from x 763; the clip box cuts what lies right of 780.
    EXPECT_EQ(texts[0].left, 763);
    EXPECT_EQ(texts[0].y, 380);
    for (const CRecordingFrame::Call& call : m_Frame.calls)
    {
        EXPECT_GE(call.rect.left, 661);
        EXPECT_LE(call.rect.right, 780);
        EXPECT_GE(call.rect.top, 360);
        EXPECT_LE(call.rect.bottom, 420);
    }
}

TEST(RoundBannerScroll, OnePixelAStepWrappingByTheWidth)
{
    const int32_t width = 96;
    int32_t scroll = kRoundBannerStartScroll;
    scroll = AdvanceRoundBannerScroll(scroll, width);
    EXPECT_EQ(scroll, -98);
    // The scroll reaches the full width before it wraps: 95 goes to 96, and 96 goes to 97 - 96 =
    // 1, not to 0. As the banner text is drawn twice in a row, positions one width apart look
    // alike and the jump does not show.
    EXPECT_EQ(AdvanceRoundBannerScroll(width - 1, width), width);
    EXPECT_EQ(AdvanceRoundBannerScroll(width, width), 1);
}
