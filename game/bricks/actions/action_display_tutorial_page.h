#pragma once

#include <cstdint>

#include "game/bricks/actions/action.h"

// Shows a tutorial page, once per player, when a level's script runs it.
// Level files name the class "CActionDisplayTutialPage".
class CActionDisplayTutialPage : public CAction
{
    VP_DECLARE_CLASS(CActionDisplayTutialPage)
public:
    CActionDisplayTutialPage();
    ~CActionDisplayTutialPage() override;

    // An index into "Tutorial".
    int32_t m_Tutorial;

protected:
    void DoExecute(bool& handled) override;
};
