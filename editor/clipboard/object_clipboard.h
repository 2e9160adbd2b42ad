#pragma once

#include <cstdint>

class CClassInfo;
class CClipboard;
class CObject;

// Moves reflected objects through the clipboard as their object text, under
// the private format "CObject"; plain text can come back as a
// CStringWrappedInAnObject.
//
// What a "CObject" block holds is read in the refusing mode: a block naming
// a class nobody registered, or any text the object reader would report,
// answers null instead of ending the program. The block's class is worked
// out once per clipboard change, since menus ask for it every frame.
class CObjectClipboard
{
public:
    static CObjectClipboard& Get();

    void Copy(CObject* object);
    // A new object the caller owns, or null.
    CObject* Paste(bool acceptText);
    // The class of the "CObject" block; null without one (text does not
    // count) or when the block cannot be read.
    const CClassInfo* PeekClass();
    bool HoldsClass(const CClassInfo* classInfo);

    // How many times a block was read to answer PeekClass.
    uint32_t GetPeekReadCount() const { return m_PeekReads; }

private:
    CObjectClipboard();

    CClipboard* m_pClipboard;
    uint32_t m_PeekedChange;
    bool m_HasPeeked;
    const CClassInfo* m_pPeekedClass;
    uint32_t m_PeekReads;
};

// The name the object reader's reports give a clipboard block.
extern const char* const kClipboardFileName;
