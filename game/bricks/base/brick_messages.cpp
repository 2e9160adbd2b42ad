/*
 * Defines the ids of the brick messages, each looked up by name once and then kept in a
 * function-local static.
 */
#include "game/bricks/base/brick_messages.h"

CBrickHitByBallOrShotMessage::CBrickHitByBallOrShotMessage(CHitterOfBricks* hitter)
    : CMessage(GetClassTypeId())
    , m_pHitter(hitter)
{
}

int32_t CBrickHitByBallOrShotMessage::GetClassTypeId()
{
    static const int32_t id = GetMessageTypeId("CBrickHitByBallOrShotMessage");
    return id;
}

int32_t GetBrickDestroyedMessageId()
{
    static const int32_t id = GetMessageTypeId("BrickDestroyed");
    return id;
}

int32_t GetTriggeredMessageId()
{
    static const int32_t id = GetMessageTypeId("Triggered");
    return id;
}

int32_t GetAdvanceToNextItemInSequenceMessageId()
{
    static const int32_t id = GetMessageTypeId("AdvanceToNextItemInSequence");
    return id;
}

namespace {

// The stored value is unimportant; the calls are the point. Their order here decides the order in
// which the names are first asked for, so reordering them can change the ids.
[[maybe_unused]] const bool s_BrickMessageIdsTaken = [] {
    CBrickHitByBallOrShotMessage::GetClassTypeId();
    GetBrickDestroyedMessageId();
    GetTriggeredMessageId();
    GetAdvanceToNextItemInSequenceMessageId();
    return true;
}();

} // namespace
