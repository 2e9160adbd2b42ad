// The themes of the standard rounds and the menu, each round theme with a
// piece of its own. "Backgrounds/Arena" is the library's first theme, the
// one a level that names none falls back to. The night arena adds what every round on it shares: drifting
// plankton and a flock of boids at full detail, and a deflector in the
// lower left corner that no round has to clear.

#include <string>

#include "content/content_items.h"
#include "content/music/round_music.h"
#include "content/objects/object_item.h"
#include "content/rounds/round_text.h"

namespace {

const char kArena[] = "CBackgroundDefinition\n"
                      "{\n"
                      "\tBackground Image=Backgrounds/Arena\n"
                      "\tShow Scoreboard=1\n";

// The attract rounds behind the main menu play the menu's theme at every
// level, so that a change of round keeps it going rather than fading it
// into itself.
const char kMenu[] = "CBackgroundDefinition\n"
                     "{\n"
                     "\tBackground Image=Backgrounds/Menu\n"
                     "\tShow Scoreboard=0\n";

const char kNightLife[] = "\tSprite Generators=Array\n"
                          "\t{\n"
                          "\t\tArray Count=2\n"
                          "\t\tArray Item=CBackgroundSpriteGenerator\n"
                          "\t\t{\n"
                          "\t\t\tType=CPlanktonAI\n"
                          "\t\t\t{\n"
                          "\t\t\t\tSequence=Plankton\n"
                          "\t\t\t}\n"
                          "\t\t\tCount=10\n"
                          "\t\t\tLayer=Background Sprites\n"
                          "\t\t}\n"
                          "\t\tArray Item=CBackgroundSpriteGenerator\n"
                          "\t\t{\n"
                          "\t\t\tType=CFlockingSimulationAI\n"
                          "\t\t\t{\n"
                          "\t\t\t\tFlacking Simulation Generator=CFlockingSimulation\n"
                          "\t\t\t\t{\n"
                          "\t\t\t\t\tSequence=Boid\n"
                          "\t\t\t\t}\n"
                          "\t\t\t}\n"
                          "\t\t\tCount=1\n"
                          "\t\t\tLayer=Background Sprites\n"
                          "\t\t}\n"
                          "\t}\n";

const CRoundBrick kNightCornerDeflector = {"CBrickBallDeflector", "Common/Ball Deflector", 0, 14};

void MakeArena(CContentTree& tree, const char* item)
{
    AddObjectFile(tree, item, (kArena + RoundMusicTracksText(kArenaPiece) + "}\n").c_str(), item);
}

void MakeArenaNight(CContentTree& tree, const char* item)
{
    uint32_t lastBrickId = 0;
    const std::string text = std::string("CBackgroundDefinition\n{\n\tBackground Image=Backgrounds/Arena Night\n"
                                         "\tShow Scoreboard=1\n") +
                             RoundMusicTracksText(kNightPiece) + kNightLife + "Every Level Brick=Array\n{\n" +
                             BrickText("Every Level Brick", kNightCornerDeflector, lastBrickId) + "}\n}\n";
    AddObjectFile(tree, item, text.c_str(), item);
}

void MakeShallows(CContentTree& tree, const char* item)
{
    AddObjectFile(tree, item,
                  ("CBackgroundDefinition\n{\n\tBackground Image=Backgrounds/Shallows\n\tShow Scoreboard=1\n" +
                   RoundMusicTracksText(kShallowsPiece) + "}\n")
                      .c_str(),
                  item);
}

void MakeMenu(CContentTree& tree, const char* item)
{
    AddObjectFile(tree, item, (kMenu + MusicTracksText("Theme.ogg", "Theme.ogg", "Theme.ogg") + "}\n").c_str(), item);
}

CContentItemRegistration s_ArenaDefinition("Resources/Backgrounds/Arena.Background", MakeArena, CONTENT_OBJECTS_OF_STYLES);
CContentItemRegistration s_ArenaNightDefinition("Resources/Backgrounds/Arena Night.Background", MakeArenaNight,
                                      CONTENT_OBJECTS_OF_STYLES);
CContentItemRegistration s_ShallowsDefinition("Resources/Backgrounds/Shallows.Background", MakeShallows,
                                              CONTENT_OBJECTS_OF_STYLES);
CContentItemRegistration s_MenuDefinition("Resources/Backgrounds/Menu.Background", MakeMenu, CONTENT_OBJECTS_OF_STYLES);

} // namespace
