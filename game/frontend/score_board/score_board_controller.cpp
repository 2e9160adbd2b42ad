/*
 * Gives the game controller its score-board drawing in two passes: the parts that stand still, and
 * the values that change with play. The value pass gathers the numbers from the playfield and the
 * statistics, then hands them on with a layout and a look resolved for that call. SetRoundBanner
 * prepares the banner text, width and scroll position beforehand, so it has to run again when the
 * round changes.
 */
#include "game/frontend/controller/game_controller.h"

#include "engine/app/demo_recorder.h"
#include "engine/blit/types/blit_transparent_mask.h"
#include "engine/graphics/fonts/font.h"
#include "engine/graphics/frames/frame.h"
#include "engine/graphics/frames/stand_alone_frame_list.h"
#include "game/bricks/layout/brick_layout.h"
#include "game/frontend/controller/controller_rules.h"
#include "game/frontend/score_board/advertisement_rotator.h"
#include "game/frontend/score_board/score_board.h"
#include "game/frontend/score_board/score_board_look.h"
#include "game/frontend/score_board/ui_layout.h"
#include "game/playfield/effects/tessivue_display.h"
#include "game/playfield/round/playfield.h"
#include "game/records/stats.h"

void CGameController::DrawScoreBoardFrame(CFrameInterface& target)
{
    // The advertisement goes first, so that the frame picture, blitted with the transparent mask,
    // lies over it where the two overlap.
    if (m_pAdvertisementRotator != nullptr)
        m_pAdvertisementRotator->Draw(target);
    CStandAloneFrameList& frames = GetFrameList();
    const int32_t index = frames.Find("Score Board Frame", -1);
    if (index >= 0)
    {
        if (CFrame* frame = frames.GetItemObject(static_cast<uint32_t>(index)))
            target.BlitAt(frame, 0, 0, &GetBlitTransparentMask());
    }
    const CScoreBoardLayout& layout = GetScoreBoardLayout();
    DrawScoreBoardLabels(target, layout, ResolveScoreBoardLook(layout));
}

void CGameController::DrawScoreBoardValues(CFrameInterface& target)
{
    const CScoreBoardLayout& layout = GetScoreBoardLayout();
    const CScoreBoardLook look = ResolveScoreBoardLook(layout);
    DrawRoundBanner(target, layout, look, m_RoundBanner, m_RoundBannerScroll);
    CScoreBoardValues values;
    // Widened before the multiplication, not after: a score of 5,000,000 times a factor of 1,000
    // is 5,000,000,000, which does not fit in 32 bits.
    values.shownScore = static_cast<int64_t>(m_pPlayfield->GetScore()) * GetPointsDisplayFactor();
    values.ringsOfGame = GetStats().GetCurrentGame().m_CoinsCollected;
    values.quellorbs = m_pPlayfield->m_BallsInReserve;
    values.ringsOfRound = m_pPlayfield->m_RingsThisRound;
    values.shownSpeed = GetShownBallSpeed(m_pPlayfield->m_LastSpeed);
    values.roundTime = m_pPlayfield->m_RoundTime;
    // This call moves the flash records on by one frame, so a second call in the same frame would
    // halve the flash time.
    DrawScoreBoardNumbers(target, layout, look, values);
    if (CDemoRecorder::Get().IsRecording())
        DrawRecordingMark(target, layout, look);
    if (m_pTessivue != nullptr)
    {
        const CTessivueLayout& box = GetTessivueLayout();
        m_pTessivue->MoveTo(box.m_Position.x, box.m_Position.y);
        m_pTessivue->Draw(target);
    }
}

void CGameController::SetRoundBanner()
{
    CBrickLayout* round = m_pPlayfield->GetCurrentRound();
    const CString name = round != nullptr ? round->m_DisplayName.m_Shown : CString();
    const CString text = MakeRoundBannerText(m_pPlayfield->m_RoundIndex, name);
    const CScoreBoardLook look = ResolveScoreBoardLook(GetScoreBoardLayout());
    // Measured on the single text, before it is doubled below, because the scroll wraps by the
    // width of one copy. The font has to be the one DrawRoundBanner uses, or the text would jump
    // at the wrap.
    m_RoundBannerWidth = look.levelName != nullptr ? look.levelName->GetTextWidth(text) : 0;
    m_RoundBannerScroll = kRoundBannerStartScroll;
    m_RoundBanner = text;
    m_RoundBanner.Append(text);
}
