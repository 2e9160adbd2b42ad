/*
 * Draws the eight frames of a spinning ring, stores them as the sequence "Loading", and writes the
 * options object that refers to that sequence by name. The name in both makers must therefore stay
 * the same.
 */
#include <cmath>

#include "content/content_items.h"
#include "content/images/picture.h"
#include "content/images/sequence_item.h"
#include "content/objects/object_item.h"

// The loading animation: a ring whose bright spot turns once every eight
// frames.
static void MakeLoadingRing(CContentTree& tree, const char* item)
{
    std::vector<CPicture> frames;
    for (int i = 0; i < 8; i++)
    {
        CPicture frame(48, 48);
        frame.FillRing(24.0, 24.0, 20.0, 14.0, CPictureColor{70, 110, 190, 255});
        const double angle = i * 3.14159265358979 / 4.0;
        // Radius 17 lies midway between the ring's 14 and 20, so the spot overhangs the band by 1
        // on each side. Rows run downwards, so it turns clockwise: (41, 24) in frame 0, (24, 41)
        // in frame 2.
        frame.FillEllipse(24.0 + 17.0 * std::cos(angle), 24.0 + 17.0 * std::sin(angle), 4.0, 4.0,
                          CPictureColor{230, 240, 255, 255});
        frames.push_back(frame);
    }
    AddSequence(tree, "Loading", frames, "CSequence\n{\n\tFrames Per Second=12\n\tCenter Hot Spot=1\n}\n", item);
}

static void MakeLoadingFeedbackOptions(CContentTree& tree, const char* item)
{
    AddObjectFile(tree, item,
                  "CLoadingFeedbackDisplayOptions\n{\n\tSequence To Use=Loading\n\tX Positon=400\n\tY Positon=300\n}\n",
                  item);
}

static CContentItemRegistration s_LoadingRing("Resources/-Loading/Properties.txt", MakeLoadingRing);
static CContentItemRegistration s_LoadingFeedbackOptions("Resources/Loading Feedback Display Options.Object.txt",
                                                         MakeLoadingFeedbackOptions, CONTENT_OBJECTS_OF_OBJECTS);
