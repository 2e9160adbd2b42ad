/*
 * Builds the label that the preview panes start with and returns it, so that the caller can place
 * its picture beside it.
 */
#include "editor/properties/previews/preview_editors.h"

#include "engine/core/localization/localized_string.h"
#include "engine/ui/controls/static_text.h"
#include "engine/ui/tree/placement_codes.h"

namespace {
CLocalizedString s_Preview("Preview:", "The label of the picture a property window shows of its image");
} // namespace

CJStaticText* AddPreviewLabel(CJWindow* page, CJWindow* lastLabel)
{
    CJStaticText* label = new CJStaticText(page, s_Preview.GetText());
    label->SetJustification(JUSTIFY_RIGHT);
    if (lastLabel == nullptr)
    {
        page->AddChild(label, place::TOP_LEFT);
        return label;
    }
    page->AddChild(label, place::BELOW_ANCHOR, lastLabel);
    // With equal widths, the right-justified text ends at the same edge as the label above.
    label->SetWidth(lastLabel->GetWidth());
    return label;
}
