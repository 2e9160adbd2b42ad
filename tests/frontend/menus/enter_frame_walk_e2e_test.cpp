#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <regex>
#include <set>
#include <string>
#include <typeinfo>
#include <vector>

#include "editor/browsers/list_browser.h"
#include "editor/palette/editor_tool_palette.h"
#include "editor/properties/editors/color_property_editor.h"
#include "editor/properties/editors/color_spot.h"
#include "editor/properties/property_window.h"
#include "editor/window/level_editor_window.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/dialogs/dialog.h"
#include "engine/ui/screen/screen_window.h"
#include "engine/ui/tree/window_weak_pointer.h"
#include "game/bricks/base/brick_base.h"
#include "game/bricks/plug_ins/brick_plug_in_move_along_path.h"
#include "game/bricks/plug_ins/brick_plug_in_simultaneous.h"
#include "game/bricks/round_sets/select_round_set_screen.h"
#include "game/bricks/scripts/target_name_field.h"
#include "game/bricks/styles/brick_style_sheet.h"
#include "game/frontend/controller/game_controller.h"
#include "game/playfield/power_ups/power_up_base.h"
#include "game/records/player_stats.h"
#include "game/records/stats.h"
#include "tests/support/files/scoped_temp_folder.h"
#include "tests/support/sessions/editor_session.h"
#include "tests/support/sessions/game_session_driver.h"
#include "tests/support/sessions/input_codes.h"
#include "tests/support/sessions/property_window_steps.h"
#include "tests/support/ui/framed_default.h"
#include "tests/support/ui/kind_name.h"
#include "tests/support/ui/message_box_capture.h"
#include "tests/support/ui/window_centre.h"

// Every kind of box and dialog the code has, opened in the real program:
// the front end's by a script through the menus and a game, the level
// editor's by its keys, menus and buttons. As each shows whole, the
// button Enter presses stands framed, and no other button of it alike;
// where Enter presses none, no button is framed, and the kind is one of
// those said below to answer Enter with nothing. The kinds come from the
// code (every class derived from the toolkit's dialog), so that a new
// dialog the walk does not open fails here until the walk opens it.

namespace {

constexpr int32_t kScriptPasses = 20000;
// Passes a dialog may take to show whole (a fade, the first draw).
constexpr int32_t kPassesToShow = 90;

// The kinds in which Enter presses no button.
const std::set<std::string> kAnswersNoEnter = {
    // A toolbar: its keys are the editor's.
    "CEditorToolPalette",
    // Its rows take Enter themselves.
    "CPropertyWindow",
    // Its buttons edit the list of rounds: none is a default.
    "RoundSetEditorWindow",
    // They only show: the weights, the colour picked as it is picked.
    "PowerUpWeightsDialog",
    "ColorPickerWindow",
    // Every key closes the page.
    "CTutorialPageWindow",
    // Without a chooser's button: Enter opens the cell chosen in its grid.
    "CImageBrowser",
};

// The kinds of dialog the code declares: every class derived from the
// toolkit's dialog, and those others derive from, which the program shows
// through the kinds derived from them (or, the plain dialog, draws off the
// screen as a skin's sample).
struct CDialogKinds
{
    std::set<std::string> all;
    std::set<std::string> bases;
};

// As the headers and sources of the engine, the game and the editor
// declare them.
CDialogKinds DialogKindsOfTheCode()
{
    const std::filesystem::path root = std::filesystem::path(VP_FIXTURE_DIR) / ".." / "..";
    const std::regex declaration(R"(class\s+(\w+)(?:\s+final)?\s*:\s*([^{;]*))");
    const std::regex base(R"((?:public|protected|private)\s+(\w+))");
    std::map<std::string, std::vector<std::string>> bases;
    for (const char* layer : {"engine", "game", "editor"})
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root / layer))
        {
            const std::string extension = entry.path().extension().string();
            if (extension != ".h" && extension != ".cpp")
                continue;
            std::ifstream file(entry.path());
            for (std::string line; std::getline(file, line);)
            {
                std::smatch found;
                if (line.find("class ") == std::string::npos || !std::regex_search(line, found, declaration))
                    continue;
                const std::string list = found[2];
                for (std::sregex_iterator named(list.begin(), list.end(), base), end; named != end; ++named)
                    bases[found[1]].push_back((*named)[1]);
            }
        }
    CDialogKinds kinds;
    kinds.all.insert("CJDialog");
    for (bool grew = true; grew;)
    {
        grew = false;
        for (const auto& [name, parents] : bases)
            for (const std::string& parent : parents)
                if (kinds.all.count(parent) != 0 && kinds.all.insert(name).second)
                    grew = true;
    }
    for (const auto& [name, parents] : bases)
        for (const std::string& parent : parents)
            if (kinds.all.count(name) != 0)
                kinds.bases.insert(parent);
    return kinds;
}

// The dialogs the walk has met, each looked at once as it shows whole.
class CDialogSightings
{
public:
    // The dialogs shown now: the new ones wait until they stand whole and
    // were drawn, then the picture is looked at.
    void Look(const CFrameInterface& picture)
    {
        LookBelow(*GetScreenWindow(), picture);
        m_Pass++;
    }

    bool Waiting() const
    {
        for (const auto& seen : m_Seen)
            if (!seen->looked && seen->dialog.Get() != nullptr)
                return true;
        return false;
    }

    const std::set<std::string>& Kinds() const { return m_Kinds; }
    const std::vector<std::string>& Faults() const { return m_Faults; }

private:
    struct CSeen
    {
        CWindowWeakPointer<CJDialog> dialog;
        int32_t firstPass = 0;
        bool looked = false;
    };

    static bool Overlap(const CRect& a, const CRect& b)
    {
        return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
    }

    // Shown whole to the person: opaque, and no window in front of it
    // covers any of it (the main menu comes back under the box that says
    // the game was suspended).
    static bool StandsWhole(const CJWindow& window)
    {
        for (const CJWindow* up = &window; up->GetParent() != nullptr; up = up->GetParent())
        {
            if (!up->IsVisible() || up->GetOpacity() < 1.0f)
                return false;
            for (const CJWindow* front = up->GetParent()->GetFrontChild(); front != up; front = front->GetNextSibling())
                if (front->IsVisible() && !front->IsDying() && Overlap(front->GetScreenRect(), window.GetScreenRect()))
                    return false;
        }
        return true;
    }

    void LookBelow(CJWindow& window, const CFrameInterface& picture)
    {
        for (CJWindow* child = window.GetFrontChild(); child != nullptr; child = child->GetNextSibling())
        {
            if (!child->IsVisible() || child->IsDying())
                continue;
            if (auto* dialog = dynamic_cast<CJDialog*>(child))
                LookAt(*dialog, picture);
            LookBelow(*child, picture);
        }
    }

    void LookAt(CJDialog& dialog, const CFrameInterface& picture)
    {
        CSeen* seen = nullptr;
        for (const auto& known : m_Seen)
            if (known->dialog.Get() == &dialog)
                seen = known.get();
        if (seen == nullptr)
        {
            m_Seen.push_back(std::make_unique<CSeen>());
            seen = m_Seen.back().get();
            seen->dialog.Set(&dialog);
            seen->firstPass = m_Pass;
        }
        if (seen->looked || seen->firstPass == m_Pass || !StandsWhole(dialog))
            return;
        seen->looked = true;
        const std::string kind = KindName(typeid(dialog).name());
        m_Kinds.insert(kind);
        const std::string named = kind + " \"" + dialog.GetText().GetText() + "\"";
        if (const std::string fault = EnterFrameFault(picture, dialog); !fault.empty())
            m_Faults.push_back(named + ": " + fault);
        if (dialog.GetEnterButton() == nullptr && kAnswersNoEnter.count(kind) == 0 &&
            dialog.GetDefaultButton() == nullptr)
            m_Faults.push_back(named + ": Enter presses no button, and the kind is not one said to answer none");
    }

    std::vector<std::unique_ptr<CSeen>> m_Seen;
    std::set<std::string> m_Kinds;
    std::vector<std::string> m_Faults;
    int32_t m_Pass = 0;
};

// The level editor's part of the walk: its windows by their keys, menus and
// buttons, each closed again with Escape once looked at.
class CEditorWalk
{
public:
    CEditorWalk(CGameSessionDriver& session, CDialogSightings& sightings)
        : m_Session(session)
        , m_Sightings(sightings)
    {
    }

    // Passes until every dialog shown was looked at.
    void Settle()
    {
        for (int32_t pass = 0; pass < kPassesToShow; pass++)
        {
            m_Sightings.Look(Picture());
            if (!m_Sightings.Waiting())
                return;
            RunPasses(m_Session, 1);
        }
    }

    // Escape until no window stands over the field.
    void CloseAll()
    {
        for (int32_t tries = 0; tries < 8 && OverTheField() != nullptr; tries++)
        {
            Tap(m_Session, 0, kEscapeScan);
            Settle();
        }
        EXPECT_EQ(OverTheField(), nullptr) << "a window stayed over the field";
    }

    void Key(int32_t scan)
    {
        Tap(m_Session, 0, scan);
        Settle();
    }

    void Click(const CJWindow* window)
    {
        ASSERT_NE(window, nullptr);
        RunPasses(m_Session, 60);
        ClickAt(m_Session, CentreOf(window), kLeftButton);
        Settle();
    }

    // The brick's window opened with Enter, the brick selected first.
    CPropertyWindow* OpenTheBricksWindow(CBrickBase* brick, CPoint over)
    {
        RunPasses(m_Session, 60);
        ClickAt(m_Session, over, kLeftButton);
        Key(kEnterScan);
        CPropertyWindow* window = GetOpenPropertyWindow();
        EXPECT_NE(window, nullptr) << "the brick's window did not open";
        if (window != nullptr)
        {
            EXPECT_EQ(window->GetObject(), brick);
        }
        return window;
    }

    // The first row of the window of that kind, drawn in view.
    template <typename Row>
    Row* ShownRow(CPropertyWindow& window)
    {
        for (uint32_t i = 0; i < window.GetEditorCount(); i++)
            if (auto* row = dynamic_cast<Row*>(window.GetEditor(i)))
            {
                window.ShowEditor(row);
                RunPasses(m_Session, 1);
                return row;
            }
        return nullptr;
    }

private:
    const CFrameInterface& Picture() const { return *m_Session.GetController()->GetDirtyRectFrame(); }

    static CJWindow* OverTheField()
    {
        for (CJWindow* parent : {static_cast<CJWindow*>(GetScreenWindow()), static_cast<CJWindow*>(GetLevelEditor())})
            for (CJWindow* child = parent->GetFrontChild(); child != nullptr; child = child->GetNextSibling())
                if (child->IsVisible() && !child->IsDying() && child != GetLevelEditor() &&
                    child != GetLevelEditor()->GetToolPalette())
                    return child;
        return nullptr;
    }

    CGameSessionDriver& m_Session;
    CDialogSightings& m_Sightings;
};

// The front end's part: the script, looked at after every pass; the
// player who reaches the set screen has the first checkpoint's rounds
// behind her, so that it asks for the round to start from.
void WalkTheFrontEnd(CDialogSightings& sightings)
{
    ScopedMessageBoxCapture boxes;
    CGameSessionDriver session;
    session.AddFile("enter_frame_walk.txt", ReadFixtureFile("autopilot/enter_frame_walk.txt"));
    ASSERT_TRUE(session.Start(session.Folder() + "enter_frame_walk.txt"));
    bool givenRounds = false;
    const int exitCode = session.RunToEnd(kScriptPasses, [&] {
        sightings.Look(*session.GetController()->GetDirtyRectFrame());
        if (!givenRounds && dynamic_cast<SelectRoundSetScreen*>(GetScreenWindow()->GetFrontChild()) != nullptr)
        {
            GetStats().GetCurrentRoundSetStats()->m_HighestRoundCompleted = 9;
            givenRounds = true;
        }
    });
    EXPECT_EQ(exitCode, 0) << "the script did not run to its end";
    session.ShutDown();
    EXPECT_TRUE(boxes.Boxes().empty());
}

void WalkTheEditor(CDialogSightings& sightings)
{
    ScopedMessageBoxCapture boxes;
    CGameSessionDriver session;
    StartEditorAtRoundOne(session, "wait 60000\nquit\n");
    ASSERT_NE(GetLevelEditor(), nullptr);
    CEditorWalk walk(session, sightings);
    walk.Settle();
    // The round's window, the power-up weights, the round set's list, two
    // browsers, each by its key: "m", "w", "`", "a", "b".
    for (int32_t scan : {50, 17, kBackquoteScan, 30, 48})
    {
        walk.Key(scan);
        walk.CloseAll();
    }
    // The list browser, then its "New": the new item's dialog.
    walk.Key(38);
    auto* browser = dynamic_cast<CListBrowser*>(GetLevelEditor()->GetFrontChild());
    ASSERT_NE(browser, nullptr) << "\"l\" opened no list browser";
    walk.Click(browser->GetNewButton());
    walk.CloseAll();
    // A brick moving along a path: its window, the path's page, "Pick".
    CPoint over{};
    CBrickBase* brick = PickableBrick(over);
    ASSERT_NE(brick, nullptr);
    auto* plugIns = new CBrickPlugInSimultaneous;
    auto* path = new CBrickPlugInMoveAlongPath;
    plugIns->AddPlugIn(path);
    brick->ReplacePlugIns(plugIns);
    CPropertyWindow* window = walk.OpenTheBricksWindow(brick, over);
    ASSERT_NE(window, nullptr);
    window->MoveTo(0, window->GetRect().top);
    walk.Click(ShownObjectButton(session, *window, path));
    CPropertyWindow* page = GetOpenPropertyWindow();
    ASSERT_NE(page, nullptr);
    TargetNameField* field = walk.ShownRow<TargetNameField>(*page);
    ASSERT_NE(field, nullptr) << "the path's page has no name to pick";
    walk.Click(field->GetPickButton());
    walk.CloseAll();
    // A power-up's window from the list browser, and a colour of it: the
    // colour picker.
    window = OpenFromListBrowser(session, &GetPowerUpLibrary(), "Bomb Ball");
    ASSERT_NE(window, nullptr) << "the power-up's window did not open";
    walk.Settle();
    ColorPropertyEditor* colour = walk.ShownRow<ColorPropertyEditor>(*window);
    ASSERT_NE(colour, nullptr) << "the power-up's window shows no colour";
    walk.Click(colour->GetSpot());
    walk.CloseAll();
    session.ShutDown();
    EXPECT_TRUE(boxes.Boxes().empty());
}

} // namespace

TEST(EnterFrameWalk, EveryKindOfDialogOpensWithTheButtonEnterPressesFramedAlone)
{
    CDialogSightings sightings;
    WalkTheFrontEnd(sightings);
    WalkTheEditor(sightings);
    for (const std::string& fault : sightings.Faults())
        ADD_FAILURE() << fault;
    const CDialogKinds kinds = DialogKindsOfTheCode();
    EXPECT_GT(kinds.all.size(), kinds.bases.size()) << "no dialog was found in the code";
    for (const std::string& kind : kinds.all)
        EXPECT_TRUE(kinds.bases.count(kind) != 0 || sightings.Kinds().count(kind) != 0)
            << "the walk never opened a " << kind << ": add its road to the walk";
}
