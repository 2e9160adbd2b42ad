/*
 * Saves the object and passes the result on unchanged, adding a message through the editor hooks
 * when the save fails.
 */
#include "engine/object/edited_object_save.h"

#include "engine/core/files/save_failure_text.h"
#include "engine/core/lists/object_file_name_hooks.h"
#include "engine/core/localization/localized_string.h"
#include "engine/object/editor_hooks.h"
#include "engine/object/object_files.h"

namespace {
CLocalizedString s_NotSavedTitle("Changes Not Saved");
// The first place takes the file name and the second the reason, so a translation has to keep
// both.
CLocalizedString s_NotSavedText("Your changes could not be saved in \"%s\": %s. They are kept while the game runs, "
                                 "and saving them is tried again with the next change.");
} // namespace

SaveResult SaveEditedObject(CObject* object)
{
    const SaveResult saved = SaveObject(object);
    CFileName fileName;
    // The name is looked up only after a failure; an object without one gets no box, and the
    // caller learns of it from the result alone.
    if (!saved && GetObjectFileName(object, fileName))
        GetEditorHooks().ShowEditorMessage(s_NotSavedTitle.GetText(), DescribeSaveFailure(s_NotSavedText, fileName, saved));
    return saved;
}
