#pragma once

#include <cstdint>

#include "engine/core/geometry/point.h"
#include "engine/core/geometry/rect.h"
#include "engine/core/memory/dynamic_array.h"

class CFrame;
class CFrameInterface;

// The score board's advertisement box: the channel picture "ChannelB.jpg",
// the pictures the channel settings add, and every frame of "Frames" whose
// name holds "Advertisement". Each picture stays 10 s, then the box turns
// to the next one in six staggered slats over 1.5 s.
class CAdvertisementRotator
{
public:
    static constexpr int32_t kWidth = 144;
    static constexpr int32_t kHeight = 146;
    static constexpr float kShowSeconds = 10.0f;
    static constexpr float kTurnSeconds = 1.5f;

    // Asked to repaint the box's rectangle from the background.
    using RedrawRequest = void (*)(const CRect& rect);

    // Gathers the pictures at once.
    CAdvertisementRotator(const CPoint& boxPosition, int32_t bitDepth, RedrawRequest requestRedraw);
    ~CAdvertisementRotator();
    CAdvertisementRotator(const CAdvertisementRotator&) = delete;
    CAdvertisementRotator& operator=(const CAdvertisementRotator&) = delete;

    // Drops the pictures held and gathers them again.
    void LoadImages();
    // A new box-sized picture with this one centred on it.
    void AddImage(CFrameInterface& picture);
    void Update(float step);
    void Draw(CFrameInterface& target);
    // Turns to the next picture now.
    void Next();

    uint32_t GetPictureCount() const { return m_Pictures.GetCount(); }
    CFrame* GetPicture(uint32_t index) const { return m_Pictures[index]; }
    int32_t GetCurrentIndex() const { return m_Current; }
    int32_t GetPreviousIndex() const { return m_Previous; }
    float GetFade() const { return m_Fade; }
    float GetCountdown() const { return m_Countdown; }
    // Leaves the turn at this point, as a test of the drawing needs.
    void SetFade(float fade) { m_Fade = fade; }

private:
    void DeletePictures();
    void AddAdditionalAdvertisements();
    void AddLibraryAdvertisements();
    void DrawTurn(CFrameInterface& target);
    void RequestRedraw() const;

    CPoint m_Position;
    int32_t m_BitDepth;
    RedrawRequest m_pRequestRedraw;
    float m_Fade;
    float m_Countdown;
    int32_t m_Current;
    int32_t m_Previous;
    CDynamicArray<CFrame*> m_Pictures;
    int32_t m_Cursor;
};
