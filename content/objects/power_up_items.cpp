/*
 * One table of kinds drives the pictures, the object files and the colour lookup, so a kind is
 * added or changed in a single row. The makers build fixed sets of files from that table or from
 * synthesized tones, using the item they are called for only as a label to pass on. The files find
 * each other by name: an object's text names the sequence that holds its capsule frames and the
 * sound played on activation. The drawing and colour functions have external linkage, so that
 * other pictures can show the same capsule.
 */
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "content/audio/sound_item.h"
#include "content/audio/synth.h"
#include "content/content_items.h"
#include "content/images/picture.h"
#include "content/images/sequence_item.h"
#include "content/objects/power_up_capsules.h"
#include "content/objects/object_item.h"

// The power-up library: "!None" and one item per kind the game drops, each
// with its own capsule, a pill in the kind's colour whose light band rolls
// round as it falls; the sounds the kinds play; and the look of the names
// that rise when a capsule is caught.

namespace {

struct PowerUpItem
{
    // Serves as the display name, the file name, the end of the "PowerUp ..." sequence name and
    // the key of CapsuleColour, so it must be unique and fit for a path.
    const char* name;
    const char* className;
    const char* karma;
    // The body colour; the rim is derived from it when the capsule is drawn.
    CPictureColor colour;
    // Lines of the kind's own properties, or none.
    const char* ownProperties;
};

// Kinds may share a class and differ only in their own properties, as the ball plug-ins do. Those
// lines are pasted into the object's text unchanged, so each needs its leading tab and closing
// newline, and a nested object needs its own pair of braces.
const PowerUpItem kPowerUps[] = {
    {"Slow Ball", "CPowerUpSlow", "Good Effect", {70, 140, 255}, nullptr},
    {"Fast Ball", "CPowerUpFast", "Bad Effect", {255, 90, 60}, nullptr},
    {"Split Ball", "CPowerUpSplitBall", "Good Effect", {120, 230, 120}, nullptr},
    {"Extra Ball", "CPowerUpExtraBall", "Good Effect", {255, 220, 60}, nullptr},
    {"Shrink Paddle", "CPowerUpShrinkPaddle", "Bad Effect", {200, 60, 200}, nullptr},
    {"Expand Paddle", "CPowerUpExpandPaddle", "Good Effect", {60, 220, 220}, nullptr},
    {"Normal Ball", "CPowerUpNormalBall", "Neutral Effect", {200, 200, 200}, nullptr},
    {"Small Ball", "CPowerUpSmallBall", "Bad Effect", {150, 110, 80}, nullptr},
    {"Normal Ship", "CPowerUpNormalShip", "Neutral Effect", {160, 170, 190}, nullptr},
    {"Ball Catcher", "CPowerUpBallCatcher", "Good Effect", {140, 140, 255}, nullptr},
    {"Big Gun", "CPowerUpBigGun", "Neutral Effect", {255, 160, 60}, nullptr},
    {"Laser Gun",
     "CPowerUpAddAccessoryToShip",
     "Good Effect",
     {255, 60, 120},
     "\tShip Accessory=CAccessoryGunLaser\n\t{\n\t}\n"},
    {"Splitter Gun",
     "CPowerUpGunBallSplitter",
     "Good Effect",
     {180, 255, 60},
     "\tBall Splitter Gun=CAccessoryGunBallSplitter\n\t{\n\t}\n"},
    {"Converter Ball",
     "CPowerUpAddPlugInToBall",
     "Neutral Effect",
     {120, 80, 255},
     "\tPlug-In to add to balls=CBallConverterBall\n\t{\n\t}\n"},
    {"Laser Sight",
     "CPowerUpAddPlugInToBall",
     "Good Effect",
     {255, 100, 100},
     "\tPlug-In to add to balls=CPowerUpLaserSight\n\t{\n\t}\n"},
    {"Fire Ball",
     "CPowerUpAddPlugInToBall",
     "Good Effect",
     {255, 120, 30},
     "\tPlug-In to add to balls=CBallPlugInFireBall\n\t{\n\t\tPrimary Sequence=Fire Ball\n\t}\n"},
    {"Rail Ball",
     "CPowerUpAddPlugInToBall",
     "Good Effect",
     {190, 200, 220},
     "\tPlug-In to add to balls=CBallPlugInRailBall\n\t{\n\t\tPrimary Sequence=Rail Ball\n\t}\n"},
    {"Acid Ball",
     "CPowerUpAddPlugInToBall",
     "Good Effect",
     {120, 230, 60},
     "\tPlug-In to add to balls=CBallPlugInAcidBall\n\t{\n\t\tPrimary Sequence=Acid Ball\n"
     "\t\tDissolve Effect Mask=Acid Dissolve Mask\n\t\tDissolve Effect Overlay=Acid Dissolve Overlay\n"
     "\t\tDissolve Sound=Pop Brick.wav\n\t}\n"},
    {"Laser Ball",
     "CPowerUpAddPlugInToBall",
     "Good Effect",
     {255, 80, 160},
     "\tPlug-In to add to balls=CBallPlugInBallLaser\n\t{\n\t\tPrimary Sequence=Laser Ball\n"
     "\t\tLaser Shot Sequence=Shots/Ball Laser Shot\n\t\tShot Sound=Weapons/Ball Laser.wav\n\t}\n"},
    {"Bomb Ball",
     "CPowerUpBombBall",
     "Good Effect",
     {90, 90, 90},
     "\tIs A Level Breaker=1\n"
     "\tBall Plug-In=CBallPlugInBombBall\n\t{\n\t}\n"
     "\tCharger Overlay For Ship=PowerUp Bomb Ball\n"
     "\tShip Overlay Position=0,-14\n"
     "\tCharging Effect Color=255,230,120\n"},
    {"Safety Bumper", "CPowerUpSaftyBumper", "Good Effect", {90, 200, 160}, nullptr},
    {"Bomb",
     "CPowerUpBomb",
     "Bad Effect",
     {40, 40, 40},
     "\tDropped Sound=Bomb Falling.wav\n"
     "\tDestroyed By Ball String=Bomb Defused!\n"},
};

// At the sequence's 12 frames per second, one roll of the band takes two thirds of a second.
constexpr int kCapsuleFrames = 8;

// A 24 x 12 pill with a light band rolling across it.
std::vector<CPicture> CapsuleFrames(CPictureColor colour)
{
    std::vector<CPicture> frames;
    for (int i = 0; i < kCapsuleFrames; i++)
    {
        CPicture frame(24, 12);
        // The band moves 2.25 units a frame, from 3 in frame 0 to 18.75 in frame 7. A ninth frame
        // would stand at 21, but the loop returns to 3 instead. The factor 18.0 keeps the division
        // in floating point.
        DrawCapsule(frame, 0.0, 0.0, 1.0, colour, 3.0 + 18.0 * i / kCapsuleFrames);
        frames.push_back(frame);
    }
    return frames;
}

void MakeCapsules(CContentTree& tree, const char* item)
{
    for (const PowerUpItem& powerUp : kPowerUps)
        AddSequence(tree, std::string("PowerUp ") + powerUp.name, CapsuleFrames(powerUp.colour),
                    "CSequence\n{\n\tFrames Per Second=12\n\tCenter Hot Spot=1\n}\n", item);
}

void MakePowerUpSounds(CContentTree& tree, const char* item)
{
    // A bright rising chirp: a capsule caught.
    CSynth powerUp(0.3);
    powerUp.AddTone(0.0, 0.3, 660.0, 1320.0, 0.4, EWaveShape::Triangle, {0.003, 2});
    AddSynthesizedSound(tree, "Sounds/Power Up.wav", powerUp, item);
    // Eight quick rising notes: the ball splits.
    CSynth multiply(0.64);
    // The notes lie end to end: the last starts at 0.56 and ends at 0.64 seconds, the length given
    // to the synth. Passing the same pitch as start and end holds each note steady, so the rise
    // comes from the note number going from 0 to 14 in twos.
    for (int i = 0; i < 8; i++)
        multiply.AddTone(0.08 * i, 0.08, NoteHz(2 * i), NoteHz(2 * i), 0.35, EWaveShape::Square, {0.002, 2});
    AddSynthesizedSound(tree, "Sounds/Multiply 8.wav", multiply, item);
    // A falling whistle: a bomb on its way down.
    CSynth bomb(1.5);
    bomb.AddTone(0.0, 1.5, 1800.0, 600.0, 0.25, EWaveShape::Sine, {0.01, 1});
    AddSynthesizedSound(tree, "Sounds/Bomb Falling.wav", bomb, item);
}

void MakePowerUpItems(CContentTree& tree, const char* item)
{
    // Written apart from the table because it has no capsule, name or sound, and CapsuleColour
    // does not know it.
    AddObjectFile(tree, "Resources/Power Ups/!None.PowerUp", "CPowerUpBase\n{\n\tCollection Score=0\n}\n", item);
    for (const PowerUpItem& powerUp : kPowerUps)
    {
        // The sequence name must match the one MakeCapsules builds, and the sound the file
        // MakePowerUpSounds adds.
        std::string text = std::string(powerUp.className) + "\n{\n\tName=" + powerUp.name +
                           "\n\tPrimary Sequence=PowerUp " + powerUp.name +
                           "\n\tActivation Sound=Power Up.wav\n\tKarma Type=" + powerUp.karma +
                           "\n\tTutorial=Power-Up Caught\n";
        // Appending a null pointer to a string is undefined, so kinds without properties of their
        // own skip this step.
        if (powerUp.ownProperties != nullptr)
            text += powerUp.ownProperties;
        text += "}\n";
        AddObjectFile(tree, std::string("Resources/Power Ups/") + powerUp.name + ".PowerUp", text.c_str(), item);
    }
}

void MakeTextDisplayOptions(CContentTree& tree, const char* item)
{
    AddObjectFile(tree, "Resources/Power Up Text Display Options.Object.txt",
                  "CPowerUpTextDisplayOptions\n{\n\tFont To Print With=Tessivue\n}\n", item);
}

} // namespace

void DrawCapsule(CPicture& picture, double left, double top, double scale, CPictureColor colour, double band)
{
    // Halving each channel gives the darker rim: {255, 90, 60} becomes {127, 45, 30}. The casts
    // are needed because the division yields an int, which braces refuse to narrow.
    const CPictureColor rim{static_cast<uint8_t>(colour.red / 2), static_cast<uint8_t>(colour.green / 2),
                            static_cast<uint8_t>(colour.blue / 2)};
    // Positions are given in the capsule's own 24 x 12 units and mapped to the picture here; the
    // band's position is in these units too, so callers do not scale it.
    const auto x = [&](double at) { return left + at * scale; };
    const auto y = [&](double at) { return top + at * scale; };
    // The order matters, as later shapes cover earlier ones. Two discs and a rectangle make the
    // rim's pill, from 0.5 to 23.5 across; the same shapes one unit smaller on each side then
    // leave a rim one unit wide.
    picture.FillEllipse(x(6.0), y(6.0), 5.5 * scale, 5.5 * scale, rim);
    picture.FillEllipse(x(18.0), y(6.0), 5.5 * scale, 5.5 * scale, rim);
    picture.FillRect(x(6.0), y(0.5), x(18.0), y(11.5), rim);
    picture.FillEllipse(x(6.0), y(6.0), 4.5 * scale, 4.5 * scale, colour);
    picture.FillEllipse(x(18.0), y(6.0), 4.5 * scale, 4.5 * scale, colour);
    picture.FillRect(x(6.0), y(1.5), x(18.0), y(10.5), colour);
    // Drawn last and partly transparent, so the body colour shows through the light.
    picture.FillRect(x(band), y(2.5), x(band + 2.0), y(9.5), CPictureColor{255, 255, 255, 170});
}

CPictureColor CapsuleColour(const char* kind)
{
    for (const PowerUpItem& powerUp : kPowerUps)
    {
        if (std::string(powerUp.name) == kind)
            return powerUp.colour;
    }
    // The match is exact, including case, and a miss stops the generator, so a picture naming an
    // unknown kind is never finished with a made-up colour.
    std::fprintf(stderr, "content: no power-up kind \"%s\" has a capsule\n", kind);
    std::exit(1);
}

namespace {

// Each registration names just one path, though the first three makers add several files in a
// call.
CContentItemRegistration s_Capsules("Resources/-PowerUp Slow Ball/Properties.txt", MakeCapsules);
CContentItemRegistration s_Sounds("Sounds/Power Up.wav", MakePowerUpSounds);
CContentItemRegistration s_Items("Resources/Power Ups/!None.PowerUp", MakePowerUpItems, CONTENT_OBJECTS_OF_STYLES);
CContentItemRegistration s_TextOptions("Resources/Power Up Text Display Options.Object.txt", MakeTextDisplayOptions,
                                       CONTENT_OBJECTS_OF_OBJECTS);

} // namespace
