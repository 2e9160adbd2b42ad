/*
 * Reads and writes alpha and classic skins as object text, and checks what windows take from a
 * skin theme. The text tests pass a skin through ObjectFromText and ObjectText and mostly compare
 * the second text with the first, so a property lost on either side shows. The window tests set a
 * theme on a parentless window, the lender, and build other windows with it as constructor parent,
 * which is how the theme reaches them. The default theme and the skin library are shared by the
 * whole program, so tests that change them put them back before they end.
 */
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/graphics/frames/frame.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/static_text.h"
#include "engine/ui/dialogs/dialog.h"
#include "engine/ui/skins/alpha_skin_data.h"
#include "engine/ui/skins/alpha_theme.h"
#include "engine/ui/skins/skin_border.h"
#include "engine/ui/skins/skin_library.h"
#include "engine/ui/tree/toolkit_state.h"
#include "tests/support/files/object_forms.h"
#include "tests/support/ui/skin_fixtures.h"
#include "tests/support/ui/window_test_tree.h"

namespace {

// Joins the channels in the order red, green, blue, alpha, so that one comparison covers all four
// and a failure prints readable numbers such as "63,154,255,255".
std::string ColourText(const CColor& colour)
{
    return std::to_string(colour.m_Red) + "," + std::to_string(colour.m_Green) + "," + std::to_string(colour.m_Blue) +
           "," + std::to_string(colour.m_Alpha);
}

// The property names of an object text, in order, indents dropped.
std::vector<std::string> KeysOf(const std::string& text)
{
    std::vector<std::string> keys;
    std::istringstream lines(text);
    std::string line;
    // The object text ends its lines in \r\n and getline cuts at \n, so a \r stays at the end of
    // the line; it does no harm because the key stops before the equals sign. For "\t\tMargin=8\r"
    // start is 2 and equals is 8, which gives the six letters "Margin". Class names and braces
    // have no equals sign and are skipped.
    while (std::getline(lines, line))
    {
        size_t start = line.find_first_not_of('\t');
        size_t equals = line.find('=');
        if (start != std::string::npos && equals != std::string::npos)
            keys.push_back(line.substr(start, equals - start));
    }
    return keys;
}

std::unique_ptr<CJWindowAlphaTheme> AlphaSkinFromText(const std::string& text)
{
    std::unique_ptr<CObject> object = ObjectFromText(text);
    // The class is tested before the cast because static_cast checks nothing at run time. An
    // object of another class is deleted by its unique_ptr on the way out; a matching one changes
    // owner through release().
    if (!object || !object->IsKindOf(CJWindowAlphaTheme::SGetClassInfo()))
        return nullptr;
    return std::unique_ptr<CJWindowAlphaTheme>(static_cast<CJWindowAlphaTheme*>(object.release()));
}

// A theme with nothing set must still write its full list of keys. Since KeysOf drops the nesting,
// the same key can stand several times: "Background Color" comes four times, once for the options
// and once for each of the window, list box and button borders.
TEST(SkinFiles, ADefaultAlphaSkinWritesEveryPropertyInOrderAndReadsBackTheSame)
{
    CJWindowAlphaTheme theme;
    const std::string text = ObjectText(&theme);
    const std::vector<std::string> classic = {"Background Texture", "Background Color",  "Texture Margin",
                                              "Top Outer Color",    "Top Inner Color",   "Bottom Inner Color",
                                              "Bottom Outer Color"};
    std::vector<std::string> expected = {"Options",
                                         "General Font",
                                         "Shortcut Key Highlight Color",
                                         "Background Color",
                                         "Select Color",
                                         "Static Text Control",
                                         "Window Heading Font",
                                         "Window Heading Offset",
                                         "Space Between Controls",
                                         "Margin",
                                         "Window Border",
                                         "Background Texture",
                                         "Background Color",
                                         "Top Left Alpha",
                                         "Top Right Alpha",
                                         "Bottom Left Alpha",
                                         "Bottom Right Alpha",
                                         "Left Side Offset",
                                         "Top Side Offset",
                                         "Right Side Offset",
                                         "Bottom Side Offset",
                                         "Top Left Highlight",
                                         "Top Center Highlight",
                                         "Top Right Highlight",
                                         "Center Left Highlight",
                                         "Center Right Highlight",
                                         "Bottom Left Highlight",
                                         "Bottom Center Highlight",
                                         "Bottom Right Highlight",
                                         "Overlap Corners",
                                         "Top Overlap Ammount",
                                         "Special Top Right Highlight",
                                         "Top Center Decal",
                                         "Bottom Center Decal",
                                         "Left Center Decal",
                                         "Right Center Decal",
                                         "ListBox Border"};
    // The seven classic keys are the block nested under "ListBox Border", and they come again
    // under "Button Border". The pressed and hover borders are followed directly by the next key,
    // so a default skin writes no block for them.
    expected.insert(expected.end(), classic.begin(), classic.end());
    expected.push_back("Button Border");
    expected.insert(expected.end(), classic.begin(), classic.end());
    expected.insert(expected.end(), {"Pressed Button Border", "Hover Button Border", "Space Around Text",
                                     "Apply Button Text Offset When Pressed"});
    // Comparing the whole vectors checks order, spelling, missing keys and extra keys at once.
    EXPECT_EQ(KeysOf(text), expected);
    // Three tabs place a key inside a border, two place it directly in the options. The first
    // colour is written with its alpha of 24 as a fourth number, the second with three numbers and
    // no alpha.
    EXPECT_NE(text.find("\t\t\tBackground Color=255,255,255,24\r\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\t\tShortcut Key Highlight Color=63,154,255\r\n"), std::string::npos) << text;

    std::unique_ptr<CObject> reread = ObjectFromText(text);
    // A fatal check, as the next line dereferences the object.
    ASSERT_NE(reread, nullptr);
    EXPECT_EQ(ObjectText(reread.get()), text);
}

TEST(SkinFiles, TheOldTitlePlateKeyLoadsAsTheTopCentreDecalAndIsWrittenUnderItsNewName)
{
    SkinFrames frames;
    // The frame has to exist before the skin is read, so that the name "Plate" in the text can be
    // turned into this index; on writing, the index becomes the name again.
    int32_t plate = frames.Add("Plate", CRect{-8, -3, 8, 3});
    std::unique_ptr<CJWindowAlphaTheme> theme =
        AlphaSkinFromText("CJWindowAlphaTheme\r\n{\r\n\tOptions=CAlphaSkinData\r\n\t{\r\n\t\tWindow "
                          "Border=CAlphaSkinBorder\r\n\t\t{\r\n\t\t\tTitle Plate=Plate\r\n\t\t}\r\n\t}\r\n}\r\n");
    ASSERT_NE(theme, nullptr);
    // The cast rests on the text above, which names CAlphaSkinBorder as the class of the window
    // border.
    const auto* border = static_cast<const CAlphaSkinBorder*>(theme->GetSkinData().m_pWindowBorder);
    EXPECT_EQ(border->m_TopCenterDecal, plate);
    const std::string text = ObjectText(theme.get());
    // Loading and saving an old skin therefore moves it to the new key, and the old key does not
    // appear beside it.
    EXPECT_NE(text.find("\t\t\tTop Center Decal=Plate\r\n"), std::string::npos);
    EXPECT_EQ(text.find("Title Plate"), std::string::npos);
}

TEST(SkinFilesDeathTest, AnUnknownBorderClassIsTheReadersFatalReport)
{
    EXPECT_EXIT(ObjectFromText("CJWindowAlphaTheme\r\n{\r\n\tOptions=CAlphaSkinData\r\n\t{\r\n\t\tButton "
                               "Border=CNoSuchBorder\r\n\t\t{\r\n\t\t}\r\n\t}\r\n}\r\n"),
                ::testing::ExitedWithCode(255), "");
}

// Empty values read as no object: each skin still applies, draws (a null
// border draws nothing) and is written back as it was read.
TEST(SkinFiles, EmptyOptionsAndEmptyBordersLoadAndDraw)
{
    // The first text leaves the whole options object out. The second has options but leaves out
    // both borders, which takes the drawing code one level deeper before it meets a null pointer.
    const char* const fixtures[] = {
        "CJWindowAlphaTheme\r\n{\r\n\tOptions=\r\n}\r\n",
        "CJWindowAlphaTheme\r\n{\r\n\tOptions=CAlphaSkinData\r\n\t{\r\n\t\tWindow Border=\r\n\t\tButton "
        "Border=\r\n\t}\r\n}\r\n",
    };
    for (const char* fixture : fixtures)
    {
        CWindowTestTree tree;
        std::unique_ptr<CJWindowAlphaTheme> theme = AlphaSkinFromText(fixture);
        ASSERT_NE(theme, nullptr) << fixture;
        EXPECT_EQ(theme->GetWindowTexture(), nullptr);
        // The lender must have its theme before the dialog is built from it. A constructor parent
        // does not adopt the new window, so the dialog outlives the lender and goes to the root
        // afterwards.
        CJWindow* lender = new CJWindow(nullptr);
        lender->SetTheme(theme.get());
        CJDialog* dialog = new CJDialog(lender, "Title");
        dialog->AddCloseBox();
        dialog->SetRect(CRect{10, 10, 200, 120});
        CJButton* button = new CJButton(dialog, "Button");
        dialog->AddChild(button, 1);
        lender->Destroy();
        tree.Root().AddChild(dialog);
        // Neither text gives a margin, and the first has no options to hold one, yet the dialog
        // still gets 8.
        EXPECT_EQ(dialog->GetMargin(), 8);
        // The point lies two pixels inside the button's corner. The first draw happens with the
        // mouse over the button and the second with the mouse button down, so both looks are drawn
        // without a border object.
        tree.MoveMouse(button->GetScreenRect().left + 2, button->GetScreenRect().top + 2);
        tree.DrawTree();
        tree.Press(0, button->GetScreenRect().left + 2, button->GetScreenRect().top + 2);
        tree.DrawTree();

        std::string written = ObjectText(theme.get());
        std::unique_ptr<CObject> reread = ObjectFromText(written);
        ASSERT_NE(reread, nullptr);
        EXPECT_EQ(ObjectText(reread.get()), written);
        // Tells the two texts apart: the first has nothing after "Options=", while the second has
        // a class name there. Missing options must stay a null pointer, and a missing border must
        // be written back as a key with no value.
        if (std::string(fixture).find("Options=\r\n") != std::string::npos)
            EXPECT_EQ(theme->m_pOptions, nullptr);
        else
            EXPECT_NE(written.find("\t\tWindow Border=\r\n"), std::string::npos) << written;
    }
}

TEST(SkinFiles, AClassicSkinWithAnEmptyBlockIsValid)
{
    std::unique_ptr<CObject> object = ObjectFromText("CJWindowClassicTheme\r\n{\r\n}\r\n");
    ASSERT_NE(object, nullptr);
    EXPECT_TRUE(object->IsKindOf(CJWindowClassicTheme::SGetClassInfo()));
}

TEST(AlphaTheme, AppliesTheSkinsFontColoursSpacingAndMargin)
{
    CWindowTestTree tree;
    CJWindowAlphaTheme theme;
    CJWindow* window = new CJWindow(nullptr);
    CJWindow* lender = window;
    lender->SetTheme(&theme);
    CJWindow* child = new CJWindow(lender);
    // Nothing was set on the theme, so the values from here to the font are those a fresh alpha
    // skin hands to a window built under it.
    EXPECT_EQ(ColourText(child->GetHighlightColor()), "63,154,255,255");
    EXPECT_EQ(ColourText(child->GetTextColor()), "0,0,0,255");
    EXPECT_EQ(ColourText(child->GetFifthColor()), "101,91,85,255");
    EXPECT_EQ(child->GetSpacing(), 8);
    EXPECT_EQ(child->GetMargin(), 8);
    EXPECT_EQ(child->GetFont(), GetToolkitState().m_pDefaultFont);
    // The child was built with the lender but not added to it, so it has to be destroyed by hand.
    child->Destroy();

    // The signed byte of a window keeps the low byte: 200 is -56, and a
    // window still places its children with it.
    theme.m_pOptions->m_Margin = 200;
    CJDialog* dialog = new CJDialog(lender, "Margin");
    // The byte holds 200 - 256 = -56.
    EXPECT_EQ(dialog->GetMargin(), -56);
    CJButton* button = new CJButton(dialog, "Child");
    dialog->AddChild(button, 1);
    EXPECT_EQ(button->GetRect().left, -56);
    dialog->Destroy();
    lender->Destroy();
}

TEST(AlphaTheme, ChildrenTakeTheSkinsFontWhileClassicChildrenTakeTheirParentsCurrentOne)
{
    CWindowTestTree tree;
    CJWindowAlphaTheme alpha;
    CJWindow* alphaParent = new CJWindow(nullptr);
    alphaParent->SetTheme(&alpha);
    CJWindow* classicParent = new CJWindow(nullptr);
    classicParent->SetTheme(CJWindowClassicTheme::GetDefault());
    CFont* other = tree.Font();
    // The null font makes the difference visible: a child that copied its parent's current font
    // would have none, while an alpha child asks the skin for its general font.
    alphaParent->SetFont(nullptr);
    classicParent->SetFont(other);
    CJWindow* alphaChild = new CJWindow(alphaParent);
    CJWindow* classicChild = new CJWindow(classicParent);
    EXPECT_EQ(alphaChild->GetFont(), alpha.GetSkinData().GetGeneralFont());
    EXPECT_EQ(classicChild->GetFont(), other);
    for (CJWindow* window : {alphaChild, classicChild, alphaParent, classicParent})
        window->Destroy();
}

TEST(SkinThemes, ParentlessWindowsTakeTheClassicThemeUntilADefaultIsSet)
{
    CWindowTestTree tree;
    CSkinTheme::SetDefaultTheme(nullptr);
    CJWindow* first = new CJWindow(nullptr);
    EXPECT_EQ(first->GetTheme(), CJWindowClassicTheme::GetDefault());
    // Read after a parentless window was made, the default is the classic theme and no longer
    // null. The library test below reads it right after ReleaseSkins, with no window made in
    // between, and gets null.
    EXPECT_EQ(CSkinTheme::GetDefaultTheme(), CJWindowClassicTheme::GetDefault());
    CJWindowAlphaTheme alpha;
    CSkinTheme::SetDefaultTheme(&alpha);
    CJWindow* second = new CJWindow(nullptr);
    EXPECT_EQ(second->GetTheme(), &alpha);
    first->Destroy();
    second->Destroy();
    // The alpha theme is a local of this test. Left as the default, it would be handed to later
    // parentless windows after its end.
    CSkinTheme::SetDefaultTheme(nullptr);
}

TEST(SkinThemes, AnAlphaSkinWithoutWindowTextureLeavesTheSharedOne)
{
    CWindowTestTree tree;
    SkinFrames frames;
    CJWindowAlphaTheme alpha;
    CJWindow* window = new CJWindow(nullptr);
    window->SetTheme(&alpha);
    // Null from the theme means that the skin has no texture of its own; the window then answers
    // with the shared one from the toolkit state.
    EXPECT_EQ(alpha.GetWindowTexture(), nullptr);
    EXPECT_EQ(window->GetWindowTexture(), GetToolkitState().m_pWindowTexture);
    int32_t texture = frames.Add("texture", CRect{0, 0, 32, 32});
    alpha.m_pOptions->m_pWindowBorder->m_BackgroundTexture = texture;
    // The theme is not set again after the border changed, so the window looks the texture up when
    // asked and does not keep the earlier answer.
    EXPECT_EQ(window->GetWindowTexture(), static_cast<CFrameInterface*>(frames.Get(texture)));
    window->Destroy();
}

TEST(SkinLibrary, ItsItemsStayLoadedAndItsPreviewsAreSkinPreviews)
{
    CSkinLibrary& skins = GetSkinLibrary();
    // The library is shared between tests, so it is emptied before and after use.
    skins.DeleteAllItems();
    int32_t index = skins.AddItemWithObject(new CJWindowClassicTheme, "Plain");
    // Must come before the casts below: a negative index would turn into a huge unsigned one.
    ASSERT_GE(index, 0);
    CSkinTheme* theme = skins.GetItemObject(static_cast<uint32_t>(index));
    skins.UnloadItem(static_cast<uint32_t>(index));
    // Getting the same pointer back shows that UnloadItem left the skin in place; a reloaded skin
    // would be a new object.
    EXPECT_EQ(skins.GetItemObject(static_cast<uint32_t>(index)), theme);
    CSkinTheme::SetDefaultTheme(theme);
    // Unlike UnloadItem, this really unloads the skin. It also clears the default theme, which
    // would otherwise go on pointing at the released object.
    ReleaseSkins();
    EXPECT_EQ(CSkinTheme::GetDefaultTheme(), nullptr);
    EXPECT_FALSE(skins.IsItemLoaded(static_cast<uint32_t>(index)));
    skins.DeleteAllItems();
}

} // namespace
