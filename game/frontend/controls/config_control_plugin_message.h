#pragma once

#include <cstdint>

#include "engine/core/messages/message_type.h"

class CConfigControlWindow;
class CJWindow;

// Asked of the game object while a controls window is built: a handler may
// answer with a window of its own (a plug-in's extra settings), which the
// controls window then shows under its tabs. The game itself answers none.
class CGetConfigControlWindowPluginMessage : public CMessage
{
public:
    explicit CGetConfigControlWindowPluginMessage(CConfigControlWindow* window);

    // The id of the class name, taken once at start-up.
    static int32_t GetTypeIdOfClass();

    CConfigControlWindow* m_pWindow;
    // The parent for the answering window.
    CConfigControlWindow* m_pParent;
    // Filled by the handler; null when none answered.
    CJWindow* m_pResult = nullptr;
};
