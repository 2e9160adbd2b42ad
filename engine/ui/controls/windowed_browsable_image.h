#pragma once

#include <cstdint>

#include "engine/core/geometry/rect.h"
#include "engine/core/strings/ref_string.h"
#include "engine/ui/tree/window.h"

class CResourceRef;
class VirtualArray;

// A window that shows one drawable reference (a frame, a playing sequence,
// a thumbnail), centred or at a fixed point. It can slide a new picture in
// from the left while the old one leaves to the right, easing out; it gives
// presses to the reference and shows a tooltip of its own.
//
// The text colour is the background, filled behind the picture only when
// it is not fully transparent (it starts so). The slide, the fixed position
// and the centring are set directly by the windows that use them. The view
// owns every reference handed to it.
class CWindowedBrowsableImage : public CJWindow
{
public:
    explicit CWindowedBrowsableImage(CJWindow* parent);
    // The picture the list's registered thumbnail maker makes for the item;
    // none when the list is not registered or its maker makes none.
    CWindowedBrowsableImage(CJWindow* parent, VirtualArray* list, int32_t itemIndex);
    ~CWindowedBrowsableImage() override;

    // Deletes the image before; null keeps the size. A reference without
    // a picture gives a 300 x 300 view with the hot spot in its middle,
    // any other the size of its bounds with the hot spot where they put it.
    void SetImage(CResourceRef* image);
    // value: the position underlined in the tooltip.
    void SetTooltip(const CString& text, int32_t value);

    // Both pictures advance; the slide moves on and, at its end, frees the
    // outgoing picture.
    void Update(float step) override;
    void Draw(CFrameInterface& frame) override;
    // A press the children leave goes to the picture at its hot spot, else
    // a left press tells the parent code 0 when clicks notify.
    bool MouseDown(int32_t button, CPoint point) override;
    bool OnHover(CPoint point) override;

    CResourceRef* GetImage() const { return m_pImage; }
    const CRect& GetImageBounds() const { return m_ImageBounds; }
    CPoint GetImageOffset() const { return CPoint{m_ImageOffsetX, m_ImageOffsetY}; }
    float GetProgress() const { return m_Progress; }
    const CString& GetTooltipText() const { return m_TooltipText; }
    int32_t GetTooltipValue() const { return m_TooltipValue; }

    // Starts a slide: the outgoing picture (owned from here) leaves from
    // (x, y); direction 1 slides to the right, -1 to the left. A speed
    // (progress per second) that is not a positive finite number ends the
    // slide at once.
    void StartSlide(CResourceRef* outgoing, int32_t x, int32_t y, float speed, int32_t direction);
    CResourceRef* GetOutgoingImage() const { return m_pOutgoingImage; }

    void SetCentring(bool horizontally, bool vertically);
    void SetFixedPosition(bool fixed, int32_t x, int32_t y);
    void SetClickNotifies(bool notifies) { m_ClickNotifies = notifies; }

private:
    // Where the picture's hot spot goes before the slide moves it.
    CPoint RestingHotSpot() const;
    void EndSlide();

    CResourceRef* m_pImage;
    CRect m_ImageBounds;
    int32_t m_ImageOffsetX;
    int32_t m_ImageOffsetY;
    CResourceRef* m_pOutgoingImage;
    int32_t m_OutgoingX;
    int32_t m_OutgoingY;
    // 0..1; 1 when no slide runs.
    float m_Progress;
    // Progress per second.
    float m_Speed;
    int32_t m_Direction;
    CString m_TooltipText;
    int32_t m_TooltipValue;
    bool m_CentreVertically;
    bool m_CentreHorizontally;
    int32_t m_FixedX;
    int32_t m_FixedY;
    bool m_FixedPosition;
    bool m_ClickNotifies;
};
