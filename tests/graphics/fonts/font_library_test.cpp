/*
 * Checks a font library filled from a folder of font text files: lookup by name and index, loading
 * on first use, and the references that draw a font's sample letter. The fixture writes three
 * fonts and then catalogues them, so the tests rely on fixed positions: the none entry is item 0
 * and "Big White" item 1.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/lists/resource_ref.h"
#include "engine/graphics/fonts/font_bitmap.h"
#include "engine/graphics/fonts/font_library.h"
#include "engine/graphics/frames/frame.h"
#include "tests/support/pictures/font_test_folder.h"
#include "tests/support/pictures/frame_pixels.h"
#include "tests/support/files/name_bytes.h"

namespace {

class FontLibraryTest : public FontTestFolder
{
protected:
    void SetUp() override
    {
        FontTestFolder::SetUp();
        m_Folder.WriteFile("Data/Resources/Fonts/!None.FONT.TXT", "CFont\r\n{\r\n}\r\n");
        m_Folder.WriteFile("Data/Resources/Fonts/Big White.FONT.TXT", "CFont\r\n{\r\n\tPoint Size=20\r\n}\r\n");
        m_Folder.WriteFile("Data/Resources/Fonts/Menu/Small.FONT.TXT",
                           "CFontBitmap\r\n{\r\n\tPoint Size=9\r\n\tFirst ASCII=48\r\n}\r\n");
        // The files must exist by now, because the catalogue is built from what the folder holds.
        InitCatalogueLibrary(m_Library, LIBRARY_FONTS);
    }

    std::unique_ptr<CResourceRef> MakeRef(int32_t index)
    {
        // The factory returns a raw pointer that the caller owns.
        return std::unique_ptr<CResourceRef>(m_Library.GetReferenceFactory()(&m_Library, index));
    }

    CFontLibrary m_Library;
};

} // namespace

TEST_F(FontLibraryTest, FontsAreFoundByBareNameAndLoadedOnFirstUse)
{
    ASSERT_EQ(m_Library.GetCount(), 3u);
    EXPECT_STREQ(BytesOf(m_Library.GetName(1)), "Fonts/Big White");
    const int32_t index = m_Library.Find("Big White", -1);
    EXPECT_EQ(index, 1);
    // Finding a name gives only its index; the font is loaded by GetFont below.
    EXPECT_FALSE(m_Library.IsItemLoaded(1));
    CFont* font = m_Library.GetFont(index);
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->GetPointSize(), 20);
    EXPECT_EQ(m_Library.FindFont("Big White"), font);
    // An unknown name gives null, unlike an index past the end, which falls back to item 0.
    EXPECT_EQ(m_Library.FindFont("Missing"), nullptr);
    // An index past the end stands for item 0.
    EXPECT_EQ(m_Library.GetFont(17), m_Library.GetFont(0));

    CFont* small = m_Library.FindFont("Menu/Small");
    // This cast also guards the static_cast below, which does no check of its own.
    ASSERT_NE(dynamic_cast<CFontBitmap*>(small), nullptr);
    EXPECT_EQ(static_cast<CFontBitmap*>(small)->GetFirstAscii(), 48u);
}

TEST_F(FontLibraryTest, LoadAllLoadsEveryFont)
{
    m_Library.LoadAll();
    for (uint32_t i = 0; i < m_Library.GetCount(); i++)
        EXPECT_TRUE(m_Library.IsItemLoaded(i)) << i;
}

TEST_F(FontLibraryTest, ReferenceDrawsTheLetterAUnlessItIsTheNoneEntry)
{
    CFrame target;
    target.Create(64, 64, 32);
    std::unique_ptr<CResourceRef> none = MakeRef(0);
    none->Draw(&target, CPoint{10, 10});
    EXPECT_TRUE(EveryPixelIs(target, 0));
    CRect bounds;
    none->GetBounds(bounds);
    // The none entry draws nothing but still reports a real right edge.
    EXPECT_LT(bounds.right, CResourceRef::kNoPictureEdge);

    std::unique_ptr<CResourceRef> bigWhite = MakeRef(1);
    bigWhite->Draw(&target, CPoint{10, 10});
    EXPECT_TRUE(target.HasNonZeroPixels());
    bigWhite->GetBounds(bounds);
    const CFrame* a = m_Library.GetFont(1)->GetGlyph('A');
    EXPECT_EQ(bounds.right - bounds.left, a->GetWidth());
    // The bounds are relative to the drawing point, so the top is the glyph's own offset and not
    // 10 plus it.
    EXPECT_EQ(bounds.top, a->GetUpperLeftYOffset());
}
