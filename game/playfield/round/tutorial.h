#pragma once

#include <cstdint>

#include "engine/object/libraries/resource_library.h"
#include "engine/object/object.h"
#include "engine/object/properties/scalars/string_pair.h"

class CPlayerStats;
class ObjectPointerProperty;

// One page of the tutorial the front end shows a player once: bricks and
// other objects name pages by their index in the "Tutorial" library.
class CTutorial : public CObject
{
    VP_DECLARE_CLASS(CTutorial)
public:
    CTutorial();
    ~CTutorial() override;

    // An index into "Sequences"; 0 shows no picture.
    int32_t m_Art;
    CStringPair m_Text;
};

// "Tutorial": every page; entry 0 shows nothing.
CResourceLibrary<CTutorial>& GetTutorialLibrary();

// The pages a player has seen, in the order first shown, each once; kept
// with the player in the records.
class CTutorialHistory : public CObject
{
    VP_DECLARE_CLASS(CTutorialHistory)
public:
    CTutorialHistory();
    ~CTutorialHistory() override;

    bool HasEntries() const { return m_Count != 0; }
    bool Contains(int32_t page) const;
    // Nothing for a page already there.
    void Add(int32_t page);
    // Forgets every page: each is shown again.
    void Reset();

    uint32_t m_Count;
    uint32_t m_Capacity;
    int32_t* m_TutorialIndexesHaveBeenDisplayed;
};

// The player's history, made empty and attached to the player first when
// the player has none.
CTutorialHistory& GetTutorialHistory(CPlayerStats& player);
// "Tutorial History": an owned pointer to a CTutorialHistory that every
// class accepts; the records file keeps it in the player's "Dynamic
// Properties" block.
const ObjectPointerProperty& GetTutorialHistoryProperty();
