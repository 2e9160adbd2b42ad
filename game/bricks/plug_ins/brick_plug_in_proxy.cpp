/*
 * Passes each plug-in call on to the children that a derived container exposes through its count
 * and getter functions. Every forwarding method hands a small lambda to one shared loop, and the
 * lambda's answer decides whether the loop goes on.
 */
#include "game/bricks/plug_ins/brick_plug_in_proxy.h"

VP_IMPLEMENT_ABSTRACT_CLASS(CBrickPlugInProxy, CBrickPlugIn, 1.0f)

void CBrickPlugInProxy::RegisterProperties(CClassInfo* classInfo)
{
    classInfo->SetCategory("Script");
}

CBrickPlugInProxy::CBrickPlugInProxy()
{
    ConstructProperties(SGetClassInfo());
}

CBrickPlugInProxy::~CBrickPlugInProxy()
{
    DestroyProperties(SGetClassInfo());
}

template <typename Operation>
bool CBrickPlugInProxy::ForEachChild(bool activeOnly, Operation operation)
{
    auto count = [this, activeOnly]() { return activeOnly ? GetActiveChildCount() : GetChildCount(); };
    for (uint32_t i = 0; i < count(); i++)
    {
        // Fetched by index on each pass, so an array that moved because a child appended to it is
        // read at its new place, and the newcomer is still visited in the same call.
        CBrickPlugIn* child = activeOnly ? GetActiveChild(i) : GetChild(i);
        if (child != nullptr && !operation(*child))
            return false;
    }
    return true;
}

void CBrickPlugInProxy::OnMessage(CMessage& message)
{
    ForEachChild(true, [&message](CBrickPlugIn& child) {
        child.OnMessage(message);
        return true;
    });
}

void CBrickPlugInProxy::SetOwner(CBrickBase* owner)
{
    CBrickPlugIn::SetOwner(owner);
    // Inactive children need the owner too: a sequence starts its later steps without setting it
    // again.
    ForEachChild(false, [owner](CBrickPlugIn& child) {
        child.SetOwner(owner);
        return true;
    });
}

void CBrickPlugInProxy::Update(PlugInStepRecord& record)
{
    ForEachChild(true, [&record](CBrickPlugIn& child) {
        child.Update(record);
        return true;
    });
}

void CBrickPlugInProxy::Start(CSprite* sprite)
{
    ForEachChild(true, [sprite](CBrickPlugIn& child) {
        child.Start(sprite);
        return true;
    });
}

void CBrickPlugInProxy::AfterUpdate(bool& stop)
{
    ForEachChild(true, [&stop](CBrickPlugIn& child) {
        child.AfterUpdate(stop);
        // False ends the loop once the flag is on. A flag already set on entry still lets the
        // first child run.
        return !stop;
    });
}

void CBrickPlugInProxy::DrawEditorOverlay(EditorDrawContext& context)
{
    ForEachChild(false, [&context](CBrickPlugIn& child) {
        child.DrawEditorOverlay(context);
        return true;
    });
}

void CBrickPlugInProxy::AfterDraw(CFrameInterface* frame)
{
    ForEachChild(true, [frame](CBrickPlugIn& child) {
        child.AfterDraw(frame);
        return true;
    });
}

uint32_t CBrickPlugInProxy::GetActiveChildCount() const
{
    // A kind that narrows the active children must override this and GetActiveChild together,
    // since the index of one is bounded by the other.
    return GetChildCount();
}

CBrickPlugIn* CBrickPlugInProxy::GetActiveChild(uint32_t index) const
{
    return GetChild(index);
}
