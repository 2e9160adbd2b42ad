/*
 * Registers four style sheets, each with a maker function of its own that hands one fixed text to
 * AddObjectFile. The makers do not check the path they are given, so the pairing of path and text
 * rests entirely on the registrations at the end. The sequences the texts name are those drawn
 * with the looks of these bricks, and the names must match exactly.
 */
#include "content/content_items.h"
#include "content/objects/object_item.h"

// The starter styles of the bricks that hand something on: a power-up
// brick and a splitter filed under "Common" for every round's palette, and
// the accelerator and decelerator that the old example levels name, which
// are speed changers.

static void MakePowerUpStyle(CContentTree& tree, const char* item)
{
    // The sequence name is the look's folder without its leading dash: Resources/-Brick
    // Power-Up/Properties.txt is named here as Brick Power-Up.
    AddObjectFile(tree, item,
                  "CBrickStyleSheetPowerup\n{\n\tDescription=Breaking it drops a power-up.\n"
                  "\tEditor Button Sequence=Brick Power-Up\n\tScore=20\n\tDestroyed Tutorial=Power-Up Destroyed\n"
                  "\tPrimary Sequence=Brick Power-Up\n}\n",
                  item);
}

// Shares its class with the decelerator; the multiplier, above or below 1, decides which way the
// speed changes.
static void MakeAcceleratorStyle(CContentTree& tree, const char* item)
{
    // Unlike the decelerator, this sheet also names a particle generator to give to the ball.
    AddObjectFile(tree, item,
                  "CBrickStyleSheetSpeedChange\n{\n\tDescription=Balls fly through it and speed up for a while.\n"
                  "\tEditor Button Sequence=Brick Accelerator\n\tPrimary Sequence=Brick Accelerator\n"
                  "\tSound=Brick Turned On.wav\n\tMultiplier=1.6\n\tParticle Gen To Give To Ball=Speed Trail\n"
                  "\tActivation Particle Gen=Speed Burst\n}\n",
                  item);
}

// The two multipliers are not exact inverses: 1.6 times 0.6 is 0.96, not 1.
static void MakeDeceleratorStyle(CContentTree& tree, const char* item)
{
    // Neither speed changer sets a Score.
    AddObjectFile(tree, item,
                  "CBrickStyleSheetSpeedChange\n{\n\tDescription=Balls fly through it and slow down for a while.\n"
                  "\tEditor Button Sequence=Brick Decelerator\n\tPrimary Sequence=Brick Decelerator\n"
                  "\tSound=Brick Turned Off.wav\n\tMultiplier=0.6\n\tActivation Particle Gen=Speed Burst\n}\n",
                  item);
}

// Two of its four slabs survive as plain blue bricks, drifting apart
// diagonally; they name the blue style, so the splitter is written once
// the styles are.
static void MakeSplitterStyle(CContentTree& tree, const char* item)
{
    // The child positions are the centres of two slabs measured from the middle of the 80 by 44
    // picture. The top left slab spans 1 to 39 across and 1 to 21 down, so its centre 20,11 lies
    // -20,-11 from the middle at 40,22; the bottom right one mirrors it. Each drift has the signs
    // of its position, which carries the bricks outwards. Item Count must follow the number of
    // children.
    AddObjectFile(tree, item,
                  "CBrickStyleSheetSplitN\n{\n\tDescription=Comes apart into two bricks that drift away.\n"
                  "\tEditor Button Sequence=Brick Splitter\n\tScore=30\n\tPrimary Sequence=Brick Splitter\n"
                  "\tSplitting Seq=Brick Splitting\n\tBreak Particle Gen=Speed Burst\n\tChildren=Array\n\t{\n"
                  "\t\tItem Count=2\n"
                  "\t\tChild to Spawn=CBrickSplitNChild\n\t\t{\n\t\t\tChild Brick=CBrickNormal\n\t\t\t{\n"
                  "\t\t\t\tBrick Position=-20,-11\n\t\t\t\tStyle Sheet=Common/Blue\n\t\t\t}\n"
                  "\t\t\tDrift Velocity=-3,-1.5\n\t\t}\n"
                  "\t\tChild to Spawn=CBrickSplitNChild\n\t\t{\n\t\t\tChild Brick=CBrickNormal\n\t\t\t{\n"
                  "\t\t\t\tBrick Position=20,11\n\t\t\t\tStyle Sheet=Common/Blue\n\t\t\t}\n"
                  "\t\t\tDrift Velocity=3,1.5\n\t\t}\n\t}\n}\n",
                  item);
}

// Common in the path is what files the style under that theme.
static CContentItemRegistration s_PowerUpStyle("Resources/Brick Style Sheets/Common/Power-Up.BrickStyleSheet",
                                               MakePowerUpStyle, CONTENT_OBJECTS_OF_OBJECTS);
// This path and the next have no theme folder; moving them would change the names that levels use.
static CContentItemRegistration s_AcceleratorStyle("Resources/Brick Style Sheets/Ball Accelerator.BrickStyleSheet",
                                                   MakeAcceleratorStyle, CONTENT_OBJECTS_OF_OBJECTS);
// Same phase as the accelerator, since its text names no other style sheet.
static CContentItemRegistration s_DeceleratorStyle("Resources/Brick Style Sheets/Ball Decelerator.BrickStyleSheet",
                                                   MakeDeceleratorStyle, CONTENT_OBJECTS_OF_OBJECTS);
// The phase differs from the three above because the text names Common/Blue, itself an item of
// their phase.
static CContentItemRegistration s_SplitterStyle("Resources/Brick Style Sheets/Common/Splitter.BrickStyleSheet",
                                                MakeSplitterStyle, CONTENT_OBJECTS_OF_STYLES);
