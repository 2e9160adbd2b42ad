/*
 * Shows a label only while the text of at least one given edit box begins or ends with a blank.
 */
#include "engine/ui/dialogs/blank_ends_notice.h"

#include "engine/core/strings/string_units.h"
#include "engine/ui/controls/edit_box.h"
#include "engine/ui/dialogs/file_name_texts.h"

namespace {
// The blanks a name is trimmed of when it is taken.
bool HasBlankEnds(const CString& text)
{
    // Empty text is ruled out first, because the unsigned length - 1 would wrap around.
    const uint32_t length = text.GetLength();
    return length != 0 && (IsBlankUnit(text.GetAt(0)) || IsBlankUnit(text.GetAt(length - 1)));
}
} // namespace

CBlankEndsNotice::CBlankEndsNotice(CJWindow* parent)
    : CJStaticText(parent, BlankEndsDroppedText().GetText())
{
    Show(false, false);
}

CBlankEndsNotice::~CBlankEndsNotice() = default;

void CBlankEndsNotice::ShowFor(std::initializer_list<const CJEditBox*> boxes)
{
    bool blankEnds = false;
    // An empty list leaves this false, which hides the notice.
    for (const CJEditBox* box : boxes)
        blankEnds = blankEnds || HasBlankEnds(box->GetText());
    Show(blankEnds, false);
}
