/*
 * Builds the game object, loads its resources behind a slide show, and then runs each update and
 * draw. Construction prepares the logo and starts the menu music; loading adds the libraries, the
 * text box, the root window and the skin, in that order. After that, Update moves the timed parts
 * on before the engine's own step, and Draw paints the logo, the text box and the windows into a
 * locked back buffer. The text box is owned here but is also known to the HUD by a plain pointer.
 */
#include "game/frontend/game_controller.h"

#include <cstdlib>

#include "engine/app/game_services.h"
#include "engine/blit/types/blit_normal.h"
#include "engine/core/settings/command_line.h"
#include "engine/graphics/fonts/font_library.h"
#include "engine/graphics/frames/frame.h"
#include "engine/graphics/screen/screen_frame.h"
#include "engine/graphics/slides/frame_overlay.h"
#include "engine/graphics/slides/slide_show.h"
#include "engine/graphics/frames/stand_alone_frame_list.h"
#include "engine/object/libraries/library_catalogue.h"
#include "engine/ui/screen/screen_window.h"
#include "engine/ui/skins/skin_library.h"
#include "engine/ui/tree/toolkit_state.h"
#include "game/bricks/base/brick_info.h"
#include "game/bricks/styles/brick_style_sheet.h"
#include "game/frontend/autopilot/autopilot.h"
#include "game/frontend/round_music_and_text_box.h"
#include "game/playfield/round/delayed_call_queue.h"
#include "game/playfield/round/music_mixer.h"
#include "game/playfield/effects/particle_generator.h"
#include "game/playfield/effects/tessivue_display.h"

void CGameController::Create()
{
    CSlideShow* slideShow = new CSlideShow;
    CGameController* controller = new CGameController(slideShow);
    // Loading is a separate step after construction. Outside the "/exit" case the pointer is not
    // deleted here, so the controller lives on after this function returns.
    controller->LoadResources(slideShow);
    // Deleted without fading: the controller's own draw keeps the same
    // logo where the slide show left it.
    delete slideShow;
    if (HasCommandLineSwitch("/exit"))
    {
        // Shut down as a closed window does: the music streams and their
        // refill timer must be gone before the process's own statics are.
        delete controller;
        std::exit(0);
    }
}

CGameController::CGameController(CSlideShow* slideShow)
    : CGameBase(1.0f / 60.0f, 1.0f / 60.0f, 1.0f / 12.0f, slideShow, "Intro.wav")
{
    CFrame* logo = nullptr;
    CFrameOverlayOptions* overlays = nullptr;
    // The overlays are drawn on a copy, which m_pLogo owns, so the frame found by name is not
    // drawn on. Without a usable logo m_pLogo stays empty and Draw skips it.
    if (FindPictureWithOverlays("CompanyLogo", logo, overlays) && logo != nullptr && logo->GetPixels() != nullptr)
        m_pLogo.reset(CFrameOverlayOptions::DrawOverlaysOnCopy(overlays, *logo, nullptr));
    RequestMenuMusic();
    GetMusicMixer().Update(0.0f);
}

CGameController::~CGameController()
{
    // The HUD holds a plain pointer to the text box. It is cleared here because m_pTextBox is
    // destroyed only after this body has run.
    SetHudDisplay(nullptr);
}

void CGameController::LoadResources(CSlideShow* slideShow)
{
    CGameBase::LoadResources(slideShow);
    InitBrickStyleSheetLibrary();
    InitCatalogueLibrary(GetBrickInfoLibrary(), LIBRARY_BRICK_INFO);
    InitCatalogueLibrary(GetParticleGeneratorList(), LIBRARY_PARTICLE_GENERATORS);
    m_pTextBox = CreateTextBox();
    SetHudDisplay(m_pTextBox.get());
    CFontLibrary& fonts = GetFontLibrary();
    CFont* defaultFont = fonts.FindFont("OCR Monospaced Numbers");
    CFont* textFont = fonts.FindFont("Small Blue");
    SetupScreen(*GetScreenFrame(), &GetFrameList(), &GetInterfaceTextureList(), defaultFont, textFont);
    SetEditorSettingsFileName(".\\Vantrell Editor.ini");
    // Comes after SetupScreen, because it hands the theme to the root window as well.
    UseGameSkin();
}

void CGameController::UseGameSkin()
{
    CSkinLibrary& skins = GetSkinLibrary();
    InitCatalogueLibrary(skins, LIBRARY_SKIN_THEMES);
    CSkinTheme* skin = skins.GetItemObject(static_cast<uint32_t>(skins.FindOrFail("Vantrell", -1)));
    CSkinTheme::SetDefaultTheme(skin);
    // The root was built before the skin was known.
    if (CScreenWindow* root = GetScreenWindow())
        root->SetTheme(skin);
}

void CGameController::Update(float step)
{
    MarkUpdateStart();
    if (CAutopilot* autopilot = CAutopilot::Get())
        autopilot->Step();
    // Runs ahead of the text box, the mixer and the engine's step, so what a delayed call changes
    // is in place for them within the same update.
    GetDelayedCallQueue().Update(step);
    if (m_pTextBox)
        m_pTextBox->Update(step);
    GetMusicMixer().Update(step);
    CGameBase::Update(step);
}

bool CGameController::Draw()
{
    MarkDrawStart();
    CScreenFrame* screen = GetScreenFrame();
    screen->LockBackBuffer();
    screen->Clear();
    // Centred on the screen: a logo 300 wide on a screen 800 wide starts at x = (800 - 300) / 2 =
    // 250.
    if (m_pLogo)
        screen->BlitAt(m_pLogo.get(), (screen->GetWidth() - m_pLogo->GetWidth()) / 2,
                       (screen->GetHeight() - m_pLogo->GetHeight()) / 2, &GetBlitNormal());
    if (CAutopilot* autopilot = CAutopilot::Get())
        autopilot->AfterDraw(*screen);
    if (m_pTextBox)
        m_pTextBox->Draw(*screen);
    // Painting order is stacking order, so the windows come last and cover the logo and the text
    // box. The back buffer is unlocked before the engine's part of the draw.
    DrawWindows();
    screen->UnlockBackBuffer();
    return CGameBase::Draw();
}

void CGameControllerServices::CreateGame()
{
    CGameController::Create();
}
