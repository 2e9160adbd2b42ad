/*
 * Checks how text blocks are read from a set and drawn onto a picture. Each test builds a set from
 * object text and judges the drawing by the height of its ink or looks at the fields read, so no
 * exact glyph shapes are needed.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/graphics/fonts/font_library.h"
#include "engine/graphics/frames/frame.h"
#include "engine/graphics/slides/frame_overlay.h"
#include "engine/graphics/slides/text_substitution_list.h"
#include "tests/support/files/object_forms.h"
#include "tests/support/pictures/font_test_folder.h"

namespace {

// Two fonts of clearly different sizes in the global "Fonts".
class FrameOverlayTest : public FontTestFolder
{
protected:
    // The font files must be written before the library is initialised, since that is when the
    // catalogue is built from the folder.
    void SetUp() override
    {
        FontTestFolder::SetUp();
        m_Folder.WriteFile("Data/Resources/Fonts/Large.FONT.TXT", "CFont\r\n{\r\n\tPoint Size=40\r\n}\r\n");
        m_Folder.WriteFile("Data/Resources/Fonts/Small.FONT.TXT", "CFont\r\n{\r\n\tPoint Size=8\r\n}\r\n");
        InitCatalogueLibrary(GetFontLibrary(), LIBRARY_FONTS);
    }

    void TearDown() override
    {
        // The library is global, so its fonts are dropped before the base class ends the folder
        // they came from.
        GetFontLibrary().DeleteAllItems();
        FontTestFolder::TearDown();
    }

    // The height of what was drawn onto a fresh 200 x 100 picture.
    static int32_t InkHeight(CFrameOverlayOptions& set, const TextSubstitutionList* list = nullptr)
    {
        // A new picture for each measurement, so ink from an earlier drawing cannot enlarge the
        // bounds.
        CFrame picture;
        picture.Create(200, 100, 32);
        CFrameOverlayOptions::DrawOverlays(&set, &picture, list);
        CRect ink;
        picture.GetContentBounds(ink);
        return ink.bottom - ink.top;
    }

    // Wraps the given blocks in a set whose own font is Large. Text that cannot be read gives a
    // null pointer, so callers assert on the result first.
    static std::unique_ptr<CFrameOverlayOptions> ReadSet(const std::string& blocks)
    {
        std::unique_ptr<CObject> object =
            ObjectFromText("CFrameOverlayOptions\r\n{\r\n\tText Font=Large\r\n\tText Overlays=Array\r\n\t{\r\n" +
                           blocks + "\t}\r\n}\r\n");
        return std::unique_ptr<CFrameOverlayOptions>(static_cast<CFrameOverlayOptions*>(object.release()));
    }
};

} // namespace

TEST_F(FrameOverlayTest, BlockWithFontZeroUsesTheSetsFont)
{
    std::unique_ptr<CFrameOverlayOptions> large =
        ReadSet("\t\tArray Item=CFrameOverlayTextOverlay\r\n\t\t{\r\n\t\t\tText String=H\r\n\t\t\tText Bounds "
                "Left=10,10\r\n\t\t}\r\n");
    ASSERT_NE(large, nullptr);
    ASSERT_EQ(large->m_OverlayCount, 1u);
    // Index 0 means no font of its own, so drawing falls back to the set's Large.
    EXPECT_EQ(large->m_ListOfTextOverlays[0]->m_TextFont, 0);
    std::unique_ptr<CFrameOverlayOptions> small =
        ReadSet("\t\tArray Item=CFrameOverlayTextOverlay\r\n\t\t{\r\n\t\t\tText Font=Small\r\n\t\t\tText String=H\r\n"
                "\t\t\tText Bounds Left=10,10\r\n\t\t}\r\n");
    ASSERT_NE(small, nullptr);
    // 40 points against 8 leaves ample room above the factor of two.
    EXPECT_GT(InkHeight(*large), 2 * InkHeight(*small));
    // Without this, a small text that drew nothing would satisfy the line above.
    EXPECT_GT(InkHeight(*small), 0);
}

TEST_F(FrameOverlayTest, BlocksReadTheirDefaultsAndLegacyNames)
{
    std::unique_ptr<CFrameOverlayOptions> set =
        ReadSet("\t\tArray Item=CFrameOverlayTextOverlay\r\n\t\t{\r\n\t\t\tText HotSpot Coordinates=7,9\r\n"
                "\t\t\tText Wrapping Width=120\r\n\t\t\tJustification=Justify Right\r\n\t\t}\r\n");
    ASSERT_NE(set, nullptr);
    const CFrameOverlayTextOverlay& block = *set->m_ListOfTextOverlays[0];
    // The older key "Text HotSpot Coordinates" fills the left bound, and "Text Wrapping Width"
    // fills the width.
    EXPECT_EQ(block.m_TextBoundsLeft.x, 7);
    EXPECT_EQ(block.m_TextBoundsLeft.y, 9);
    EXPECT_EQ(block.m_TextBoundsWidth, 120u);
    EXPECT_EQ(block.m_Justification, 2);
    // Neither the line spacing nor the text was given in the block, so these are the defaults.
    EXPECT_EQ(block.m_PixelsBetweenLines, 2u);
    EXPECT_STREQ(block.m_TextString.GetText(), "* Some cool message to put in the slideshow!");
}

TEST_F(FrameOverlayTest, TextsAreSubstitutedAndWrappedToTheBlockWidth)
{
    std::unique_ptr<CFrameOverlayOptions> set = ReadSet(
        "\t\tArray Item=CFrameOverlayTextOverlay\r\n\t\t{\r\n\t\t\tText Font=Small\r\n\t\t\tText String=%s[words]\r\n"
        "\t\t\tText Bounds Width=60\r\n\t\t}\r\n");
    ASSERT_NE(set, nullptr);
    // Both lists fill the same token in the same set, so the height differs only through the
    // number of wrapped lines.
    TextSubstitutionList oneWord;
    oneWord.Add("%s[words]", CString("Hi"));
    TextSubstitutionList manyWords;
    manyWords.Add("%s[words]", CString("Hi there and hello again to all"));
    // The long text wraps onto several lines inside 60 pixels.
    EXPECT_GT(InkHeight(*set, &manyWords), 2 * InkHeight(*set, &oneWord));
}
