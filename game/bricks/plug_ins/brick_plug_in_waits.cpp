/*
 * Two steps that hold a sequence back until a condition is met, and a helper that puts a number of
 * seconds into a description. One counts its own updates against a set time; the other asks the
 * playfield on every update whether its brick can still be found. Both set done but never clear
 * it, which is left to the caller.
 */
#include "game/bricks/plug_ins/brick_plug_in_waits.h"

#include "engine/object/properties/scalars/float_property.h"
#include "engine/object/properties/compound/nested_object_property.h"
#include "game/bricks/scripts/script_timing.h"
#include "game/playfield/round/playfield.h"

VP_IMPLEMENT_CLASS(CBrickPlugInWaitXSeconds, CBrickPlugIn, 1.0f)
VP_IMPLEMENT_CLASS(CBrickPlugInWaitForBrickToBeDestroyed, CBrickPlugIn, 1.0f)

void FormatSecondsDescription(CString& out, const char* pattern, float seconds)
{
    CString number;
    // %g drops trailing zeros and keeps six significant digits: 2.0 reads "2", 0.5 reads "0.5" and
    // 1234567 reads "1.23457e+06".
    number.Format("%g", static_cast<double>(seconds));
    out = pattern;
    out.ReplaceAll(CString("X"), number);
}

void CBrickPlugInWaitXSeconds::RegisterProperties(CClassInfo* classInfo)
{
    classInfo->AddOldName("CBrickPlugInWait");
    classInfo->AddProperty(new FloatProperty("Time To Wait", "Seconds", VP_MEMBER(m_TimeToWait), EDITOR_EDITABLE, 2.0f,
                                             nullptr, 0.0f, 9999999.0f, 0.1f));
}

CBrickPlugInWaitXSeconds::CBrickPlugInWaitXSeconds()
    : m_TimeToWait(2.0f)
    , m_UpdatesSinceStart(0)
{
    ConstructProperties(SGetClassInfo());
}

CBrickPlugInWaitXSeconds::~CBrickPlugInWaitXSeconds()
{
    DestroyProperties(SGetClassInfo());
}

void CBrickPlugInWaitXSeconds::Start(CSprite*)
{
    // A repeating sequence comes back to this step with the count still at its end value; without
    // the reset the wait would be over at once.
    m_UpdatesSinceStart = 0;
}

void CBrickPlugInWaitXSeconds::Update(PlugInStepRecord& record)
{
    // Counting stops when the time is over, so the count does not keep growing while the plug-in
    // goes on being updated. The second test follows the increment, so the update that completes
    // the wait reports done itself.
    if (!ScriptTimeIsOver(m_TimeToWait, m_UpdatesSinceStart))
        m_UpdatesSinceStart++;
    if (ScriptTimeIsOver(m_TimeToWait, m_UpdatesSinceStart))
        record.done = true;
}

void CBrickPlugInWaitXSeconds::GetDescription(CString& out, const char*) const
{
    // A zero time leaves the X in the text, while 2 gives "Wait 2 Seconds".
    if (m_TimeToWait == 0.0f)
        out = "Wait X Seconds";
    else
        FormatSecondsDescription(out, "Wait X Seconds", m_TimeToWait);
}

void CBrickPlugInWaitForBrickToBeDestroyed::RegisterProperties(CClassInfo* classInfo)
{
    classInfo->AddProperty(new NestedObjectProperty("Trigger Brick", VP_MEMBER(m_TriggerBrick), EDITOR_EDITABLE));
}

CBrickPlugInWaitForBrickToBeDestroyed::CBrickPlugInWaitForBrickToBeDestroyed()
{
    ConstructProperties(SGetClassInfo());
}

CBrickPlugInWaitForBrickToBeDestroyed::~CBrickPlugInWaitForBrickToBeDestroyed()
{
    DestroyProperties(SGetClassInfo());
}

void CBrickPlugInWaitForBrickToBeDestroyed::Update(PlugInStepRecord& record)
{
    CPlayfield* playfield = GetPlayfield();
    // A missing playfield or a reference that finds no brick counts as destroyed, so a step whose
    // brick was never there passes on its first update instead of waiting for ever.
    if (playfield == nullptr || playfield->FindBrickByReference(m_TriggerBrick) == nullptr)
        record.done = true;
}

void CBrickPlugInWaitForBrickToBeDestroyed::ReadCustomProperties(const char* name, const char* value,
                                                                  CObjectStream& stream)
{
    // The reference is offered the older name entry first; what it does not take goes to the base
    // class.
    if (!m_TriggerBrick.ReadLegacyName("Trigger Brick Name", name, value))
        CBrickPlugIn::ReadCustomProperties(name, value, stream);
}
