#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "editor/browsers/asset_dependency_browser.h"
#include "editor/browsers/image_browser.h"
#include "editor/properties/containers/object_pointer_editor.h"
#include "editor/properties/editors/object_reference_editor.h"
#include "editor/properties/property_window.h"
#include "editor/window/level_editor_window.h"
#include "engine/app/sound/sound_list.h"
#include "engine/core/lists/object_file_name_hooks.h"
#include "engine/core/lists/resource_usage.h"
#include "engine/graphics/frames/stand_alone_frame_list.h"
#include "engine/object/class_info.h"
#include "engine/platform/input/input_injection.h"
#include "engine/object/libraries/new_object_request.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/drop_down.h"
#include "engine/ui/controls/edit_box.h"
#include "engine/ui/dialogs/file_name_dialog.h"
#include "engine/ui/dialogs/message_box.h"
#include "engine/ui/dialogs/new_object_dialog.h"
#include "engine/ui/menus/menu_bar.h"
#include "engine/ui/menus/menu_item.h"
#include "engine/ui/menus/popup_list.h"
#include "engine/ui/screen/screen_window.h"
#include "engine/ui/skins/alpha_skin_data.h"
#include "engine/ui/skins/alpha_theme.h"
#include "engine/ui/skins/skin_border.h"
#include "engine/ui/skins/skin_library.h"
#include "engine/ui/tree/deferred_destroy.h"
#include "game/bricks/base/brick_base.h"
#include "game/bricks/layout/brick_layout.h"
#include "game/bricks/styles/brick_style_sheet.h"
#include "game/playfield/round/playfield.h"
#include "tests/editor/properties/reference_captions.h"
#include "tests/support/files/killed_saves.h"
#include "tests/support/files/scoped_temp_folder.h"
#include "tests/support/sessions/editor_session.h"
#include "tests/support/sessions/game_session_driver.h"
#include "tests/support/sessions/input_codes.h"
#include "tests/support/sessions/sanitized_build.h"
#include "tests/support/ui/holds_the_keys.h"
#include "tests/support/ui/message_box_capture.h"
#include "tests/support/ui/shown_window.h"
#include "tests/support/ui/toolkit_message_boxes.h"
#include "tests/support/ui/window_centre.h"
#include "tests/support/ui/wrapped_text.h"
#include "tests/support/files/name_bytes.h"

// The reference editors over the game's own lists, in the real program with
// the level editor open over round 1 of the standard set, whose first brick
// is a Normal brick of the style "Common/Blue".

namespace {
#ifdef VP_SANITIZED_BUILD
constexpr uint32_t kFirstWriteMicroseconds = 500000;
constexpr int32_t kKills = 4;
#else
constexpr uint32_t kFirstWriteMicroseconds = 20000;
constexpr int32_t kKills = 10;
#endif

CObjectReferenceEditor* ReferenceEditor(CObject* object, const char* property)
{
    return dynamic_cast<CObjectReferenceEditor*>(
        FindOpenPropertyEditor(object, object->GetClassInfo()->FindProperty(property), 0));
}

// How often each of the sound list's items was played so far.
std::vector<int32_t> SoundPlays()
{
    CSoundList& sounds = GetSoundList();
    std::vector<int32_t> plays;
    for (uint32_t i = 0; i < sounds.GetCount(); i++)
        plays.push_back(sounds.GetUsage(i).m_TotalUses);
    return plays;
}

// The first live top-level window of the kind, front to back.
template <typename Window>
Window* TopWindowOfKind()
{
    for (CJWindow* child = GetScreenWindow()->GetFrontChild(); child != nullptr; child = child->GetNextSibling())
        if (auto* window = dynamic_cast<Window*>(child); window != nullptr && !window->IsDying())
            return window;
    return nullptr;
}

// The object's row brought into view and its button clicked: the window
// shows the object it points to.
void OpenPointedObject(CGameSessionDriver& session, CObject* object, const char* property)
{
    auto* pointer = dynamic_cast<ObjectPointerEditor*>(
        FindOpenPropertyEditor(object, object->GetClassInfo()->FindProperty(property), 0));
    ASSERT_NE(pointer, nullptr) << property;
    ASSERT_NE(pointer->GetObjectButton(), nullptr) << property;
    GetOpenPropertyWindow()->ShowEditor(pointer);
    RunPasses(session, 1);
    // The click replaces the window, and the editor with it.
    CObject* pointed = pointer->GetPointed();
    ClickAt(session, CentreOf(pointer->GetObjectButton()), kLeftButton);
    ASSERT_EQ(GetOpenPropertyWindow()->GetObject(), pointed) << property;
}

std::string FileOf(CObject* object)
{
    CFileName path;
    EXPECT_TRUE(GetObjectFileName(object, path));
    return std::string("Data/") + BytesOf(path);
}

class ReferenceEditorSession : public testing::Test
{
protected:
    void SetUp() override
    {
        StartEditorAtRoundOne(m_Session, ReadFixtureFile("autopilot/editor_session.txt"));
        m_pBrick = GetPlayfield()->GetCurrentRound()->GetBrick(0);
        m_pBlue = GetBrickStyleSheetLibrary().GetByName("Common/Blue");
        ASSERT_NE(m_pBlue, nullptr);
        ASSERT_EQ(m_pBrick->m_StyleSheet, GetBrickStyleSheetLibrary().Find("Common/Blue", -1));
    }

    void TearDown() override
    {
        m_Session.ShutDown();
        EXPECT_TRUE(m_Boxes.Boxes().empty());
    }

    void OpenBrick()
    {
        OpenObjectProperties(m_pBrick, GetEditedRoundSaveObject());
        RunPasses(m_Session, 2);
        ASSERT_NE(GetOpenPropertyWindow(), nullptr);
    }

    // The brick's "Style Sheet" row brought up and its "New" clicked: the
    // new-file dialog in front, or null.
    CFileNameDialog* ClickNewStyle()
    {
        OpenBrick();
        CObjectReferenceEditor* style = ReferenceEditor(m_pBrick, "Style Sheet");
        if (style == nullptr)
            return nullptr;
        GetOpenPropertyWindow()->ShowEditor(style);
        RunPasses(m_Session, 1);
        ClickAt(m_Session, CentreOf(style->GetNewButton()), kLeftButton);
        return dynamic_cast<CFileNameDialog*>(GetScreenWindow()->GetFrontChild());
    }

    ScopedMessageBoxCapture m_Boxes;
    CGameSessionDriver m_Session;
    CBrickBase* m_pBrick = nullptr;
    CBrickStyleSheet* m_pBlue = nullptr;
};
} // namespace

TEST_F(ReferenceEditorSession, EachGameListOffersItsOwnButtons)
{
    struct Case
    {
        bool onStyle;
        const char* property;
        const char* buttons;
    };
    const Case cases[] = {
        {false, "Style Sheet", "Edit Browse New"},
        {true, "Destroyed Sound", "Play"},
        {true, "Editor Button Sequence", "Edit Browse"},
    };
    for (const Case& row : cases)
    {
        CObject* object = row.onStyle ? static_cast<CObject*>(m_pBlue) : m_pBrick;
        OpenObjectProperties(object, row.onStyle ? static_cast<CObject*>(m_pBlue) : GetEditedRoundSaveObject());
        RunPasses(m_Session, 2);
        CObjectReferenceEditor* editor = ReferenceEditor(object, row.property);
        ASSERT_NE(editor, nullptr) << row.property;
        EXPECT_EQ(ReferenceButtonCaptions(editor), row.buttons) << row.property;
    }
}

TEST_F(ReferenceEditorSession, ANewSoundPlaysOnceTheSameNothingAndPlayPlaysTheCurrent)
{
    OpenObjectProperties(m_pBlue, m_pBlue);
    RunPasses(m_Session, 2);
    CObjectReferenceEditor* sound = ReferenceEditor(m_pBlue, "Destroyed Sound");
    ASSERT_NE(sound, nullptr);
    const Property* property = sound->GetProperty();
    CSoundList& sounds = GetSoundList();
    const int32_t pop = sounds.FindSound("Pop Brick.wav", -1);
    const int32_t error = sounds.FindSound("Player Error.wav", -1);
    ASSERT_GE(pop, 0);
    ASSERT_GE(error, 0);
    ASSERT_NE(pop, error);
    EXPECT_EQ(property->ValueAt<int32_t>(m_pBlue), pop);
    EXPECT_EQ(sound->GetDropDown()->GetSelectedId(), pop);

    // A new choice is stored and heard once.
    std::vector<int32_t> expected = SoundPlays();
    sound->GetDropDown()->SelectItem(error, false);
    expected[static_cast<size_t>(error)]++;
    EXPECT_EQ(property->ValueAt<int32_t>(m_pBlue), error);
    EXPECT_EQ(SoundPlays(), expected);

    // The same one again: nothing plays.
    sound->GetDropDown()->SelectItem(error, false);
    EXPECT_EQ(SoundPlays(), expected);

    // "Play" plays the current sound; beside it only the button's own
    // press is heard.
    const int32_t press = sounds.FindSound("UI/Button Action.wav", -1);
    ASSERT_GE(press, 0);
    GetOpenPropertyWindow()->ShowEditor(sound);
    RunPasses(m_Session, 1);
    ClickAt(m_Session, CentreOf(sound->GetActionButton()), kLeftButton);
    expected[static_cast<size_t>(error)]++;
    expected[static_cast<size_t>(press)]++;
    EXPECT_EQ(SoundPlays(), expected);
    EXPECT_EQ(property->ValueAt<int32_t>(m_pBlue), error);
}

TEST_F(ReferenceEditorSession, EditOpensTheStyleAndItsCloseSavesTheStyleFile)
{
    OpenBrick();
    CObjectReferenceEditor* style = ReferenceEditor(m_pBrick, "Style Sheet");
    ASSERT_NE(style, nullptr);
    GetOpenPropertyWindow()->ShowEditor(style);
    RunPasses(m_Session, 1);
    ClickAt(m_Session, CentreOf(style->GetEditButton()), kLeftButton);
    CPropertyWindow* window = GetOpenPropertyWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->GetObject(), m_pBlue);
    EXPECT_EQ(window->GetFileContext(), m_pBlue);

    // An edit made in the style's window reaches the style's own file.
    m_pBlue->m_Score = 37;
    Tap(m_Session, 0, kEscapeScan);
    EXPECT_FALSE(IsPropertyWindowOpen());
    EXPECT_NE(m_Session.ReadFile(FileOf(m_pBlue)).find("Score=37"), std::string::npos);
}

// The style's browser up, its context menu opens the dependency browser in
// front of it, whose "Edit" opens the style in the property window: the
// brick's window and the editor that opened the browser are gone. The
// browser's "Select" then stores nothing (the sanitizer build would report
// a write through the freed editor) and closes it.
TEST_F(ReferenceEditorSession, AnEditFromTheDependencyBrowserLeavesTheStyleBrowsersSelectStoringNothing)
{
    OpenBrick();
    CObjectReferenceEditor* style = ReferenceEditor(m_pBrick, "Style Sheet");
    ASSERT_NE(style, nullptr);
    GetOpenPropertyWindow()->ShowEditor(style);
    RunPasses(m_Session, 1);
    ClickAt(m_Session, CentreOf(style->GetBrowseButton()), kLeftButton);
    CImageBrowser* browser = style->GetOpenBrowser();
    ASSERT_NE(browser, nullptr);
    ASSERT_EQ(TopWindowOfKind<CImageBrowser>(), browser);

    browser->OpenContextMenu();
    auto* menu = TopWindowOfKind<CJPopupMenu>();
    ASSERT_NE(menu, nullptr);
    CJMenuItem* dependencies = nullptr;
    for (CJWindow* item = menu->GetFrontChild(); item != nullptr; item = item->GetNextSibling())
        if (std::string(item->GetText().GetText()) == "Brows Asset Dependencies")
            dependencies = dynamic_cast<CJMenuItem*>(item);
    ASSERT_NE(dependencies, nullptr);
    {
        CDeferredDestroyScope scope;
        dependencies->Activate();
    }
    RunPasses(m_Session, 2);
    auto* dependencyBrowser = TopWindowOfKind<CAssetDependencyBrowser>();
    ASSERT_NE(dependencyBrowser, nullptr);
    ASSERT_TRUE(dependencyBrowser->GetEditButton()->IsEnabled());
    {
        CDeferredDestroyScope scope;
        dependencyBrowser->GetEditButton()->Click();
    }
    RunPasses(m_Session, 2);
    ASSERT_NE(GetOpenPropertyWindow(), nullptr);
    EXPECT_EQ(GetOpenPropertyWindow()->GetObject(), m_pBlue);
    ASSERT_EQ(TopWindowOfKind<CImageBrowser>(), browser);

    const int32_t blue = m_pBrick->m_StyleSheet;
    const int32_t red = GetBrickStyleSheetLibrary().Find("Arena/Red", -1);
    ASSERT_GE(red, 0);
    ASSERT_NE(red, blue);
    browser->SelectItem(red);
    {
        CDeferredDestroyScope scope;
        browser->GetConfirmButton()->Click();
    }
    RunPasses(m_Session, 2);
    EXPECT_EQ(m_pBrick->m_StyleSheet, blue);
    EXPECT_EQ(TopWindowOfKind<CImageBrowser>(), nullptr);
    EXPECT_EQ(GetOpenPropertyWindow()->GetObject(), m_pBlue);
}

TEST_F(ReferenceEditorSession, NewMakesTheStyleAndAKilledWriteLeavesNoFileOrAWholeOne)
{
    CFileNameDialog* dialog = ClickNewStyle();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->IsModal());
    EXPECT_STREQ(dialog->GetText().GetText(), "Create new BrickStyleSheet");
    // Beside the current item, in its folder.
    EXPECT_STREQ(dialog->GetLocationBox()->GetText().GetText(), "Common");
    dialog->GetLocationBox()->SetText("Arena");
    dialog->GetNameBox()->SetText("Violet");
    ClickAt(m_Session, CentreOf(dialog->GetSaveButton()), kLeftButton);

    CBrickStyleSheetLibrary& styles = GetBrickStyleSheetLibrary();
    const int32_t violet = styles.Find("Arena/Violet", -1);
    ASSERT_GE(violet, 0);
    EXPECT_EQ(m_pBrick->m_StyleSheet, violet);
    CObject* created = styles.GetItemObject(static_cast<uint32_t>(violet));
    ASSERT_NE(GetOpenPropertyWindow(), nullptr);
    EXPECT_EQ(GetOpenPropertyWindow()->GetObject(), created);
    const std::string createdFile = FileOf(created);
    const std::string whole = m_Session.ReadFile(createdFile);
    ASSERT_FALSE(whole.empty());

    // The same creation, starting from the same look, killed at random
    // points: each new style's file is missing or whole. The child needs
    // some milliseconds to write its first file, many more under the
    // sanitizers.
    CClassInfo* chosenClass = created->GetClassInfo();
    const std::filesystem::path folder = std::filesystem::path(m_Session.Folder()) / createdFile;
    std::mt19937 random(7);
    std::uniform_int_distribution<uint32_t> delay(kFirstWriteMicroseconds, 6 * kFirstWriteMicroseconds);
    for (int32_t kill = 0; kill < kKills; kill++)
    {
        ASSERT_TRUE(KillWhileSaving(
            [&](uint32_t round) {
            CNewObjectRequest* request = styles.CreateNewItemChooser();
            request->m_pChosenClass = chosenClass;
            request->m_StartNewObject = [created](CObject& item) { item.CopyFrom(*created); };
            request->m_Result = CFileName("Arena/Killed " + std::to_string(kill) + " " + std::to_string(round) +
                                          std::string(BytesOf(request->m_Extension)));
            styles.AddFromRequest(request);
            delete request;
            },
            delay(random)));
    }
    int32_t written = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder.parent_path()))
    {
        const std::string name = entry.path().filename().string();
        if (name.rfind("Killed ", 0) != 0 || entry.path().extension() != folder.extension())
            continue;
        written++;
        EXPECT_EQ(m_Session.ReadFile(createdFile.substr(0, createdFile.rfind('/') + 1) + name), whole) << name;
    }
    EXPECT_GT(written, 0);
}

// "New" on a brick's "Style Sheet" offers the kind of style that brick
// wears, whichever brick of the round it was opened from, where the list
// of classes starts with another kind; the dialog's class is the one made.
TEST_F(ReferenceEditorSession, NewOffersTheStyleClassOfTheBrickItWasOpenedFrom)
{
    std::vector<CBrickBase*> oneOfEachKind;
    CBrickLayout* round = GetPlayfield()->GetCurrentRound();
    for (uint32_t i = 0; i < round->GetBrickCount(); i++)
    {
        CBrickBase* brick = round->GetBrick(i);
        if (std::none_of(oneOfEachKind.begin(), oneOfEachKind.end(), [brick](const CBrickBase* other) {
                return other->GetStyleSheetClass() == brick->GetStyleSheetClass();
            }))
            oneOfEachKind.push_back(brick);
    }
    ASSERT_FALSE(oneOfEachKind.empty());
    for (CBrickBase* brick : oneOfEachKind)
    {
        const std::string kind = brick->GetStyleSheetClass()->GetNameWithoutPrefix();
        SCOPED_TRACE(kind);
        m_pBrick = brick;
        auto* dialog = dynamic_cast<CNewObjectDialog*>(ClickNewStyle());
        ASSERT_NE(dialog, nullptr);
        ASSERT_NE(dialog->GetClassDropDown(), nullptr);
        CString shown;
        dialog->GetClassDropDown()->GetSelectedText(shown);
        EXPECT_EQ(std::string(shown.GetText()), kind);
        EXPECT_EQ(ReferenceEditor(brick, "Style Sheet")->GetNewItemRequest()->m_pChosenClass,
                  brick->GetStyleSheetClass());
        ClickAt(m_Session, CentreOf(dialog->GetCancelButton()), kLeftButton);
        RunPasses(m_Session, 2);
        CloseOpenPropertyWindow();
        RunPasses(m_Session, 2);
    }
}

// "New" where no file can be made (the folder's owner-write bit cleared,
// which binds root as well): Save says so over the dialog, which stays
// open for another place, and nothing is made: no item, no file, and the
// brick keeps its style.
TEST_F(ReferenceEditorSession, NewWhereNoFileCanBeMadeSaysSoAndMakesNothing)
{
    CFileNameDialog* dialog = ClickNewStyle();
    ASSERT_NE(dialog, nullptr);
    ASSERT_STREQ(dialog->GetLocationBox()->GetText().GetText(), "Common");
    dialog->GetNameBox()->SetText("Refused");
    const std::filesystem::path folder =
        std::filesystem::path(m_Session.Folder()) / "Data/Resources/Brick Style Sheets/Common";
    std::filesystem::permissions(folder, std::filesystem::perms::owner_write, std::filesystem::perm_options::remove);
    ClickAt(m_Session, CentreOf(dialog->GetSaveButton()), kLeftButton);
    std::filesystem::permissions(folder, std::filesystem::perms::owner_write, std::filesystem::perm_options::add);

    CJMessageBox* box = FrontMessageBox(GetScreenWindow());
    ASSERT_NE(box, nullptr);
    std::string told = MessageBoxText(box);
    std::replace(told.begin(), told.end(), '\n', ' ');
    EXPECT_EQ(told.rfind("Can not create file.  The folder \"", 0), 0u) << told;
    EXPECT_NE(told.find("Brick Style Sheets/Common\" cannot be written."), std::string::npos) << told;
    EXPECT_FALSE(dialog->IsDying());
    EXPECT_EQ(GetBrickStyleSheetLibrary().Find("Common/Refused", -1), -1);
    EXPECT_FALSE(std::filesystem::exists(folder / "Refused.BrickStyleSheet"));
    EXPECT_EQ(m_pBrick->m_StyleSheet, GetBrickStyleSheetLibrary().Find("Common/Blue", -1));
}

// "New" under a name, or in a folder, that the styles' listing passes over
// at the next start (the style would be worn and saved into the round, and
// then found by no list): Save says why over the dialog, which stays open,
// and nothing is made.
TEST_F(ReferenceEditorSession, NewUnderANameNoListFindsAgainIsRefusedWithAWordAndMakesNothing)
{
    const struct
    {
        const char* location;
        const char* name;
    } cases[] = {{"Common", ".Sty"}, {"Common", "-Dash"}, {".hid", "Sty"}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.location) + "/" + c.name);
        CFileNameDialog* dialog = ClickNewStyle();
        ASSERT_NE(dialog, nullptr);
        dialog->GetLocationBox()->SetText(c.location);
        dialog->GetNameBox()->SetText(c.name);
        ClickAt(m_Session, CentreOf(dialog->GetSaveButton()), kLeftButton);
        RunPasses(m_Session, 2);
        CJMessageBox* box = FrontMessageBox(GetScreenWindow());
        ASSERT_NE(box, nullptr) << "the style was made";
        std::string told = MessageBoxText(box);
        std::replace(told.begin(), told.end(), '\n', ' ');
        EXPECT_EQ(told.rfind("Can not create file.  This name can not be used.  A name that begins with a dot, a "
                             "dash or a backslash, or ends with a dot or a backslash, is passed over",
                             0),
                  0u)
            << told;
        EXPECT_FALSE(dialog->IsDying());
        const std::string item = std::string(c.location) + "/" + c.name;
        EXPECT_EQ(GetBrickStyleSheetLibrary().Find(item.c_str(), -1), -1);
        EXPECT_EQ(m_pBrick->m_StyleSheet, GetBrickStyleSheetLibrary().Find("Common/Blue", -1));
        box->DeleteNow();
        ClickAt(m_Session, CentreOf(dialog->GetCancelButton()), kLeftButton);
        RunPasses(m_Session, 2);
        CloseOpenPropertyWindow();
        RunPasses(m_Session, 2);
    }
    const std::filesystem::path styles =
        std::filesystem::path(m_Session.Folder()) / "Data/Resources/Brick Style Sheets";
    EXPECT_FALSE(std::filesystem::exists(styles / "Common/.Sty.BrickStyleSheet"));
    EXPECT_FALSE(std::filesystem::exists(styles / "Common/-Dash.BrickStyleSheet"));
    EXPECT_FALSE(std::filesystem::exists(styles / ".hid"));
}

// A skin's window border, reached as a person does (the skin from the list
// browser, its options, their window border): its background texture's
// list offers of the frames only those the tiling blit wraps, among them
// the texture the skin wears, and the none item that clears it; another
// frame chosen in its browser is refused in a box that says why.
TEST_F(ReferenceEditorSession, ASkinTexturesListOffersOnlyFramesTheTilingBlitWraps)
{
    ASSERT_NE(OpenFromListBrowser(m_Session, &GetSkinLibrary(), "Vantrell"), nullptr);
    auto* theme = dynamic_cast<CJWindowAlphaTheme*>(GetOpenPropertyWindow()->GetObject());
    ASSERT_NE(theme, nullptr);
    ASSERT_NE(theme->m_pOptions, nullptr);
    OpenPointedObject(m_Session, theme, "Options");
    CSkinBorder* border = theme->m_pOptions->m_pWindowBorder;
    ASSERT_NE(border, nullptr);
    OpenPointedObject(m_Session, theme->m_pOptions, "Window Border");
    const int32_t worn = border->m_BackgroundTexture;
    CStandAloneFrameList& frames = GetFrameList();
    ASSERT_TRUE(IsSkinTexture(frames.GetItemObject(static_cast<uint32_t>(worn))));

    CObjectReferenceEditor* texture = ReferenceEditor(border, "Background Texture");
    ASSERT_NE(texture, nullptr);
    GetOpenPropertyWindow()->ShowEditor(texture);
    RunPasses(m_Session, 1);
    ClickAt(m_Session, CentreOf(texture->GetDropDown()->GetArrowButton()), kLeftButton);
    auto* list = dynamic_cast<CJPopupList*>(GetScreenWindow()->GetFrontChild());
    ASSERT_NE(list, nullptr);
    uint32_t others = 0;
    std::vector<std::string> offeredOthers;
    for (uint32_t i = 0; i < frames.GetCount(); i++)
    {
        list->ExpandPathTo(static_cast<int32_t>(i));
        const bool offered = list->RowOfId(static_cast<int32_t>(i)) >= 0;
        if (i == 0 || IsSkinTexture(frames.GetItemObject(i)))
            continue;
        others++;
        if (offered)
            offeredOthers.push_back(BytesOf(frames.GetName(i)));
    }
    ASSERT_GT(others, 0u) << "every frame is a texture: nothing to leave out";
    EXPECT_TRUE(offeredOthers.empty()) << "offered " << offeredOthers.size() << " of " << others
                                       << " frames that are no texture, \""
                                       << (offeredOthers.empty() ? "" : offeredOthers[0]) << "\" first";
    EXPECT_GE(list->RowOfId(worn), 0) << "the worn texture is not offered";
    EXPECT_GE(list->RowOfId(0), 0) << "the none item is not offered";
    Tap(m_Session, 0, kEscapeScan);

    // A frame that is no texture, chosen in the list's browser, is refused
    // in words.
    uint32_t other = 1;
    while (other < frames.GetCount() && IsSkinTexture(frames.GetItemObject(other)))
        other++;
    ASSERT_LT(other, frames.GetCount());
    ASSERT_NE(texture->GetBrowseButton(), nullptr);
    ClickAt(m_Session, CentreOf(texture->GetBrowseButton()), kLeftButton);
    CImageBrowser* browser = texture->GetOpenBrowser();
    ASSERT_NE(browser, nullptr);
    browser->SelectItem(static_cast<int32_t>(other));
    ClickAt(m_Session, CentreOf(browser->GetConfirmButton()), kLeftButton);
    RunPasses(m_Session, 2);
    EXPECT_EQ(border->m_BackgroundTexture, worn);
    CJMessageBox* box = FrontMessageBox(GetOpenPropertyWindow()->GetParent());
    ASSERT_NE(box, nullptr) << "the refusal said nothing";
    EXPECT_TRUE(ReadsAsWrapped(MessageBoxText(box), "\"" + std::string(BytesOf(frames.GetName(other))) +
                                                        "\" cannot be tiled under a window: a background texture "
                                                        "is a plain picture whose width and height are each a "
                                                        "power of two (16, 32, 64 and so on)."))
        << MessageBoxText(box);
    ClickAt(m_Session, CentreOf(box->GetOkButton()), kLeftButton);

    const uint32_t refusals = PlayerErrorSounds();
    texture->GetDropDown()->SelectItem(0, false);
    EXPECT_EQ(border->m_BackgroundTexture, 0);
    EXPECT_EQ(PlayerErrorSounds(), refusals);
}

// A click on a label of the new style's dialog gives the keys to the box it
// names, and a letter typed then lands there.
TEST_F(ReferenceEditorSession, AClickOnALabelOfTheNewStyleDialogGivesTheKeysToItsBox)
{
    CFileNameDialog* dialog = ClickNewStyle();
    ASSERT_NE(dialog, nullptr) << "\"New\" opened no dialog";
    const struct
    {
        const char* label;
        CJEditBox* box;
    } labels[] = {{"Name:", dialog->GetNameBox()}, {"Location:", dialog->GetLocationBox()}};
    for (const auto& named : labels)
    {
        SCOPED_TRACE(named.label);
        CJWindow* label = FindShownWindow(dialog, named.label);
        ASSERT_NE(label, nullptr) << "the dialog shows no label";
        const std::string before = named.box->GetText().GetText();
        RunPasses(m_Session, 60);
        ClickAt(m_Session, CentreOf(label), kLeftButton);
        const CJWindow* keys = GetScreenWindow()->FindFocusedLeaf();
        EXPECT_TRUE(HoldsTheKeys(named.box))
            << "a click on the label gave the keys to \"" << (keys != nullptr ? keys->GetText().GetText() : "") << "\"";
        InjectText("Q");
        RunPasses(m_Session, 2);
        const std::string after = named.box->GetText().GetText();
        EXPECT_NE(after.find('Q'), std::string::npos) << "a \"Q\" typed after a click on the label is not in its box, "
                                                         "which held \""
                                                      << before << "\" and holds \"" << after << "\"";
    }
}

// Insert pressed in one box of the new style's dialog turns overwrite on
// there only: the name typed next in another box is inserted.
TEST_F(ReferenceEditorSession, InsertInOneBoxLeavesAnotherInserting)
{
    CFileNameDialog* dialog = ClickNewStyle();
    ASSERT_NE(dialog, nullptr) << "\"New\" opened no dialog";
    CJEditBox* name = dialog->GetNameBox();
    ClickAt(m_Session, CentreOf(name), kLeftButton);
    Tap(m_Session, kCtrlScan, 30);
    InjectText("Ab");
    RunPasses(m_Session, 2);
    ASSERT_EQ(std::string(name->GetText().GetText()), "Ab");
    RunPasses(m_Session, 60);
    ClickAt(m_Session, CentreOf(dialog->GetLocationBox()), kLeftButton);
    Tap(m_Session, 0, kInsertScan);
    ASSERT_FALSE(dialog->GetLocationBox()->IsInsertMode()) << "Insert did not turn overwrite on where it was pressed";
    RunPasses(m_Session, 60);
    ClickAt(m_Session, CentreOf(name), kLeftButton);
    Tap(m_Session, 0, kHomeScan);
    InjectText("Q");
    RunPasses(m_Session, 2);
    EXPECT_EQ(std::string(name->GetText().GetText()), "QAb")
        << "\"Q\" typed at the start of the name overwrote a letter: Insert pressed in the location's box turned "
           "overwrite on in the name's";
}
