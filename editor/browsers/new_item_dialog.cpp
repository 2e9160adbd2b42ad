/*
 * Asks the request for its dialog and opens it as a modal window; a null dialog opens nothing.
 */
#include "editor/browsers/new_item_dialog.h"

#include "engine/object/libraries/new_object_request.h"
#include "engine/ui/dialogs/file_name_dialog.h"
#include "engine/ui/tree/placement_codes.h"

void OpenNewItemDialog(CJWindow& browser, CNewObjectRequest* request)
{
    if (CFileNameDialog* dialog = request->OpenDialog(&browser))
        browser.OpenModalWindow(dialog, place::CENTRED);
}
