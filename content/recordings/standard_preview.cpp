/*
 * Writes one text object, a CCommercial that joins a recorded clip to three timed captions, and
 * registers it under its path.
 */
#include "content/content_items.h"
#include "content/objects/object_item.h"

// The commercial of the first standard round's clip, with three lines of
// its own a few seconds apart.
static void MakeStandardPreview(CContentTree& tree, const char* item)
{
    // Demo Clip gives the bare file name of the clip that MakeStandardRoundDemo is registered for,
    // so a rename there must be repeated here.
    AddObjectFile(tree, item,
                  "CCommercial\n{\n"
                  "\tDemo Clip=Standard Round 01.Demo\n"
                  "\tLine=CCommercialLine\n\t{\n\t\tText=Keep the ship under the falling ball\n"
                  "\t\tDelay Before Text Appears=0.5\n\t\tDuration=2.5\n\t}\n"
                  "\tLine=CCommercialLine\n\t{\n\t\tText=Every brick cleared opens the way on\n"
                  "\t\tDelay Before Text Appears=3\n\t\tDuration=2.5\n\t}\n"
                  "\tLine=CCommercialLine\n\t{\n\t\tText=Twelve rounds are waiting\n"
                  "\t\tDelay Before Text Appears=3\n\t\tDuration=3\n\t}\n"
                  "}\n",
                  item);
}

static CContentItemRegistration s_StandardPreview("Resources/Standard Preview.Commercial", MakeStandardPreview,
                                                  CONTENT_SHOWS);
