/*
 * Draws the score board's labels, banner, values and recording mark from a layout, which gives
 * places and texts, and a look, which gives fonts; it also builds and scrolls the banner's text.
 * The drawing functions keep no state of their own, but the changing numbers pass through the
 * shared flash records, which step on with each DrawScoreBoardNumbers call. A null font leaves its
 * text out and the rest is still drawn.
 */
#include "game/frontend/score_board/score_board.h"

#include "engine/core/localization/localized_string.h"
#include "engine/graphics/fonts/font.h"
#include "engine/graphics/frames/mapped_proxy_frames.h"
#include "game/frontend/score_board/grouped_number.h"
#include "game/frontend/score_board/flashing_number.h"
#include "game/frontend/score_board/score_board_look.h"
#include "game/frontend/score_board/ui_layout.h"
#include "game/playfield/round/playfield.h"
#include "game/playfield/round/playfield_texts.h"

namespace {

CLocalizedString g_TextRoundWithNoName("Round with no name");
CLocalizedString s_RecordingMark("REC", "Shown on the score board while a demo is recorded");

void DrawRightAligned(CFrameInterface& target, CFont* font, const CPoint& position, const CString& text)
{
    if (font != nullptr)
        font->DrawText(target, position.x, position.y, text, JUSTIFY_RIGHT);
}

} // namespace

void DrawScoreBoardLabels(CFrameInterface& target, const CScoreBoardLayout& layout, const CScoreBoardLook& look)
{
    DrawRightAligned(target, look.labels, layout.m_TimeLabelPosition, layout.m_TimeLabel);
    DrawRightAligned(target, look.labels, layout.m_ScoreLabelPosition, layout.m_ScoreLabel);
    DrawRightAligned(target, look.labels, layout.m_SpeedLabelPosition, layout.m_SpeedLabel);
    DrawRightAligned(target, look.labels, layout.m_BallsLabelPosition, layout.m_BallsLabel);
    DrawRightAligned(target, look.labels, layout.m_CoinsLabelPosition, layout.m_CoinsLabel);
    DrawRightAligned(target, look.labels, layout.m_CoinsOnLevelLabelPosition, layout.m_CoinsOnLevelLabel);
}

void DrawRoundBanner(CFrameInterface& target, const CScoreBoardLayout& layout, const CScoreBoardLook& look,
                     const CString& banner, int32_t scroll)
{
    if (look.levelName == nullptr)
        return;
    const CPoint& box = layout.m_RoundNameBoxPosition;
    CClippedProxyFrame clipped(&target);
    // The clip rectangle is given by its edges, not its size: the default box at 661, 360 of 119
    // by 60 becomes 661, 360, 780, 420.
    clipped.SetClipRect(CRect{box.x, box.y, box.x + layout.m_RoundNameBoxSize.x, box.y + layout.m_RoundNameBoxSize.y});
    // A negative scroll shifts the text right: with the default print position of 664, the start
    // value of -99 puts its left end at 763, just inside the box's right edge at 780.
    look.levelName->DrawText(clipped, layout.m_RoundNamePrintPosition.x - scroll, layout.m_RoundNamePrintPosition.y,
                             banner, JUSTIFY_LEFT);
}

void DrawScoreBoardNumbers(CFrameInterface& target, const CScoreBoardLayout& layout, const CScoreBoardLook& look,
                           const CScoreBoardValues& values)
{
    DrawRightAligned(target, look.numbers, layout.m_ScorePosition, GroupedNumber(values.shownScore));
    GetFlashingNumber(EFlashingNumber::kRingsOfGame)
        .Draw(target, layout.m_CoinsPosition, GroupedNumber(values.ringsOfGame), look);
    GetFlashingNumber(EFlashingNumber::kQuellorbs)
        .DrawInt(target, layout.m_BallsPosition, static_cast<int32_t>(values.quellorbs), look);
    CString roundRings(layout.m_CoinsOnLevelFormat);
    // The placeholder is replaced as plain text, so the layout can put other text around it: 3
    // rings in "%d[PickedUpCount]/5" give "3/5".
    roundRings.ReplaceAll("%d[PickedUpCount]", GroupedNumber(values.ringsOfRound));
    GetFlashingNumber(EFlashingNumber::kRingsOfRound).Draw(target, layout.m_CoinsOnLevelPosition, roundRings, look);
    GetFlashingNumber(EFlashingNumber::kBallSpeed).DrawInt(target, layout.m_SpeedPosition, values.shownSpeed, look);
    CString time;
    time.FormatMinutesSeconds("%d:%02d:%02d", values.roundTime);
    DrawRightAligned(target, look.numbers, layout.m_TimePosition, time);
}

void DrawRecordingMark(CFrameInterface& target, const CScoreBoardLayout& layout, const CScoreBoardLook& look)
{
    if (look.highlighted != nullptr)
        look.highlighted->DrawText(target, layout.m_RoundNameBoxPosition.x, layout.m_TimeLabelPosition.y,
                                   s_RecordingMark.GetText(), JUSTIFY_LEFT);
}

CString MakeRoundBannerText(int32_t roundIndex, const CString& name)
{
    CString number;
    FormatRoundNumber(number, roundIndex);
    // The round's name as its author typed it, wide characters and all.
    CString text(g_TextRound.GetText());
    text.AppendFormat(" %s: ", number.GetText());
    // Appended rather than formatted, so a percent sign in a name stays as typed.
    text.Append(name.IsEmpty() ? g_TextRoundWithNoName.GetText() : name);
    text.Append("   ");
    return text;
}

int32_t AdvanceRoundBannerScroll(int32_t scroll, int32_t width)
{
    scroll++;
    // With a width of 200, 201 wraps to 1, where the first copy stands exactly where the second
    // one would have stood. With a width of 0 the subtraction changes nothing, so the inner test
    // holds the position at 0.
    if (scroll > width)
    {
        scroll -= width;
        if (scroll > width)
            scroll = 0;
    }
    return scroll;
}
