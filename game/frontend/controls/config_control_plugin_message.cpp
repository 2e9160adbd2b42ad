/*
 * Fills the request that carries the controls window to a handler, giving that window both as the
 * asker and as the parent.
 */
#include "game/frontend/controls/config_control_plugin_message.h"

namespace {
const int32_t s_TypeId = GetMessageTypeId("CGetConfigControlWindowPluginMessage");
} // namespace

CGetConfigControlWindowPluginMessage::CGetConfigControlWindowPluginMessage(CConfigControlWindow* window)
    : CMessage(s_TypeId)
    , m_pWindow(window)
    , m_pParent(window)
{
}

int32_t CGetConfigControlWindowPluginMessage::GetTypeIdOfClass()
{
    return s_TypeId;
}
