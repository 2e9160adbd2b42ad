/*
 * Nine items register themselves here before main runs, and the generator later calls each maker
 * with the name it was registered under. The four looks draw their frames in memory and hand them
 * to AddSequence, while the sound, the sparks and the style sheets go to the tree through their
 * own helpers. The pieces are tied together only by text: a style sheet names its sequences, sound
 * and particle generator, so a renamed item must be renamed in the sheets too. Phases put each
 * named thing on disk before whatever names it.
 */
#include <cmath>
#include <string>
#include <vector>

#include "content/audio/sound_item.h"
#include "content/audio/synth.h"
#include "content/content_items.h"
#include "content/images/picture.h"
#include "content/images/sequence_item.h"
#include "content/objects/object_item.h"

// The starter teleporters and trapped ball: their looks, the teleport
// sound, the burst a teleporter's style names, and one style of each (an
// Entrance and an Exit of one group, and a trapped ball) under "Common".

namespace {

// The side of each picture. The radii below are plain numbers fitted to it: with the centre at 11,
// a radius of 10.5 leaves half a pixel of margin, so another size needs new radii.
constexpr int32_t kPortalSize = 22;
constexpr int32_t kPortalFrames = 8;
constexpr double kPortalPi = 3.14159265358979;

// A portal: a dark disc in a coloured ring with three arms that turn over
// the frames, so a teleporter seems to swirl.
CPicture DrawPortal(CPictureColor rim, CPictureColor arm, int32_t frame)
{
    CPicture picture(kPortalSize, kPortalSize);
    const double centre = kPortalSize / 2.0;
    picture.FillEllipse(centre, centre, 10.5, 10.5, CPictureColor{20, 10, 40});
    picture.FillRing(centre, centre, 10.5, 8.0, rim);
    for (int32_t i = 0; i < 3; i++)
    {
        // The arms stand a third of a turn apart, and each frame adds 1/24 of a turn, 15 degrees.
        // Frame 7 is at 105 degrees, and the next step would be 120, where each arm takes the
        // place of its neighbour, so the loop back to frame 0 shows no jump.
        const double angle = 2.0 * kPortalPi * (i / 3.0 + frame / static_cast<double>(kPortalFrames * 3));
        const double tipX = centre + 7.0 * std::cos(angle);
        const double tipY = centre + 7.0 * std::sin(angle);
        // A quarter turn from the arm's direction gives half of its base, so the arm is a triangle
        // 3.6 wide at the centre. Its tip at 7 stays inside the ring's inner radius of 8.
        const double sideX = 1.8 * std::cos(angle + kPortalPi / 2.0);
        const double sideY = 1.8 * std::sin(angle + kPortalPi / 2.0);
        picture.FillPolygon({centre + sideX, centre + sideY, tipX, tipY, centre - sideX, centre - sideY}, arm);
    }
    return picture;
}

// The flash of an Exit a ball arrives at: a bright ring that grows and
// fades, played once.
CPicture DrawArrival(int32_t frame)
{
    CPicture picture(kPortalSize, kPortalSize);
    const double centre = kPortalSize / 2.0;
    // Dividing by the frame count less one makes the last frame reach exactly 1, so there must be
    // at least two frames.
    const double progress = frame / static_cast<double>(kPortalFrames - 1);
    // Falls from 255 in frame 0 to 105 in frame 7, which stays in the range of a byte; the disc is
    // still faintly there at the end.
    const auto fade = static_cast<uint8_t>(255.0 - 150.0 * progress);
    picture.FillEllipse(centre, centre, 10.5, 10.5, CPictureColor{255, 240, 200, fade});
    // The outer radius runs from 3 to 10.5, the edge of the disc. The inner one is 2.5 less and
    // starts at 0.5, so it never turns negative.
    const double outer = 3.0 + 7.5 * progress;
    picture.FillRing(centre, centre, outer, outer - 2.5, CPictureColor{255, 255, 255});
    return picture;
}

// A ball behind the bars of a small cage; its glint moves over the frames.
CPicture DrawTrappedBall(int32_t frame)
{
    CPicture picture(kPortalSize, kPortalSize);
    const CPictureColor bars{170, 180, 200};
    picture.FillEllipse(11.0, 11.0, 6.0, 6.0, CPictureColor{200, 220, 255});
    // Half a pixel a frame takes the glint from x 9 to 11.5 over the six frames made below, well
    // within the ball's radius of 6.
    picture.FillEllipse(9.0 + frame * 0.5, 9.0, 1.8, 1.8, CPictureColor{255, 255, 255});
    // The bars come after the ball, since later shapes cover earlier ones and the ball must look
    // caged.
    picture.FillRect(0.0, 0.0, kPortalSize, 2.0, bars);
    picture.FillRect(0.0, kPortalSize - 2.0, kPortalSize, kPortalSize, bars);
    // Bars start at x 0, 7, 14 and 21. The last has only one pixel of the picture left, so the bar
    // drawn after the loop closes the right side at full width.
    for (double x = 0.0; x < kPortalSize; x += 7.0)
        picture.FillRect(x, 0.0, x + 1.5, kPortalSize, bars);
    picture.FillRect(kPortalSize - 1.5, 0.0, kPortalSize, kPortalSize, bars);
    return picture;
}

// Shared by all four looks: at 12 frames a second the eight-frame ones last two thirds of a second
// and the six-frame trapped ball half a second.
const char* const kSequenceProperties = "CSequence\n{\n\tFrames Per Second=12\n\tCenter Hot Spot=1\n}\n";

// The sequence name given to AddSequence must match both the folder in this item's registered name
// and the name in the Entrance style sheet.
void MakeEntranceLook(CContentTree& tree, const char* item)
{
    std::vector<CPicture> frames;
    for (int32_t i = 0; i < kPortalFrames; i++)
        frames.push_back(DrawPortal({170, 90, 255}, {230, 200, 255}, i));
    AddSequence(tree, "Brick Teleporter Entrance", frames, kSequenceProperties, item);
}

void MakeExitLook(CContentTree& tree, const char* item)
{
    std::vector<CPicture> frames;
    for (int32_t i = 0; i < kPortalFrames; i++)
        frames.push_back(DrawPortal({255, 160, 60}, {255, 230, 190}, i));
    AddSequence(tree, "Brick Teleporter Exit", frames, kSequenceProperties, item);
}

// Both the Entrance and the Exit style sheet name this sequence as their activated one.
void MakeArrivalLook(CContentTree& tree, const char* item)
{
    std::vector<CPicture> frames;
    for (int32_t i = 0; i < kPortalFrames; i++)
        frames.push_back(DrawArrival(i));
    AddSequence(tree, "Brick Teleporter Activated", frames, kSequenceProperties, item);
}

void MakeTrappedBallLook(CContentTree& tree, const char* item)
{
    std::vector<CPicture> frames;
    // Six frames, not kPortalFrames: the glint's path is measured for them.
    for (int32_t i = 0; i < 6; i++)
        frames.push_back(DrawTrappedBall(i));
    AddSequence(tree, "Brick Trapped Ball", frames, kSequenceProperties, item);
}

// A quick rising sweep under a shimmer.
void MakeTeleportSound(CContentTree& tree, const char* item)
{
    CSynth synth(0.3);
    synth.AddTone(0.0, 0.28, 300.0, 1800.0, 0.3, EWaveShape::Sine, {0.01, 2});
    synth.AddTone(0.05, 0.2, 2400.0, 3200.0, 0.1, EWaveShape::Triangle, {0.01, 3});
    // The item's name serves twice, as the file's path and as the maker the tree records for it.
    AddSynthesizedSound(tree, item, synth, item);
}

// Sparks flung out all round when a ball goes through.
void MakeTeleportSparks(CContentTree& tree, const char* item)
{
    AddObjectFile(tree, item,
                  "CParticleGeneratorInfo\n{\n\tParticles=10\n\tVelocity=90\n\tParticle Types=Array\n\t{\n"
                  "\t\tArray Item=CParticleType\n\t\t{\n\t\t\tParticle Type=Spark\n\t\t}\n\t}\n}\n",
                  item);
}

// These paths are both the registered names and the keys MakePortalStyleSheet chooses by, so each
// is written once and shared.
const char* const kEntranceStyle = "Resources/Brick Style Sheets/Common/Teleporter Entrance.BrickStyleSheet";
const char* const kExitStyle = "Resources/Brick Style Sheets/Common/Teleporter Exit.BrickStyleSheet";
const char* const kTrappedBallStyle = "Resources/Brick Style Sheets/Common/Trapped Ball.BrickStyleSheet";

// One maker serves three items and picks the text by the name it is called with. A name that
// matches no branch adds nothing and reports nothing, so a further style needs its path, a branch
// and a registration together.
void MakePortalStyleSheet(CContentTree& tree, const char* item)
{
    // Held as a string so that the tests below compare the text and not the pointers.
    const std::string name = item;
    if (name == kEntranceStyle)
        AddObjectFile(tree, item,
                      "CBrickStyleSheetTeleporter\n{\n\tDescription=Sends a ball to an Exit of its group.\n"
                      "\tEditor Button Sequence=Brick Teleporter Entrance\n\tType=Entrance\n"
                      "\tTeleporter Group Name=Common\n\tHit Tutorial=Teleporter Hit\n"
                      "\tPrimary Sequence=Brick Teleporter Entrance\n"
                      "\tActivated Sequence=Brick Teleporter Activated\n\tTeleport Sound=Teleport.wav\n"
                      "\tTeleport Particle Gen=Teleport Sparks\n}\n",
                      item);
    else if (name == kExitStyle)
        AddObjectFile(tree, item,
                      "CBrickStyleSheetTeleporter\n{\n\tDescription=Where balls sent by an Entrance of its group "
                      "come out.\n\tEditor Button Sequence=Brick Teleporter Exit\n\tType=Exit\n"
                      "\tTeleporter Group Name=Common\n\tPrimary Sequence=Brick Teleporter Exit\n"
                      "\tActivated Sequence=Brick Teleporter Activated\n\tTeleport Sound=Teleport.wav\n"
                      "\tTeleport Particle Gen=Teleport Sparks\n}\n",
                      item);
    else if (name == kTrappedBallStyle)
        AddObjectFile(tree, item,
                      "CBrickStyleSheetTrappedBall\n{\n\tDescription=A small ball that flies free when the round "
                      "starts.\n\tEditor Button Sequence=Brick Trapped Ball\n\tEditor Sequence=Brick Trapped Ball\n}\n",
                      item);
}

// With no phase given, the looks and the sound are plain files, written in the first phase.
CContentItemRegistration s_EntranceLook("Resources/-Brick Teleporter Entrance/Properties.txt", MakeEntranceLook);
CContentItemRegistration s_ExitLook("Resources/-Brick Teleporter Exit/Properties.txt", MakeExitLook);
CContentItemRegistration s_ArrivalLook("Resources/-Brick Teleporter Activated/Properties.txt", MakeArrivalLook);
CContentItemRegistration s_TrappedBallLook("Resources/-Brick Trapped Ball/Properties.txt", MakeTrappedBallLook);
CContentItemRegistration s_TeleportSound("Sounds/Teleport.wav", MakeTeleportSound);
// The sparks are an object of their own, so they go one phase before the teleporter styles that
// name them.
CContentItemRegistration s_TeleportSparks("Resources/Teleport Sparks.PGen", MakeTeleportSparks, CONTENT_OBJECTS);
CContentItemRegistration s_EntranceStyle(kEntranceStyle, MakePortalStyleSheet, CONTENT_OBJECTS_OF_OBJECTS);
CContentItemRegistration s_ExitStyle(kExitStyle, MakePortalStyleSheet, CONTENT_OBJECTS_OF_OBJECTS);
CContentItemRegistration s_TrappedBallStyle(kTrappedBallStyle, MakePortalStyleSheet, CONTENT_OBJECTS_OF_OBJECTS);

} // namespace
