#pragma once

#include <cstdint>

class CObject;

// The objects the property window inspected, newest last, for its "Back"
// button: each with the tab and scroll the window last showed it at.
struct CPropertyHistoryEntry
{
    CObject* m_pObject;
    CObject* m_pFileContext;
    int32_t m_Tab;
    int32_t m_Scroll;
};

class CPropertyHistory
{
public:
    static constexpr int32_t CAPACITY = 100;

    static CPropertyHistory& Get();

    int32_t GetCount() const { return m_Count; }
    CPropertyHistoryEntry& GetEntry(int32_t index) { return m_Entries[index]; }
    // Null when empty.
    CPropertyHistoryEntry* GetNewest() { return m_Count > 0 ? &m_Entries[m_Count - 1] : nullptr; }
    // The oldest entry makes room when the history is full.
    void Append(CObject* object, CObject* fileContext);
    void DropNewest();
    void Clear()
    {
        m_Count = 0;
        m_Ended = false;
    }
    // The newest entry's window closed with no other opened in its place:
    // "Back" leads only along windows still open, so the next window starts
    // the history again, from that entry alone when it shows the same object
    // (its tab and scroll come back).
    void End() { m_Ended = true; }
    // The window closed for another opened in its place: "Back" leads to it.
    void GoOn() { m_Ended = false; }
    void StartAgainAt(const CObject* object);
    // An object held as an entry's object or file context empties the whole
    // history: "Back" must never reach a deleted object.
    void Forget(const CObject* object);

private:
    CPropertyHistoryEntry m_Entries[CAPACITY] = {};
    int32_t m_Count = 0;
    bool m_Ended = false;
};

// The object is about to be deleted.
void ForgetObjectInPropertyHistory(CObject* object);
