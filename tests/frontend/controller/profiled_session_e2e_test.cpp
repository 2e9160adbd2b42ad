#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>

#include "engine/core/program/profile_section_list.h"
#include "engine/core/program/profiler.h"
#include "engine/platform/input/input_injection.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/screen/screen_window.h"
#include "game/frontend/menus/main_menu.h"
#include "game/frontend/options/options_menu.h"
#include "tests/support/sessions/held_menu_session.h"
#include "tests/support/ui/message_box_capture.h"
#include "tests/support/files/name_bytes.h"

// The program's timing sections: every one is declared, and the program
// run with profiling switched on reaches the sections that time the
// pointer, the windows kept to come back to, the sounds and the music's
// settings.

namespace {

const char* const kDeclared[] = {
    "Everything", "Nothing", "Action_Execute", "PolygonCheckCollide", "AutoCollidePolygons",
    "Object_ReadAsciiNoReset", "CObject_ReadBin", "SoundReFinding", "SoundReFinding_NeverFound", "CFrame_CFrame",
    "ArrayProperty_SetCount", "ArrayProperty_SetCount_Realloc", "VirtualArray_FindFailing",
    "VirtualArray_FindSpecial1", "VirtualArray_FindSpecial2", "VirtualArray_Find", "AllocateDString",
    "EnumerateFiles", "EnumerateFilesZip", "EnumerateFilesNormal", "IsNewer", "CFile_Open", "File_Read",
    "ReadLine", "OpenFileTryFOpenFirst", "OpenFromZipArchiveTree", "OpenFromPreEnumeratedZipArchiveTree",
    "OpenNeverFound", "fopen", "FileContentsLoading", "Polygon2D_CollideLine", "Polygon2D_Collide",
    "CSequence_ReadCustomPropBin", "Update", "Draw", "DrawJWindows", "JWindow_Update", "CGameBase_Update", "Flip",
    "GameBase_Draw", "EreasingMouse", "FlushAllCachedWindows", "Sound_RemoveFromPlayingList",
    "Sound_AdjustTempSoundVolumes", "Sound_StopAllSounds", "Sound_Copy", "LoadingSoundAndDecompressing",
    "ReadingSoundData", "Sound_GetAnAvailableCopy", "PlaySound", "PlaySoundCopy", "ProcessSystemEvents",
    "CommitDeferredSettings", "CommitDeferredSettings_Actual", "SoundLaod", "SoundLoad"};

const char* const kReachedInARun[] = {"Everything",
                                       "EreasingMouse",
                                       "FlushAllCachedWindows",
                                       "Sound_AdjustTempSoundVolumes",
                                       "ReadingSoundData",
                                       "SoundLoad",
                                       "SoundLaod",
                                       "CommitDeferredSettings",
                                       "CommitDeferredSettings_Actual"};

CProfileSection* FindSection(const char* name)
{
    CProfileSectionList& sections = GetProfileSectionList();
    const int32_t index = sections.Find(name, -1);
    return index < 0 ? nullptr : sections.GetSection(static_cast<uint32_t>(index));
}

// The sections started in the frames the history holds.
void NoteReached(std::set<std::string>& reached)
{
    CProfileSectionList& sections = GetProfileSectionList();
    for (uint32_t i = 0; i < sections.GetCount(); i++)
        if (sections.GetSection(i)->GetStartsHistory().sum != 0)
            reached.insert(BytesOf(sections.GetName(i)));
}

// A press and a release of the left button in the middle of the window,
// a few passes each, the profile looked at after each pass.
void ClickOn(CHeldMenuSession& session, const CJWindow* window, std::set<std::string>& reached)
{
    const CRect& rect = window->GetScreenRect();
    InjectPointerMove((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
    for (bool down : {true, false})
    {
        InjectButton(1, down, 1);
        for (int32_t i = 0; i < 3; i++)
        {
            session.Passes(1);
            NoteReached(reached);
        }
    }
}

// Profiling on from before the program starts, so that its loading (the
// sounds, the intro music) is timed too, and off again however the test
// ends.
struct ProfilingOn
{
    ProfilingOn()
    {
        RequestProfiling(true);
        ProfilerEndFrame();
    }

    ~ProfilingOn()
    {
        RequestProfiling(false);
        ProfilerEndFrame();
    }
};

template <typename Window>
Window* FrontWindow()
{
    CScreenWindow* root = GetScreenWindow();
    return root != nullptr ? dynamic_cast<Window*>(root->GetFrontChild()) : nullptr;
}

} // namespace

TEST(ProfiledSession, EverySectionIsDeclaredAndTheRunningProgramReachesItsSections)
{
    for (const char* name : kDeclared)
        EXPECT_NE(FindSection(name), nullptr) << name;
    ASSERT_NE(FindSection("EreasingMouse"), nullptr);
    EXPECT_EQ(FindSection("EreasingMouse")->GetThreshold(), 2.0f);
    ASSERT_NE(FindSection("FlushAllCachedWindows"), nullptr);
    EXPECT_EQ(FindSection("FlushAllCachedWindows")->GetThreshold(), 0.1f);

    ScopedMessageBoxCapture boxes;
    std::set<std::string> reached;
    {
        ProfilingOn profiling;
        CHeldMenuSession session(0);
        // The frames of the start and of the menu's coming.
        for (int32_t i = 0; i < 120; i++)
        {
            session.Passes(1);
            NoteReached(reached);
        }
        // "Options" over the main menu, then its "Edit Round": the menu
        // kept to come back to goes, and the editor opens.
        CMainMenu* menu = GetOpenMainMenu();
        ASSERT_NE(menu, nullptr);
        ClickOn(session, menu->GetOptionsButton(), reached);
        COptionsMenu* options = FrontWindow<COptionsMenu>();
        ASSERT_NE(options, nullptr);
        EXPECT_EQ(options->GetReturnWindow(), menu);
        ClickOn(session, options->GetEditRoundButton(), reached);
        EXPECT_EQ(GetOpenMainMenu(), nullptr);
        for (int32_t i = 0; i < 30; i++)
        {
            session.Passes(1);
            NoteReached(reached);
        }
    }
    EXPECT_TRUE(boxes.Boxes().empty());

    for (const char* name : kReachedInARun)
        EXPECT_EQ(reached.count(name), 1u) << name;
    // Listed for whoever reads the figures; nothing starts them.
    EXPECT_EQ(reached.count("Nothing"), 0u);
    EXPECT_EQ(reached.count("VirtualArray_FindSpecial2"), 0u);
}
