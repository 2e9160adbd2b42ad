/*
 * Hands web addresses held in settings, and document files, to an opener the caller supplies, and
 * tells the person in a message box over the given window when one does not open. An address has
 * to pass IsWebAddress before the opener sees it, while a document's path goes to the opener
 * unchecked. Success says nothing.
 */
#include "engine/ui/dialogs/document_opening.h"

#include "engine/core/localization/localized_string.h"
#include "engine/core/program/notice_text.h"
#include "engine/ui/dialogs/message_box.h"

namespace {

CLocalizedString s_NotOpenedTitle("Not Opened");
CLocalizedString s_RefusedText("The setting \"%s\" holds \"%s\", which is not a web address (http or https), so it "
                               "is not opened.");
CLocalizedString
    s_AddressNotOpenedText("The address \"%s\" could not be opened: no program to open it is installed, or it failed.");
CLocalizedString s_DocumentNotOpenedText(
    "The document \"%s\" could not be opened: no program to open it is installed, or it failed.");

// Lowers the letters of text only, so the prefix has to be given in lower case. A text shorter
// than the prefix ends the loop too, as its closing zero differs from the prefix's character.
bool StartsWithNoCase(const char* text, const char* prefix)
{
    for (; *prefix != 0; text++, prefix++)
    {
        const char c = (*text >= 'A' && *text <= 'Z') ? static_cast<char>(*text - 'A' + 'a') : *text;
        if (c != *prefix)
            return false;
    }
    return true;
}

void Say(CJWindow* over, const CLocalizedString& format, const char* first, const char* second = nullptr)
{
    CString text;
    text.Format(format.GetText().GetText(), first, second);
    ShowMessageBox(over, s_NotOpenedTitle.GetText(), text);
}

} // namespace

bool IsWebAddress(const char* address)
{
    const char* rest = nullptr;
    if (StartsWithNoCase(address, "https://"))
        rest = address + 8;
    else if (StartsWithNoCase(address, "http://"))
        rest = address + 7;
    if (rest == nullptr || *rest == 0 || *rest == '/')
        return false;
    // Read as unsigned, since with a signed char a byte such as 0xC3 would be negative and count
    // as a control character.
    for (const unsigned char* c = reinterpret_cast<const unsigned char*>(rest); *c != 0; c++)
    {
        if (*c <= ' ' || *c == 0x7F)
            return false;
    }
    return true;
}

void OpenAddressFromSetting(CJWindow* over, const char* settingName, const CString& address, DocumentOpener opener)
{
    if (!IsWebAddress(address.GetText()))
        Say(over, s_RefusedText, settingName, address.GetText());
    else if (!opener(address.GetText()))
        Say(over, s_AddressNotOpenedText, address.GetText());
}

void OpenDocumentOrSay(CJWindow* over, CFileNameView path, DocumentOpener opener)
{
    if (opener(path.SystemBytes()))
        return;
    CString text;
    FormatNotice(text, {path}, s_DocumentNotOpenedText.GetText().GetText(), kFileNamePlace);
    ShowMessageBox(over, s_NotOpenedTitle.GetText(), text);
}
