#include "editor/properties/property_window_caption.h"

#include <cstring>

namespace {
// The file part without its extension.
CString StemOf(const CString& path)
{
    CString name;
    SplitPath(path, nullptr, &name);
    const char* text = name.GetText();
    const char* dot = std::strrchr(text, '.');
    if (dot == nullptr)
        return name;
    CString stem;
    name.Left(stem, static_cast<uint32_t>(dot - text));
    return stem;
}
} // namespace

CString MakePropertyWindowCaption(const CString& fileName, const char* className)
{
    if (fileName.IsEmpty())
        return CString(className);
    CString name = StemOf(fileName);
    if (name.CompareNoCase("Properties") == 0)
    {
        CString folder;
        SplitPath(fileName, &folder, nullptr);
        SplitPath(folder, nullptr, &name);
        if (name.GetText()[0] == '-')
        {
            CString rest;
            name.Mid(rest, 1);
            name = rest;
        }
    }
    CString caption;
    caption.Format("%s : %s", name.GetText(), className);
    return caption;
}
