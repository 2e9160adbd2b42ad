/*
 * Checks the clipboard commands an editor inherits from PropertyEditor, with an int property
 * showing 42. The fixture points the global editor hooks at a string in memory, so no system
 * clipboard is involved, and restores them afterwards. The final test relies on that, since it
 * expects the hooks to be at their defaults.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/strings/ref_string.h"
#include "engine/object/editor_hooks.h"
#include "engine/object/properties/scalars/int_property.h"
#include "engine/object/properties/property_editor.h"

namespace
{
std::string s_Clipboard;
// Kept apart from the string so that an empty text and no text at all remain different.
bool s_ClipboardHoldsText = false;

void PutText(const CString& text)
{
    s_Clipboard = text.GetText();
    s_ClipboardHoldsText = true;
}

bool TakeText(CString& text)
{
    if (!s_ClipboardHoldsText)
        return false;
    text = s_Clipboard.c_str();
    return true;
}

// An editor without controls: the clipboard logic of the base is what is
// under test.
class CTextEditor : public PropertyEditor
{
public:
    CTextEditor(const Property* property, void* object, bool clipboardEnabled)
        : PropertyEditor(property, property, nullptr, object)
        , m_ClipboardEnabled(clipboardEnabled)
    {
    }

    void CreateControl(bool) override {}
    bool OnControlEvent(CJWindow*, int32_t) override { return false; }
    bool IsClipboardEnabled() const override { return m_ClipboardEnabled; }
    void SetEnabled(bool) override {}
    void Refresh() override { m_Refreshes++; }

    int m_Refreshes = 0;

private:
    bool m_ClipboardEnabled;
};

class EditorClipboard : public ::testing::Test
{
protected:
    // The hooks are saved in the initializer list, before the body replaces them. The editor is
    // given the addresses of the property and the value, so both must stay declared ahead of it.
    EditorClipboard()
        : m_Saved(GetEditorHooks())
        , m_Property("Score", CPropertyMember<int32_t>{0, 4}, EDITOR_EDITABLE, 0, nullptr, 0, 0)
        , m_Editor(&m_Property, &m_Value, true)
    {
        GetEditorHooks().SetClipboardText = &PutText;
        GetEditorHooks().GetClipboardText = &TakeText;
        s_Clipboard.clear();
        s_ClipboardHoldsText = false;
    }

    ~EditorClipboard() override { GetEditorHooks() = m_Saved; }

    CEditorHooks m_Saved;
    IntProperty m_Property;
    int32_t m_Value = 42;
    CTextEditor m_Editor;
};
}

TEST_F(EditorClipboard, CopyPutsTheValueTextOnTheClipboard)
{
    // With true, a command only answers whether it could run; with false it acts. The clipboard is
    // therefore still empty after the first call.
    EXPECT_TRUE(m_Editor.Copy(true));
    EXPECT_FALSE(s_ClipboardHoldsText);
    EXPECT_TRUE(m_Editor.Copy(false));
    EXPECT_EQ("42", s_Clipboard);
}

TEST_F(EditorClipboard, PasteSetsTheValueFromTheClipboardText)
{
    EXPECT_FALSE(m_Editor.Paste(false));
    s_Clipboard = "17";
    s_ClipboardHoldsText = true;
    EXPECT_TRUE(m_Editor.Paste(true));
    // The trial call succeeded but left the value alone; only the real paste stores 17 and
    // refreshes, once.
    EXPECT_EQ(42, m_Value);
    EXPECT_TRUE(m_Editor.Paste(false));
    EXPECT_EQ(17, m_Value);
    EXPECT_EQ(1, m_Editor.m_Refreshes);
}

TEST_F(EditorClipboard, CutCopiesThenClears)
{
    EXPECT_TRUE(m_Editor.Cut(false));
    EXPECT_EQ("42", s_Clipboard);
    // Clearing this property leaves 0.
    EXPECT_EQ(0, m_Value);
    EXPECT_EQ(1, m_Editor.m_Refreshes);
}

TEST_F(EditorClipboard, EditorsWithoutClipboardRefuseEverything)
{
    CTextEditor editor(&m_Property, &m_Value, false);
    // There is text to paste, so the refusals below come from the disabled clipboard and not from
    // an empty one.
    s_ClipboardHoldsText = true;
    EXPECT_FALSE(editor.Copy(false));
    EXPECT_FALSE(editor.Paste(false));
    EXPECT_FALSE(editor.Clear(false));
    EXPECT_FALSE(editor.Cut(false));
    EXPECT_EQ(42, m_Value);
}

TEST(EditorHooks, DefaultsDoNothingAndAnswerNothing)
{
    CEditorHooks& hooks = GetEditorHooks();
    CString text;
    EXPECT_FALSE(hooks.GetClipboardText(text));
    EXPECT_EQ(nullptr, hooks.PasteObjectFromClipboard(true));
    EXPECT_FALSE(hooks.ClipboardHoldsClass(nullptr));
    EXPECT_EQ(nullptr, hooks.FindOpenPropertyEditor(nullptr, nullptr, 0));
    EXPECT_EQ(nullptr, hooks.GetPageClient(nullptr, nullptr));
    // These two return nothing, so the check is that calling them with null comes back.
    hooks.ForgetObjectInPropertyHistory(nullptr);
    hooks.ReopenPropertyWindow(nullptr);
}
