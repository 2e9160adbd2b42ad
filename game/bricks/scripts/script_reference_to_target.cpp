/*
 * Holds a target's name as a property and compares it with the names of bricks. In the inspector
 * the property brings its own editor, a TargetNameField, in place of the usual one for text.
 */
#include "game/bricks/scripts/script_reference_to_target.h"

#include "engine/object/editor_hooks.h"
#include "engine/object/properties/scalars/text_property.h"
#include "game/bricks/base/brick_base.h"
#include "game/bricks/scripts/target_name_field.h"

namespace {
// A text in files; in the inspector, a field that counts and picks the
// bricks the name names.
class TargetNameProperty : public TextProperty
{
public:
    using TextProperty::TextProperty;

    // Keeps a copy of the same class, so that cloned properties still create the target field.
    Property* Clone() const override { return new TargetNameProperty(*this); }
    void CreateEditor(CPropertyWindow* window, void* object, const Property* groupProperty,
                      const char* label) const override
    {
        GetEditorHooks().AddLabelledField(window, new TargetNameField(this, groupProperty, window, object), label);
    }
};
}

VP_IMPLEMENT_CLASS(CScriptReferenceToTarget, CObject, 1.0f)

void CScriptReferenceToTarget::RegisterProperties(CClassInfo* classInfo)
{
    classInfo->AddProperty(new TargetNameProperty("Name", VP_MEMBER(m_Name), EDITOR_EDITABLE, ""));
}

CScriptReferenceToTarget::CScriptReferenceToTarget()
{
    ConstructProperties(SGetClassInfo());
}

CScriptReferenceToTarget::~CScriptReferenceToTarget()
{
    DestroyProperties(SGetClassInfo());
}

bool CScriptReferenceToTarget::Matches(const CBrickBase* brick) const
{
    return !m_Name.IsEmpty() && brick != nullptr && brick->GetName().CompareNoCase(m_Name) == 0;
}

// True tells the owner that the line is used up. With the key "Path Name", a line "path name=Loop"
// sets m_Name to "Loop"; another key returns false and leaves m_Name alone.
bool CScriptReferenceToTarget::ReadLegacyName(const char* legacyKey, const char* name, const char* value)
{
    if (CString(name).CompareNoCase(legacyKey) != 0)
        return false;
    m_Name = value;
    return true;
}
