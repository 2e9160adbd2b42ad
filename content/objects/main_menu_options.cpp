#include "content/content_items.h"
#include "content/images/emblem.h"
#include "content/images/image_item.h"
#include "content/images/lettering.h"
#include "content/images/picture.h"
#include "content/objects/object_item.h"

// The main menu's look: its skin, its button column on the plate of the
// menu's picture, below the attract round,
// two power-up capsules of the menu picture made clickable (they name
// power-ups, so they are read after them), and the
// channel logo's filler and overlay at the bottom left.
namespace {

void MakeMainMenuOptions(CContentTree& tree, const char* item)
{
    AddObjectFile(tree, item,
                  "CMainMenuOptions\n{\n"
                  "\tJWindow Skin Theme=Vantrell\n"
                  "\tFirst Button Position=400,300\n"
                  "\tStretch All Buttons To Widest Width=1\n"
                  "\tPower-up Buttons=Array\n\t{\n"
                  "\t\tArray Count=2\n"
                  "\t\tArray Item=CMainMenuPowerupButton\n\t\t{\n"
                  "\t\t\tPower-up=Split Ball\n\t\t\tPosition=640,470\n\t\t\tSize=70,30\n\t\t}\n"
                  "\t\tArray Item=CMainMenuPowerupButton\n\t\t{\n"
                  "\t\t\tPower-up=Fire Ball\n\t\t\tPosition=640,510\n\t\t\tSize=70,30\n\t\t}\n"
                  "\t}\n"
                  "\tChannel Logo Position=15,533\n"
                  "\tChannel Logo Filler=Main Menu/Channel Logo Filler\n"
                  "\tChannel Logo Overlay=Main Menu/Channel Logo Overlay\n"
                  "}\n",
                  item);
}

// The logo's stand-in while no channel picture ships: the game's title
// mark, its emblem beside its name, on a shaded plate.
void MakeChannelLogoFiller(CContentTree& tree, const char* item)
{
    CPicture filler(120, 48);
    filler.FillVerticalGradient({50, 50, 86}, {14, 16, 34});
    filler.FillRect(0.0, 0.0, 120.0, 20.0, {255, 255, 255, 18});
    DrawEmblem(filler, 3.0, 4.0, 40.0);
    DrawLettering(filler, {"Vantrell", 16, {255, 240, 190}, {230, 170, 70}, 1}, 46, 22);
    DrawLettering(filler, {"Pellucine", 13, {220, 215, 255}, {150, 140, 230}, 1}, 46, 39);
    AddPictureFile(tree, item, filler, item);
    AddObjectFile(tree, "Resources/Main Menu/Channel Logo Filler.txt", "CStandAloneFrame\n{\n\tCrop Color 0=0\n}\n",
                  item);
}

// A bright rim drawn over whatever logo stands inside it.
void MakeChannelLogoOverlay(CContentTree& tree, const char* item)
{
    CPicture overlay(120, 48);
    overlay.FillRect(0.0, 0.0, 120.0, 48.0, {0, 0, 0, 0});
    const CPictureColor rim{200, 190, 255};
    overlay.FillRect(0.0, 0.0, 120.0, 2.0, rim);
    overlay.FillRect(0.0, 46.0, 120.0, 48.0, rim);
    overlay.FillRect(0.0, 0.0, 2.0, 48.0, rim);
    overlay.FillRect(118.0, 0.0, 120.0, 48.0, rim);
    AddPictureFile(tree, item, overlay, item);
    AddObjectFile(tree, "Resources/Main Menu/Channel Logo Overlay.txt", "CStandAloneFrame\n{\n\tCrop Color 0=0\n}\n",
                  item);
}

CContentItemRegistration s_Options("Resources/Main Menu Options.Object.txt", MakeMainMenuOptions,
                                   CONTENT_ROUNDS);
CContentItemRegistration s_Filler("Resources/Main Menu/Channel Logo Filler.TGA", MakeChannelLogoFiller);
CContentItemRegistration s_Overlay("Resources/Main Menu/Channel Logo Overlay.TGA", MakeChannelLogoOverlay);

} // namespace
