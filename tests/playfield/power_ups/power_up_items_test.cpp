/*
 * Writes power-up items out as text and reads them back, checking that nothing is lost on the way.
 * ConfiguredKind creates an item by class name, sets its properties, including those of particular
 * classes, and hands ownership to the test, which turns it into text, parses that text and
 * compares the two objects property by property. Objects held through pointers are filled in too,
 * so the nested ones must survive the same round trip.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/object/class_registry.h"
#include "game/playfield/ball/ball_plug_in_bomb.h"
#include "game/playfield/power_ups/power_up_ball_kinds.h"
#include "game/playfield/power_ups/power_up_bomb.h"
#include "game/playfield/power_ups/power_up_bomb_ball.h"
#include "game/playfield/power_ups/power_up_laser_sight.h"
#include "game/playfield/power_ups/power_up_safty_bumper.h"
#include "game/playfield/power_ups/power_up_ship_kinds.h"
#include "game/playfield/ship/accessory_gun_ball_splitter.h"
#include "tests/support/files/object_forms.h"

namespace {

// A held object as a file would give it: every property at its default.
template <typename T>
T* Defaulted()
{
    // The caller takes over the raw pointer; here it goes straight into a pointer property of the
    // item under test.
    T* object = new T;
    object->SetDefaults();
    return object;
}

// An item of every kind with values off their defaults, the held accessory
// and plug-in included.
std::unique_ptr<CPowerUpBase> ConfiguredKind(const char* className)
{
    // Creating by name goes through the class registry, as a reader of a file must, so one loop
    // over names can cover all the classes. The cast relies on each listed name being a
    // CPowerUpBase.
    std::unique_ptr<CPowerUpBase> kind(static_cast<CPowerUpBase*>(GetClassRegistry().CreateByName(className)));
    kind->SetDefaults();
    kind->m_Name.m_Source = "Kind Name";
    // The line break inside the value makes the text form carry a string that spans two lines.
    kind->m_Description.m_Source = "Two\r\nlines";
    kind->m_IsALevelBreaker = true;
    kind->m_CollectionScore = -250;
    kind->m_KarmaType = POWER_UP_KARMA_BAD;
    kind->m_DropSpeed = 75.5f;
    kind->m_CallAPowerUpInHUD = false;
    kind->m_OccurrenceFrequencyWeighting = 3;
    // These are separate tests rather than an else chain, so an object that matches several of the
    // classes gets the values of each one.
    if (auto* slow = dynamic_cast<CPowerUpSlow*>(kind.get()))
        slow->m_NewSpeed = 0.5f;
    if (auto* split = dynamic_cast<CPowerUpSplitBall*>(kind.get()))
        split->m_NewBallCount = 8;
    if (auto* plugIn = dynamic_cast<CPowerUpAddPlugInToBall*>(kind.get()))
        plugIn->m_pPlugInToAdd = Defaulted<CPowerUpLaserSight>();
    if (auto* accessory = dynamic_cast<CPowerUpAddAccessoryToShip*>(kind.get()))
        accessory->m_pShipAccessory = Defaulted<CAccessoryGunLaser>();
    if (auto* splitter = dynamic_cast<CPowerUpGunBallSplitter*>(kind.get()))
        splitter->m_pBallSplitterGun = Defaulted<CAccessoryGunBallSplitter>();
    if (auto* bombBall = dynamic_cast<CPowerUpBombBall*>(kind.get()))
    {
        bombBall->m_pBallPlugIn = Defaulted<CBallPlugInBombBall>();
        bombBall->m_ShipOverlayPosition = CPoint{-4, 9};
        bombBall->m_ChargingEffectLines = 6;
    }
    if (auto* bomb = dynamic_cast<CPowerUpBomb*>(kind.get()))
    {
        bomb->m_DestroyedByBallScore = 2500;
        bomb->m_DestroyedByBallString.m_Source = "Defused";
    }
    return kind;
}

TEST(PowerUpItems, AnItemOfEveryKindReadsBackAsItWasWritten)
{
    for (const char* className :
         {"CPowerUpBase", "CPowerUpSlow", "CPowerUpFast", "CPowerUpSplitBall", "CPowerUpExtraBall",
          "CPowerUpShrinkPaddle", "CPowerUpExpandPaddle", "CPowerUpNormalBall", "CPowerUpSmallBall",
          "CPowerUpNormalShip", "CPowerUpBallCatcher", "CPowerUpBigGun", "CPowerUpAddAccessoryToShip",
          "CPowerUpGunBallSplitter", "CPowerUpAddPlugInToBall", "CPowerUpBombBall", "CPowerUpSaftyBumper",
          "CPowerUpBomb"})
    {
        std::unique_ptr<CPowerUpBase> kind = ConfiguredKind(className);
        const std::string text = ObjectText(kind.get());
        // The karma value has to appear by its name, not as a bare number, which comparing the two
        // objects alone would not show.
        EXPECT_NE(text.find("Karma Type=Bad Effect"), std::string::npos) << className;
        std::unique_ptr<CObject> read = ObjectFromText(text);
        ASSERT_NE(read, nullptr) << className;
        // Reading must give back the exact class; an object of a base class would lack the
        // properties its kind adds.
        EXPECT_STREQ(read->GetClassInfo()->GetClassName(), className);
        EXPECT_TRUE(read->AllPropertiesEqual(*kind)) << className << "\n" << text;
        EXPECT_EQ(static_cast<CPowerUpBase*>(read.get())->GetKarmaType(), POWER_UP_KARMA_BAD);
    }
}

} // namespace
