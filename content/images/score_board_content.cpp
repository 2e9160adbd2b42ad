#include <cmath>

#include "content/content_items.h"
#include "content/images/image_item.h"
#include "content/images/picture.h"
#include "content/images/sequence_item.h"
#include "content/objects/object_item.h"

// The score board's own items: the spark a changed number shows, the two
// advertisements the box turns between, and the layout that places it all.

// Six frames of a ring of sparks that widens and fades, 30 a second; drawn
// with its upper-left corner left of and below the number's right end.
static void MakeNumberChanged(CContentTree& tree, const char* item)
{
    std::vector<CPicture> frames;
    for (int i = 0; i < 6; i++)
    {
        CPicture frame(30, 30);
        const double radius = 4.0 + 2.0 * i;
        const uint8_t alpha = static_cast<uint8_t>(255 - 36 * i);
        for (int spark = 0; spark < 8; spark++)
        {
            const double angle = spark * 3.14159265358979 / 4.0 + i * 0.2;
            frame.FillEllipse(15.0 + radius * std::cos(angle), 15.0 + radius * std::sin(angle), 1.6, 1.6,
                              CPictureColor{255, 240, 150, alpha});
        }
        frames.push_back(frame);
    }
    AddSequence(tree, "Number Changed", frames, "CSequence\n{\n\tFrames Per Second=30\n}\n", item);
}

// A 144 x 146 advertisement: a gradient ground with a few shapes, whole
// (not cropped), so it fills the box.
static void AddAdvertisement(CContentTree& tree, const char* item, CPictureColor top, CPictureColor bottom,
                             CPictureColor mark)
{
    CPicture picture(144, 146);
    picture.FillVerticalGradient(top, bottom);
    picture.FillEllipse(72.0, 60.0, 40.0, 30.0, mark);
    picture.FillRect(20.0, 110.0, 124.0, 126.0, CPictureColor{250, 250, 250, 255});
    picture.FillRect(0.0, 0.0, 144.0, 3.0, CPictureColor{250, 250, 250, 255});
    AddPictureFile(tree, item, picture, item);
    std::string options(item);
    options.replace(options.size() - 4, 4, ".txt");
    AddObjectFile(tree, options, "CStandAloneFrame\n{\n\tCrop Color 0=0\n}\n", item);
}

static void MakeReefAdvertisement(CContentTree& tree, const char* item)
{
    AddAdvertisement(tree, item, CPictureColor{40, 150, 200, 255}, CPictureColor{10, 40, 90, 255},
                     CPictureColor{255, 140, 60, 255});
}

static void MakeNightArenaAdvertisement(CContentTree& tree, const char* item)
{
    AddAdvertisement(tree, item, CPictureColor{20, 20, 50, 255}, CPictureColor{90, 30, 110, 255},
                     CPictureColor{240, 230, 120, 255});
}

static void MakeUILayout(CContentTree& tree, const char* item)
{
    AddObjectFile(tree, item,
                  "CUILayout\n{\n"
                  "\tScoreBoard Layout=CScoreBoardLayout\n\t{\n"
                  "\t\tNumbers Font=OCR Monospaced Numbers\n"
                  "\t\tLabel Font=Small Blue\n"
                  "\t\tHighlighted Numbers Font=Highlighted Numbers\n"
                  "\t\tLevel Name Font=Tessivue\n"
                  "\t\tNumber Changed Effect=Number Changed\n"
                  "\t}\n"
                  "}\n",
                  item);
}

static CContentItemRegistration s_NumberChanged("Resources/-Number Changed/Properties.txt", MakeNumberChanged);
static CContentItemRegistration s_ReefAdvertisement("Resources/Advertisements/Reef Advertisement.TGA",
                                                    MakeReefAdvertisement);
static CContentItemRegistration s_NightArenaAdvertisement("Resources/Advertisements/Night Arena Advertisement.TGA",
                                                          MakeNightArenaAdvertisement);
static CContentItemRegistration s_UILayout("Resources/UI Layout.Object.txt", MakeUILayout, CONTENT_OBJECTS_OF_OBJECTS);
