/*
 * Draws a short text that rises and fades, then removes its sprite. SpawnFloatingText builds the
 * sprite, and OnAttach starts the remaining time, from which both the rise and the opacity are
 * worked out. Update counts that time down, faster when newer texts exist, and AfterDraw prints
 * the text. The link between texts is a shared counter: the gap between it and a text's serial
 * number is how many were made later.
 */
#include "game/playfield/power_ups/print_power_up_text_ai.h"

#include <algorithm>
#include <cmath>

#include "engine/blit/types/blit_type.h"
#include "engine/blit/types/blit_type_registry.h"
#include "engine/graphics/fonts/font.h"
#include "engine/graphics/fonts/font_library.h"
#include "engine/graphics/sequences/sequence.h"
#include "engine/graphics/sequences/sequence_list.h"
#include "game/playfield/round/playfield.h"
#include "game/playfield/power_ups/power_up_text_display_options.h"
#include "game/playfield/sprites/sprite.h"
#include "game/playfield/sprites/sprite_list.h"

VP_IMPLEMENT_CLASS(CPrintPowerUpTextAI, CSpriteAIBackground, 1.0f)

namespace {

// Texts made since start-up; never reset, so serial numbers only grow.
int32_t s_TextCounter = 0;

// Keeps a text clear of the edge of the field.
constexpr int32_t kEdgeMargin = 4;

CBlitType* TransparentMask()
{
    CBlitTypeRegistry& registry = GetBlitTypeRegistry();
    static const int32_t index = registry.Find("Transparent Mask", -1);
    return registry.GetBlitType(index);
}

} // namespace

void CPrintPowerUpTextAI::RegisterProperties(CClassInfo*)
{
}

CPrintPowerUpTextAI::CPrintPowerUpTextAI()
    : CPrintPowerUpTextAI(CString())
{
}

// Constructing any text raises the counter, so it speeds up the older ones even if it is never
// shown.
CPrintPowerUpTextAI::CPrintPowerUpTextAI(const CString& text)
    : m_Text(text)
    , m_RemainingTime(0.0f)
    , m_SerialNumber(++s_TextCounter)
{
    ConstructProperties(SGetClassInfo());
}

CPrintPowerUpTextAI::~CPrintPowerUpTextAI()
{
    DestroyProperties(SGetClassInfo());
}

void CPrintPowerUpTextAI::OnAttach(CSprite* sprite)
{
    const CPowerUpTextDisplayOptions* options = GetPowerUpTextDisplayOptions();
    // The rise is worked out in the draw; the sprite itself never moves.
    sprite->m_Damping = 1.0f;
    sprite->m_DrawnPosition.y = std::min(sprite->m_DrawnPosition.y, options->m_MaxHeightToDrawAt);
    sprite->m_Position.y = std::min(sprite->m_Position.y, static_cast<float>(options->m_MaxHeightToDrawAt));
    // Until this is set the remaining time is 0, and the first Update would kill the sprite.
    m_RemainingTime = options->m_DisplayTime;
}

void CPrintPowerUpTextAI::Update(CSprite* sprite, int32_t)
{
    const float newerTexts = static_cast<float>(s_TextCounter - m_SerialNumber);
    // One update takes a sixtieth of a second, times the speed-up. With two newer texts and an
    // increase of 1 that is 3/60, so a 2 second text lasts about 40 updates instead of 120.
    m_RemainingTime -=
        (1.0f + newerTexts * GetPowerUpTextDisplayOptions()->m_SpeedIncreasePerMultipleItems) * 0.016666668f;
    if (m_RemainingTime < 0.0f)
        sprite->Kill();
}

float CPrintPowerUpTextAI::GetOpacity() const
{
    const CPowerUpTextDisplayOptions* options = GetPowerUpTextDisplayOptions();
    const float fadeTime = (1.0f - options->m_RemainOpaque * 0.01f) * options->m_DisplayTime;
    // No fade time (a text opaque to the end, or shown for no time at all)
    // draws opaque rather than dividing by nothing.
    if (!(fadeTime > 0.0f))
        return 1.0f;
    // While more than the fade time remains the ratio exceeds 1 and is clamped. With a fade of 0.5
    // seconds, 0.25 left gives half opacity.
    return std::clamp(m_RemainingTime / fadeTime, 0.0f, 1.0f);
}

void CPrintPowerUpTextAI::AfterDraw(CSprite* sprite, CFrameInterface* frame)
{
    const CPowerUpTextDisplayOptions* options = GetPowerUpTextDisplayOptions();
    CFont* font = GetFontLibrary().GetFont(options->m_FontToPrintWith);
    if (font == nullptr)
        return;
    const int32_t halfWidth = font->GetTextWidth(m_Text) / 2;
    // The rise follows the time used up, so a hurried text also climbs faster: after 1 of 2
    // seconds at speed 10 it is 10 pixels up.
    const int32_t risen = static_cast<int32_t>((options->m_DisplayTime - m_RemainingTime) * options->m_Speed);
    // The height limit is applied again because the sprite may be positioned after OnAttach.
    const int32_t y =
        std::min(options->m_MaxHeightToDrawAt, sprite->m_DrawnPosition.y) - risen - font->GetPointSize();
    const CRect& clip = GetPlayfield()->m_ClipRect;
    // Too wide for both edges, the text keeps clear of the right one.
    int32_t x = std::max(sprite->m_DrawnPosition.x, clip.left + halfWidth + kEdgeMargin);
    x = std::min(x, clip.right - halfWidth - kEdgeMargin);

    CBlitType* blitType = TransparentMask();
    blitType->SetOpacity(GetOpacity());
    font->DrawText(*frame, x, y, m_Text, JUSTIFY_CENTER);
    // The blit type belongs to the registry and is shared, so the fade must be undone or later
    // users would draw faded.
    blitType->SetOpacity(1.0f);
}

CSprite* SpawnFloatingText(const Vector2& position, const CString& text)
{
    CSprite* sprite = new CSprite;
    sprite->AddAI(new CPrintPowerUpTextAI(text));
    sprite->SetPosition(position);
    CSequence* sequence = GetSequenceList().GetItemObject(0);
    sprite->SetSequence(sequence);
    // Without a sequence the sprite keeps the blit type it was constructed with.
    if (sequence != nullptr)
        sprite->m_pBlitType = sequence->GetBlitType();
    GetPlayfield()->m_pFrontEffects->Append(sprite);
    return sprite;
}
