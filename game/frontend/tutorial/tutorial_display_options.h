#pragma once

#include <cstdint>

#include "engine/object/object.h"
#include "engine/object/properties/scalars/string_pair.h"

// How tutorial pages look and time themselves: the one "Tutorial Display
// Options" object of the general objects.
class CTutorialDisplayOptions : public CObject
{
    VP_DECLARE_CLASS(CTutorialDisplayOptions)
public:
    CTutorialDisplayOptions();
    ~CTutorialDisplayOptions() override;

    // An index into the skin library.
    int32_t m_SkinTheme;
    CStringPair m_ContinueText;
    // Seconds before a page takes a key or click.
    float m_ContinueDelay;
    uint32_t m_MaximumTextWidth;
    // Where the page's centre goes on the 800 x 600 screen.
    uint32_t m_HorizontalCenterPosition;
    uint32_t m_VerticalCenterPosition;
    float m_FadeInTime;
    // An index into the sound list.
    int32_t m_OpenSound;
    float m_FadeOutTime;
    int32_t m_CloseSound;
};

// The options object; a missing one stops the program with the library's
// not-found report.
CTutorialDisplayOptions& GetTutorialDisplayOptions();

// The opacity change of one step of a fade taking the time: a fade time
// that is not a positive finite number fades at once.
float FadeStep(float step, float fadeTime);
