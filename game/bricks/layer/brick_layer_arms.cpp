/*
 * Runs several arms side by side as one brick layer. Start creates the round's bricks and starts
 * the arms, Update drives the ones still laying, and EndLaying shows the remaining bricks and
 * begins play. m_Laying spans the whole run and lets EndLaying happen once per Start; IsLaying
 * asks the arms instead.
 */
#include "game/bricks/layer/brick_layer_arms.h"

#include "engine/object/properties/compound/array_property.h"
#include "engine/object/properties/compound/object_pointer_property.h"
#include "game/bricks/layer/brick_layer_arm.h"
#include "game/bricks/layer/brick_layer_rules.h"
#include "game/bricks/layout/brick_layout.h"
#include "game/playfield/round/playfield.h"

VP_IMPLEMENT_CLASS(CBrickLayerArms, CBrickLayer, 1.0f)

namespace {

const ArrayProperty& ArmListProperty()
{
    // The name has to match the one given in RegisterProperties.
    return *static_cast<const ArrayProperty*>(CBrickLayerArms::SGetClassInfo()->FindProperty("Arms"));
}

} // namespace

void CBrickLayerArms::RegisterProperties(CClassInfo* classInfo)
{
    classInfo->AddProperty(
        new ArrayProperty("Arms", VP_MEMBER(m_ArmCount), VP_MEMBER(m_ArmCapacity), VP_MEMBER(m_pArms), "m_Arms", true,
                          new ObjectPointerProperty("Arm", ArrayElementMember<CBrickLayerArm*>(),
                                                    CBrickLayerArm::SGetClassInfo(), EDITOR_EDITABLE, nullptr),
                          EDITOR_EDITABLE));
}

CBrickLayerArms::CBrickLayerArms()
    : m_Laying(false)
{
    ConstructProperties(SGetClassInfo());
    SetDefaults();
}

CBrickLayerArms::~CBrickLayerArms()
{
    DestroyProperties(SGetClassInfo());
}

void CBrickLayerArms::AppendArm(CBrickLayerArm* arm)
{
    *static_cast<CBrickLayerArm**>(ArmListProperty().AppendElement(this)) = arm;
}

void CBrickLayerArms::Start(CBrickLayout* round)
{
    m_Laying = true;
    // The bricks must exist before the arms start, as an arm with poses picks its first target at
    // once.
    round->InstantiateForPlay(true);
    for (uint32_t i = 0; i < m_ArmCount; i++)
    {
        if (m_pArms[i] != nullptr)
            m_pArms[i]->Start(round);
    }
}

void CBrickLayerArms::Update()
{
    if (!m_Laying)
        return;
    bool anyLaying = false;
    for (uint32_t i = 0; i < m_ArmCount; i++)
    {
        CBrickLayerArm* arm = m_pArms[i];
        if (arm != nullptr && arm->IsLaying())
        {
            arm->Update();
            // Asked again after the update, so play begins in the same update in which the last
            // arm goes idle. With no arms at all, the first update ends the laying.
            anyLaying = anyLaying || arm->IsLaying();
        }
    }
    if (!anyLaying)
        EndLaying();
}

void CBrickLayerArms::Draw(CFrameInterface* frame)
{
    for (uint32_t i = 0; i < m_ArmCount; i++)
    {
        if (m_pArms[i] != nullptr)
            m_pArms[i]->Draw(frame);
    }
}

bool CBrickLayerArms::IsLaying() const
{
    for (uint32_t i = 0; i < m_ArmCount; i++)
    {
        if (m_pArms[i] != nullptr && m_pArms[i]->IsLaying())
            return true;
    }
    return false;
}

void CBrickLayerArms::FinishNow()
{
    // Keeps BeginPlay from being called again once laying has ended.
    if (!m_Laying)
        return;
    for (uint32_t i = 0; i < m_ArmCount; i++)
    {
        if (m_pArms[i] != nullptr)
            m_pArms[i]->FinishNow();
    }
    EndLaying();
}

void CBrickLayerArms::EndLaying()
{
    // Cleared first, so that a call back into Update or FinishNow during BeginPlay returns at
    // once.
    m_Laying = false;
    CPlayfield* playfield = GetPlayfield();
    // Covers bricks outside the bounds of every arm and those of arms cut short.
    RevealAllLaidBricks(*playfield->m_pBricks);
    playfield->BeginPlay();
}
