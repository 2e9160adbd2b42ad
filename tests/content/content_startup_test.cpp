/*
 * Tests that the generated game content can carry a start of the program and that reading it
 * leaves the shipped files alone. The fixture builds a private program folder in a temporary
 * place, and the tests then work in one of two ways. Some launch the copied program in that folder
 * and judge it by exit code and stderr; the others point the test process's own data folder there
 * and load the engine's libraries directly. The second way changes process-wide state, so
 * libraries are armed after the data folder is set, and the folder is put back afterwards.
 * Snapshots of the "Data" tree, taken before and after, show what was written.
 */
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/app/sound/sound_list.h"
#include "engine/core/files/file_sink.h"
#include "engine/core/files/loose_files.h"
#include "engine/core/lists/list_registry.h"
#include "engine/core/settings/paths.h"
#include "engine/graphics/fonts/font_bitmap.h"
#include "engine/graphics/fonts/font_file_list.h"
#include "engine/graphics/fonts/font_library.h"
#include "engine/graphics/formats/pixel_formats.h"
#include "engine/graphics/frames/frame.h"
#include "engine/graphics/frames/frame_format.h"
#include "engine/graphics/frames/stand_alone_frame_list.h"
#include "engine/graphics/images/run_length_stream.h"
#include "engine/graphics/sequences/sequence.h"
#include "engine/graphics/sequences/sequence_list.h"
#include "engine/graphics/slides/frame_overlay.h"
#include "engine/object/libraries/library_catalogue.h"
#include "engine/ui/skins/alpha_skin_data.h"
#include "engine/ui/skins/alpha_theme.h"
#include "engine/ui/skins/skin_border.h"
#include "engine/ui/skins/skin_library.h"
#include "engine/ui/skins/skin_preview.h"
#include "engine/ui/tree/toolkit_state.h"
#include "game/bricks/kinds/brick_change_area.h"
#include "game/bricks/kinds/brick_magnetic.h"
#include "game/bricks/kinds/brick_rail.h"
#include "game/bricks/kinds/brick_speed_change.h"
#include "game/bricks/spawning_kinds/brick_split_n.h"
#include "game/bricks/spawning_kinds/brick_split_n_child.h"
#include "game/bricks/styles/brick_style_sheet.h"
#include "game/playfield/effects/particle_generator.h"
#include "game/playfield/round/tutorial.h"
#include "tests/support/files/scoped_temp_folder.h"
#include "tests/support/sessions/generated_content.h"
#include "tests/support/sessions/headless_program_run.h"
#include "tests/support/ui/window_test_tree.h"
#include "tests/support/files/name_bytes.h"

namespace fs = std::filesystem;

namespace {

// Whether a row of the run-length frame's opaque or translucent stream
// holds a fill run, which would give all its pixels one texture colour.
bool HasFillRun(const CFrame& frame)
{
    // Size of one pixel value in the stream, needed to step over literal runs: 2 bytes for a
    // 16-bit format.
    const uint32_t valueBytes = static_cast<uint32_t>(BitsPerPixelOfFormat(frame.GetFormat()) / 8);
    for (int32_t index : {0, 4})
    {
        // A frame need not have both streams; one without data is passed over and the other still
        // decides the answer.
        const RunLengthStream stream = GetRunLengthStream(frame, index);
        if (stream.data == nullptr)
            continue;
        for (int32_t y = 0; y < frame.GetHeight(); y++)
        {
            // Rows are found through their own offsets, so the walk of one row does not depend on
            // where the row before it ended.
            const uint8_t* at = stream.data + stream.rowOffsets[y];
            // The loop has no step of its own: the run lengths move x, and the row is done once
            // they add up to the frame's width.
            for (int32_t x = 0; x < frame.GetWidth();)
            {
                const uint8_t code = *at++;
                // The code byte tells the run's kind by its value: 0x80 and up skips pixels, 0x40
                // to 0x7F copies literal pixels, and anything lower is a fill.
                if (code >= 0x80)
                {
                    // A skip has no values behind it, so only x moves. 0x85 passes over 5 pixels
                    // and the next byte is already the next code.
                    x += code & 0x7F;
                    continue;
                }
                // One fill run settles the question for the whole frame, so its length and colour
                // are not read.
                if (code < 0x40)
                    return true;
                // A literal run has one value for each pixel after its code. With 16-bit pixels,
                // 0x43 moves x by 3 and the read position by 6 bytes.
                x += code & 0x3F;
                at += (code & 0x3F) * valueBytes;
            }
        }
    }
    return false;
}

// The generated program folder with a copy of the built program in it, run
// headless; what the engine's start-up finds there is what a player's
// first start finds.
class ContentStartup : public ::testing::Test
{
protected:
    // The data folder is a global of the test process, so its old value is saved before anything
    // else. The content is copied before the program because copy_file does not create the folder
    // it copies into.
    void SetUp() override
    {
        m_PreviousDataFolder = GetDataFolder();
        CopyGeneratedContent(ProgramFolder());
        fs::copy_file(VP_PROGRAM_PATH, ProgramFolder() + "vantrell");
        // Lies beside the program folder, not in it, so nothing written here shows up in the
        // snapshots of "Data".
        fs::create_directories(m_Temp.Path() + "runtime");
    }

    // What a test armed over the program folder goes with it.
    void TearDown() override
    {
        // An ASSERT that fails returns from the test body and skips the clean-up at its end, while
        // TearDown still runs. Both steps are therefore made here even though some tests also make
        // them themselves.
        GetListRegistry().DisarmAll();
        SetDataFolder(m_PreviousDataFolder.c_str());
    }

    // Ends with a slash, so callers append a name directly.
    std::string ProgramFolder() const { return m_Temp.Path() + "program/"; }

    // Runs the program with the arguments; answers the exit code (128 + the
    // signal after a crash) and keeps stderr.
    int Run(const std::string& arguments)
    {
        // Each run replaces the stderr kept from the run before, so a failure message printed
        // after a second start shows that start's output.
        const HeadlessProgramRun run = RunHeadlessProgram(ProgramFolder(), "./vantrell " + arguments, m_Temp.Path());
        m_Stderr = run.stderrText;
        return run.exitCode;
    }

    // Every file below "Data/" with its bytes and time.
    std::map<std::string, std::pair<std::string, uint64_t>> DataFiles() const
    {
        // Keyed by the path relative to the program folder, with forward slashes, as in
        // "Data/Sounds/Bounce.wav". The tests rely on this form when they look for the
        // "Data/Cache/" prefix.
        std::map<std::string, std::pair<std::string, uint64_t>> files;
        for (const auto& entry : fs::recursive_directory_iterator(ProgramFolder() + "Data"))
        {
            // The recursive walk also yields folders, which have no bytes to compare; an added
            // empty folder therefore goes unreported.
            if (!entry.is_regular_file())
                continue;
            // Binary mode keeps the bytes as they are on disk, without any translation of line
            // ends.
            std::ifstream in(entry.path(), std::ios::binary);
            std::stringstream bytes;
            bytes << in.rdbuf();
            files[entry.path().lexically_relative(ProgramFolder()).generic_string()] = {
                bytes.str(), GetFileTimeOf(entry.path().c_str(), 0)};
        }
        return files;
    }

    // The libraries a skin and its preview draw from, over the generated
    // "Data" folder, at the game's display depth.
    void MountSkinLibraries()
    {
        // The folder comes first because what follows is looked up below it. The font file list is
        // forgotten before it is built, so it describes this folder and not one used by an earlier
        // test in the same process.
        SetDataFolder((ProgramFolder() + "Data").c_str());
        ForgetFontFileList();
        BuildFontFileList();
        InitCatalogueLibrary(GetFontLibrary(), LIBRARY_FONTS);
        InitCatalogueLibrary(GetFrameList(), LIBRARY_FRAMES);
        InitInterfaceTextureList();
        InitCatalogueLibrary(GetInterfaceTextureList(), LIBRARY_USER_INTERFACE_TEXTURES);
        InitCatalogueLibrary(GetSkinLibrary(), LIBRARY_SKIN_THEMES);
        // The corner mask test relies on this depth: it expects the loaded masks to have 16 bits
        // per pixel.
        SetDisplayBitDepth(16);
    }

    // Holds "program/", "runtime/" and, in the test of missing items, "copy/". As a member it
    // outlives TearDown, so the files are still there while the libraries are disarmed.
    ScopedTempFolder m_Temp;
    std::string m_PreviousDataFolder;
    std::string m_Stderr;
};

// Takes a snapshot, starts the program twice and compares once at the end, so a change made by
// either start is caught. Bytes and times are checked apart: a file saved again with the same
// contents fails only the time check.
TEST_F(ContentStartup, StartsHeadlessToTheEndOfLoadingWithoutChangingAShippedFile)
{
    const auto shipped = DataFiles();
    ASSERT_EQ(Run("/exit"), 0) << m_Stderr;
    // A second start reads what the first one compiled.
    ASSERT_EQ(Run("/exit"), 0) << m_Stderr;

    const auto after = DataFiles();
    for (const auto& [path, contents] : shipped)
    {
        ASSERT_TRUE(after.count(path)) << path << " was removed";
        // Compared inside EXPECT_TRUE because EXPECT_EQ would print the whole contents of both
        // files on a failure.
        EXPECT_TRUE(after.at(path).first == contents.first) << path << " was rewritten";
        EXPECT_EQ(after.at(path).second, contents.second) << path << " got a new time";
    }
    for (const auto& [path, contents] : after)
    {
        if (!shipped.count(path))
        {
            // Searching backwards from position 0 can match only at the very start, so a result of
            // 0 means the path begins with the cache folder.
            EXPECT_EQ(path.rfind("Data/Cache/", 0), 0u) << path << " is new outside the caches";
        }
    }
}

// Each item deleted from a copy of the generated folder: one the start-up
// cannot do without gives a fatal data report naming it and exit code -1,
// never a crash; one it can do without (an empty text) starts as before.
TEST_F(ContentStartup, AMissingItemIsAFatalReportNamingItOrNoneAtAll)
{
    const struct
    {
        // A file or a folder, relative to the program folder; a folder goes with all it holds.
        const char* deleted;
        // Text the fatal report must contain, with its quotation marks where they are part of it.
        // An empty text means the program must start normally without the item.
        const char* named;
    } cases[] = {
        {"Data/Resources/Fonts", "no font in Fonts"},
        // The company logo's overlay writes the maker's name in it.
        {"Data/Resources/Fonts/Big White.FONT.TXT", "\"Fonts/Big White\""},
        // Every font's face.
        {"Data/Resources/!default.ttf", "\"!default.ttf\""},
        {"Data/Music/Intro.wav", ""},
        {"Data/Resources/CompanyLogo.TGA", ""},
        {"Data/Resources/CompanyLogo.FOO", ""},
        {"Data/Sounds", ""},
        // Item 0 is the placeholder levels drop (without it the first item
        // is named); the aliases name two items.
        {"Data/Resources/Brick Style Sheets/!None.BrickStyleSheet", "\"Arena/Gold\""},
        {"Data/Resources/Brick Style Sheets", "\"Ball Accelerator\""},
        // The default of every player's ship, which the records need.
        {"Data/Resources/-Default Player Ship", "\"Default Player Ship\""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.deleted);
        const std::string copy = m_Temp.Path() + "copy/";
        // Every case starts from a complete copy, so deletions do not add up from one case to the
        // next. On the first pass there is no copy yet, which remove_all accepts.
        fs::remove_all(copy);
        fs::copy(ProgramFolder(), copy, fs::copy_options::recursive);
        fs::remove_all(copy + c.deleted);
        // The table has no separate flag: a first character other than the terminating zero marks
        // the item as required.
        const bool required = *c.named != 0;
        // A report after the menu music started (the style sheets load
        // after it) stops the music's decoder first, so the leak checker of
        // the sanitizer build finds nothing and the exit code stands.
        const HeadlessProgramRun run = RunHeadlessProgram(copy, "./vantrell /exit", m_Temp.Path());
        // Checked before the exit code, so that a crash is reported as one and not as a mere
        // mismatch of numbers.
        ASSERT_FALSE(run.EndedBySignal()) << "crashed: " << run.stderrText;
        // An exit status keeps only the low 8 bits, so the program's -1 arrives here as 255.
        EXPECT_EQ(run.exitCode, required ? 255 : 0) << run.stderrText;
        if (required)
        {
            EXPECT_NE(run.stderrText.find(c.named), std::string::npos) << run.stderrText;
        }
    }
}

// Every library loads every item it lists from the generated folder, and
// what it reads it leaves as it was: the object files are in the form the
// engine saves, the pictures in the form its TGA writer writes.
TEST_F(ContentStartup, EveryLibraryLoadsEveryItemWithoutRewritingAFile)
{
    // Taken before the first library is armed, so files written while arming, loading or disposing
    // all count as changes.
    const auto shipped = DataFiles();
    SetDataFolder((ProgramFolder() + "Data").c_str());
    ForgetFontFileList();
    BuildFontFileList();
    InitCatalogueLibrary(GetFontLibrary(), LIBRARY_FONTS);
    InitCatalogueLibrary(GetFrameOverlayLibrary(), LIBRARY_FRAME_OVERLAY_OPTIONS);
    InitCatalogueLibrary(GetFrameList(), LIBRARY_FRAMES);
    InitCatalogueLibrary(GetSequenceList(), LIBRARY_SEQUENCES);
    SetDisplayBitDepth(16);

    EXPECT_EQ(GetFontFileList().GetCount(), 1u);
    CFontLibrary& fonts = GetFontLibrary();
    fonts.LoadAll();
    // Five are the placeholder and the four fonts looked up by name below.
    ASSERT_GE(fonts.GetCount(), 5u);
    EXPECT_STREQ(BytesOf(fonts.GetName(0)), "Fonts/!None");
    // Starts at 0, so the placeholder font too must have a glyph for 'A' and a height above 5.
    for (uint32_t i = 0; i < fonts.GetCount(); ++i)
    {
        CFont* font = fonts.GetFont(static_cast<int32_t>(i));
        ASSERT_NE(font, nullptr) << BytesOf(fonts.GetName(i));
        EXPECT_NE(font->GetGlyph('A'), nullptr) << BytesOf(fonts.GetName(i));
        EXPECT_GT(font->GetHeight(), 5) << BytesOf(fonts.GetName(i));
    }
    for (const char* name : {"Big White", "Small Blue", "Tessivue", "OCR Monospaced Numbers"})
        EXPECT_NE(fonts.FindFont(name), nullptr) << name;

    CFrameOverlayLibrary& overlays = GetFrameOverlayLibrary();
    overlays.LoadAll();
    for (const char* name : {"CompanyLogo", "Splash"})
    {
        // Find answers the given -1 for an unknown name. The check has to come before the cast,
        // which would turn -1 into 4294967295 and use it as an item index.
        const int32_t index = overlays.Find(name, -1);
        ASSERT_GE(index, 0) << name;
        EXPECT_NE(overlays.GetItemObject(static_cast<uint32_t>(index)), nullptr) << name;
    }

    // The pictures a slide show shows stay plain; the none frame keeps its
    // one pixel.
    CStandAloneFrameList& frames = GetFrameList();
    frames.LoadAll();
    EXPECT_STREQ(BytesOf(frames.GetName(0)), "!None");
    for (const char* name : {"!None", "CompanyLogo", "Splash"})
    {
        const int32_t index = frames.Find(name, -1);
        ASSERT_GE(index, 0) << name;
        CFrame* frame = frames.GetItemObject(static_cast<uint32_t>(index));
        ASSERT_NE(frame, nullptr) << name;
        EXPECT_NE(frame->GetPixels(), nullptr) << name;
        EXPECT_GT(frame->GetWidth(), 0) << name;
        if (std::string(name) != "!None")
        {
            // Both bits tested by the mask 6 must be clear for a plain picture; "!None" is left
            // out of this check but must still have pixels and a width.
            EXPECT_EQ(frame->GetFormat() & 6u, 0u) << name << " is run-length";
        }
    }

    CSequenceList& sequences = GetSequenceList();
    sequences.LoadAll();
    EXPECT_STREQ(BytesOf(sequences.GetName(0)), "!None");
    EXPECT_EQ(sequences.GetItemObject(0)->GetFrameCount(), 1u);
    for (const char* name :
         {"MouseCursor", "Text Cursor", "Moving Cursor", "Can Move Cursor", "Moving X Cursor", "Can Move X Cursor",
          "Moving Y Cursor", "Can Move Y Cursor", "Set X Cursor", "Set Y Cursor", "Set XY Cursor", "Can Resize Cursor",
          "Can Resize Other Cursor", "Resizing Cursor", "Resizing Other Cursor", "Page Up Cursor", "Page Down Cursor",
          "Page Left Cursor", "Page Right Cursor"})
    {
        const int32_t index = sequences.Find(name, -1);
        ASSERT_GE(index, 0) << name;
        CSequence* sequence = sequences.GetItemObject(static_cast<uint32_t>(index));
        ASSERT_NE(sequence, nullptr) << name;
        // Stops the test on an empty sequence, since frame 0 is asked for next.
        ASSERT_GE(sequence->GetFrameCount(), 1u) << name;
        EXPECT_NE(sequence->GetFrame(0), nullptr) << name;
    }
    // The loop above has already asserted that this name is found, so the cast never sees -1.
    EXPECT_EQ(sequences.GetItemObject(static_cast<uint32_t>(sequences.Find("MouseCursor", -1)))->GetFrameCount(), 4u);

    // The lists that style sheets refer to are set up before the sheets load. A sheet keeps plain
    // indices into them, and the checks further down compare those with what Find answers.
    GetSoundList().Mount("Sound List", "Sounds", ".wav", ".ogg");
    InitCatalogueLibrary(GetParticleGeneratorList(), LIBRARY_PARTICLE_GENERATORS);
    // Style sheets name their tutorial pages.
    InitCatalogueLibrary(GetTutorialLibrary(), LIBRARY_TUTORIAL);
    InitBrickStyleSheetLibrary();
    CBrickStyleSheetLibrary& styles = GetBrickStyleSheetLibrary();
    styles.LoadAll();
    EXPECT_STREQ(BytesOf(styles.GetName(0)), "!None");
    // Two failed lookups would also be equal, both -1; the table below rules that out by asserting
    // that "Ball Accelerator" is found.
    EXPECT_EQ(styles.FindWithAlias("Programmer/AcceleratorExample", -1), styles.Find("Ball Accelerator", -1));
    // Pairs a style's name with the class of the bricks it makes. Several styles may share a
    // class, as the two teleporter ends and the two speed changers do.
    const std::pair<const char*, const char*> kStyles[] = {{"!None", "CBrickPositionMarker"},
                                                           {"Ball Accelerator", "CBrickSpeedChange"},
                                                           {"Ball Decelerator", "CBrickSpeedChange"},
                                                           {"Common/Blue", "CBrickNormal"},
                                                           {"Common/Green Optional", "CBrickOptional"},
                                                           {"Common/Steel", "CBrickNearlyIndestructible"},
                                                           {"Common/Shredder", "CBrickShredder"},
                                                           {"Common/Ball Deflector", "CBrickBallDeflector"},
                                                           {"Common/Ball Factory", "CBrickBallFactory"},
                                                           {"Common/Floating Ball", "CBrickFloatingBall"},
                                                           {"Common/Factory", "CBrickFactory"},
                                                           {"Common/Factory Shutdown", "CBrickFactoryShutdown"},
                                                           {"Common/Three Hits", "CBrickNHitSide"},
                                                           {"Common/Nudge Up", "CBrickNudge"},
                                                           {"Common/Rail", "CBrickRail"},
                                                           {"Common/Magnet", "CBrickMagnetic"},
                                                           {"Common/Detonator", "CBrickOnOff"},
                                                           {"Common/Switch", "CBrickSwitch"},
                                                           {"Common/Path Polygon", "CBrickPathPolygon"},
                                                           {"Common/Position Marker", "CBrickPositionMarker"},
                                                           {"Common/Power-Up", "CBrickPowerup"},
                                                           {"Common/Splitter", "CBrickSplitN"},
                                                           {"Common/Teleporter Entrance", "CBrickTeleporter"},
                                                           {"Common/Teleporter Exit", "CBrickTeleporter"},
                                                           {"Common/Trapped Ball", "CBrickTrappedBall"},
                                                           {"Common/Coin", "CBrickCoin"},
                                                           {"Common/Change Area", "CBrickChangeArea"},
                                                           {"Common/Concussion Wave", "CBrickConcussion"},
                                                           {"Common/Exploder", "CBrickExploder"},
                                                           {"Common/Starfish Goal", "CBrickStarfishGoal"}};
    for (const auto& [name, brickClass] : kStyles)
    {
        const int32_t index = styles.Find(name, -1);
        ASSERT_GE(index, 0) << name;
        CBrickStyleSheet* styleSheet = styles.GetItemObject(static_cast<uint32_t>(index));
        ASSERT_NE(styleSheet, nullptr) << name;
        EXPECT_STREQ(styleSheet->GetBrickClass()->GetClassName(), brickClass) << name;
        // The sheet stores its look as an index into the sequence list, so this follows the
        // reference through to a sequence that has something to draw.
        const CSequence* look = sequences.GetItemObject(static_cast<uint32_t>(styleSheet->GetPrimarySequence()));
        ASSERT_NE(look, nullptr) << name;
        EXPECT_GE(look->GetFrameCount(), 1u) << name;
    }
    // The sliding and flying styles leave a trail of sparks.
    const int32_t movingSparks = GetParticleGeneratorList().Find("Moving Sparks", -1);
    // Above 0 rules out both a missing entry, -1, and index 0, the place where the libraries
    // checked above keep their placeholder.
    ASSERT_GT(movingSparks, 0);
    // The cast gives null when the sheet is of another type, hence the null checks before its
    // fields are read. The names used from here on are in the table above, so their lookups cannot
    // answer -1.
    const auto* rail = dynamic_cast<CBrickStyleSheetRail*>(
        styles.GetItemObject(static_cast<uint32_t>(styles.Find("Common/Rail", -1))));
    const auto* magnet = dynamic_cast<CBrickStyleSheetMagnetic*>(
        styles.GetItemObject(static_cast<uint32_t>(styles.Find("Common/Magnet", -1))));
    ASSERT_NE(rail, nullptr);
    ASSERT_NE(magnet, nullptr);
    EXPECT_EQ(rail->m_MovingParticleGen, movingSparks);
    EXPECT_EQ(magnet->m_MovingParticleGen, movingSparks);
    // The accelerator speeds balls up with a trail, the decelerator slows
    // them; the splitter leaves two blue bricks.
    const auto* accelerator = dynamic_cast<CBrickStyleSheetSpeedChange*>(
        styles.GetItemObject(static_cast<uint32_t>(styles.Find("Ball Accelerator", -1))));
    const auto* decelerator = dynamic_cast<CBrickStyleSheetSpeedChange*>(
        styles.GetItemObject(static_cast<uint32_t>(styles.Find("Ball Decelerator", -1))));
    ASSERT_NE(accelerator, nullptr);
    ASSERT_NE(decelerator, nullptr);
    // The ball's speed is multiplied, so 1.0 is the dividing line: above it balls get faster,
    // below it slower.
    EXPECT_GT(accelerator->m_Multiplier, 1.0f);
    EXPECT_EQ(accelerator->m_BallTrailParticleGen, GetParticleGeneratorList().Find("Speed Trail", -1));
    // Needed beside the equality check, which would also hold if the trail were missing and both
    // sides were -1.
    EXPECT_GT(accelerator->m_BallTrailParticleGen, 0);
    EXPECT_LT(decelerator->m_Multiplier, 1.0f);
    const auto* splitter = dynamic_cast<CBrickStyleSheetSplitN*>(
        styles.GetItemObject(static_cast<uint32_t>(styles.Find("Common/Splitter", -1))));
    ASSERT_NE(splitter, nullptr);
    EXPECT_EQ(splitter->m_SplittingSeq, sequences.Find("Brick Splitting", -1));
    // Asserted so that the loop is known to look at two children; with a count of 0 it would pass
    // without checking anything.
    ASSERT_EQ(splitter->m_ChildCount, 2u);
    for (uint32_t i = 0; i < splitter->m_ChildCount; i++)
    {
        const CBrickBase* child = splitter->m_pChildren[i]->m_pChildBrick;
        ASSERT_NE(child, nullptr);
        // The child brick refers to its style by index as well, so it is compared with the index
        // of the blue style, not with an object.
        EXPECT_EQ(child->m_StyleSheet, styles.Find("Common/Blue", -1));
    }
    // The Change Area wears its overlay and gives off its idle sparks.
    const auto* changeArea = dynamic_cast<CBrickStyleSheetChangeArea*>(
        styles.GetItemObject(static_cast<uint32_t>(styles.Find("Common/Change Area", -1))));
    ASSERT_NE(changeArea, nullptr);
    EXPECT_EQ(changeArea->m_IdleParticleGenerator, GetParticleGeneratorList().Find("Change Area Idle", -1));
    EXPECT_GT(changeArea->m_IdleParticleGenerator, 0);
    EXPECT_EQ(changeArea->m_OverlaySequence, sequences.Find("Brick Change Area Overlay", -1));
    EXPECT_GT(changeArea->m_OverlaySequence, 0);

    // Done before the second snapshot, so a file written while the lists are disposed of is caught
    // too, and before the data folder changes back, so such a write would still go to the copy.
    GetListRegistry().DisposeAll();
    SetDataFolder(m_PreviousDataFolder.c_str());

    const auto after = DataFiles();
    for (const auto& [path, contents] : shipped)
    {
        ASSERT_TRUE(after.count(path)) << path << " was removed";
        // Compares the pair of bytes and time in one go, so the same contents with a new time also
        // fail.
        EXPECT_TRUE(after.at(path) == contents) << path << " was rewritten or touched";
    }
    for (const auto& [path, contents] : after)
    {
        if (!shipped.count(path))
        {
            EXPECT_EQ(path.rfind("Data/Cache/", 0), 0u) << path << " is new outside the caches";
        }
    }
}

// The game's skin loads by name as an alpha skin whose every frame is there
// and of the kind its place needs: textures the tiling can wrap, corner
// masks in alpha run-length with their hot spots on the corners.
TEST_F(ContentStartup, TheGameSkinLoadsOverFramesOfTheKindsItsBordersNeed)
{
    MountSkinLibraries();
    CSkinLibrary& skins = GetSkinLibrary();
    CSkinTheme* skin = skins.GetItemObject(static_cast<uint32_t>(skins.FindOrFail("Vantrell", -1)));
    ASSERT_NE(skin, nullptr);
    // static_cast does not check the type at run time, so the kind is asserted first; the window
    // border below is handled the same way.
    ASSERT_TRUE(skin->IsKindOf(CJWindowAlphaTheme::SGetClassInfo()));
    const CAlphaSkinData& data = static_cast<CJWindowAlphaTheme*>(skin)->GetSkinData();
    ASSERT_TRUE(data.m_pWindowBorder->IsKindOf(CAlphaSkinBorder::SGetClassInfo()));
    const CAlphaSkinBorder& border = *static_cast<const CAlphaSkinBorder*>(data.m_pWindowBorder);
    for (int32_t reference : {border.m_TopLeftHighlight, border.m_TopCenterHighlight, border.m_TopRightHighlight,
                              border.m_CenterLeftHighlight, border.m_CenterRightHighlight, border.m_BottomLeftHighlight,
                              border.m_BottomCenterHighlight, border.m_BottomRightHighlight, border.m_TopCenterDecal})
    {
        EXPECT_GE(reference, 1);
        EXPECT_NE(FindSkinFrame(reference), nullptr) << reference;
    }
    for (const CSkinBorder* textured :
         {data.m_pWindowBorder, data.m_pButtonBorder, data.m_pPressedButtonBorder, data.m_pHoverButtonBorder})
    {
        ASSERT_NE(textured, nullptr);
        EXPECT_GE(textured->m_BackgroundTexture, 1);
        EXPECT_TRUE(IsSkinTexture(FindSkinFrame(textured->m_BackgroundTexture)));
    }
    // The x and y are factors of the mask's width and height that give the left and top edges of
    // its bounds, so one table serves masks of whatever size.
    const struct
    {
        int32_t reference;
        int32_t x;
        int32_t y;
    } corners[] = {{border.m_TopLeftAlpha, 0, 0},
                   {border.m_TopRightAlpha, -1, 0},
                   {border.m_BottomLeftAlpha, 0, -1},
                   {border.m_BottomRightAlpha, -1, -1}};
    for (const auto& corner : corners)
    {
        CFrame* mask = FindSkinFrame(corner.reference);
        ASSERT_NE(mask, nullptr) << corner.reference;
        EXPECT_EQ(mask->GetFormat() & FRAME_ENCODING_MASK, FRAME_ENCODING_RLE_ALPHA);
        EXPECT_EQ(BitsPerPixelOfFormat(mask->GetFormat()), 16);
        EXPECT_FALSE(HasFillRun(*mask)) << corner.reference;
        CRect bounds;
        mask->GetBounds(bounds);
        const int32_t w = mask->GetWidth();
        const int32_t h = mask->GetHeight();
        // The origin must fall on the mask's outer corner. For a top right mask of 8 by 8, the
        // factors -1 and 0 give left -8, top 0, right 0 and bottom 8, which puts the origin at the
        // upper right.
        EXPECT_EQ(RectText(bounds), RectText(CRect{corner.x * w, corner.y * h, corner.x * w + w, corner.y * h + h}));
    }

    CStandAloneFrameList& textures = GetInterfaceTextureList();
    for (const char* name :
         {"Window Texture", "Inactive Window Texture", "Window Title Tile", "Inactive Window Title Tile"})
    {
        // Looked up by name in the texture library itself, not through references held by the
        // skin.
        const int32_t index = textures.Find(name, -1);
        ASSERT_GE(index, 0) << name;
        EXPECT_TRUE(IsSkinTexture(textures.GetItemObject(static_cast<uint32_t>(index)))) << name;
    }
    for (const char* name : {"Folder Open Icon", "Folder Closed Icon", "File Icon"})
    {
        const int32_t index = textures.Find(name, -1);
        ASSERT_GE(index, 0) << name;
        CFrame* icon = textures.GetItemObject(static_cast<uint32_t>(index));
        ASSERT_NE(icon, nullptr) << name;
        EXPECT_EQ(icon->GetWidth(), 16) << name;
        EXPECT_EQ(icon->GetHeight(), 16) << name;
    }
    skins.DeleteAllItems();
    SetDataFolder(m_PreviousDataFolder.c_str());
}

// The preview's sample dialog as a player sees it in the skin chooser, in
// the game's skin and in the classic look over the game's interface
// textures. A pattern font and the tree's manual clock keep the picture the
// same in every build; a picture that differs is kept in <build>/test-out.
TEST_F(ContentStartup, TheSkinPreviewDrawsItsSampleInTheGameSkinAndTheClassicLook)
{
    MountSkinLibraries();
    CSkinLibrary& skins = GetSkinLibrary();
    // The skin is an index into the library. The classic look is not found there by name: its
    // theme is created here and added, and the index of the new item is used.
    const struct
    {
        const char* screenshot;
        int32_t skin;
        uint32_t crc;
    } cases[] = {
        {"preview_vantrell", skins.FindOrFail("Vantrell", -1), 3756502239u},
        {"preview_classic", skins.AddItemWithObject(new CJWindowClassicTheme, "Classic"), 2107690949u},
    };
    // The toolkit state is given only a raw pointer to this font, so it is made outside the loop
    // and outlives the trees and previews that draw with it.
    const std::unique_ptr<CFontBitmap> font = MakePatternFont();
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.screenshot);
        // A new tree for each case gives it a frame of its own, so nothing drawn for one skin can
        // show in the other's picture.
        CWindowTestTree tree(800, 600);
        // As the game's screen set-up does.
        GetToolkitState().m_pDefaultFont = font.get();
        SetWindowTextureLibraries(&GetFrameList(), &GetInterfaceTextureList());
        {
            // The inner block ends the preview's life before the picture is summed and before the
            // tree it drew into goes away.
            CSkinPreview preview(&skins, c.skin);
            preview.Draw(&tree.Frame(), CPoint{50, 50});
        }
        // The expected sum is passed in as well, so the helper can tell a differing picture and
        // keep it under the case's name. A wanted change of the look needs the new sum in the
        // table above.
        EXPECT_EQ(FrameTgaCrc(tree.Frame(), c.screenshot, c.crc), c.crc);
    }
    // The skins are removed while the data folder still points at the generated content; TearDown
    // disarms the remaining libraries.
    skins.DeleteAllItems();
    SetDataFolder(m_PreviousDataFolder.c_str());
}

} // namespace
