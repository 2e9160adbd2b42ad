#include "engine/core/lists/listed_name_match.h"

#include "engine/core/strings/text_normalization.h"

bool IsSameListedName(const CString& a, const CString& b)
{
    return NormalizedText(a).CompareNoCase(NormalizedText(b)) == 0;
}
