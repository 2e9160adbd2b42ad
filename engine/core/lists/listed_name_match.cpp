/*
 * Reduces each name to a composed, case-folded key, so that comparing names comes down to
 * comparing the bytes of two keys.
 */
#include "engine/core/lists/listed_name_match.h"

#include <cstdlib>

#include <utf8proc.h>

#include "engine/core/files/file_name_text.h"
#include "engine/core/strings/utf8_text.h"

std::string ListedNameKey(const CString& text)
{
    std::string utf8;
    TextToUtf8(text, utf8);
    utf8proc_uint8_t* folded = nullptr;
    // UTF8PROC_NULLTERM makes the call read up to the terminating zero and ignore the length of 0.
    const utf8proc_ssize_t length = utf8proc_map(
        reinterpret_cast<const utf8proc_uint8_t*>(utf8.c_str()), 0, &folded,
        static_cast<utf8proc_option_t>(UTF8PROC_NULLTERM | UTF8PROC_STABLE | UTF8PROC_COMPOSE | UTF8PROC_CASEFOLD));
    // Text that cannot be mapped serves as its own key, unfolded.
    if (length < 0 || folded == nullptr)
        return utf8;
    std::string key(reinterpret_cast<const char*>(folded), static_cast<size_t>(length));
    // The library allocates the result with malloc, and the caller has to free it.
    std::free(folded);
    return key;
}

bool IsSameListedName(const CString& a, const CString& b)
{
    return ListedNameKey(a) == ListedNameKey(b);
}

bool IsSameListedFileName(CFileNameView a, CFileNameView b)
{
    return IsSameListedName(TextOfFileName(a), TextOfFileName(b));
}
