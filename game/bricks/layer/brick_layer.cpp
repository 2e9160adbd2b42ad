/*
 * Gives the abstract base of the brick layers its class registration and its property setup and
 * teardown.
 */
#include "game/bricks/layer/brick_layer.h"

VP_IMPLEMENT_ABSTRACT_CLASS(CBrickLayer, CObject, 0.0f)

void CBrickLayer::RegisterProperties(CClassInfo*)
{
}

CBrickLayer::CBrickLayer()
{
    ConstructProperties(SGetClassInfo());
}

CBrickLayer::~CBrickLayer()
{
    DestroyProperties(SGetClassInfo());
}
