#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>

#include "engine/app/game_base.h"
#include "engine/graphics/fonts/font.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/check_box.h"
#include "engine/ui/controls/spin_box.h"
#include "engine/ui/dialogs/dialog.h"
#include "engine/ui/screen/screen_window.h"
#include "engine/ui/skins/alpha_theme.h"
#include "tests/support/files/scoped_temp_folder.h"
#include "tests/support/sessions/game_session_driver.h"
#include "tests/support/ui/message_box_capture.h"

namespace {

constexpr int32_t kMaxPasses = 20000;
// Captions are laid out on one line, two pixels between lines.
constexpr int32_t kNoWrap = 9999999;
constexpr int32_t kLineGap = 2;
// The game's skin frames its buttons with a two-pixel bevel drawn inside
// the button, and the space around the caption lies within it; the classic
// look of the editor's windows draws its bevel in that space.
constexpr int32_t kSkinButtonFrame = 2;

// A caption as a failure names it; an arrow's by its character codes.
std::string Named(const CString& caption)
{
    if (!caption.IsWide())
        return caption.GetText();
    std::string name;
    for (uint32_t i = 0; i < caption.GetLength(); i++)
        name += "U+" + std::to_string(static_cast<uint32_t>(caption.GetAt(i))) + " ";
    return name;
}

// A button's caption without its blank padding, and the width it has
// inside the skin's frame and the space around the text.
struct Fit
{
    int32_t caption;
    int32_t inner;
};

// The image browser's popup tree toggle stands on the split bar, as narrow
// as the bar; its caption is a hint that shows in part.
const std::pair<std::string, std::string> kBarWideToggle = {"Image Browser", "<"};

// Dialog title and caption to the fit of the button, for each button of
// the window's tree that shows a caption on its face.
using Fits = std::map<std::pair<std::string, std::string>, Fit>;

void MeasureButtons(const CJWindow& window, const std::string& dialog, Fits& fits)
{
    for (const CJWindow* child = window.GetFrontChild(); child != nullptr; child = child->GetNextSibling())
    {
        if (!child->IsVisible())
            continue;
        const bool titled = dynamic_cast<const CJDialog*>(child) != nullptr && !child->GetText().IsEmpty();
        MeasureButtons(*child, titled ? child->GetText().GetText() : dialog, fits);
        const auto* button = dynamic_cast<const CJButton*>(child);
        // Check boxes draw their caption beside the box; the frame's
        // transparency switch stands in its title bar as the close box
        // does; a spin box sizes its arrows from its own height.
        if (button == nullptr || dynamic_cast<const CJCheckBox*>(child) != nullptr ||
            dynamic_cast<const CJLatchButton*>(child) != nullptr ||
            dynamic_cast<const CJSpinBox*>(&window) != nullptr || button->GetFont() == nullptr)
            continue;
        if ((button->GetImage() != nullptr || button->GetShapedImage() != nullptr) && !button->IsCaptionOverImage())
            continue;
        CString caption = button->GetText();
        caption.TrimLeft();
        caption.TrimRight();
        if (caption.IsEmpty() || caption.Compare("X") == 0)
            continue;
        const bool skinned = dynamic_cast<const CJWindowAlphaTheme*>(button->GetTheme()) != nullptr;
        const int32_t frame = skinned ? kSkinButtonFrame : 0;
        fits[{dialog, Named(caption)}] = Fit{button->GetFont()->GetWrappedTextWidth(caption, kNoWrap, kLineGap),
                                             button->GetWidth() - 2 * (button->GetBevelWidth() + 1 + frame)};
    }
}

} // namespace

// Every button's caption fits inside its button, clear of the skin's frame
// and with the space the skin asks around it, in every dialog met on the
// way through the menus, a game and the level editor at 800 x 600 ("" is
// the main menu's column of buttons, "Editor" the editor's palette).
TEST(DialogButtons, EveryCaptionFitsInsideItsButton)
{
    ScopedMessageBoxCapture boxes;
    CGameSessionDriver session;
    session.AddFile("dialog_buttons_session.txt", ReadFixtureFile("autopilot/dialog_buttons_session.txt"));
    ASSERT_TRUE(session.Start(session.Folder() + "dialog_buttons_session.txt"));

    Fits fits;
    const int exitCode = session.RunToEnd(kMaxPasses, [&] {
        const CScreenWindow* root = GetGameObject()->GetScreenWindow();
        for (const CJWindow* top = root->GetFrontChild(); top != nullptr; top = top->GetNextSibling())
            if (top->IsVisible())
                MeasureButtons(*top, top->GetText().GetText(), fits);
    });
    session.ShutDown();
    EXPECT_EQ(exitCode, 0);
    EXPECT_TRUE(boxes.Boxes().empty());

    std::set<std::string> measured;
    for (const auto& [button, fit] : fits)
    {
        measured.insert(button.first);
        if (button != kBarWideToggle)
        {
            EXPECT_LE(fit.caption, fit.inner) << button.first << " / " << button.second;
        }
    }
    const std::set<std::string> expected = {"",
                                            "Options",
                                            "Sound Options",
                                            "Configure Video",
                                            "Controls Configuration",
                                            "Credits",
                                            "Select Player",
                                            "New Player",
                                            "New Game Options",
                                            "Select Round Set",
                                            "New Round Set",
                                            "Pause",
                                            "Statistics",
                                            "Suspend Game Confirmation",
                                            "End Game Confirmation",
                                            "Game Suspended",
                                            "Editor",
                                            "Round 01 : CBrickLayout",
                                            "Image Browser"};
    EXPECT_EQ(measured, expected);
}
