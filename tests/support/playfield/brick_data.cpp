/*
 * Writes a small data folder of sounds and brick style sheets and fills the global lists to match,
 * so brick tests have a known set of styles. ScopedBrickDataFolder is the outer layer: it moves
 * into a temporary folder, starts the sound manager, then builds a ScopedBrickData and the general
 * objects there. ScopedBrickData works from what is named towards what names it: sounds,
 * sequences, particle generators, then style sheets. The destructors undo this from the other end.
 * Because the lists are global, two of these objects must not live at once: the first to go would
 * empty the lists under the other.
 */
#include "tests/support/playfield/brick_data.h"

#include <filesystem>
#include <fstream>

#include "engine/app/sound/sound_list.h"
#include "engine/app/sound/sound_manager.h"
#include "engine/core/settings/paths.h"
#include "engine/graphics/sequences/sequence_list.h"
#include "engine/object/libraries/general_objects.h"
#include "engine/object/libraries/library_catalogue.h"
#include "game/bricks/styles/brick_style_sheet.h"
#include "game/playfield/effects/particle_generator.h"
#include "tests/support/files/sound_fixtures.h"

namespace {

// A style's name and the object text of its file. The name becomes part of a path, so "Common/Red"
// lands in a subfolder. A sound, sequence or particle generator named in a text has to be one that
// the ScopedBrickData constructor makes, so a new name here needs an addition there. Styles refer
// to one another too: the splitters' children use "Quiet" and "Optional". Some group names differ
// in case on purpose of comparison, "North" beside "nORTH" and "Blue" beside "bLUE", so their
// spelling must be kept.
const char* const kStyleSheets[][2] = {
    {"!None", "CBrickStyleSheetOptional\r\n{\r\n\tPrimary Sequence=!None\r\n}\r\n"},
    {"Ball Accelerator", "CBrickStyleSheetNormal\r\n{\r\n\tPrimary Sequence=Brick\r\n}\r\n"},
    {"Ball Deflector", "CBrickStyleSheetBallDeflector\r\n{\r\n\tPrimary Sequence=Brick\r\n"
                       "\tIndestructible Sound=Clink.wav\r\n}\r\n"},
    {"Ball Factory", "CBrickStyleSheetBallFactory\r\n{\r\n\tPrimary Sequence=Brick\r\n"
                     "\tGenerate Sound=Clink.wav\r\n\tGenerate Seq=Brick\r\n}\r\n"},
    {"Ball Decelerator", "CBrickStyleSheetNormal\r\n{\r\n\tPrimary Sequence=Brick\r\n}\r\n"},
    {"Coin", "CBrickStyleSheetCoin\r\n{\r\n\tPrimary Sequence=Brick\r\n\tPickup Sound=Pop Brick.wav\r\n"
             "\tPickup Seq=Brick\r\n\tPickup Particle Gen=Break\r\n\tBonus Count Up Sound=Clink.wav\r\n"
             "\tGot All Coins On Level Sound=Brick Turned On.wav\r\n\tExtra Life Sound=Brick Turned On.wav\r\n"
             "\tRedeem Coins Count Down Sound=Partial Damage.wav\r\n"
             "\tReceived Extra Life Sound=Brick Turned Off.wav\r\n}\r\n"},
    {"Change Area", "CBrickStyleSheetChangeArea\r\n{\r\n\tPrimary Sequence=Brick\r\n"
                    "\tIdle Particle Generator=Break\r\n\tOverlay Sequence=Brick\r\n}\r\n"},
    {"Common/Red", "CBrickStyleSheetNormal\r\n{\r\n\tPrimary Sequence=Brick\r\n}\r\n"},
    {"Concussion", "CBrickStyleSheetConcussion\r\n{\r\n\tPrimary Sequence=Brick\r\n}\r\n"},
    {"Detonator", "CBrickStyleSheetOnOff\r\n{\r\n\tScore=2\r\n\tPrimary Sequence=Brick\r\n"
                  "\tActivated Sound=Clink.wav\r\n\tDeactivated Sound=Brick Turned Off.wav\r\n\tX Radius=60\r\n"
                  "\tY Radius=60\r\n\tDelay=0\r\n}\r\n"},
    {"Detonator Without Radius", "CBrickStyleSheetOnOff\r\n{\r\n\tPrimary Sequence=Brick\r\n}\r\n"},
    {"Exploder", "CBrickStyleSheetExploder\r\n{\r\n\tPrimary Sequence=Brick\r\n}\r\n"},
    {"Factory", "CBrickStyleSheetFactory\r\n{\r\n\tScore=10\r\n\tPrimary Sequence=Brick\r\n"
                "\tGenerate Sound=Clink.wav\r\n\tDirection=0,1\r\n\tGenerate Seq=Brick\r\n}\r\n"},
    {"Factory Diagonal", "CBrickStyleSheetFactory\r\n{\r\n\tPrimary Sequence=Brick\r\n\tDirection=1,1\r\n}\r\n"},
    {"Factory Shutdown", "CBrickStyleSheetFactoryShutdown\r\n{\r\n\tScore=5\r\n\tPrimary Sequence=Brick\r\n}\r\n"},
    {"Factory Still", "CBrickStyleSheetFactory\r\n{\r\n\tPrimary Sequence=Brick\r\n}\r\n"},
    {"Floating Ball", "CBrickStyleSheetFloatingBall\r\n{\r\n\tPrimary Sequence=Brick\r\n}\r\n"},
    {"Indestructible", "CBrickStyleSheetNearlyIndestructible\r\n{\r\n\tPrimary Sequence=Brick\r\n"
                       "\tIndestructible Sound=Clink.wav\r\n}\r\n"},
    {"Magnet North", "CBrickStyleSheetMagnetic\r\n{\r\n\tPrimary Sequence=Brick\r\n\tActivated Sound=Clink.wav\r\n"
                     "\tDeactivated Sound=Brick Turned Off.wav\r\n\tMagnetic Group Name=North\r\n}\r\n"},
    {"Magnet North Lower", "CBrickStyleSheetMagnetic\r\n{\r\n\tPrimary Sequence=Brick\r\n"
                           "\tMagnetic Group Name=nORTH\r\n}\r\n"},
    {"Magnet South", "CBrickStyleSheetMagnetic\r\n{\r\n\tPrimary Sequence=Brick\r\n"
                     "\tMagnetic Group Name=South\r\n}\r\n"},
    {"N Hit", "CBrickStyleSheetNHitSide\r\n{\r\n\tPrimary Sequence=Brick\r\n"
              "\tHit Image=Array\r\n\t{\r\n\t\tItem Count=2\r\n\t\tHit Image=!None\r\n\t\tHit Image=Brick\r\n\t}\r\n"
              "\tHit Image Variation A=Array\r\n\t{\r\n\t\tHit Image=Brick\r\n\t}\r\n"
              "\tDamaged Sound=Clink.wav\r\n\tIndestructible Sound=Brick Turned Off.wav\r\n"
              "\tSmall Ball Did Partial Damage Sound=Partial Damage.wav\r\n}\r\n"},
    {"N Hit Bottom", "CBrickStyleSheetNHitSide\r\n{\r\n\tPrimary Sequence=Brick\r\n"
                     "\tBottom=Nearly Indestructible Edge\r\n}\r\n"},
    {"N Hit Top", "CBrickStyleSheetNHitSide\r\n{\r\n\tPrimary Sequence=Brick\r\n"
                  "\tTop=Nearly Indestructible Edge\r\n\tIndestructible Sound=Brick Turned Off.wav\r\n}\r\n"},
    {"Normal", "CBrickStyleSheetNormal\r\n{\r\n\tScore=10\r\n\tPrimary Sequence=Brick\r\n"
               "\tDestroyed Seq=Brick\r\n\tBreak Particle Gen=Break\r\n}\r\n"},
    {"Nudge", "CBrickStyleSheetNudge\r\n{\r\n\tPrimary Sequence=Brick\r\n\tNudge Sound=Clink.wav\r\n"
              "\tMovement=0,-18\r\n}\r\n"},
    {"Optional", "CBrickStyleSheetOptional\r\n{\r\n\tPrimary Sequence=Brick\r\n}\r\n"},
    {"Path", "CBrickStyleSheetPathPolygon\r\n{\r\n\tPrimary Sequence=Brick\r\n}\r\n"},
    {"Position Marker", "CBrickStyleSheetPositionMarker\r\n{\r\n\tPrimary Sequence=Brick\r\n}\r\n"},
    {"Power-Up", "CBrickStyleSheetPowerup\r\n{\r\n\tPrimary Sequence=Brick\r\n}\r\n"},
    {"Quiet", "CBrickStyleSheetNormal\r\n{\r\n\tScore=3\r\n\tPrimary Sequence=Brick\r\n}\r\n"},
    {"Rail", "CBrickStyleSheetRail\r\n{\r\n\tPrimary Sequence=Brick\r\n\tStart Move Sound=Clink.wav\r\n"
             "\tMove Direction=Move By Side Hit\r\n}\r\n"},
    {"Rail Normal", "CBrickStyleSheetRail\r\n{\r\n\tPrimary Sequence=Brick\r\n"
                    "\tMove Direction=Move By Collision Normal\r\n}\r\n"},
    {"Rail Right", "CBrickStyleSheetRail\r\n{\r\n\tPrimary Sequence=Brick\r\n\tMove Direction=Move Right\r\n}\r\n"},
    {"Rail Shove", "CBrickStyleSheetRail\r\n{\r\n\tPrimary Sequence=Brick\r\n\tMove Direction=Move Right\r\n"
                   "\tShove Bricks (Not Destroy)=1\r\n}\r\n"},
    {"Shredder", "CBrickStyleSheetShredder\r\n{\r\n\tPrimary Sequence=Brick\r\n"
                 "\tIndestructible Sound=Clink.wav\r\n}\r\n"},
    {"Speed Changer", "CBrickStyleSheetSpeedChange\r\n{\r\n\tPrimary Sequence=Brick\r\n\tSound=Clink.wav\r\n"
                      "\tMultiplier=2\r\n\tParticle Gen To Give To Ball=Break\r\n"
                      "\tActivation Particle Gen=Break\r\n}\r\n"},
    {"Speed Changer Plain", "CBrickStyleSheetSpeedChange\r\n{\r\n\tPrimary Sequence=Brick\r\n"
                            "\tMultiplier=0.5\r\n}\r\n"},
    {"Splitter", "CBrickStyleSheetSplitN\r\n{\r\n\tScore=7\r\n\tPrimary Sequence=Brick\r\n"
                 "\tSplit Sound=Clink.wav\r\n\tBreak Particle Gen=Break\r\n\tChildren=Array\r\n\t{\r\n"
                 "\t\tItem Count=2\r\n\t\tChild to Spawn=CBrickSplitNChild\r\n\t\t{\r\n"
                 "\t\t\tChild Brick=CBrickNormal\r\n\t\t\t{\r\n\t\t\t\tStyle Sheet=Quiet\r\n\t\t\t}\r\n"
                 "\t\t\tDrift Velocity=1.5,-2\r\n\t\t}\r\n"
                 "\t\tChild to Spawn=CBrickSplitNChild\r\n\t\t{\r\n\t\t\tDrift Velocity=3,3\r\n\t\t}\r\n"
                 "\t}\r\n}\r\n"},
    {"Splitter Sequence", "CBrickStyleSheetSplitN\r\n{\r\n\tScore=7\r\n\tPrimary Sequence=Brick\r\n"
                          "\tSplitting Seq=Brick\r\n\tChildren=Array\r\n\t{\r\n\t\tItem Count=2\r\n"
                          "\t\tChild to Spawn=CBrickSplitNChild\r\n\t\t{\r\n"
                          "\t\t\tChild Brick=CBrickNormal\r\n\t\t\t{\r\n\t\t\t\tStyle Sheet=Quiet\r\n"
                          "\t\t\t\tBrick Position=-20,5\r\n\t\t\t}\r\n\t\t}\r\n"
                          "\t\tChild to Spawn=CBrickSplitNChild\r\n\t\t{\r\n"
                          "\t\t\tChild Brick=CBrickOptional\r\n\t\t\t{\r\n\t\t\t\tStyle Sheet=Optional\r\n"
                          "\t\t\t\tBrick Position=20,5\r\n\t\t\t}\r\n\t\t}\r\n\t}\r\n}\r\n"},
    {"Starfish Goal", "CBrickStyleSheetStarfishGoal\r\n{\r\n\tScore=25\r\n\tPrimary Sequence=Brick\r\n"
                      "\tIndestructible Sound=Clink.wav\r\n\tCompleted Sound=Brick Turned On.wav\r\n}\r\n"},
    {"Switch", "CBrickStyleSheetSwitch\r\n{\r\n\tIdle Sequence=Brick\r\n\tSwitching Sequence=Brick\r\n"
               "\tSwitching Sound=Brick Turned On.wav\r\n\tIndestructible Sound=Brick Turned Off.wav\r\n}\r\n"},
    {"Teleporter Entrance", "CBrickStyleSheetTeleporter\r\n{\r\n\tTeleporter Group Name=Blue\r\n"
                            "\tPrimary Sequence=Brick\r\n\tTeleport Sound=Clink.wav\r\n}\r\n"},
    {"Teleporter Exit", "CBrickStyleSheetTeleporter\r\n{\r\n\tType=Exit\r\n\tTeleporter Group Name=bLUE\r\n"
                        "\tPrimary Sequence=Brick\r\n\tActivated Sequence=!None\r\n}\r\n"},
    {"Teleporter Exit Red", "CBrickStyleSheetTeleporter\r\n{\r\n\tType=Exit\r\n\tTeleporter Group Name=Red\r\n"
                            "\tPrimary Sequence=Brick\r\n}\r\n"},
    {"Trapped Ball", "CBrickStyleSheetTrappedBall\r\n{\r\n\tEditor Sequence=Brick\r\n}\r\n"},
};

// Adds a generator to the global list under the name and returns what the list answers. A sequence
// of 0 stands for no picture: the generator then gets no particle type at all. Any other value
// becomes its one type, with weight 1.
int32_t AddGenerator(const char* name, uint32_t particles, int32_t sequence)
{
    CParticleGeneratorInfo* generator = new CParticleGeneratorInfo;
    generator->SetDefaults();
    generator->m_Particles = particles;
    if (sequence != 0)
    {
        CParticleType& type = generator->AddType();
        type.m_ParticleType = sequence;
        type.m_Weight = 1;
    }
    return GetParticleGeneratorList().AddItemWithObject(generator, name);
}

// Writes below the Data folder inside the given folder, replacing a file of that name.
void WriteDataFile(const std::string& folder, const std::string& name, const std::string& bytes)
{
    const std::filesystem::path path = std::filesystem::path(folder) / "Data" / name;
    // The name may hold folders of its own, as "Sounds/Clink.wav" does, and opening a stream does
    // not create them.
    std::filesystem::create_directories(path.parent_path());
    // Binary mode keeps the \r\n endings as they are. The temporary stream closes at the end of
    // the statement, so the file is complete when the function returns.
    std::ofstream(path, std::ios::binary) << bytes;
}

} // namespace

// Takes the data folder itself, whereas WriteDataFile takes the folder above it and adds "Data".
void WriteStartUpBrickStyles(const std::string& dataFolder)
{
    const std::filesystem::path styles = std::filesystem::path(dataFolder) / "Resources" / "Brick Style Sheets";
    std::filesystem::create_directories(styles);
    // These sheets set no property, so they name no sound or sequence that would have to exist.
    // Here "!None" is a normal sheet as well, unlike the optional one in the table.
    for (const char* style : {"!None", "Ball Accelerator", "Ball Decelerator"})
        std::ofstream(styles / (std::string(style) + ".BrickStyleSheet"), std::ios::binary)
            << "CBrickStyleSheetNormal\r\n{\r\n}\r\n";
}

// Expects the data folder to be set to the Data folder inside the given one, since the files are
// written there and "Sounds" is mounted by its bare name.
ScopedBrickData::ScopedBrickData(const std::string& folder)
{
    // Fifty samples of the value 500, about 2 milliseconds at 22050 per second. All five sounds
    // share these bytes, so tests can tell them apart by name but not by content.
    const std::string wave = PcmWave(1, 22050, 16, Samples16(std::vector<int16_t>(50, 500)));
    for (const char* name :
         {"Pop Brick.wav", "Clink.wav", "Brick Turned On.wav", "Brick Turned Off.wav", "Partial Damage.wav"})
        WriteDataFile(folder, std::string("Sounds/") + name, wave);
    // Comes after the wave files are written, so that the mount finds them.
    m_SoundCount = GetSoundList().Mount("Sound List", "Sounds", ".wav", ".ogg");
    // The playfield's test pictures may have put the placeholder there
    // already; the list refuses a second item of one name.
    if (GetSequenceList().Find("!None", -1) < 0)
        m_Sequences.Add("!None", MakeSolidSequence(1, 1, 1, 0));
    // The pointer is kept because the "Break" generator below needs this sequence's index in the
    // list.
    m_pBrickSequence = m_Sequences.Add("Brick", MakeSolidSequence(4, 40, 22, 7, 15.0f));
    m_Sequences.Add("Starfish1", MakeSolidSequence(4, 8, 8, 300, 10.0f));
    m_Sequences.Add("Starfish Ball Overlay", MakeSolidSequence(2, 8, 8, 100, 10.0f));
    m_Sequences.Add("Starfish overlay small", MakeSolidSequence(2, 4, 4, 200, 10.0f));
    // Drops generators an earlier fixture or test left behind, so that "!None" goes in first.
    GetParticleGeneratorList().DeleteAllItems();
    AddGenerator("!None", 0, 0);
    // AddGenerator reads index 0 as no picture, so "Brick" must not be the first item of the
    // sequence list; the "!None" placeholder ensured above comes before it.
    AddGenerator("Break", 6, GetSequenceList().IndexOfObject(m_pBrickSequence));
    for (const auto& [name, text] : kStyleSheets)
        WriteDataFile(folder, std::string("Resources/Brick Style Sheets/") + name + ".BrickStyleSheet", text);
    // Runs last, when the sheet files and all that their texts name are in place.
    InitBrickStyleSheetLibrary();
}

ScopedBrickData::~ScopedBrickData()
{
    // Style sheets go before the generators they name. The sequences held by m_Sequences outlast
    // both, as members are destroyed after this body.
    GetBrickStyleSheetLibrary().DeleteAllItems();
    GetParticleGeneratorList().DeleteAllItems();
}

// Gives -1 for a name the library does not hold.
int32_t ScopedBrickData::StyleIndex(const char* name)
{
    return GetBrickStyleSheetLibrary().Find(name, -1);
}

// Writes an object with no properties set and then fills the general object list. The file has to
// exist before the library is initialised, and the data folder must already point to Data below
// the given folder.
void ArmGeneralObjectsForPlay(const std::string& folder)
{
    WriteDataFile(folder, "Resources/Power Up Text Display Options.Object.txt",
                  "CPowerUpTextDisplayOptions\r\n{\r\n}\r\n");
    InitCatalogueLibrary(GetGeneralObjectList(), LIBRARY_GENERAL_OBJECTS);
}

// The old working folder is saved in the initialiser list, before the body changes it.
ScopedBrickDataFolder::ScopedBrickDataFolder()
    : m_SavedFolder(std::filesystem::current_path())
{
    // From here the relative "Data" and the absolute path handed to ScopedBrickData mean the same
    // folder, which is what lets files written by one be found through the other.
    std::filesystem::current_path(m_Folder.Path());
    std::filesystem::create_directories("Data");
    SetDataFolder("Data");
    // Sound is started before the data is built, because ScopedBrickData mounts the sound list.
    GetSoundManager().Init();
    GetSoundManager().SetSoundLimit(16);
    m_pData = std::make_unique<ScopedBrickData>(m_Folder.Path());
    ArmGeneralObjectsForPlay(m_Folder.Path());
}

// Goes backwards through the constructor's steps.
ScopedBrickDataFolder::~ScopedBrickDataFolder()
{
    GetGeneralObjectList().DeleteAllItems();
    // Reset by hand: left to member destruction, the brick data would go after the sound manager
    // has shut down.
    m_pData.reset();
    GetSoundManager().Shutdown();
    // Sets the folder to "." whatever it was before, so a test that had chosen another must set it
    // again.
    SetDataFolder(".");
    // Leaves the temporary folder before the members are destroyed, since some platforms refuse to
    // delete the working folder of a running program.
    std::filesystem::current_path(m_SavedFolder);
}
