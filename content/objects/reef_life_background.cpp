// A background with one creature generator of every ambient kind, so that
// a round played on it shows the whole of background life: fish and boids
// behind the playfield, plankton, debris, an opening shell, seaweed and
// smoke in front of the background picture.

#include <string>

#include "content/content_items.h"
#include "content/music/round_music.h"
#include "content/objects/object_item.h"

namespace {

// The inside of the background's definition, from the Sprite Generators key to that array's
// closing brace; the outer braces are added by MakeReefLife. The literals join into one string, so
// each ends in its own \n, without which two properties would run into one line. Array Count is
// written by hand and equals the number of CBackgroundSpriteGenerator blocks, seven, so a new
// creature means changing both. Six of them name the layer Background Sprites and the smoke alone
// names Foreground Sprites. Their Count values add up to 4 + 12 + 3 + 1 + 1 + 1 + 1 = 23.
const char kReefCreatures[] = "\tSprite Generators=Array\n"
                         "\t{\n"
                         "\t\tArray Count=7\n"
                         "\t\tArray Item=CBackgroundSpriteGenerator\n"
                         "\t\t{\n"
                         "\t\t\tType=CFishAI\n"
                         "\t\t\t{\n"
                         "\t\t\t\tLeft Sequence=Fish Left\n"
                         "\t\t\t\tRight Sequence=Fish Right\n"
                         "\t\t\t}\n"
                         "\t\t\tCount=4\n"
                         "\t\t\tLayer=Background Sprites\n"
                         "\t\t}\n"
                         "\t\tArray Item=CBackgroundSpriteGenerator\n"
                         "\t\t{\n"
                         "\t\t\tType=CPlanktonAI\n"
                         "\t\t\t{\n"
                         "\t\t\t\tSequence=Plankton\n"
                         "\t\t\t}\n"
                         "\t\t\tCount=12\n"
                         "\t\t\tLayer=Background Sprites\n"
                         "\t\t}\n"
                         "\t\tArray Item=CBackgroundSpriteGenerator\n"
                         "\t\t{\n"
                         "\t\t\tType=CRandomDebrisAI\n"
                         "\t\t\t{\n"
                         "\t\t\t\tSequence=Debris\n"
                         "\t\t\t}\n"
                         "\t\t\tCount=3\n"
                         "\t\t\tLayer=Background Sprites\n"
                         "\t\t}\n"
                         "\t\tArray Item=CBackgroundSpriteGenerator\n"
                         "\t\t{\n"
                         "\t\t\tType=CAnimateAtInterval\n"
                         "\t\t\t{\n"
                         "\t\t\t\tSequence=Opening Shell\n"
                         "\t\t\t\tPosition=120,560\n"
                         "\t\t\t}\n"
                         "\t\t\tCount=1\n"
                         "\t\t\tLayer=Background Sprites\n"
                         "\t\t}\n"
                         "\t\tArray Item=CBackgroundSpriteGenerator\n"
                         "\t\t{\n"
                         "\t\t\tType=CSeaWeedAI\n"
                         "\t\t\t{\n"
                         "\t\t\t\tSea Weed=CSeaWeed\n"
                         "\t\t\t\t{\n"
                         "\t\t\t\t\tSequence=Sea Weed\n"
                         "\t\t\t\t\tPosition=500,600\n"
                         "\t\t\t\t}\n"
                         "\t\t\t}\n"
                         "\t\t\tCount=1\n"
                         "\t\t\tLayer=Background Sprites\n"
                         "\t\t}\n"
                         "\t\tArray Item=CBackgroundSpriteGenerator\n"
                         "\t\t{\n"
                         "\t\t\tType=CSmokeGeneratorAI\n"
                         "\t\t\t{\n"
                         "\t\t\t\tSmoke Generator=CSmokeGeneratorCollection\n"
                         "\t\t\t\t{\n"
                         "\t\t\t\t\tPosition=300,590\n"
                         "\t\t\t\t\tArray Item=CSmokeGenerator\n"
                         "\t\t\t\t\t{\n"
                         "\t\t\t\t\t\tSequence=Smoke Puff\n"
                         "\t\t\t\t\t}\n"
                         "\t\t\t\t}\n"
                         "\t\t\t}\n"
                         "\t\t\tCount=1\n"
                         "\t\t\tLayer=Foreground Sprites\n"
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

// Builds the complete text first and hands it over in one call. The path is fixed inside, so item
// serves only as the last argument, unlike the speed trail and burst, which use item as their path
// too.
void MakeReefLife(CContentTree& tree, const char* item)
{
    // The order matters: opening brace, music tracks, creatures, closing brace, so that both
    // fragments become properties of the one CBackgroundDefinition. kReefCreatures begins with a
    // tab and not a line break, so the music text has to end its own last line. The chain of +
    // works on plain literals because the middle piece is a std::string.
    const std::string text = "CBackgroundDefinition\n{\n" + RoundMusicTracksText(kArenaPiece) + kReefCreatures + "}\n";
    // The path is spelled here and again in the registration below, so a rename has to change
    // both. The pointer from c_str() is good until text goes out of scope.
    AddObjectFile(tree, "Resources/Ocean/Reef Life.Background", text.c_str(), item);
}

// The constructor runs during static initialization, and no other code here refers to the object
// by name.
CContentItemRegistration s_ReefLife("Resources/Ocean/Reef Life.Background", MakeReefLife,
                                    CONTENT_OBJECTS_OF_OBJECTS);

} // namespace
