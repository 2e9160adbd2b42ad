/*
 * Walks a table of libraries, each paired with the name its item 0 must have, and reports a
 * library that is empty or starts with another item. The problem is placed on the item that took
 * index 0, or on the folder or expected path when there is no item.
 */
#include "content/lint/lint_placeholders.h"

#include <string>

#include "content/lint/lint_libraries.h"
#include "content/lint/lint_report.h"
#include "engine/app/sound/sound_list.h"
#include "engine/graphics/sequences/sequence_list.h"
#include "engine/graphics/frames/stand_alone_frame_list.h"
#include "game/bricks/styles/brick_style_sheet.h"
#include "game/playfield/effects/particle_generator.h"
#include "game/playfield/power_ups/power_up_base.h"
#include "game/playfield/round/tutorial.h"

namespace {

// One row of the table: a way to reach a library and the name expected at its index 0.
struct CPlaceholder
{
    // A function, not a reference, so that the library is fetched when the check runs and not
    // while the table is set up.
    CResourceLibraryBase& (*library)();
    const char* name;
};

// The getters return different library types, and pointers to such functions do not convert to one
// another. This wrapper gives each getter the one signature the table holds, and the return
// converts the library to its base.
template <typename Library, Library& (*Get)()>
CResourceLibraryBase& AsBase()
{
    return Get();
}

const CPlaceholder kPlaceholders[] = {
    {&AsBase<CSequenceList, &GetSequenceList>, "!None"},
    {&AsBase<CStandAloneFrameList, &GetFrameList>, "!None"},
    {&AsBase<ParticleGeneratorList, &GetParticleGeneratorList>, "!None"},
    {&AsBase<CBrickStyleSheetLibrary, &GetBrickStyleSheetLibrary>, "!None"},
    {&AsBase<CResourceLibrary<CPowerUpBase>, &GetPowerUpLibrary>, "!None"},
    {&AsBase<CResourceLibrary<CTutorial>, &GetTutorialLibrary>, "!None"},
    {&AsBase<CSoundList, &GetSoundList>, "!Silence.wav"},
};

// Where item 0 (or, in an empty library, the placeholder) belongs. The
// sound list is the one list here whose items are plain files, not objects.
std::string FileOfFirstItem(CResourceLibraryBase& library, const std::string& placeholder)
{
    // An empty object library has no item to take a file from, so its folder stands for the place.
    if (auto* objects = dynamic_cast<CObjectLibrary*>(&library))
        return objects->GetCount() != 0 ? GetLintItemFile(*objects, 0) : std::string(objects->GetFolder());
    const std::string name = library.GetCount() != 0 ? GetLintItemName(library, 0) : placeholder;
    CString path;
    path.AssignPath(GetSoundList().GetMountedFolder().GetText(), name.c_str());
    return path.GetText();
}

} // namespace

void LintPlaceholders(CLintReport& report)
{
    for (const CPlaceholder& placeholder : kPlaceholders)
    {
        CResourceLibraryBase& library = placeholder.library();
        const std::string file = FileOfFirstItem(library, placeholder.name);
        const std::string listName = library.GetListName().GetText();
        if (library.GetCount() == 0)
        {
            report.Add(file, placeholder.name,
                       "the library \"" + listName + "\" is empty: item 0 must be its placeholder");
            // The checks below read item 0, which an empty library does not have.
            continue;
        }
        const std::string first = GetLintItemName(library, 0);
        if (!library.GetName(0).IsSameItemName(CFileNameView(placeholder.name)))
            report.Add(file, first,
                       "item 0 of \"" + listName + "\" is not its placeholder \"" + placeholder.name +
                           "\": every reference of index 0 means none, so this item would never be used");
    }
}
