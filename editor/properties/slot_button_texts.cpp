/*
 * Keeps the localized captions in one place and hands them out by reference; the new-slot caption
 * comes with its %s unfilled, for the caller to format.
 */
#include "editor/properties/slot_button_texts.h"

#include "engine/core/localization/localized_string.h"

namespace {
CLocalizedString s_DeleteSlot("&Del&ete Slot");
CLocalizedString s_InsertSlot("&Ins& Slot Before");
CLocalizedString s_NewSlot("<new %s slot>");
} // namespace

const CString& DeleteSlotCaption()
{
    return s_DeleteSlot.GetText();
}

const CString& InsertSlotCaption()
{
    return s_InsertSlot.GetText();
}

const CString& NewSlotCaptionFormat()
{
    return s_NewSlot.GetText();
}
