#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "editor/window/level_editor_window.h"
#include "engine/app/clipboard.h"
#include "engine/ui/controls/spin_box.h"
#include "engine/ui/controls/static_text.h"
#include "game/bricks/layout/brick_layout.h"
#include "game/playfield/power_ups/power_up_base.h"
#include "game/playfield/power_ups/power_up_weights_dialog.h"
#include "tests/support/sessions/editor_at_round_one_test.h"
#include "tests/support/sessions/editor_session.h"
#include "tests/support/sessions/input_codes.h"

// "Power Up Weights" over round 1 of the standard set, opened from the
// palette's Edit menu as a person opens it: the good, neutral and bad
// parts of the round's chances, and each kind's weight beside its
// percentage.

namespace {

constexpr int32_t kSevenScan = 8;

class EditorPowerUpWeights : public EditorAtRoundOneTest
{
protected:
    PowerUpWeightsDialog* OpenWeights()
    {
        EXPECT_TRUE(ClickPaletteMenuRow(m_Session, "Edit", "Display Power-Up Weight"));
        RunPasses(m_Session, 2);
        return dynamic_cast<PowerUpWeightsDialog*>(GetLevelEditor()->GetFrontChild());
    }
};

struct CKeyPress
{
    const char* name;
    int32_t modifier;
    int32_t scan;
};

} // namespace

// Every kind weighs 10 in the round: the parts are shares of the total
// the game picks from, which leaves out the "no power-up" item, and add to
// 100.
TEST_F(EditorPowerUpWeights, TheThreePartsAreSharesOfTheTotalAndAddToAHundred)
{
    CBrickLayout* round = GetLevelEditor()->GetRound();
    ASSERT_NE(round, nullptr);
    CResourceLibrary<CPowerUpBase>& kinds = GetPowerUpLibrary();
    round->m_PowerUpChances.assign(kinds.GetCount(), 10);
    uint32_t byKarma[3] = {};
    for (uint32_t i = 1; i < kinds.GetCount(); i++)
        byKarma[static_cast<size_t>(kinds.GetItemObject(i)->GetKarmaType())]++;
    // 14, 4 and 4 of 22: 63.6%, 18.2% and 18.2%.
    ASSERT_EQ(byKarma[POWER_UP_KARMA_GOOD], 14u);
    ASSERT_EQ(byKarma[POWER_UP_KARMA_NEUTRAL], 4u);
    ASSERT_EQ(byKarma[POWER_UP_KARMA_BAD], 4u);

    PowerUpWeightsDialog* weights = OpenWeights();
    ASSERT_NE(weights, nullptr);
    EXPECT_STREQ(weights->GetSummaryLabel()->GetText().GetText(), "Good 64% - 18% - 18% Bad");
    weights->Close();
    RunPasses(m_Session, 2);
}

// The keys a person tries on the weights (the arrows moving from box to
// box, Delete, Backspace, a digit, the clipboard's) leave each box showing
// the weight in force, the one its percentage is made of: the window only
// shows the chances, which the round's own window edits.
TEST_F(EditorPowerUpWeights, EveryBoxShowsTheWeightItsPercentageIsMadeOf)
{
    CBrickLayout* round = GetLevelEditor()->GetRound();
    ASSERT_NE(round, nullptr);
    const std::vector<uint32_t> chances = round->m_PowerUpChances;
    PowerUpWeightsDialog* weights = OpenWeights();
    ASSERT_NE(weights, nullptr);
    std::vector<std::string> percents;
    for (uint32_t i = 0; i < weights->GetItemCount(); i++)
        percents.push_back(weights->GetPercentLabel(i)->GetText().GetText());
    GetClipboard().SetText(CString("7"));

    const CKeyPress presses[] = {
        {"Delete", 0, kDeleteScan},
        {"Down", 0, kDownScan},
        {"Delete", 0, kDeleteScan},
        {"Down", 0, kDownScan},
        {"Backspace", 0, kBackspaceScan},
        {"7", 0, kSevenScan},
        {"Ctrl+V", kCtrlScan, kVScan},
        {"Ctrl+X", kCtrlScan, kXScan},
        {"Up", 0, kUpScan},
        {"Shift+Delete", kShiftScan, kDeleteScan},
    };
    for (const CKeyPress& press : presses)
    {
        SCOPED_TRACE(press.name);
        Tap(m_Session, press.modifier, press.scan);
        ASSERT_EQ(round->m_PowerUpChances, chances);
        for (uint32_t i = 0; i < weights->GetItemCount(); i++)
        {
            const std::string name = weights->GetNameLabel(i)->GetText().GetText();
            const uint32_t chance = i < chances.size() ? chances[i] : 0;
            EXPECT_EQ(weights->GetNumberBox(i)->GetText().GetText(), std::to_string(chance)) << name;
            EXPECT_EQ(weights->GetPercentLabel(i)->GetText().GetText(), percents[i]) << name;
        }
    }
    weights->Close();
    RunPasses(m_Session, 2);
}
