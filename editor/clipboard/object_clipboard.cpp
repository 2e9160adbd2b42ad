/*
 * Writes an object to the clipboard as a block of object text and builds a new object from such a
 * block, while wrapped strings travel as plain text. PeekClass builds the object too, notes its
 * class and deletes it, then keeps that answer for HoldsClass until the clipboard's change count
 * moves. Paste does not use the kept answer and reads the block afresh.
 */
#include "editor/clipboard/object_clipboard.h"

#include <cstdlib>

#include "editor/clipboard/string_wrapped_in_an_object.h"
#include "engine/app/clipboard.h"
#include "engine/object/class_info.h"
#include "engine/object/current_file_scope.h"
#include "engine/object/object_files.h"
#include "engine/platform/display/clipboard.h"

const char* const kClipboardFileName = "Your Clipboard!!!!!!";

namespace {

const char* const kObjectFormat = "CObject";

} // namespace

CObjectClipboard& CObjectClipboard::Get()
{
    static CObjectClipboard s_Clipboard;
    return s_Clipboard;
}

CObjectClipboard::CObjectClipboard()
    : m_pClipboard(&GetClipboard())
    , m_PeekedChange(0)
    , m_HasPeeked(false)
    , m_pPeekedClass(nullptr)
    , m_PeekReads(0)
{
}

void CObjectClipboard::Copy(CObject* object)
{
    if (object->IsKindOf(CStringWrappedInAnObject::SGetClassInfo()))
    {
        // This path writes no object block, so the string comes back only through a Paste that
        // accepts text.
        m_pClipboard->SetText(static_cast<CStringWrappedInAnObject*>(object)->m_String);
        return;
    }
    uint32_t size = 0;
    uint8_t* text = WriteObjectToMemory(object, size);
    m_pClipboard->SetData(kObjectFormat, text, size);
    std::free(text);
}

CObject* CObjectClipboard::Paste(bool acceptText)
{
    uint32_t size = 0;
    if (const uint8_t* block = m_pClipboard->GetData(kObjectFormat, &size))
    {
        CCurrentFileScope fileName(kClipboardFileName);
        // A block that cannot be read gives null here, even when text is accepted and present.
        return CreateObjectFromTextRefusing(block, size);
    }
    CString text;
    if (acceptText && m_pClipboard->GetText(text))
        return new CStringWrappedInAnObject(text);
    return nullptr;
}

const CClassInfo* CObjectClipboard::PeekClass()
{
    const uint32_t change = GetClipboardChangeCount();
    // The flag is needed because a change count of 0 would otherwise match the starting value
    // before anything was read.
    if (m_HasPeeked && change == m_PeekedChange)
        return m_pPeekedClass;
    m_HasPeeked = true;
    m_PeekedChange = change;
    // Cleared first, so that an unreadable block is remembered as null too and not read again
    // until the next change.
    m_pPeekedClass = nullptr;
    uint32_t size = 0;
    if (const uint8_t* block = m_pClipboard->GetData(kObjectFormat, &size))
    {
        m_PeekReads++;
        CCurrentFileScope fileName(kClipboardFileName);
        // The whole object is read, not only its class line: a block that
        // would not paste must not enable Paste.
        CObject* object = CreateObjectFromTextRefusing(block, size);
        if (object != nullptr)
            m_pPeekedClass = object->GetClassInfo();
        delete object;
    }
    return m_pPeekedClass;
}

bool CObjectClipboard::HoldsClass(const CClassInfo* classInfo)
{
    const CClassInfo* held = PeekClass();
    return held != nullptr && held->IsKindOf(classInfo);
}
