#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <utility>

#include "engine/app/game_base.h"
#include "engine/core/color/color_contrast.h"
#include "engine/graphics/fonts/font.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/check_box.h"
#include "engine/ui/controls/drop_down.h"
#include "engine/ui/controls/list_box.h"
#include "engine/ui/controls/static_text.h"
#include "engine/ui/dialogs/dialog.h"
#include "engine/ui/screen/screen_window.h"
#include "engine/ui/skins/alpha_theme.h"
#include "engine/ui/tree/window_font.h"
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
// Small text on a box reads at this contrast ratio or more.
constexpr double kLeastTooltipContrast = 4.5;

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

// What a text needs and the room its control gives it, in pixels.
struct Fit
{
    int32_t text;
    int32_t room;
};

// Texts known still to be cut, each waiting for its window to be laid out
// anew together with the scripted editor sessions whose clicks and
// pictures depend on it: the palette's background choice, the property
// window's labels cut to a fixed column, the spin boxes' arrows in
// buttons narrower than their glyphs, and the image browser's popup tree
// toggle as narrow as the split bar it stands on.
const std::set<std::tuple<std::string, std::string, std::string>> kStillCut = {
    {"Editor", "drop-down", "Backgrounds/Arena"},
    {"Image Browser", "button", "<"},
    {"Round 01 : CBrickNormal", "label", "PlugIns Simultaneous PlugIns Count:"},
    {"Round 01 : CBrickNormal", "label", "Should Be Destroyed If Hit By Player Ship:"},
    {"Power Up Weights", "button", "U+9650 "},
    {"Power Up Weights", "button", "U+9660 "},
};

// Window title, kind of control and text, to the tightest fit met for them.
using Place = std::tuple<std::string, std::string, std::string>;
using Fits = std::map<Place, Fit>;
// Window title and tooltip text, to the lowest contrast it was shown with.
using Contrasts = std::map<std::pair<std::string, std::string>, double>;

void Keep(Fits& fits, const Place& place, Fit fit)
{
    auto [kept, added] = fits.emplace(place, fit);
    if (!added && fit.text - fit.room > kept->second.text - kept->second.room)
        kept->second = fit;
}

// A button's caption without its blank padding, and the width it has
// inside the skin's frame and the space around the text.
std::optional<Fit> CaptionFit(const CJButton& button, CString& caption)
{
    // Check boxes draw their caption beside the box; the frame's
    // transparency switch stands in its title bar as the close box does.
    if (dynamic_cast<const CJCheckBox*>(&button) != nullptr || dynamic_cast<const CJLatchButton*>(&button) != nullptr ||
        button.GetFont() == nullptr)
        return std::nullopt;
    if ((button.GetImage() != nullptr || button.GetShapedImage() != nullptr) && !button.IsCaptionOverImage())
        return std::nullopt;
    caption = button.GetText();
    caption.TrimLeft();
    caption.TrimRight();
    if (caption.IsEmpty() || caption.Compare("X") == 0)
        return std::nullopt;
    const bool skinned = dynamic_cast<const CJWindowAlphaTheme*>(button.GetTheme()) != nullptr;
    const int32_t frame = skinned ? kSkinButtonFrame : 0;
    return Fit{button.GetFont()->GetWrappedTextWidth(caption, kNoWrap, kLineGap),
               button.GetWidth() - 2 * (button.GetBevelWidth() + 1 + frame)};
}

// A label's longest line and its width inside the bevel; a label wrapped
// to its width fits by its making.
std::optional<Fit> LabelFit(const CJStaticText& label)
{
    const CString& text = label.GetText();
    if (label.GetFont() == nullptr || label.IsWrapped() || text.IsEmpty() || text.Compare(" ") == 0)
        return std::nullopt;
    CFont* font = label.GetFont();
    const int32_t width = label.IsMultiLine() ? font->GetMultiLineWidth(text) : font->GetTextWidth(text);
    return Fit{width, label.GetWidth() - 2 * label.GetBevelWidth()};
}

// The shown choice of a drop-down and the room its one row has between the
// row's margins, left of the arrow that overlaps the row by a pixel.
std::optional<Fit> ChoiceFit(const CJDropDown& dropDown, CString& choice)
{
    CJListBox* row = dropDown.GetDisplay();
    const_cast<CJDropDown&>(dropDown).GetSelectedText(choice);
    if (row == nullptr || row->GetFont() == nullptr || choice.IsEmpty())
        return std::nullopt;
    const int32_t unit = std::max(1, GetFontHeight(row->GetFont()) / 5);
    const int32_t shown = std::min(row->GetRect().right, dropDown.GetArrowButton()->GetRect().left + 1);
    return Fit{GetFontTextWidth(row->GetFont(), choice), shown - row->GetRect().left - 2 * unit - 3};
}

// Hovers the window as the root does when the pointer rests on it, and
// takes the contrast of the tooltip box the root then shows. A status line
// that takes the tooltips shows them as a label instead.
void ProbeTooltip(CJWindow& window, const std::string& dialog, CScreenWindow& root, Contrasts& contrasts)
{
    if (root.GetTooltipTarget() != nullptr)
        return;
    const CRect& rect = window.GetScreenRect();
    window.OnHover(CPoint{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2});
    if (!root.GetTooltipText().IsEmpty() && root.GetTooltipFont() != nullptr)
    {
        const double contrast = ContrastRatio(root.GetTooltipFont()->GetGeneratedColor(), root.GetTooltipBoxColour());
        auto [kept, added] = contrasts.emplace(std::make_pair(dialog, Named(root.GetTooltipText())), contrast);
        if (!added)
            kept->second = std::min(kept->second, contrast);
    }
    root.ClearTooltip();
}

void MeasureTexts(CJWindow& window, const std::string& dialog, CScreenWindow& root, Fits& fits, Contrasts& contrasts)
{
    for (CJWindow* child = window.GetFrontChild(); child != nullptr; child = child->GetNextSibling())
    {
        if (!child->IsVisible())
            continue;
        const bool titled = dynamic_cast<const CJDialog*>(child) != nullptr && !child->GetText().IsEmpty();
        const std::string title = titled ? child->GetText().GetText() : dialog;
        MeasureTexts(*child, title, root, fits, contrasts);
        ProbeTooltip(*child, title, root, contrasts);
        CString text;
        if (const auto* button = dynamic_cast<const CJButton*>(child))
        {
            if (std::optional<Fit> fit = CaptionFit(*button, text))
                Keep(fits, {dialog, "button", Named(text)}, *fit);
        }
        else if (const auto* label = dynamic_cast<const CJStaticText*>(child))
        {
            if (std::optional<Fit> fit = LabelFit(*label))
                Keep(fits, {dialog, "label", Named(label->GetText())}, *fit);
        }
        else if (const auto* dropDown = dynamic_cast<const CJDropDown*>(child))
        {
            if (std::optional<Fit> fit = ChoiceFit(*dropDown, text))
                Keep(fits, {dialog, "drop-down", Named(text)}, *fit);
        }
    }
}

} // namespace

// Every text fits inside its control: the captions of buttons (clear of
// the skin's frame and with the space the skin asks around them), the
// arrows of spin boxes, labels and the shown choice of drop-downs; and
// every tooltip reads against its box. In every window met on the way
// through the menus, a game and the level editor at 800 x 600 ("" is the
// main menu's column of buttons, "Editor" the editor's palette).
TEST(WindowTexts, EveryTextFitsItsControlAndEveryTooltipReads)
{
    ScopedMessageBoxCapture boxes;
    CGameSessionDriver session;
    session.AddFile("dialog_buttons_session.txt", ReadFixtureFile("autopilot/dialog_buttons_session.txt"));
    ASSERT_TRUE(session.Start(session.Folder() + "dialog_buttons_session.txt"));

    Fits fits;
    Contrasts contrasts;
    const int exitCode = session.RunToEnd(kMaxPasses, [&] {
        CScreenWindow* root = GetGameObject()->GetScreenWindow();
        for (CJWindow* top = root->GetFrontChild(); top != nullptr; top = top->GetNextSibling())
            if (top->IsVisible())
                MeasureTexts(*top, top->GetText().GetText(), *root, fits, contrasts);
    });
    session.ShutDown();
    EXPECT_EQ(exitCode, 0);
    EXPECT_TRUE(boxes.Boxes().empty());

    std::set<std::string> measured;
    for (const auto& [place, fit] : fits)
    {
        measured.insert(std::get<0>(place));
        if (kStillCut.count(place) != 0)
        {
            EXPECT_GT(fit.text, fit.room) << "now fits, leave it out of kStillCut: " << std::get<2>(place);
            continue;
        }
        EXPECT_LE(fit.text, fit.room) << std::get<0>(place) << " / " << std::get<1>(place) << " \"" << std::get<2>(place)
                                      << "\"";
    }
    for (const auto& [tooltip, contrast] : contrasts)
        EXPECT_GE(contrast, kLeastTooltipContrast) << tooltip.first << " / tooltip \"" << tooltip.second << "\"";
    EXPECT_FALSE(contrasts.empty());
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
                                            "Power Up Weights",
                                            "Round 01 : CBrickLayout",
                                            "Round 01 : CBrickNormal",
                                            "List Browser",
                                            "Asset Dependency Browser",
                                            "Image Browser"};
    EXPECT_EQ(measured, expected);
}
