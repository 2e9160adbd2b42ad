/*
 * Builds the table that pairs the brick kind names used in files with their EBrickType values.
 */
#include "game/bricks/base/brick_type_table.h"

CNamedValueList& GetBrickTypeTable()
{
    // Made on the first call and held by pointer without being deleted, so it stays usable while
    // other statics are destroyed at exit.
    static CNamedValueList* table = [] {
        CNamedValueList* made = new CNamedValueList;
        // The misspelt row is the name old definitions were saved with.
        const char* const names[] = {"Normal",
                                     "Power Up",
                                     "Obstacle",
                                     "Indestructible",
                                     "Indestructible Top",
                                     "Indestructible Bottom",
                                     "Exploding",
                                     "3 Hit",
                                     "3 Hit Bottom",
                                     "3 Hit Top",
                                     "Off/On",
                                     "On/Off",
                                     "Detinator",
                                     "Push Away",
                                     "Nudge Up",
                                     "Nudge Down",
                                     "Nudge Left",
                                     "Nudge Right",
                                     "Brick Shredder",
                                     "Trapped Ball"};
        // Values follow from position alone: the first row gets 0, "Detinator" as the thirteenth
        // gets 12, which is BRICK_TYPE_DETONATOR, and the last gets 19. Inserting or moving a row
        // would shift the later values away from the enum.
        int32_t value = BRICK_TYPE_NORMAL;
        for (const char* name : names)
            made->Add(name, value++);
        return made;
    }();
    return *table;
}
