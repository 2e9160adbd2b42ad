#pragma once

#include "engine/core/strings/ref_string.h"
#include "engine/object/object.h"

// Plain text carried as an object, so that whatever takes objects from the
// clipboard can take text as well.
class CStringWrappedInAnObject : public CObject
{
    VP_DECLARE_CLASS(CStringWrappedInAnObject)
public:
    CStringWrappedInAnObject();
    explicit CStringWrappedInAnObject(const CString& text);
    ~CStringWrappedInAnObject() override;

    void GetDescription(CString& out, const char* wordToRemove) const override;

    CString m_String;
};
