/*
 * Judges from a drawn picture which button is marked as the one Enter presses. A button's framed
 * rectangle is moved to screen coordinates, and the two one-pixel rings there are sampled for the
 * parent's focus colour. The same test, run down a window's tree, gathers the framed buttons,
 * which are then named or compared with the button the dialog reports. Only the message box check
 * goes by focus instead of pixels.
 */
#include "tests/support/ui/framed_default.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/app/input/mouse_state.h"
#include "engine/core/color/color.h"
#include "engine/graphics/frames/frame_interface.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/dialogs/dialog.h"
#include "engine/ui/dialogs/message_box.h"

namespace {

// A picture of fewer bits a pixel keeps a colour to within this much.
constexpr int32_t kChannelTolerance = 8;
// The share of a ring's pixels that must show the colour: a tooltip or a
// window's shadow may cover a few.
constexpr double kFramedShare = 0.85;

bool Near(uint8_t a, uint8_t b)
{
    // Channels 248 and 255 differ by 7 and match; 246 and 255 differ by 9 and do not.
    return std::abs(static_cast<int32_t>(a) - static_cast<int32_t>(b)) <= kChannelTolerance;
}

// The border of the rectangle grown by the amount.
std::vector<CPoint> RingPoints(CRect ring, int32_t grown)
{
    // Right and bottom are exclusive. Growing by 0 gives the rectangle's own edge, by 1 the
    // outline just outside it.
    ring.left -= grown;
    ring.top -= grown;
    ring.right += grown;
    ring.bottom += grown;
    std::vector<CPoint> points;
    for (int32_t x = ring.left; x < ring.right; x++)
    {
        points.push_back({x, ring.top});
        points.push_back({x, ring.bottom - 1});
    }
    // The rows above already hold the corners, so the columns leave them out and no corner counts
    // twice: a 4 by 3 ring has 8 + 2 = 10 points.
    for (int32_t y = ring.top + 1; y < ring.bottom - 1; y++)
    {
        points.push_back({ring.left, y});
        points.push_back({ring.right - 1, y});
    }
    return points;
}

// The share of the ring's pixels within the clip, off the pointer, drawn in
// the colour; -1 when none of it shows.
double ShareInColour(const CFrameInterface& picture, const std::vector<CPoint>& ring, const CRect& clip,
                     const CColor& colour)
{
    CRect pointer{0, 0, 0, 0};
    GetMouseState().GetCursorRect(pointer);
    CRect bounds{0, 0, 0, 0};
    picture.GetBounds(bounds);
    int32_t shown = 0;
    int32_t inColour = 0;
    CColor drawn;
    for (const CPoint& at : ring)
    {
        // A pixel passed over counts neither for nor against the frame. With 100 in the ring, 20
        // under the pointer and 70 of the other 80 in colour, the share is 0.875, enough for
        // kFramedShare.
        if (!RectContains(clip, at) || !RectContains(bounds, at) || RectContains(pointer, at) ||
            !picture.GetPixel(at.x, at.y, drawn))
            continue;
        shown++;
        if (Near(drawn.m_Red, colour.m_Red) && Near(drawn.m_Green, colour.m_Green) && Near(drawn.m_Blue, colour.m_Blue))
            inColour++;
    }
    // The -1 avoids dividing by zero and lies below the wanted share, so a ring wholly out of
    // sight counts as not framed.
    return shown == 0 ? -1.0 : static_cast<double>(inColour) / shown;
}

void CollectFramed(const CFrameInterface& picture, const CJWindow& window, std::vector<const CJButton*>& framed)
{
    // Skipping a child skips its whole subtree. The window passed in is not tested itself, and a
    // button comes before those beneath it.
    for (const CJWindow* child = window.GetFrontChild(); child != nullptr; child = child->GetNextSibling())
    {
        // A box or dialog standing in this one frames its own buttons.
        if (!child->IsVisible() || child->IsDying() || dynamic_cast<const CJDialog*>(child) != nullptr)
            continue;
        if (const auto* button = dynamic_cast<const CJButton*>(child);
            button != nullptr && ShowsEnterFrame(picture, *button))
            framed.push_back(button);
        CollectFramed(picture, *child, framed);
    }
}

std::string Captions(const std::vector<const CJButton*>& buttons)
{
    std::string text;
    for (const CJButton* button : buttons)
        text += (text.empty() ? "" : ", ") + QuotedCaption(*button);
    return text;
}

} // namespace

bool FramesTheButtonEnterPresses(const CJMessageBox& box)
{
    // The front child must both have the focus and be the Enter button; a box without children
    // gives false.
    const CJWindow* front = box.GetFrontChild();
    return front != nullptr && front->IsFocused() && box.GetEnterButton() == front;
}

bool ShowsEnterFrame(const CFrameInterface& picture, const CJButton& button)
{
    // The colour and the visible area come from the parent, so without one there is nothing to
    // compare with.
    const CJWindow* parent = button.GetParent();
    if (parent == nullptr)
        return false;
    // Where the button says its frame stands, moved as the button is onto
    // the screen.
    const CRect& own = button.GetRect();
    // The shift is the button's screen position less its own: from (10, 20) to (110, 70) it is
    // (100, 50), which takes a framed corner at (8, 18) to (108, 68).
    const CRect& screen = button.GetScreenRect();
    return ShowsEnterFrameAround(
        picture, OffsetRect(button.GetFramedRect(), screen.left - own.left, screen.top - own.top), *parent);
}

bool ShowsEnterFrameAround(const CFrameInterface& picture, const CRect& rect, const CJWindow& parent)
{
    const CColor& colour = parent.GetFocusOutlineColor();
    // Each ring is measured alone, so a complete outline cannot make up for a missing edge.
    const double outline = ShareInColour(picture, RingPoints(rect, 1), parent.GetVisibleRect(), colour);
    const double edge = ShareInColour(picture, RingPoints(rect, 0), parent.GetVisibleRect(), colour);
    return outline >= kFramedShare && edge >= kFramedShare;
}

std::vector<const CJButton*> ButtonsShownWithEnterFrame(const CFrameInterface& picture, const CJWindow& window)
{
    std::vector<const CJButton*> framed;
    CollectFramed(picture, window, framed);
    return framed;
}

std::string FramedCaptions(const CFrameInterface& picture, const CJWindow& window)
{
    return Captions(ButtonsShownWithEnterFrame(picture, window));
}

std::string EnterFrameFault(const CFrameInterface& picture, const CJWindow& dialog)
{
    const CJButton* enter = dialog.GetEnterButton();
    std::vector<const CJButton*> framed = ButtonsShownWithEnterFrame(picture, dialog);
    const auto found = std::find(framed.begin(), framed.end(), enter);
    const bool enterFramed = enter != nullptr && found != framed.end();
    // Taking out the right button leaves only those framed wrongly, which the messages below name.
    if (enterFramed)
        framed.erase(found);
    if (enter == nullptr)
        return framed.empty() ? "" : "Enter presses no button, yet " + Captions(framed) + " stands framed as if it did";
    // Reads, for example: Enter presses "OK", which is not framed; "Cancel" is framed instead.
    if (!enterFramed)
        return "Enter presses " + QuotedCaption(*enter) + ", which is not framed" +
               (framed.empty() ? "" : "; " + Captions(framed) + " is framed instead");
    if (!framed.empty())
        return Captions(framed) + " stands framed alike with " + QuotedCaption(*enter) + ", which Enter presses";
    return "";
}

std::string QuotedCaption(const CJButton& button)
{
    std::string caption = button.GetText().GetText();
    // A caption of blanks alone is emptied here; the next erase then starts at 0, since npos + 1
    // wraps round, and the result is a bare pair of quotes.
    caption.erase(0, caption.find_first_not_of(' '));
    caption.erase(caption.find_last_not_of(' ') + 1);
    return "\"" + caption + "\"";
}
