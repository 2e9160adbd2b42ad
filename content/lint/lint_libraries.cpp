/*
 * Sets up the game's libraries and then reads every item of every object library found in the list
 * registry, so that faults show without playing. ArmGameLibraries has to run before
 * LintEveryLibraryItem, which only walks what is registered. Each item is read under the fatal
 * catcher while an observer gathers the lines its reader drops, and both kinds of fault are
 * reported under the same file and item name.
 */
#include "content/lint/lint_libraries.h"

#include <set>
#include <string>
#include <vector>

#include "content/lint/lint_fatal_catcher.h"
#include "content/lint/lint_report.h"
#include "engine/app/interface_libraries.h"
#include "engine/app/sound/sound_list.h"
#include "engine/core/lists/list_registry.h"
#include "engine/graphics/formats/pixel_formats.h"
#include "engine/graphics/sequences/sequence_list.h"
#include "engine/graphics/frames/stand_alone_frame_list.h"
#include "engine/object/libraries/general_objects.h"
#include "engine/object/libraries/library_catalogue.h"
#include "engine/object/libraries/resource_library.h"
#include "engine/object/object_files.h"
#include "engine/ui/skins/skin_library.h"
#include "game/bricks/backgrounds/background_library.h"
#include "game/bricks/base/brick_info.h"
#include "game/bricks/styles/brick_style_sheet.h"
#include "game/bricks/round_sets/round_library.h"
#include "game/bricks/round_sets/round_set_library.h"
#include "game/frontend/commercials/commercial.h"
#include "game/playfield/effects/particle_generator.h"
#include "game/playfield/power_ups/power_up_base.h"
#include "game/playfield/round/tutorial.h"
#include "engine/file_layer_only/system_call_bytes.h"

void ArmGameLibraries()
{
    InitPixelFormatTables("Palettes", "GamePalette");
    GetSoundList().Mount("Sound List", "Sounds", ".wav", ".ogg");
    InitInterfaceLibraries();
    InitCatalogueLibrary(GetTutorialLibrary(), LIBRARY_TUTORIAL);
    InitCatalogueLibrary(GetGeneralObjectList(), LIBRARY_GENERAL_OBJECTS);
    InitCatalogueLibrary(GetInterfaceTextureList(), LIBRARY_USER_INTERFACE_TEXTURES);
    InitCatalogueLibrary(GetPowerUpLibrary(), LIBRARY_POWER_UP);
    // Not InitBrickStyleSheetLibrary: its refusal of a library without its
    // placeholder would end the lint; the placeholder check reports it.
    InitCatalogueLibrary(GetBrickStyleSheetLibrary(), LIBRARY_BRICK_STYLE_SHEET);
    InitCatalogueLibrary(GetSequenceList(), LIBRARY_SEQUENCES);
    InitCatalogueLibrary(GetBrickInfoLibrary(), LIBRARY_BRICK_INFO);
    InitCatalogueLibrary(GetBackgroundLibrary(), LIBRARY_BACKGROUND_DEFINITION);
    InitCatalogueLibrary(GetRoundLibrary(), LIBRARY_ROUNDS);
    InitCatalogueLibrary(GetSkinLibrary(), LIBRARY_SKIN_THEMES);
    InitCatalogueLibrary(GetRoundSetLibrary(), LIBRARY_ROUND_SETS);
    InitCatalogueLibrary(GetParticleGeneratorList(), LIBRARY_PARTICLE_GENERATORS);
    LoadCommercials();
}

// Takes any VirtualArray, not only an object library, so that the demo clip list can be named the
// same way.
std::string GetLintItemName(VirtualArray& list, uint32_t index)
{
    return CSystemCallBytes::Of(list.GetName(index).SystemBytes());
}

// Gives the path in the form the file checks report, with forward slashes: "Shots\-Laser Shot."
// becomes "Shots/-Laser Shot".
std::string GetLintItemFile(CObjectLibrary& library, uint32_t index)
{
    CString path;
    library.GetItemFilePath(index, path);
    std::string file = path.GetText();
    for (char& c : file)
    {
        if (c == '\\')
            c = '/';
    }
    // Folder items have no extension of their own.
    if (!file.empty() && file.back() == '.')
        file.pop_back();
    return file;
}

namespace {

// The lines the item being read would lose, gathered while it is read.
std::vector<std::string> s_DroppedLines;

// Called back in the middle of a read, so it only copies the line; the report is written once the
// item is done.
void KeepDroppedLine(const char*, const char* line)
{
    s_DroppedLines.emplace_back(line);
}

} // namespace

void LintEveryLibraryItem(CLintFatalCatcher& catcher, CLintReport& report)
{
    // A value the program cannot read is quietly replaced when the item is
    // read; a person who wrote it must hear of it.
    const DroppedLineObserver previous = SetDroppedLineObserver(&KeepDroppedLine);
    CListRegistry& registry = GetListRegistry();
    std::set<CObjectLibrary*> visited;
    for (uint32_t entry = 0; entry < registry.GetCount(); entry++)
    {
        auto* library = dynamic_cast<CObjectLibrary*>(registry.GetEntry(entry).list);
        // Lists that are not object libraries are skipped, and the set lets a library registered
        // under several entries be read only once. The null test has to come first, or null would
        // enter the set.
        if (library == nullptr || !visited.insert(library).second)
            continue;
        for (uint32_t i = 0; i < library->GetCount(); i++)
        {
            const std::string file = GetLintItemFile(*library, i);
            const std::string item = GetLintItemName(*library, i);
            CObject* object = nullptr;
            // Emptied before each read, so that a line is never reported under the item before or
            // after its own.
            s_DroppedLines.clear();
            // Run returns false after a fatal report it has already added, so the null test
            // applies only to a read that came to its end; one failure does not give two lines.
            if (catcher.Run(report, file, item, [&] { object = library->GetItemObject(i); }) && object == nullptr)
                report.Add(file, item,
                           "the file does not read as an item of \"" + std::string(library->GetListName().GetText()) +
                               "\"");
            // This runs after a fatal report too, so the lines dropped up to that point are still
            // named.
            for (const std::string& line : s_DroppedLines)
                report.Add(file, item,
                           "\"" + line +
                               "\" is lost when the item is read: a key the game does not know or a value "
                               "it cannot read");
        }
    }
    // Later checks read game data as well; with this observer left in place their dropped lines
    // would pile up in s_DroppedLines with nothing to report them.
    SetDroppedLineObserver(previous);
}
