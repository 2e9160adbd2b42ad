#pragma once

#include "engine/core/geometry/point.h"
#include "engine/core/strings/ref_string.h"
#include "engine/object/object.h"
#include "game/frontend/tessivue_layout.h"

// Where the score board's labels, values and round banner stand, their
// texts, fonts and the flash of a changed number. Text positions are the
// right end of right-aligned text, except the banner's print position (its
// left end).
class CScoreBoardLayout : public CObject
{
    VP_DECLARE_CLASS(CScoreBoardLayout)
public:
    CScoreBoardLayout();
    ~CScoreBoardLayout() override;

    CString m_TimeLabel;
    CPoint m_TimeLabelPosition;
    CPoint m_TimePosition;
    CString m_ScoreLabel;
    CPoint m_ScoreLabelPosition;
    CPoint m_ScorePosition;
    CString m_SpeedLabel;
    CPoint m_SpeedLabelPosition;
    CPoint m_SpeedPosition;
    CString m_BallsLabel;
    CPoint m_BallsLabelPosition;
    CPoint m_BallsPosition;
    CString m_CoinsLabel;
    CPoint m_CoinsLabelPosition;
    CPoint m_CoinsPosition;
    CString m_CoinsOnLevelLabel;
    CPoint m_CoinsOnLevelLabelPosition;
    CString m_CoinsOnLevelFormat;
    CPoint m_CoinsOnLevelPosition;
    CPoint m_RoundNamePrintPosition;
    CPoint m_RoundNameBoxPosition;
    CPoint m_RoundNameBoxSize;
    // Items of "Fonts" (0, the none item, draws with item 0) and of
    // "Sequences" (0 draws no effect).
    int32_t m_NumbersFont;
    int32_t m_LabelFont;
    int32_t m_HighlightedNumbersFont;
    int32_t m_LevelNameFont;
    int32_t m_NumberChangedEffect;
    float m_NumbersFlashDuration;
    CPoint m_ChangedEffectOffset;
};

// The advertisement box's upper-left corner and size.
class CScoreBoardAdvertisementLayout : public CObject
{
    VP_DECLARE_CLASS(CScoreBoardAdvertisementLayout)
public:
    CScoreBoardAdvertisementLayout();
    ~CScoreBoardAdvertisementLayout() override;

    CPoint m_Position;
    CPoint m_Size;
};

// The general object "UI Layout": the whole right-hand side of the screen.
class CUILayout : public CObject
{
    VP_DECLARE_CLASS(CUILayout)
public:
    CUILayout();
    ~CUILayout() override;

    CScoreBoardLayout m_ScoreBoardLayout;
    CScoreBoardAdvertisementLayout m_AdvertisementLayout;
    CTessivueLayout m_Tessivue;
};

// The three parts of "UI Layout". The item is looked up once; when it is
// missing, does not read or is of another class the built-in defaults stand
// (said once on standard error): the game still plays with them.
const CScoreBoardLayout& GetScoreBoardLayout();
const CScoreBoardAdvertisementLayout& GetAdvertisementLayout();
const CTessivueLayout& GetTessivueLayout();
// Looks "UI Layout" up again on next use (a new data folder).
void ForgetUILayout();
