#pragma once

#include <cstdint>

#include "game/frontend/options/video_options_base.h"

class CJDropDown;

// The video options the options menu opens: the base's pages, and on
// "General" the choice of the background behind the rounds, which takes
// effect at once.
class CVideoOptionsDialog : public CVideoOptionsBase
{
public:
    explicit CVideoOptionsDialog(CJWindow* parent);

    void OnCommand(CJWindow* source, int32_t code) override;

    CJWindow* GetBackgroundLabel() const { return m_pBackgroundLabel; }
    CJDropDown* GetBackgroundChoice() const { return m_pBackgroundChoice; }

private:
    CJWindow* m_pBackgroundLabel = nullptr;
    CJDropDown* m_pBackgroundChoice = nullptr;
};

// The names of the background detail levels 0, 1 and 2, in that order.
CString GetBackgroundName(int32_t level);
constexpr int32_t kBackgroundNameCount = 3;
