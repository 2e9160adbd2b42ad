/*
 * Takes the game from a running engine to a faded-in screen. LoadResources drives the sequence:
 * LoadLibraries fills the libraries that the later steps look up by name, then cursors, typed
 * words, records, display objects and the skin are set up from them. The order matters, because a
 * lookup made before its library is initialised has nothing to find. The slide show passed in
 * accompanies the library loading and is deleted here. The object loading callback is shared
 * state: LoadLibraries installs it partway through, and LoadResources clears it again before the
 * slide show goes.
 */
#include "game/frontend/controller/game_controller.h"

#include <cstring>
#include <memory>

#include "engine/app/demo_recorder.h"
#include "engine/app/input/keyboard_state.h"
#include "engine/app/input/mouse_state.h"
#include "engine/app/sound/sound_list.h"
#include "engine/app/window_icon.h"
#include "engine/core/files/data_files.h"
#include "engine/core/program/outside_programs.h"
#include "engine/graphics/fonts/font_library.h"
#include "engine/graphics/formats/palettes.h"
#include "engine/graphics/formats/pixel_formats.h"
#include "engine/graphics/frames/dirty_rect_frame.h"
#include "engine/graphics/frames/frame.h"
#include "engine/graphics/frames/stand_alone_frame_list.h"
#include "engine/graphics/screen/on_screen_message.h"
#include "engine/graphics/screen/screen_frame.h"
#include "engine/graphics/sequences/sequence_list.h"
#include "engine/graphics/slides/frame_overlay.h"
#include "engine/graphics/slides/slide_show.h"
#include "engine/object/libraries/general_objects.h"
#include "engine/object/libraries/library_catalogue.h"
#include "engine/object/libraries/reference_read_ahead.h"
#include "engine/object/object_read_hook.h"
#include "engine/platform/files/player_files.h"
#include "engine/ui/screen/cursor_table.h"
#include "engine/ui/screen/screen_window.h"
#include "engine/ui/skins/skin_library.h"
#include "engine/ui/skins/skin_theme.h"
#include "engine/ui/tree/toolkit_state.h"
#include "game/bricks/backgrounds/background_library.h"
#include "game/bricks/base/brick_info.h"
#include "game/bricks/round_sets/round_library.h"
#include "game/bricks/round_sets/round_set_library.h"
#include "game/bricks/styles/brick_style_sheet.h"
#include "game/frontend/controller/typed_words.h"
#include "game/frontend/loading/channel_picture.h"
#include "game/frontend/loading/loading_feedback.h"
#include "game/frontend/score_board/advertisement_rotator.h"
#include "game/frontend/score_board/registry_string.h"
#include "game/frontend/score_board/ui_layout.h"
#include "game/frontend/controls/player_controls_defaults.h"
#include "game/frontend/modules/module_info.h"
#include "game/frontend/player_flow/new_game_options_dialog.h"
#include "game/playfield/ship/player_controls.h"
#include "game/frontend/commercials/commercial.h"
#include "game/frontend/tessivue_layout.h"
#include "game/playfield/effects/particle_generator.h"
#include "game/playfield/effects/tessivue_display.h"
#include "game/playfield/power_ups/power_up_base.h"
#include "game/playfield/round/playfield.h"
#include "game/records/stats.h"

// Takes over slideShow and deletes it partway through, so the caller must not use it afterwards.
// Runs once per controller: the objects it creates are stored straight into members without
// freeing earlier ones.
void CGameController::LoadResources(CSlideShow* slideShow)
{
    // Before the long load, so the desktop shows the game's own icon while
    // it waits.
    ShowWindowIcon("Icon.TGA");
    LoadLibraries(slideShow);
    // The file is only tested for, not read: finding it makes the lists load whole now. This has
    // to follow LoadLibraries, which initialises the lists that are loaded.
    if (DataFileExistsIn("Credits.txt", 0))
        PreloadEverythingFromArchives();
    // The cursors are found by name in the sequence list, so this too needs the libraries in
    // place.
    SetUpCursors();
    RegisterTypedWords();

    // The records name rounds, sets and ship art: they are read after
    // every library they name, which must hold the records' defaults.
    CStats::RequireDefaults();
    CStats& stats = GetStats();
    // Counts down by one a launch and stops at zero: 3 becomes 2, 1 becomes 0, and 0 stays 0
    // instead of passing below it.
    if (stats.m_ProgramLaunchesSinceVersionCheck != 0)
        stats.m_ProgramLaunchesSinceVersionCheck--;

    // The steps below still read objects, such as the skin's pictures. With the callback cleared
    // first, those reads no longer call ShowLoadingFeedback once the slide show is gone.
    SetObjectLoadingCallback(nullptr);
    ResetLoadingFeedback();
    delete slideShow;
    // An 8-bit picture means nothing without the palette it was drawn for.
    if (GetDisplayBitDepth() == 8)
        m_pDirtyRectFrame->SetPalette(GetCurrentPalette());

    const CTessivueLayout& layout = GetTessivueLayout();
    CFontLibrary& fonts = GetFontLibrary();
    // One display serves both routes: the controller keeps it in m_pTessivue, and SetHudDisplay
    // hands the same object to code that has no controller at hand, such as the messages of the
    // typed words.
    m_pTessivue = new CTessivueDisplay(fonts.FindFont("Small Blue"), fonts.FindFont("Tessivue"),
                                       fonts.FindFont("OCR Monospaced Numbers"), layout.m_Position.x,
                                       layout.m_Position.y, layout.m_Size.x, layout.m_Size.y);
    SetHudDisplay(m_pTessivue);
    // Gives the dirty-rect frame its size and buffers before SetupScreen receives it.
    SetUpScreenFrames();
    SetupScreen(*m_pDirtyRectFrame, &GetFrameList(), &GetInterfaceTextureList(), fonts.FindFont("OCR Monospaced Numbers"),
                fonts.FindFont("Small Blue"));
    SetEditorSettingsFileName(GetPlayerFilePath(PlayerFileKind::Settings, ".\\Vantrell Editor.ini").c_str());
    // Players 0 to 2 each get their own controls. release() gives up the smart pointer's
    // ownership, so from here the raw pointers in m_pPlayerControls are what keeps these objects
    // reachable.
    for (int32_t player = 0; player < 3; player++)
        m_pPlayerControls[player] = CreatePlayerControls(player).release();

    char folder[1024] = {};
    if (GetProgramFolder(folder, sizeof(folder)))
    {
        // One trailing separator is cut, so a folder such as "D:\Games\Play\" is stored as
        // "D:\Games\Play". The length test keeps an empty folder from indexing before the start of
        // the buffer. If the folder cannot be had, the registry value is left as it was.
        const size_t length = std::strlen(folder);
        if (length > 0 && (folder[length - 1] == '\\' || folder[length - 1] == '/'))
            folder[length - 1] = '\0';
        WriteRegistryString("SOFTWARE\\Molvarant Entertainment\\Vantrell Pellucine", "InstallPath", folder);
    }
    // The rotator reports the areas to redraw through the lambda, which captures nothing and asks
    // for the controller at each call, so it holds no pointer that could go stale.
    m_pAdvertisementRotator = new CAdvertisementRotator(
        GetAdvertisementLayout().m_Position, GetScreenFrame()->GetBitsPerPixel(),
        [](const CRect& rect) { GetGameController()->AddRedrawRect(rect); });
    if (COnScreenMessage* message = GetOnScreenMessage())
        message->SetClipRect(m_pPlayfield->m_ClipRect);

    // The same theme object becomes the default and, further down, the root window's theme. Its
    // pictures are read in between, before the root is given it.
    CSkinTheme* skin = GetSkinLibrary().GetRequiredTheme("Vantrell");
    CSkinTheme::SetDefaultTheme(skin);
    // Every window is drawn with the skin: its pictures are read with the
    // rest of the game, while the loading screen shows, rather than by the
    // frame that first shows a dialog, which on a new installation spent
    // 30-60 ms building them.
    CReferenceReadAhead skinPictures;
    skinPictures.Add(*skin);
    skinPictures.Finish();
    // So is the lock over a closed checkpoint, which a new installation
    // builds from its images (4-5 ms), not in the frame that first opens
    // "New Game Options". A missing one is reported by that dialog.
    CSequenceList& sequences = GetSequenceList();
    // Find returns the given -1 for a missing name, while 0 is a valid index, hence the test for
    // >= 0. GetItemObject is called only to have the item read; its result is not needed.
    if (const int32_t lock = sequences.Find(CNewGameOptionsDialog::kLockPicture, -1); lock >= 0)
        sequences.GetItemObject(static_cast<uint32_t>(lock));
    if (CScreenWindow* root = GetScreenWindow())
        root->SetTheme(skin);

    // The buffers are cleared before the fade starts, so that what the loading screen left in them
    // is not faded in.
    CScreenFrame* screen = GetScreenFrame();
    screen->ClearAllBuffers();
    screen->FadeIn(0.5f, 1);
    // What was typed or clicked while loading is no choice on the menu.
    GetKeyboardState().ClearAll(false);
    GetMouseState().TakeButtonsPressed();
}

// Initialises the libraries in a fixed order, with the base class's resources first. The splash is
// shown partway through, so that the longer rest of the load happens behind it.
void CGameController::LoadLibraries(CSlideShow* slideShow)
{
    CGameBase::LoadResources(slideShow);
    InitCatalogueLibrary(GetGeneralObjectList(), LIBRARY_GENERAL_OBJECTS);
    InitInterfaceTextureList();
    LoadCommercials();
    InitModuleInfo();
    GetSoundList().LoadAll();
    ShowChannelAndSplash(slideShow);
    InitCatalogueLibrary(GetPowerUpLibrary(), LIBRARY_POWER_UP);
    InitBrickStyleSheetLibrary();
    InitCatalogueLibrary(GetSequenceList(), LIBRARY_SEQUENCES);
    // The feedback is called three times by hand here, because the callback that drives it during
    // object reads is installed only after this loop.
    for (int32_t call = 0; call < 3; call++)
        ShowLoadingFeedback();
    SetObjectLoadingCallback(ShowLoadingFeedback);
    InitCatalogueLibrary(GetBrickInfoLibrary(), LIBRARY_BRICK_INFO);
    InitCatalogueLibrary(GetBackgroundLibrary(), LIBRARY_BACKGROUND_DEFINITION);
    InitCatalogueLibrary(GetRoundLibrary(), LIBRARY_ROUNDS);
    InitCatalogueLibrary(GetSkinLibrary(), LIBRARY_SKIN_THEMES);
    InitCatalogueLibrary(GetRoundSetLibrary(), LIBRARY_ROUND_SETS);
    // Works on the round sets, so it has to follow their library's initialisation just above.
    GetRoundSetLibrary().TellUnlistedPersonsFolder();
    InitCatalogueLibrary(GetParticleGeneratorList(), LIBRARY_PARTICLE_GENERATORS);
}

// Shows the channel picture, if there is one, and then the splash. Either may be missing without
// stopping the other.
void CGameController::ShowChannelAndSplash(CSlideShow* slideShow)
{
    if (slideShow == nullptr)
        return;
    // release() passes the picture on to the slide; without it the unique_ptr would free the frame
    // at the end of this statement, while the show still uses it.
    if (std::unique_ptr<CFrame> channel = LoadChannelPicture())
        slideShow->Show(new CSlide{channel.release(), true}, nullptr, nullptr);
    CFrame* splash = nullptr;
    CFrameOverlayOptions* overlays = nullptr;
    // Both pointers are outputs of the search and are used only when it succeeds.
    if (FindPictureWithOverlays("Splash", splash, overlays))
        slideShow->ShowFrame(splash, overlays);
}

void CGameController::PreloadEverythingFromArchives()
{
    GetFontLibrary().LoadAll();
    GetSoundList().LoadAll();
    GetSoundList().LoadAll();
    GetParticleGeneratorList().LoadAll();
    GetBrickInfoLibrary().LoadAll();
    GetFrameOverlayLibrary().LoadAll();
    GetFrameList().LoadAll();
    GetSequenceList().LoadAll();
}

// Without a "MouseCursor" sequence the mouse keeps the animation it had, but the table below is
// still filled in.
void CGameController::SetUpCursors()
{
    CSequenceList& sequences = GetSequenceList();
    const int32_t cursor = sequences.Find("MouseCursor", -1);
    if (cursor >= 0)
        GetMouseState().SetCursorAnimation(sequences.GetItemObject(static_cast<uint32_t>(cursor)), true, false);
    // Each row carries its own entry number, so the order of the rows does not matter. The numbers
    // have gaps: 15, 17, 19 and 21 are given no name here.
    static const struct
    {
        int32_t entry;
        const char* name;
    } kCursorTable[] = {
        {0, "MouseCursor"},         {1, "Text Cursor"},          {6, "Moving Cursor"},
        {5, "Can Move Cursor"},     {8, "Moving X Cursor"},      {7, "Can Move X Cursor"},
        {10, "Moving Y Cursor"},    {9, "Can Move Y Cursor"},    {2, "Set X Cursor"},
        {3, "Set Y Cursor"},        {4, "Set XY Cursor"},        {11, "Can Resize Cursor"},
        {13, "Can Resize Other Cursor"}, {12, "Resizing Cursor"}, {14, "Resizing Other Cursor"},
        {16, "Page Up Cursor"},     {18, "Page Down Cursor"},    {20, "Page Left Cursor"},
        {22, "Page Right Cursor"},
    };
    for (const auto& row : kCursorTable)
        SetCursorTableEntry(row.entry, row.name);
}

// Makes the two off-screen frames match the screen's size and depth, so the screen frame must
// exist already.
void CGameController::SetUpScreenFrames()
{
    CScreenFrame* screen = GetScreenFrame();
    const int32_t width = screen->GetWidth();
    const int32_t height = screen->GetHeight();
    const int32_t depth = screen->GetBitsPerPixel();
    m_pDirtyRectFrame->Create(width, height, depth);
    // One buffer more than the screen has back buffers: with 2 back buffers the count is 3.
    m_pDirtyRectFrame->SetBufferCount(screen->GetBackBufferCount() + 1);
    // Nothing has been drawn into the new frame yet, so all of it is marked for drawing.
    m_pDirtyRectFrame->InvalidateAll();
    m_pBackgroundFrame->Create(static_cast<uint32_t>(width), static_cast<uint32_t>(height), depth);
    CDemoRecorder::Get().SetTargetFrame(m_pDirtyRectFrame);
    // Set while LoadResources still has steps to run: the controls, the advertisement rotator and
    // the skin come after it.
    m_LoadingComplete = true;
}
