#include "game/playfield/power_ups/power_up_weights_dialog.h"

#include <algorithm>
#include <array>
#include <limits>

#include "engine/core/files/file_name_text.h"
#include "engine/core/localization/localized_string.h"
#include "engine/ui/controls/spin_box.h"
#include "engine/ui/controls/static_text.h"
#include "engine/ui/tree/placement_codes.h"
#include "game/bricks/layout/brick_layout.h"
#include "game/playfield/power_ups/power_up_base.h"

namespace {
CLocalizedString s_TitleText("Power Up Weights");

constexpr int32_t LABEL_ROW_GAP = 2;
// A power-up kind a row: more rows than this stand in further columns, so
// that the window of every kind of the game fits the 800 x 600 screen.
constexpr uint32_t ROWS_PER_COLUMN = 12;
constexpr int32_t COLUMN_GAP = 6;
constexpr float CHANCE_LIMIT = 100.0f;

// Rounded half up. Item 0 is shown against a total it is not part of, so
// its share has no upper bound: beyond what an int holds it shows the
// largest int rather than converting out of range.
int32_t PercentOf(uint64_t chance, uint32_t total)
{
    const float share = static_cast<float>(chance) / static_cast<float>(total) * 100.0f + 0.5f;
    constexpr float INT_RANGE_END = 2147483648.0f;
    return share < INT_RANGE_END ? static_cast<int32_t>(share) : std::numeric_limits<int32_t>::max();
}

// The parts' shares of their sum in whole percents, adding to exactly 100
// unless every part is 0: each share rounded down, and the percents left
// over (at most two) go one each to the parts that rounding down took most
// from, the earlier part first on a tie. Rounded one by one, three thirds
// would show 99, and shares of 37.5, 37.5 and 25 would show 101.
std::array<uint32_t, 3> SharesOfAHundred(const std::array<uint64_t, 3>& parts)
{
    const uint64_t sum = parts[0] + parts[1] + parts[2];
    std::array<uint32_t, 3> shares = {};
    if (sum == 0)
        return shares;
    std::array<uint64_t, 3> cut = {};
    uint32_t shown = 0;
    for (size_t i = 0; i < parts.size(); ++i)
    {
        shares[i] = static_cast<uint32_t>(parts[i] * 100 / sum);
        cut[i] = parts[i] * 100 % sum;
        shown += shares[i];
    }
    std::array<size_t, 3> byCut = {0, 1, 2};
    std::stable_sort(byCut.begin(), byCut.end(), [&cut](size_t a, size_t b) { return cut[a] > cut[b]; });
    for (size_t next = 0; shown < 100; ++next, ++shown)
        shares[byCut[next]]++;
    return shares;
}
} // namespace

PowerUpWeightsDialog::PowerUpWeightsDialog(CJWindow* parent, CBrickLayout* round)
    : CJInputCaptureWindow(parent, s_TitleText.GetText())
    , m_pRound(round)
{
    AddCloseBox();
    MakeNameLabels();
    for (uint32_t first = 0; first < m_NameLabels.size(); first += ROWS_PER_COLUMN)
        AddColumn(first, std::min<uint32_t>(first + ROWS_PER_COLUMN, static_cast<uint32_t>(m_NameLabels.size())));
    m_pSummaryLabel = new CJStaticText(this, "XXXXXXXXXXXXXXXXXXXXXXXXX");
    m_pSummaryLabel->SetJustification(JUSTIFY_CENTER);
    // Below the first column, the longest, and centred in the window.
    CJWindow* lowest = m_PercentLabels.empty()
                           ? nullptr
                           : m_PercentLabels[std::min<size_t>(ROWS_PER_COLUMN, m_PercentLabels.size()) - 1];
    AddChild(m_pSummaryLabel, place::CENTRED_BELOW_ANCHOR, lowest);
    FillTexts();
}

// Every name label as wide as the longest name, right-justified, so that
// the number boxes of a column stand in line.
void PowerUpWeightsDialog::MakeNameLabels()
{
    CResourceLibrary<CPowerUpBase>& library = GetPowerUpLibrary();
    int32_t widest = 0;
    for (uint32_t i = 0; i < library.GetCount(); ++i)
    {
        CJStaticText* label = new CJStaticText(this, TextOfFileName(library.GetName(i)));
        label->SetJustification(JUSTIFY_RIGHT);
        widest = std::max(widest, label->GetWidth());
        m_NameLabels.push_back(label);
    }
    for (CJStaticText* label : m_NameLabels)
        label->SetSize(widest, label->GetHeight());
}

// The rows of the items first .. end - 1, each a name, its number box and
// its share, under one another; a column after the first starts right of
// the previous one's top row.
void PowerUpWeightsDialog::AddColumn(uint32_t first, uint32_t end)
{
    for (uint32_t i = first; i < end; ++i)
    {
        CJStaticText* name = m_NameLabels[i];
        if (i == 0)
            AddChild(name, place::TOP_LEFT);
        else if (i == first)
            AddChild(name, place::RIGHT_OF_ANCHOR, m_PercentLabels[first - ROWS_PER_COLUMN], COLUMN_GAP);
        else
            AddChild(name, place::BELOW_ANCHOR, m_NameLabels[i - 1], 0, LABEL_ROW_GAP);
        CJSpinBox* box = new CJSpinBox(this);
        box->SetRange(0.0f, CHANCE_LIMIT);
        box->SetStep(1.0f);
        AddChild(box, place::RIGHT_OF_ANCHOR_CENTRED, name);
        m_NumberBoxes.push_back(box);
        CJStaticText* percent = new CJStaticText(this, "100%");
        AddChild(percent, place::RIGHT_OF_PREVIOUS_CENTRED);
        m_PercentLabels.push_back(percent);
    }
}

void PowerUpWeightsDialog::FillTexts()
{
    const uint32_t sum = m_pRound->TotalPowerUpWeight();
    const uint32_t total = sum != 0 ? sum : 1;
    uint64_t byKarma[3] = {};
    CResourceLibrary<CPowerUpBase>& library = GetPowerUpLibrary();
    for (uint32_t i = 0; i < GetItemCount(); ++i)
    {
        const uint32_t chance = ChanceOf(i);
        CString text;
        text.Format("%u", chance);
        m_NumberBoxes[i]->SetText(text);
        m_NumberBoxes[i]->SetEnabled(false);
        text.Format("%d%%", PercentOf(chance, total));
        m_PercentLabels[i]->SetText(text);
        // Item 0 is never picked: the total leaves it out, and so do the
        // three parts of it.
        if (i == 0)
            continue;
        const CPowerUpBase* kind = library.GetItemObject(i);
        const int32_t karma = kind != nullptr ? kind->GetKarmaType() : POWER_UP_KARMA_NEUTRAL;
        if (karma == POWER_UP_KARMA_GOOD || karma == POWER_UP_KARMA_BAD)
            byKarma[karma] += chance;
        else
            byKarma[POWER_UP_KARMA_NEUTRAL] += chance;
    }
    // In the order the summary shows them, which settles a tie.
    const std::array<uint32_t, 3> shares =
        SharesOfAHundred({byKarma[POWER_UP_KARMA_GOOD], byKarma[POWER_UP_KARMA_NEUTRAL], byKarma[POWER_UP_KARMA_BAD]});
    CString summary;
    summary.Format("Good %u%% - %u%% - %u%% Bad", shares[0], shares[1], shares[2]);
    m_pSummaryLabel->SetText(summary);
}

uint32_t PowerUpWeightsDialog::ChanceOf(uint32_t item) const
{
    return item < m_pRound->m_PowerUpChances.size() ? m_pRound->m_PowerUpChances[item] : 0;
}

bool PowerUpWeightsDialog::IsNumberBox(const CJWindow* window) const
{
    for (const CJSpinBox* box : m_NumberBoxes)
        if (box == window)
            return true;
    return false;
}

void PowerUpWeightsDialog::OnCommand(CJWindow* source, int32_t code)
{
    // The chances are only shown here: a number box that changes anyway
    // edits nothing.
    if (code == 1 && IsNumberBox(source))
        return;
    CJInputCaptureWindow::OnCommand(source, code);
}
