#pragma once

#include <cstdint>

#include "engine/core/geometry/point.h"
#include "engine/core/strings/ref_string.h"
#include "engine/object/object.h"
#include "engine/object/properties/compound/object_array_property.h"

class CFrame;
class CFrameInterface;

// An invisible area of the main menu that runs a power-up on the attract
// game when clicked; the menu's background art shows what it stands for.
class CMainMenuPowerupButton : public CObject
{
    VP_DECLARE_CLASS(CMainMenuPowerupButton)
public:
    CMainMenuPowerupButton();
    ~CMainMenuPowerupButton() override;

    int32_t m_PowerUp;
    // Top-left corner on the menu.
    CPoint m_Position;
    // Width and height of the clickable area.
    CPoint m_Size;
};

// The look of the main menu, one general object "Main Menu Options": the
// skin of its buttons, where their column stands, their captions, the
// power-up areas and the channel logo drawn into the attract round.
class CMainMenuOptions : public CObject
{
    VP_DECLARE_CLASS(CMainMenuOptions)
public:
    CMainMenuOptions();
    ~CMainMenuOptions() override;

    // The logo at "Channel Logo Position", composed on first use.
    void DrawChannelLogo(CFrameInterface& target);
    // The composed logo; none when there is neither a picture nor a filler.
    CFrame* GetChannelLogo();

    int32_t m_SkinTheme;
    // x is the centre line of the button column, y the top of the first.
    CPoint m_FirstButtonPosition;
    // Stored for the data's sake; the column is laid out without it.
    int32_t m_SpaceBetweenButtons;
    CString m_PlayGame;
    CString m_HighScores;
    CString m_Options;
    CString m_Exit;
    bool m_StretchAllButtonsToWidestWidth;
    CObjectValueArray<CMainMenuPowerupButton> m_PowerupButtons;
    CPoint m_ChannelLogoPosition;
    int32_t m_ChannelLogoFiller;
    int32_t m_ChannelLogoOverlay;

private:
    void ComposeChannelLogo();

    CFrame* m_pChannelLogo;
    bool m_ChannelLogoComposed;
};

// The "Main Menu Options" object of the general objects; a data set without
// it is the general objects' not-found report.
CMainMenuOptions& GetMainMenuOptions();
