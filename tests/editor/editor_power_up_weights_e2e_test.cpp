#include <gtest/gtest.h>

#include <cstdint>

#include "editor/window/level_editor_window.h"
#include "engine/ui/controls/static_text.h"
#include "game/bricks/layout/brick_layout.h"
#include "game/playfield/power_ups/power_up_base.h"
#include "game/playfield/power_ups/power_up_weights_dialog.h"
#include "tests/support/sessions/editor_at_round_one_test.h"
#include "tests/support/sessions/editor_session.h"

// "Power Up Weights" over round 1 of the standard set, opened from the
// palette's Edit menu as a person opens it: the good, neutral and bad
// parts of the round's chances.

namespace {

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
