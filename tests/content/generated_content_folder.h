#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "content/content_items.h"
#include "content/content_tree.h"
#include "tests/support/scoped_temp_folder.h"

// The generated program folder that tests copy before they change anything,
// ending in "/". Under ctest, the test "content.generate" makes it once for
// the whole run and VP_GENERATED_CONTENT names it; a test program run on its
// own makes it once.
inline const std::string& GeneratedContentFolder()
{
    static const std::string s_Folder = [] {
        const char* shared = std::getenv("VP_GENERATED_CONTENT");
        if (shared != nullptr && *shared != '\0')
            return std::string(shared) + "/";
        static const ScopedTempFolder s_Made;
        CContentTree tree;
        uint32_t changed = 0;
        EXPECT_TRUE(GenerateContent(s_Made.Path(), tree, changed));
        return s_Made.Path();
    }();
    return s_Folder;
}
