#pragma once

#include <cstdint>

#include "engine/object/object.h"
#include "engine/object/properties/compound/object_pointer_property.h"

// The tutorial pages a player has seen, as indexes into "Tutorial" (stored
// by page name). A player carries one as the dynamic property "Tutorial
// History", which the records file keeps in the player's "Dynamic
// Properties" block.
class CTutorialHistory : public CObject
{
    VP_DECLARE_CLASS(CTutorialHistory)
public:
    CTutorialHistory();
    ~CTutorialHistory() override;

    uint32_t m_TutorialIndexesHaveBeenDisplayedCount;
    uint32_t m_TutorialIndexesHaveBeenDisplayedCapacity;
    int32_t* m_TutorialIndexesHaveBeenDisplayed;
};

// "Tutorial History": an owned pointer to a CTutorialHistory that every
// class accepts, attached once to CObject.
const ObjectPointerProperty& GetTutorialHistoryProperty();
