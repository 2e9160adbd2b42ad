/*
 * Paints a hue and saturation field into a frame it owns and turns left-button drags over it into
 * a picked hue and saturation. The pixels are computed only in BuildGradient, from the lightness
 * held at that moment, and Draw just copies them. A pick is stored before code 1 goes out, so the
 * parent can read it back through the getters.
 */
#include "engine/ui/color_picker/hue_gradient_control.h"

#include "engine/blit/types/blit_normal.h"
#include "engine/graphics/formats/pixel_formats.h"
#include "engine/graphics/frames/frame.h"
#include "engine/ui/color_picker/hsl_color.h"
#include "engine/ui/screen/cursor_table.h"

namespace {
constexpr uint32_t LEFT_BUTTON_MASK = 1;
constexpr float FULL_CIRCLE = 360.0f;
} // namespace

CHueGradientControl::CHueGradientControl(CJWindow* parent)
    : CJWindow(parent, "~CHueGradientControl")
    , m_pGradient(new CFrame())
{
    // Must come before BuildGradient, which takes its width and height from this frame.
    m_pGradient->Create(FIELD_WIDTH, FIELD_HEIGHT, GetDisplayBitDepth());
    SetSize(FIELD_WIDTH, FIELD_HEIGHT);
    BuildGradient();
}

CHueGradientControl::~CHueGradientControl()
{
    delete m_pGradient;
}

void CHueGradientControl::BuildGradient()
{
    const int32_t width = m_pGradient->GetWidth();
    const int32_t height = m_pGradient->GetHeight();
    const float lastColumn = static_cast<float>(width - 1);
    const float lastRow = static_cast<float>(height - 1);
    for (int32_t y = 0; y < height; y++)
    {
        const float saturation = static_cast<float>(y) / lastRow;
        for (int32_t x = 0; x < width; x++)
            m_pGradient->SetPixel(x, y, MakeHslColor(static_cast<float>(x) / lastColumn * FULL_CIRCLE, saturation,
                                                     m_Lightness));
    }
}

void CHueGradientControl::Draw(CFrameInterface& frame)
{
    if (m_ShowImage)
        frame.BlitAt(m_pGradient, 0, 0, &GetBlitNormal());
    frame.DrawRectOutline(0, 0, GetWidth(), GetHeight(), m_FocusOutlineColor);
}

bool CHueGradientControl::TrackMouse(CPoint point, CPoint, uint32_t buttons, const CSequence*& cursor)
{
    // A point outside the visible part is refused, and the last pick stands.
    if ((buttons & LEFT_BUTTON_MASK) == 0 || !RectContains(m_VisibleRect, point))
        return false;
    // On a field 256 wide, a pointer 64 pixels from the left picks 64 / 256 * 360 = hue 90.
    m_Hue = static_cast<float>(point.x - m_ScreenRect.left) / static_cast<float>(GetWidth()) * FULL_CIRCLE;
    m_Saturation = static_cast<float>(point.y - m_ScreenRect.top) / static_cast<float>(GetHeight());
    SendCommand(1);
    cursor = GetCursorFromTable(CURSOR_MOVING);
    return true;
}

const CSequence* CHueGradientControl::GetCursor(CPoint)
{
    return GetCursorFromTable(CURSOR_SET_XY);
}
