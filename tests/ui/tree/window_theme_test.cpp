/*
 * Checks how a new window picks its theme and what that theme then sets on it. A window built with
 * a themed parent takes the parent's theme, and one built without a parent takes the current
 * default. The theme is applied during construction, so each test arranges the default theme, the
 * parent or the font first and then reads the values off the new window.
 */
#include <gtest/gtest.h>

#include "engine/object/class_info.h"
#include "engine/object/class_registry.h"
#include "engine/ui/skins/skin_theme.h"
#include "engine/ui/tree/toolkit_state.h"
#include "tests/support/ui/window_test_tree.h"

// Which theme a window takes, what the classic theme gives it, and the
// themes as reflected classes.

namespace {
// Sets only the margin and does not call the classic version, so whatever else a window has did
// not come from this theme. The counter shows how many windows it was applied to.
class CMarkingTheme : public CJWindowClassicTheme
{
public:
    void ApplyToWindow(CJWindow* window, CJWindow*) override
    {
        window->SetMargin(7);
        ++m_Applied;
    }
    int32_t m_Applied = 0;
};

TEST(WindowTheme, ThemesAreReflectedAndOnlyTheClassicOneIsCreatedByName)
{
    CClassInfo* base = GetClassRegistry().Find("CSkinTheme");
    CClassInfo* classic = GetClassRegistry().Find("CJWindowClassicTheme");
    ASSERT_NE(base, nullptr);
    ASSERT_NE(classic, nullptr);
    EXPECT_TRUE(base->IsAbstract());
    CObject* made = classic->CreateObject();
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(made->IsKindOf(base));
    EXPECT_EQ(static_cast<CSkinTheme*>(made)->GetWindowTexture(), nullptr);
    delete made;
}

TEST(WindowTheme, WindowsWithoutAThemedParentFallBackToTheClassicThemeUntilReplaced)
{
    CWindowTestTree tree;
    EXPECT_EQ(tree.Root().GetTheme(), CJWindowClassicTheme::GetDefault());
    EXPECT_EQ(CSkinTheme::GetDefaultTheme(), CJWindowClassicTheme::GetDefault());

    CMarkingTheme marking;
    CSkinTheme::SetDefaultTheme(&marking);
    CJWindow* orphan = new CJWindow(nullptr);
    EXPECT_EQ(orphan->GetTheme(), &marking);
    EXPECT_EQ(orphan->GetMargin(), 7);
    // Spacing was not set by the theme: the font's default.
    EXPECT_EQ(orphan->GetSpacing(), 12);
    // The root already has the classic theme, and a parent's theme wins over the replaced default,
    // so the marking theme's count stays at 1.
    CJWindow* child = new CJWindow(&tree.Root());
    EXPECT_EQ(child->GetTheme(), CJWindowClassicTheme::GetDefault());
    EXPECT_EQ(marking.m_Applied, 1);
    orphan->Destroy();
    child->Destroy();
}

TEST(WindowTheme, TheClassicThemeGivesAChildItsParentsCurrentFont)
{
    CWindowTestTree tree;
    CJWindow* parent = new CJWindow(nullptr);
    EXPECT_EQ(parent->GetFont(), tree.Font());
    // The font is cleared after construction, so the child shows whether the theme reads the
    // parent's font now or falls back to the default one. With no font, the dialog unit and the
    // margin come out as 0.
    parent->SetFont(nullptr);
    CJWindow* child = new CJWindow(parent);
    EXPECT_EQ(child->GetFont(), nullptr);
    EXPECT_EQ(child->GetDialogUnit(), 0);
    EXPECT_EQ(child->GetMargin(), 0);
    // The constructor argument alone does not put the child in the parent's list; adding it lets
    // the parent's destruction take it along.
    parent->AddChild(child);
    parent->Destroy();
}

TEST(WindowTheme, TheSharedBevelIsTakenFromTheFirstWindowAndSetByUnits)
{
    CWindowTestTree tree;
    // The root came first, without a font: bevel 0 for everyone after it.
    CJWindow* window = new CJWindow(nullptr);
    EXPECT_EQ(window->GetBevelWidth(), 0);
    // Two units become 6 pixels with this font, 3 to a unit. The width is shared, so a window
    // built afterwards has it too.
    window->SetBevelUnits(2);
    EXPECT_EQ(window->GetBevelWidth(), 6);
    CJWindow* later = new CJWindow(nullptr);
    EXPECT_EQ(later->GetBevelWidth(), 6);
    window->Destroy();
    later->Destroy();
}
} // namespace
