#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <vector>

#include "engine/core/color/color.h"
#include "engine/graphics/frames/frame.h"
#include "engine/graphics/frames/stand_alone_frame_list.h"
#include "engine/object/libraries/library_catalogue.h"
#include "tests/content/generated_content_fixture.h"

// The image browser's folder pictures as the generator makes them: a closed
// folder for sub-folders, the same folder with an arrow pointing up for the
// parent folder.

namespace {
class ContentBrowserIcons : public GeneratedContentTest
{
protected:
    void SetUp() override
    {
        GeneratedContentTest::SetUp();
        InitInterfaceTextureList();
        InitCatalogueLibrary(GetInterfaceTextureList(), LIBRARY_USER_INTERFACE_TEXTURES);
    }
    static CFrame* Texture(const char* name)
    {
        CStandAloneFrameList& textures = GetInterfaceTextureList();
        const int32_t index = textures.Find(name, -1);
        return index >= 0 ? textures.GetItemObject(static_cast<uint32_t>(index)) : nullptr;
    }
};
} // namespace

TEST_F(ContentBrowserIcons, TheParentFolderIsTheLargeFolderWithAnArrowPointingUp)
{
    CFrame* parent = Texture("Parent Folder");
    CFrame* folder = Texture("Large Folder");
    ASSERT_NE(parent, nullptr);
    ASSERT_NE(folder, nullptr);
    ASSERT_EQ(parent->GetWidth(), folder->GetWidth());
    ASSERT_EQ(parent->GetHeight(), folder->GetHeight());
    EXPECT_GE(folder->GetWidth(), 40);
    // How many pixels of each row the arrow changes.
    std::vector<int32_t> changed;
    for (int32_t y = 0; y < parent->GetHeight(); ++y)
    {
        int32_t count = 0;
        for (int32_t x = 0; x < parent->GetWidth(); ++x)
        {
            CColor a;
            CColor b;
            parent->GetPixel(x, y, a);
            folder->GetPixel(x, y, b);
            count +=
                a.m_Red != b.m_Red || a.m_Green != b.m_Green || a.m_Blue != b.m_Blue || a.m_Alpha != b.m_Alpha ? 1 : 0;
        }
        if (count > 0 || !changed.empty())
            changed.push_back(count);
    }
    while (!changed.empty() && changed.back() == 0)
        changed.pop_back();
    ASSERT_GE(changed.size(), 10u);
    const auto widest = std::max_element(changed.begin(), changed.end());
    // A point at the top, the head widening below it, a narrower shaft
    // down to the bottom.
    EXPECT_LE(changed.front(), 4);
    EXPECT_GE(*widest, 3 * changed.front());
    EXPECT_LT(widest - changed.begin(), static_cast<std::ptrdiff_t>(changed.size() / 2) + 1);
    EXPECT_GT(changed.back(), 0);
    EXPECT_LT(changed.back(), *widest);
}
