/*
 * Describes the main menu's look as editable properties and builds the channel logo from them.
 * RegisterProperties ties the data members to named properties, and the constructors and
 * destructors run that registration over the object to set its fields up and take them down.
 * DrawChannelLogo goes through GetChannelLogo, which composes the logo on the first request and
 * afterwards hands out the same frame, owned by the options object. GetMainMenuOptions finds the
 * shared options object by its name in the general object library.
 */
#include "game/frontend/menus/main_menu_options.h"

#include "engine/blit/types/blit_normal.h"
#include "engine/core/files/stream.h"
#include "engine/graphics/formats/pixel_formats.h"
#include "engine/graphics/frames/frame.h"
#include "engine/graphics/frames/stand_alone_frame_list.h"
#include "engine/object/libraries/general_objects.h"
#include "engine/object/properties/compound/list_item_property.h"
#include "engine/object/properties/scalars/bool_property.h"
#include "engine/object/properties/scalars/int_property.h"
#include "engine/object/properties/scalars/point_property.h"
#include "engine/object/properties/scalars/text_property.h"
#include "engine/ui/skins/skin_library.h"
#include "game/playfield/power_ups/power_up_base.h"

VP_IMPLEMENT_CLASS(CMainMenuPowerupButton, CObject, 1.0f)
VP_IMPLEMENT_CLASS(CMainMenuOptions, CObject, 1.0f)

namespace {

// The picture a channel may ship beside the program; its absence is normal.
const char* const kChannelPicture = "channelm.jpg";

// A negative index stands for no frame chosen and gives null, so the cast to unsigned cannot turn
// -1 into a huge index. ComposeChannelLogo has to allow for null from both of its lookups.
CFrame* LibraryFrame(int32_t index)
{
    return index >= 0 ? GetFrameList().GetItemObject(static_cast<uint32_t>(index)) : nullptr;
}

} // namespace

void CMainMenuPowerupButton::RegisterProperties(CClassInfo* classInfo)
{
    classInfo->AddProperty(new LibraryItemProperty("Power-up", VP_MEMBER(m_PowerUp), &GetPowerUpLibrary(),
                                                   EDITOR_EDITABLE, nullptr, nullptr, false));
    classInfo->AddProperty(new PointProperty("Position", VP_MEMBER(m_Position), EDITOR_EDITABLE, 0, 0, nullptr));
    classInfo->AddProperty(new PointProperty("Size", VP_MEMBER(m_Size), EDITOR_EDITABLE, 10, 10, nullptr));
}

CMainMenuPowerupButton::CMainMenuPowerupButton()
{
    ConstructProperties(SGetClassInfo());
    SetDefaults();
}

CMainMenuPowerupButton::~CMainMenuPowerupButton()
{
    DestroyProperties(SGetClassInfo());
}

void CMainMenuOptions::RegisterProperties(CClassInfo* classInfo)
{
    classInfo->AddProperty(new LibraryItemProperty("JWindow Skin Theme", VP_MEMBER(m_SkinTheme), &GetSkinLibrary(),
                                                   EDITOR_EDITABLE, nullptr, nullptr, false));
    classInfo->AddProperty(
        new PointProperty("First Button Position", VP_MEMBER(m_FirstButtonPosition), EDITOR_EDITABLE, 0, 0, nullptr));
    classInfo->AddProperty(new IntProperty("Space Between Buttons", "Pixels", VP_MEMBER(m_SpaceBetweenButtons),
                                           EDITOR_EDITABLE, 0, nullptr, 0, 0));
    classInfo->AddProperty(new TextProperty("Play Game", VP_MEMBER(m_PlayGame), EDITOR_EDITABLE, "Play Game"));
    classInfo->AddProperty(new TextProperty("High Scores", VP_MEMBER(m_HighScores), EDITOR_EDITABLE, "High Scores"));
    classInfo->AddProperty(new TextProperty("Options", VP_MEMBER(m_Options), EDITOR_EDITABLE, "Options"));
    classInfo->AddProperty(new TextProperty("Exit", VP_MEMBER(m_Exit), EDITOR_EDITABLE, "Exit"));
    classInfo->AddProperty(new BoolProperty("Stretch All Buttons To Widest Width",
                                            VP_MEMBER(m_StretchAllButtonsToWidestWidth), EDITOR_EDITABLE, false,
                                            nullptr));
    classInfo->AddProperty(new ObjectArrayProperty("Power-up/Power-up Buttons", VP_MEMBER(m_PowerupButtons),
                                                   "m_PowerupButtons", EDITOR_EDITABLE, nullptr));
    classInfo->AddProperty(new PointProperty("Channel Logo Position", VP_MEMBER(m_ChannelLogoPosition),
                                             EDITOR_EDITABLE, 486, 519, nullptr));
    classInfo->AddProperty(new LibraryItemProperty("Channel Logo Filler", VP_MEMBER(m_ChannelLogoFiller),
                                                   &GetFrameList(), EDITOR_EDITABLE, nullptr, nullptr, false));
    classInfo->AddProperty(new LibraryItemProperty("Channel Logo Overlay", VP_MEMBER(m_ChannelLogoOverlay),
                                                   &GetFrameList(), EDITOR_EDITABLE, nullptr, nullptr, false));
}

CMainMenuOptions::CMainMenuOptions()
    : m_pChannelLogo(nullptr),
      m_ChannelLogoComposed(false)
{
    // The logo pointer and its flag are not registered as properties, so the initialiser list has
    // to set them; the property calls here do not touch them.
    ConstructProperties(SGetClassInfo());
    SetDefaults();
}

CMainMenuOptions::~CMainMenuOptions()
{
    // The composed frame belongs to this object alone. Callers of GetChannelLogo only borrow it,
    // and the pointer is still null here if no logo was made.
    delete m_pChannelLogo;
    DestroyProperties(SGetClassInfo());
}

CFrame* CMainMenuOptions::GetChannelLogo()
{
    // The flag and not the pointer tells whether composing was tried. With neither picture nor
    // filler the pointer stays null, and testing it instead would try the picture file again on
    // every draw.
    if (!m_ChannelLogoComposed)
        ComposeChannelLogo();
    return m_pChannelLogo;
}

void CMainMenuOptions::DrawChannelLogo(CFrameInterface& target)
{
    if (CFrame* logo = GetChannelLogo())
        target.BlitAt(logo, m_ChannelLogoPosition.x, m_ChannelLogoPosition.y, &GetBlitNormal());
}

// The logo takes the filler's size; without a filler the picture's own,
// and with neither there is no logo. A picture that does not decode is
// as good as none: the filler stands in.
void CMainMenuOptions::ComposeChannelLogo()
{
    // Set before the work, so that the early return below counts as done too. The logo is composed
    // once in the object's life: a filler or overlay index changed after this point has no effect
    // on it.
    m_ChannelLogoComposed = true;
    CFrame picture;
    // The width test turns away a picture that loads but is empty, so that the filler is used
    // instead.
    const bool pictureLoaded = picture.LoadJPEG(kChannelPicture, OPEN_NO_REPORT) && picture.GetWidth() > 0;
    CFrame* filler = LibraryFrame(m_ChannelLogoFiller);
    int32_t width = 0;
    int32_t height = 0;
    if (filler != nullptr)
    {
        width = filler->GetWidth();
        height = filler->GetHeight();
    }
    else if (pictureLoaded)
    {
        width = picture.GetWidth();
        height = picture.GetHeight();
    }
    // Both stay zero when there is no source, and an empty filler ends here as well. Past this
    // point a missing picture means that the filler is not null, which the blit in the else branch
    // below relies on.
    if (width <= 0 || height <= 0)
        return;
    m_pChannelLogo = new CFrame;
    m_pChannelLogo->Create(static_cast<uint32_t>(width), static_cast<uint32_t>(height), GetDisplayBitDepth());
    // The picture is centred on the logo: 100 pixels wide on a 120 pixel filler, it starts at x =
    // 10; 140 wide, it starts at -10 and its middle still meets the logo's. With a picture present
    // the filler lends only its size and is not drawn.
    if (pictureLoaded)
        m_pChannelLogo->BlitAt(&picture, (width - picture.GetWidth()) / 2, (height - picture.GetHeight()) / 2,
                               &GetBlitNormal());
    else
        m_pChannelLogo->BlitAt(filler, 0, 0, &GetBlitNormal());
    // Drawn last so that it lies over the picture or the filler. It starts at the top left corner
    // and does not change the logo's size.
    if (CFrame* overlay = LibraryFrame(m_ChannelLogoOverlay))
        m_pChannelLogo->BlitAt(overlay, 0, 0, &GetBlitNormal());
}

CMainMenuOptions& GetMainMenuOptions()
{
    static int32_t s_Index = -1;
    CResourceLibrary<CObject>& objects = GetGeneralObjectList();
    // The search by name runs until it yields an index, which is then kept for the rest of the
    // run, while the object itself is fetched anew on each call. The cast below is unchecked, so
    // the entry of this name must be a CMainMenuOptions.
    if (s_Index < 0)
        s_Index = objects.FindOrFail("Main Menu Options", -1);
    return *static_cast<CMainMenuOptions*>(objects.GetItemObject(static_cast<uint32_t>(s_Index)));
}
