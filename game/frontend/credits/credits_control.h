#pragma once

#include <cstdint>
#include <vector>

#include "engine/ui/tree/window.h"
#include "game/frontend/credits/credits_lines.h"

class CFont;

// The credits roll: lines of text and pictures read once from a credits
// file, rising 20 pixels a second without end and fading out across the
// top and bottom eighths of the control. Times come from the tick count,
// so the speed does not depend on the frame rate. Once the last line has
// left the top, the first comes back at the bottom.
//
// Text lines read by the grammar of the file: "Left~Right" is two columns
// meeting at the centre line, "_Heading" and "+Heading" are centred and
// underlined in dark red and dark green, anything else is centred.
class CJCreditsControl : public CJWindow
{
public:
    static constexpr float kPixelsPerMillisecond = 0.02f;
    static constexpr int32_t kLineGap = 2;
    // Between the edge and the roll: the bevel's width.
    static constexpr int32_t kInset = 2;

    // With the frame drawn, a bevel surrounds the roll and its background
    // is filled. The control is 320 x 200 fifths of its font's height.
    CJCreditsControl(CJWindow* parent, bool drawFrame, const char* fileName);

    // Reads the roll from the named data file; a missing file gives an
    // empty roll. The first line starts just inside the bottom edge.
    void Load(const char* fileName, CFont* font);
    void Draw(CFrameInterface& frame) override;
    // The roll at the current tick count into a frame as large as the
    // control's inside (the control's size less the inset on each edge).
    void DrawRoll(CFrameInterface& frame);

    const std::vector<CreditsLine>& GetLines() const { return m_Lines; }
    uint32_t GetStartTime() const { return m_StartTime; }
    int32_t GetRollWidth() const { return GetWidth() - 2 * kInset; }
    int32_t GetRollHeight() const { return GetHeight() - 2 * kInset; }

private:
    // The tick count at which the first line stands at the bottom edge.
    uint32_t StartTimeFrom(uint32_t now) const;
    void DrawLine(CFrameInterface& frame, const CreditsLine& line, int32_t cx, int32_t y);
    void DrawHeading(CFrameInterface& frame, const CString& text, int32_t cx, int32_t y, bool red);

    std::vector<CreditsLine> m_Lines;
    uint32_t m_StartTime = 0;
    CFont* m_pRollFont = nullptr;
    float m_Speed = kPixelsPerMillisecond;
    bool m_DrawFrame;
};
