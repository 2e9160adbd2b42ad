/*
 * Keeps one current picture and, during a slide, a second outgoing one, and turns the view's size
 * into the point where the current picture's hot spot rests. SetImage measures the picture and
 * resizes the view to it; RestingHotSpot combines those stored bounds with the centring or
 * fixed-point settings, and MouseDown uses the result to hand presses on in the picture's own
 * coordinates. StartSlide sets the progress to 0, Update carries it to 1, and EndSlide then frees
 * the outgoing picture.
 */
#include "engine/ui/controls/windowed_browsable_image.h"

#include <cmath>

#include "engine/core/lists/list_registry.h"
#include "engine/core/lists/resource_ref.h"

namespace {
// A reference without a picture is shown in a square this big, hot spot in
// the middle.
constexpr int32_t EMPTY_PICTURE_SIZE = 300;
constexpr int32_t NO_PICTURE_EDGE = CResourceRef::kNoPictureEdge;
} // namespace

CWindowedBrowsableImage::CWindowedBrowsableImage(CJWindow* parent)
    : CJWindow(parent, "~CWindowedBrowsableImage")
    , m_pImage(nullptr)
    , m_ImageBounds{0, 0, 0, 0}
    , m_ImageOffsetX(EMPTY_PICTURE_SIZE / 2)
    , m_ImageOffsetY(EMPTY_PICTURE_SIZE / 2)
    , m_pOutgoingImage(nullptr)
    , m_OutgoingX(0)
    , m_OutgoingY(0)
    , m_Progress(1.0f)
    , m_Speed(0.0f)
    , m_Direction(1)
    , m_TooltipValue(0)
    , m_CentreVertically(true)
    , m_CentreHorizontally(true)
    , m_FixedX(0)
    , m_FixedY(0)
    , m_FixedPosition(false)
    , m_ClickNotifies(true)
{
    SetTextColor(CColor(0, 0, 0, 0));
}

CWindowedBrowsableImage::CWindowedBrowsableImage(CJWindow* parent, VirtualArray* list, int32_t itemIndex)
    : CWindowedBrowsableImage(parent)
{
    // An unregistered list, or one without a factory, leaves the view without a picture and its
    // size untouched by SetImage.
    CListRegistryEntry* entry = GetListRegistry().FindEntry(list);
    if (entry != nullptr && entry->referenceFactory != nullptr)
        SetImage(entry->referenceFactory(entry->list, itemIndex));
}

CWindowedBrowsableImage::~CWindowedBrowsableImage()
{
    delete m_pImage;
    delete m_pOutgoingImage;
}

void CWindowedBrowsableImage::SetImage(CResourceRef* image)
{
    // Handing in the current picture again must stop here, or the next lines would delete it and
    // keep the dangling pointer. Its bounds are not measured again.
    if (image == m_pImage)
        return;
    delete m_pImage;
    m_pImage = image;
    // Without a picture the earlier bounds and hot spot offset stay, along with the size.
    if (image == nullptr)
        return;
    CRect bounds{0, 0, 0, 0};
    image->GetBounds(bounds);
    if (bounds.right < NO_PICTURE_EDGE || bounds.bottom < NO_PICTURE_EDGE)
    {
        // The square the view shows instead, around the hot spot.
        int32_t half = EMPTY_PICTURE_SIZE / 2;
        // Gives -150 to 150 on both axes, so the offsets below become 150.
        bounds = CRect{-half, -half, EMPTY_PICTURE_SIZE - half, EMPTY_PICTURE_SIZE - half};
    }
    m_ImageBounds = bounds;
    SetSize(bounds.right - bounds.left, bounds.bottom - bounds.top);
    m_ImageOffsetX = -bounds.left;
    m_ImageOffsetY = -bounds.top;
}

void CWindowedBrowsableImage::SetTooltip(const CString& text, int32_t value)
{
    m_TooltipText = text;
    m_TooltipValue = value;
}

void CWindowedBrowsableImage::StartSlide(CResourceRef* outgoing, int32_t x, int32_t y, float speed, int32_t direction)
{
    // The outgoing picture must be a different object from the current one, since the view deletes
    // each separately. Restarting with the same outgoing picture keeps it alive.
    if (outgoing != m_pOutgoingImage)
        delete m_pOutgoingImage;
    m_pOutgoingImage = outgoing;
    m_OutgoingX = x;
    m_OutgoingY = y;
    m_Speed = speed;
    m_Direction = direction < 0 ? -1 : 1;
    m_Progress = 0.0f;
    // A slide that would never move (or move by nonsense) is over.
    if (!(std::isfinite(speed) && speed > 0.0f))
        EndSlide();
}

void CWindowedBrowsableImage::EndSlide()
{
    delete m_pOutgoingImage;
    m_pOutgoingImage = nullptr;
    m_Progress = 1.0f;
}

void CWindowedBrowsableImage::SetCentring(bool horizontally, bool vertically)
{
    m_CentreHorizontally = horizontally;
    m_CentreVertically = vertically;
}

void CWindowedBrowsableImage::SetFixedPosition(bool fixed, int32_t x, int32_t y)
{
    m_FixedPosition = fixed;
    m_FixedX = x;
    m_FixedY = y;
}

void CWindowedBrowsableImage::Update(float step)
{
    if (m_pImage != nullptr)
        m_pImage->Update(step);
    if (m_pOutgoingImage != nullptr)
        m_pOutgoingImage->Update(step);
    if (m_Progress < 1.0f)
    {
        // At speed 2, a step of 0.25 adds 0.5, so the second such step ends the slide.
        m_Progress += step * m_Speed;
        if (m_Progress >= 1.0f)
            EndSlide();
    }
    CJWindow::Update(step);
}

CPoint CWindowedBrowsableImage::RestingHotSpot() const
{
    // The fixed point is the hot spot itself, so neither centring nor the picture's offset
    // applies.
    if (m_FixedPosition)
        return CPoint{m_FixedX, m_FixedY};
    int32_t imageWidth = m_ImageBounds.right - m_ImageBounds.left;
    int32_t imageHeight = m_ImageBounds.bottom - m_ImageBounds.top;
    // A picture spanning -20 to 80 in a view 400 wide starts at (400 - 100) / 2 = 150, and its
    // offset of 20 puts the hot spot at 170.
    int32_t x0 = m_CentreHorizontally ? (GetWidth() - imageWidth) / 2 : 0;
    int32_t y0 = m_CentreVertically ? (GetHeight() - imageHeight) / 2 : 0;
    return CPoint{x0 + m_ImageOffsetX, y0 + m_ImageOffsetY};
}

bool CWindowedBrowsableImage::MouseDown(int32_t button, CPoint point)
{
    if (CJWindow::MouseDown(button, point))
        return true;
    if (m_pImage != nullptr)
    {
        // Presses are measured from the resting place even while a slide runs. With the hot spot
        // at x 170, a press at 180 reaches the picture as 10.
        const CPoint hotSpot = RestingHotSpot();
        const CPoint local = ToContent(point);
        if (m_pImage->HandlePress(button, CPoint{local.x - hotSpot.x, local.y - hotSpot.y}))
            return true;
    }
    if (m_ClickNotifies && button == 0)
    {
        SendCommand(0);
        return true;
    }
    return false;
}

bool CWindowedBrowsableImage::OnHover(CPoint point)
{
    if (m_TooltipText.IsEmpty())
        return CJWindow::OnHover(point);
    ShowTooltipAt(true, m_TooltipValue, m_TooltipText, -1, -1, 1);
    return true;
}
