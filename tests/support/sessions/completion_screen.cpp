/*
 * Sets the fake screen up over the test palettes and the test's own settings file, and hands its
 * frame to the playfield hooks. The destructor puts the former settings file back, noted before
 * the constructor changes it.
 */
#include "tests/support/sessions/completion_screen.h"

#include "engine/core/settings/settings.h"
#include "engine/graphics/formats/pixel_formats.h"
#include "engine/graphics/frames/stand_alone_frame_list.h"
#include "engine/graphics/screen/screen_frame.h"
#include "tests/support/playfield/playfield_fixtures.h"

ScopedCompletionScreen::ScopedCompletionScreen(const std::string& settingsFile)
    : m_PreviousSettings(GetGeneralSettings().GetFileName())
{
    InitPixelFormatTables("Palettes", "GamePalette");
    GetGeneralSettings().SetFileName(settingsFile.c_str());
    uint32_t width = 800;
    uint32_t height = 600;
    m_Ready = GetScreenFrame()->SetScreenMode(width, height, 16, 16);
    m_DrawFrame.Create(800, 600, 16);
    ScopedPlayfieldHooks::s_pDrawFrame = &m_DrawFrame;
}

ScopedCompletionScreen::~ScopedCompletionScreen()
{
    // Cleared first, since the frame it points to is destroyed right after this body.
    ScopedPlayfieldHooks::s_pDrawFrame = nullptr;
    GetScreenFrame()->ReleaseDirectDraw();
    GetGeneralSettings().SetFileName(m_PreviousSettings.c_str());
    GetFrameList().DeleteAllItems();
}
