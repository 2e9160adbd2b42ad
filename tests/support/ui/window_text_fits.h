#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <utility>

#include "engine/core/geometry/rect.h"

class CFrameInterface;
class CScreenWindow;
class CTessivueDisplay;

// What every text of the shown windows needs and the room its control gives it
// (a text too long for any room a window can give, as a list's row or a name
// on an editor's button, shows its start and "...", and whole in the tooltip
// over it): the captions of buttons, whose letters every button of the game's
// skin shows whole (clear of the skin's frame and with the space the skin asks
// around them), the arrows of spin boxes, labels, the shown choice of
// drop-downs, the rows of lists in each column, and the titles of dialogs
// between the buttons in their title bars; the contrast of every tooltip with
// its box, of every value with its box and of the texts drawn over pictures
// (round numbers on thumbnails, the score board's text box) with what they
// stand on, as drawn on the screen, and where asked of every label and
// selected row that no window in front hides with what it stands on; and the
// place of every window, which stands whole on the screen, title bar and close box
// included. Windows are named by their titles ("" is the main menu's column of
// buttons, "Editor" the editor's palette).

// What a text needs and the room its control gives it, in pixels.
struct TextFit
{
    int32_t text;
    int32_t room;
};

// Window title, kind of control and text, to the tightest fit met for them.
using TextPlace = std::tuple<std::string, std::string, std::string>;
using TextFits = std::map<TextPlace, TextFit>;
// Window title and tooltip text, to the lowest contrast it was shown with.
using TooltipContrasts = std::map<std::pair<std::string, std::string>, double>;
// Window title and the value of an edit box (a spin box's number, a
// property's text), to the best contrast its ink had with its box on the
// screen: a window fading in shows its values faint for a moment.
using ValueContrasts = std::map<std::pair<std::string, std::string>, double>;
// Window title and a text drawn over a picture, to the lowest contrast its
// ink had with what it stood on.
using InkContrasts = std::map<std::pair<std::string, std::string>, double>;
// Window title, to the screen rectangle it stood in furthest off the screen.
using WindowPlaces = std::map<std::string, CRect>;

// Window title and a text shown cut to its room (its start and "...")
// whose tooltip did not show it whole.
using CutTexts = std::set<std::pair<std::string, std::string>>;
// Window title and a button's caption in the game's skin, to what the
// button showed of it when that was not its letters whole.
using CutCaptions = std::map<std::pair<std::string, std::string>, std::string>;

// Window title and a list's text that its column showed cut though a
// column of a third of the list would hold it whole: the column is narrower
// than what it usually holds. Names that can run longer than any room are
// wider than that, and may show their start and "...".
using CutInNarrowColumns = std::set<std::pair<std::string, std::string>>;

struct ShownTexts
{
    TextFits fits;
    CutTexts cutWithoutTooltip;
    CutInNarrowColumns cutInNarrowColumns;
    CutCaptions cutCaptions;
    // Whether the ink of labels and of selected rows
    // is read from the screen as the program drew it in its own process.
    bool readsInks = false;
    TooltipContrasts tooltips;
    ValueContrasts values;
    InkContrasts inks;
    WindowPlaces places;
};

// Small text on a box reads at this contrast ratio or more.
constexpr double kLeastTooltipContrast = 4.5;
constexpr double kLeastValueContrast = 4.5;
constexpr double kLeastInkContrast = 4.5;

// Measures every visible window of the screen now, keeping the tightest fit,
// the lowest tooltip contrast and the place furthest off the screen met so
// far; the values' ink is read from the screen the program last drew.
void MeasureShownTexts(CScreenWindow& root, const CFrameInterface& screen, ShownTexts& shown);
// Measures the lines of the score board's text box ("Tessivue") against
// what the screen shows under them.
void MeasureHudTexts(const CTessivueDisplay& hud, const CFrameInterface& screen, ShownTexts& shown);

// Expects every text measured to fit, every tooltip and value to read and
// every window to stand on the screen; answers the titles of the windows
// measured.
std::set<std::string> ExpectEveryTextFitsAndReads(const ShownTexts& shown);
