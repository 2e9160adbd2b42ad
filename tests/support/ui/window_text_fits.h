#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <utility>

class CScreenWindow;

// What every text of the shown windows needs and the room its control gives
// it: the captions of buttons (clear of the skin's frame and with the space
// the skin asks around them), the arrows of spin boxes, labels and the
// shown choice of drop-downs; and the contrast of every tooltip with its
// box. Windows are named by their titles ("" is the main menu's column of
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

// Small text on a box reads at this contrast ratio or more.
constexpr double kLeastTooltipContrast = 4.5;

// Measures every visible window of the screen now, keeping the tightest fit
// and the lowest contrast met so far.
void MeasureShownTexts(CScreenWindow& root, TextFits& fits, TooltipContrasts& contrasts);

// Expects every text measured to fit and every tooltip to read; answers
// the titles of the windows measured.
std::set<std::string> ExpectEveryTextFitsAndReads(const TextFits& fits, const TooltipContrasts& contrasts);
