#include "tests/support/ui/window_text_fits.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <optional>
#include <vector>

#include "engine/core/color/color_contrast.h"
#include "engine/graphics/fonts/font.h"
#include "engine/graphics/frames/frame_interface.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/check_box.h"
#include "engine/ui/controls/column_header.h"
#include "engine/ui/controls/drop_down.h"
#include "engine/ui/controls/edit_box.h"
#include "engine/ui/controls/list_box.h"
#include "engine/ui/controls/scroll_bar.h"
#include "engine/ui/controls/static_text.h"
#include "engine/ui/dialogs/dialog.h"
#include "engine/ui/screen/screen_window.h"
#include "engine/ui/skins/alpha_theme.h"
#include "engine/ui/tree/window_font.h"
#include "game/frontend/player_flow/round_thumbnail_button.h"
#include "game/playfield/effects/tessivue_display.h"
#include "tests/support/ui/ink_contrast.h"
#include "tests/support/ui/list_row_point.h"

namespace {

// Captions are laid out on one line, two pixels between lines.
constexpr int32_t kNoWrap = 9999999;
constexpr int32_t kLineGap = 2;
// The game's skin frames its buttons with a two-pixel bevel drawn inside
// the button, and the space around the caption lies within it; the classic
// look of the editor's windows draws its bevel in that space.
constexpr int32_t kSkinButtonFrame = 2;
// A list's column may take this share of the list; a text it would hold
// whole is shown whole.
constexpr int32_t kWidestColumnShare = 3;
// The game's screen.
constexpr int32_t kScreenWidth = 800;
constexpr int32_t kScreenHeight = 600;
// The title bar of the editor's look runs inside the frame's bevel.
constexpr int32_t kTitleBarEnd = 3;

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

void Keep(TextFits& fits, const TextPlace& place, TextFit fit)
{
    auto [kept, added] = fits.emplace(place, fit);
    if (!added && fit.text - fit.room > kept->second.text - kept->second.room)
        kept->second = fit;
}

void KeepInk(InkContrasts& inks, const std::string& dialog, const CString& text, double contrast)
{
    auto [kept, added] = inks.emplace(std::make_pair(dialog, Named(text)), contrast);
    if (!added)
        kept->second = std::min(kept->second, contrast);
}

// A caption without the blanks that pad it.
CString LettersOf(const CString& caption)
{
    CString letters = caption;
    letters.TrimLeft();
    letters.TrimRight();
    return letters;
}

// Whether the window stands in the game's skin, as every window of the
// front end does: a button's captions there name commands, never a
// person's names, and are shown whole.
bool IsSkinned(const CJWindow& window)
{
    return dynamic_cast<const CJWindowAlphaTheme*>(window.GetTheme()) != nullptr;
}

// A button's caption without its blank padding, and the width it has
// inside the skin's frame and the space around the text: in the game's
// skin the caption whole, in the editor's look as shown, where a name
// longer than its button is cut and shows whole in its tooltip.
std::optional<TextFit> CaptionFit(const CJButton& button, CString& caption)
{
    // Check boxes draw their caption beside the box; the frame's
    // transparency switch stands in its title bar as the close box does.
    if (dynamic_cast<const CJCheckBox*>(&button) != nullptr || dynamic_cast<const CJLatchButton*>(&button) != nullptr ||
        button.GetFont() == nullptr)
        return std::nullopt;
    if ((button.GetImage() != nullptr || button.GetShapedImage() != nullptr) && !button.IsCaptionOverImage())
        return std::nullopt;
    const bool skinned = IsSkinned(button);
    caption = LettersOf(skinned ? button.GetText() : button.GetShownCaption());
    if (caption.IsEmpty() || caption.Compare("X") == 0)
        return std::nullopt;
    const int32_t frame = skinned ? kSkinButtonFrame : 0;
    return TextFit{button.GetFont()->GetWrappedTextWidth(caption, kNoWrap, kLineGap),
                   button.GetWidth() - 2 * (button.GetBevelWidth() + 1 + frame)};
}

// A label's longest line and its width inside the bevel; a label wrapped
// to its width fits by its making.
std::optional<TextFit> LabelFit(const CJStaticText& label)
{
    const CString& text = label.GetText();
    if (label.GetFont() == nullptr || label.IsWrapped() || text.IsEmpty() || text.Compare(" ") == 0)
        return std::nullopt;
    CFont* font = label.GetFont();
    const int32_t width = label.IsMultiLine() ? font->GetMultiLineWidth(text) : font->GetTextWidth(text);
    return TextFit{width, label.GetWidth() - 2 * label.GetBevelWidth()};
}

// A label's ink against the window it stands on, as drawn on the screen.
void MeasureLabelInk(const CJStaticText& label, const std::string& dialog, const CFrameInterface& screen,
                     InkContrasts& inks)
{
    const CRect& at = label.GetScreenRect();
    const int32_t bevel = label.GetBevelWidth();
    const CRect inside{at.left + bevel, at.top + bevel, at.right - bevel, at.bottom - bevel};
    if (std::optional<double> contrast = InkContrast(screen, inside, label.GetFont()->GetGeneratedColor()))
        KeepInk(inks, dialog, label.GetText(), *contrast);
}

// The shown choice of a drop-down and the room its one row has between the
// row's margins, left of the arrow that overlaps the row by a pixel.
std::optional<TextFit> ChoiceFit(const CJDropDown& dropDown, CString& choice)
{
    CJListBox* row = dropDown.GetDisplay();
    const_cast<CJDropDown&>(dropDown).GetSelectedText(choice);
    if (row == nullptr || row->GetFont() == nullptr || choice.IsEmpty())
        return std::nullopt;
    const int32_t unit = std::max(1, GetFontHeight(row->GetFont()) / 5);
    const int32_t shown = std::min(row->GetRect().right, dropDown.GetArrowButton()->GetRect().left + 1);
    return TextFit{GetFontTextWidth(row->GetFont(), choice), shown - row->GetRect().left - 2 * unit - 3};
}

// Hovers the point of a window as the root does when the pointer rests
// there; true when the tooltip shown holds the whole text.
bool TooltipShowsWhole(CJWindow& window, CPoint point, const CString& whole, CScreenWindow& root)
{
    root.ClearTooltip();
    window.OnHover(point);
    const bool shown = std::string(root.GetTooltipText().GetText()).find(whole.GetText()) != std::string::npos;
    root.ClearTooltip();
    return shown;
}

// A button of the game's skin shows its caption's letters whole: what it
// draws is read, not measured, so a caption cut to its start and "..."
// counts against the button however its room was reckoned. A name cut to
// its button in the editor's look shows whole in the button's tooltip.
void MeasureCut(CJButton& button, const std::string& dialog, CScreenWindow& root, ShownTexts& shown)
{
    const CString letters = LettersOf(button.GetText());
    const CString read = LettersOf(button.GetShownCaption());
    if (read.Compare(letters) == 0)
        return;
    const CRect& rect = button.GetScreenRect();
    if (IsSkinned(button))
        shown.cutCaptions.emplace(std::make_pair(dialog, Named(letters)), Named(read));
    else if (!TooltipShowsWhole(button, CPoint{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2},
                                button.GetText(), root))
        shown.cutWithoutTooltip.emplace(dialog, Named(button.GetText()));
}

// A dialog's title and the room its title bar leaves it, centred on the
// dialog, between the buttons standing in the bar (a "Back" on the left;
// the transparency switch, the close box and the like on the right) and the
// bar's ends. The game's skin draws its titles on a plate of their own
// above the frame.
std::optional<TextFit> TitleFit(const CJDialog& dialog)
{
    CFont* font = dialog.GetFont();
    if (font == nullptr || dialog.GetText().IsEmpty() ||
        dynamic_cast<const CJWindowAlphaTheme*>(dialog.GetTheme()) != nullptr)
        return std::nullopt;
    const int32_t width = dialog.GetWidth();
    int32_t left = kTitleBarEnd;
    int32_t right = width - kTitleBarEnd;
    for (const CJWindow* child = dialog.GetFrontChild(); child != nullptr; child = child->GetNextSibling())
    {
        const CRect& rect = child->GetRect();
        if (!child->IsVisible() || rect.top >= dialog.GetTitleHeight())
            continue;
        if (rect.left + rect.right < width)
            left = std::max(left, rect.right);
        else
            right = std::min(right, rect.left);
    }
    return TextFit{font->GetTextWidth(dialog.GetText()), 2 * std::min(width / 2 - left, right - width / 2)};
}

// The tab-separated field of a list row's text.
CString FieldOf(const CString& text, uint32_t column)
{
    std::string rest = text.GetText();
    for (uint32_t i = 0; i < column; i++)
    {
        const size_t tab = rest.find('\t');
        if (tab == std::string::npos)
            return CString();
        rest.erase(0, tab + 1);
    }
    return CString(rest.substr(0, rest.find('\t')).c_str());
}

// The rows of a list the list shows, each text in its column as the list
// shows it: the room runs from where the text starts to the column's end
// (or the list's, left of its scroll bar), as the list clips it; a text the
// list cut shows whole in the tooltip over it.
void MeasureListRows(CJListBox& list, const std::string& dialog, CScreenWindow& root, ShownTexts& shown)
{
    CFont* font = list.GetFont();
    if (font == nullptr || list.GetSource() == nullptr || list.GetRowCount() == 0)
        return;
    const int32_t unit = GetFontHeight(font) / 5;
    const int32_t rowHeight = list.GetRowHeight();
    const int32_t listRight = list.GetWidth() - (list.GetScrollBar() != nullptr ? list.GetScrollBar()->GetWidth() : 0);
    const CJHeader* header = list.GetHeader();
    const uint32_t columns = header != nullptr && header->GetColumnCount() > 1 ? header->GetColumnCount() : 1;
    const CRect& at = list.GetScreenRect();
    for (int32_t row = list.GetScrollPosition() / rowHeight;
         row < list.GetRowCount() && unit + row * rowHeight - list.GetScrollPosition() + 1 < list.GetHeight(); row++)
    {
        CString text;
        list.GetRowText(text, row);
        const int32_t indent = list.GetRowTextIndent(row);
        const int32_t rowMiddle = at.top + unit + row * rowHeight - list.GetScrollPosition() + rowHeight / 2;
        for (uint32_t column = 0; column < columns; column++)
        {
            const CString whole = columns > 1 ? FieldOf(text, column) : text;
            const CString cut = list.GetShownField(row, column);
            if (whole.IsEmpty())
                continue;
            const int32_t left = unit + 1 + (columns > 1 ? header->GetColumnOffset(column) : 0);
            const int32_t right = columns > 1 ? std::min(left + header->GetColumnWidth(column), listRight) : listRight;
            const int32_t inset = columns > 1 ? header->GetInset() : 0;
            const int32_t justification = columns > 1 ? header->GetColumnJustification(column) : JUSTIFY_LEFT;
            const int32_t room = justification == JUSTIFY_CENTER  ? right - left
                                 : justification == JUSTIFY_RIGHT ? right - left - inset
                                                                  : right - left - inset - (column == 0 ? indent : 0);
            Keep(shown.fits, {dialog, "list row", Named(cut)}, TextFit{GetFontTextWidth(font, cut), room});
            if (cut.Compare(whole) != 0 &&
                !TooltipShowsWhole(list, CPoint{at.left + left + inset + 2, rowMiddle}, whole, root))
                shown.cutWithoutTooltip.emplace(dialog, Named(whole));
            if (cut.Compare(whole) != 0 && GetFontTextWidth(font, whole) + inset <= list.GetWidth() / kWidestColumnShare)
                shown.cutInNarrowColumns.emplace(dialog, Named(whole));
        }
    }
}

// A round's number on its thumbnail against the picture under it.
void MeasureCaptionOverPicture(const CRoundThumbnailButton& button, const std::string& dialog,
                               const CFrameInterface& screen, InkContrasts& inks)
{
    if (button.GetFont() == nullptr)
        return;
    const CRect caption = button.GetCaptionRect();
    const CRect& at = button.GetScreenRect();
    const CRect onScreen{at.left + caption.left, at.top + caption.top, at.left + caption.right,
                         at.top + caption.bottom};
    if (std::optional<double> contrast = InkContrast(screen, onScreen, button.GetFont()->GetGeneratedColor()))
        KeepInk(inks, dialog, button.GetText(), *contrast);
}

// The selected row's text against the selection bar under it, as drawn on
// the screen; a drop-down's one row counts as its list's.
void MeasureSelectedRow(CJListBox& list, const std::string& dialog, const CFrameInterface& screen, InkContrasts& inks)
{
    const CRect onScreen = SelectedRowTextOnScreen(list);
    if (onScreen.right <= onScreen.left)
        return;
    CString named("selected row: ");
    named += list.GetShownField(list.GetSelectedRow(), 0);
    if (std::optional<double> contrast = InkContrast(screen, onScreen, list.GetFont()->GetGeneratedColor()))
        KeepInk(inks, dialog, named, *contrast);
}

// Hovers the window as the root does when the pointer rests on it, and
// takes the contrast of the tooltip box the root then shows. A status line
// that takes the tooltips shows them as a label instead.
void ProbeTooltip(CJWindow& window, const std::string& dialog, CScreenWindow& root, TooltipContrasts& contrasts)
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

// How far the rectangle reaches beyond the screen, in pixels summed over its
// four sides; 0 when it stands whole on the screen.
int32_t PixelsOffScreen(const CRect& rect)
{
    return std::max(0, -rect.left) + std::max(0, -rect.top) + std::max(0, rect.right - kScreenWidth) +
           std::max(0, rect.bottom - kScreenHeight);
}

void KeepPlace(WindowPlaces& places, const std::string& title, const CRect& rect)
{
    auto [kept, added] = places.emplace(title, rect);
    if (!added && PixelsOffScreen(rect) > PixelsOffScreen(kept->second))
        kept->second = rect;
}

// The contrast of a value's ink with its box as the screen shows it: the
// box is the colour most of the text area shows, the ink the colour that
// stands out most from it. None when no part of the area is shown.
std::optional<double> ValueContrast(const CJEditBox& box, const CFrameInterface& screen)
{
    // The part its parents show: a field scrolled out of a property list
    // stands where the list shows others.
    const CRect& rect = box.GetVisibleRect();
    const int32_t inset = box.GetBevelWidth() + 1;
    const int32_t left = std::max(rect.left + inset, 0);
    const int32_t top = std::max(rect.top + inset, 0);
    const int32_t right = std::min(rect.right - inset, screen.GetWidth());
    const int32_t bottom = std::min(rect.bottom - inset, screen.GetHeight());
    // Each value met: how often, and where first.
    std::map<uint32_t, std::pair<int32_t, CPoint>> met;
    for (int32_t y = top; y < bottom; y++)
    {
        for (int32_t x = left; x < right; x++)
        {
            auto [entry, added] = met.emplace(screen.GetPixelValue(x, y), std::make_pair(0, CPoint{x, y}));
            entry->second.first++;
        }
    }
    if (met.empty())
        return std::nullopt;
    const auto most = std::max_element(met.begin(), met.end(),
                                       [](const auto& a, const auto& b) { return a.second.first < b.second.first; });
    CColor background;
    screen.GetPixel(most->second.second.x, most->second.second.y, background);
    double best = 1.0;
    for (const auto& [value, seen] : met)
    {
        CColor ink;
        if (screen.GetPixel(seen.second.x, seen.second.y, ink))
            best = std::max(best, ContrastRatio(ink, background));
    }
    return best;
}

void KeepValue(ValueContrasts& values, const std::string& dialog, const CJEditBox& box, const CFrameInterface& screen)
{
    if (box.GetText().IsEmpty())
        return;
    const std::optional<double> contrast = ValueContrast(box, screen);
    if (!contrast)
        return;
    auto [kept, added] = values.emplace(std::make_pair(dialog, Named(box.GetText())), *contrast);
    if (!added)
        kept->second = std::max(kept->second, *contrast);
}

// Whether a window drawn in front hides some of the rectangle: the screen
// there shows that window, not the text measured.
bool IsPartlyHidden(const CRect& rect, const std::vector<CRect>& inFront)
{
    CRect overlap;
    return std::any_of(inFront.begin(), inFront.end(),
                       [&](const CRect& front) { return IntersectRects(rect, front, overlap); });
}

void MeasureTexts(CJWindow& window, const std::string& dialog, CScreenWindow& root, const CFrameInterface& screen,
                  const std::vector<CRect>& inFront, ShownTexts& shown)
{
    // The windows over a child: those over its parent, and its sibling
    // windows in front of it (a browser opened inside the editor).
    std::vector<CRect> overChild = inFront;
    for (CJWindow* child = window.GetFrontChild(); child != nullptr; child = child->GetNextSibling())
    {
        if (!child->IsVisible())
            continue;
        const auto* titledDialog = dynamic_cast<const CJDialog*>(child);
        const bool titled = titledDialog != nullptr && !child->GetText().IsEmpty();
        const std::string title = titled ? child->GetText().GetText() : dialog;
        if (titled)
        {
            KeepPlace(shown.places, title, child->GetScreenRect());
            if (std::optional<TextFit> fit = TitleFit(*titledDialog))
                Keep(shown.fits, {title, "title", title}, *fit);
        }
        MeasureTexts(*child, title, root, screen, overChild, shown);
        ProbeTooltip(*child, title, root, shown.tooltips);
        const bool inSight = !IsPartlyHidden(child->GetScreenRect(), overChild);
        if (titledDialog != nullptr)
            overChild.push_back(child->GetScreenRect());
        CString text;
        if (const auto* thumbnail = dynamic_cast<const CRoundThumbnailButton*>(child); thumbnail != nullptr && inSight)
            MeasureCaptionOverPicture(*thumbnail, dialog, screen, shown.inks);
        if (auto* list = dynamic_cast<CJListBox*>(child))
        {
            if (shown.readsInks && inSight)
                MeasureSelectedRow(*list, dialog, screen, shown.inks);
            if (dynamic_cast<const CJDropDown*>(&window) == nullptr)
                MeasureListRows(*list, dialog, root, shown);
        }
        if (auto* button = dynamic_cast<CJButton*>(child))
        {
            if (std::optional<TextFit> fit = CaptionFit(*button, text))
            {
                Keep(shown.fits, {dialog, "button", Named(text)}, *fit);
                MeasureCut(*button, dialog, root, shown);
            }
        }
        else if (const auto* label = dynamic_cast<const CJStaticText*>(child))
        {
            if (std::optional<TextFit> fit = LabelFit(*label))
            {
                Keep(shown.fits, {dialog, "label", Named(label->GetText())}, *fit);
                if (shown.readsInks && inSight)
                    MeasureLabelInk(*label, dialog, screen, shown.inks);
            }
        }
        else if (const auto* dropDown = dynamic_cast<const CJDropDown*>(child))
        {
            if (std::optional<TextFit> fit = ChoiceFit(*dropDown, text))
                Keep(shown.fits, {dialog, "drop-down", Named(text)}, *fit);
        }
        else if (const auto* box = dynamic_cast<const CJEditBox*>(child); box != nullptr && inSight)
        {
            KeepValue(shown.values, dialog, *box, screen);
        }
    }
}

} // namespace

void MeasureShownTexts(CScreenWindow& root, const CFrameInterface& screen, ShownTexts& shown)
{
    // From the front window back: what each hides is known before the
    // windows behind it are read.
    std::vector<CRect> inFront;
    for (CJWindow* top = root.GetFrontChild(); top != nullptr; top = top->GetNextSibling())
    {
        if (!top->IsVisible())
            continue;
        if (const auto* dialog = dynamic_cast<const CJDialog*>(top))
        {
            KeepPlace(shown.places, top->GetText().GetText(), top->GetScreenRect());
            if (std::optional<TextFit> fit = TitleFit(*dialog))
                Keep(shown.fits, {top->GetText().GetText(), "title", top->GetText().GetText()}, *fit);
        }
        MeasureTexts(*top, top->GetText().GetText(), root, screen, inFront, shown);
        inFront.push_back(top->GetScreenRect());
    }
}

void MeasureHudTexts(const CTessivueDisplay& hud, const CFrameInterface& screen, ShownTexts& shown)
{
    for (uint32_t line = 0; line < hud.GetLineCount(); line++)
    {
        if (hud.GetLine(line).IsEmpty() || hud.GetLineFont(line) == nullptr)
            continue;
        if (std::optional<double> contrast =
                InkContrast(screen, hud.GetLineRect(line), hud.GetLineFont(line)->GetGeneratedColor()))
            KeepInk(shown.inks, "Tessivue", hud.GetLine(line), *contrast);
    }
}

std::set<std::string> ExpectEveryTextFitsAndReads(const ShownTexts& shown)
{
    std::set<std::string> measured;
    for (const auto& [place, fit] : shown.fits)
    {
        measured.insert(std::get<0>(place));
        EXPECT_LE(fit.text, fit.room) << std::get<0>(place) << " / " << std::get<1>(place) << " \""
                                      << std::get<2>(place) << "\"";
    }
    for (const auto& [tooltip, contrast] : shown.tooltips)
        EXPECT_GE(contrast, kLeastTooltipContrast) << tooltip.first << " / tooltip \"" << tooltip.second << "\"";
    for (const auto& [value, contrast] : shown.values)
        EXPECT_GE(contrast, kLeastValueContrast) << value.first << " / value \"" << value.second << "\"";
    for (const auto& [dialog, text] : shown.cutWithoutTooltip)
        ADD_FAILURE() << dialog << " / \"" << text << "\" is cut, and no tooltip shows it whole";
    for (const auto& [dialog, text] : shown.cutInNarrowColumns)
        ADD_FAILURE() << dialog << " / \"" << text << "\" is cut in a list column narrower than what it holds";
    for (const auto& [caption, read] : shown.cutCaptions)
        ADD_FAILURE() << caption.first << " / button \"" << caption.second << "\" reads \"" << read << "\"";
    for (const auto& [ink, contrast] : shown.inks)
    {
        measured.insert(ink.first);
        EXPECT_GE(contrast, kLeastInkContrast) << ink.first << " / over a picture \"" << ink.second << "\"";
    }
    for (const auto& [title, rect] : shown.places)
    {
        EXPECT_EQ(PixelsOffScreen(rect), 0)
            << "\"" << title << "\" stands at (" << rect.left << ", " << rect.top << ") - (" << rect.right << ", "
            << rect.bottom << "), off the " << kScreenWidth << " x " << kScreenHeight << " screen";
    }
    return measured;
}
