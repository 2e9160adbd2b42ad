#include "editor/properties/previews/preview_editors.h"

#include "engine/core/localization/localized_string.h"
#include "engine/ui/controls/static_text.h"

namespace {
CLocalizedString s_Preview("Preview:", "The label of the picture a property window shows of its image");
constexpr int32_t PLACE_TOP_LEFT = 1;
constexpr int32_t PLACE_BELOW_ANCHOR = 7;
} // namespace

CJStaticText* AddPreviewLabel(CJWindow* page, CJWindow* lastLabel)
{
    CJStaticText* label = new CJStaticText(page, s_Preview.GetText());
    label->SetJustification(JUSTIFY_RIGHT);
    if (lastLabel == nullptr)
    {
        page->AddChild(label, PLACE_TOP_LEFT);
        return label;
    }
    page->AddChild(label, PLACE_BELOW_ANCHOR, lastLabel);
    label->SetWidth(lastLabel->GetWidth());
    return label;
}
