#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "editor/properties/property_history.h"
#include "editor/properties/property_window.h"
#include "editor/properties/property_window_hooks.h"
#include "editor/properties/property_window_page.h"
#include "engine/object/editor_hooks.h"
#include "engine/object/properties/property.h"
#include "engine/object/properties/property_editor.h"
#include "engine/ui/tree/deferred_destroy.h"
#include "tests/support/pictures/font_test_folder.h"
#include "tests/support/ui/window_test_tree.h"

// A window tree with the property window's hooks installed and an empty
// history. The toolkit's grip glyph is not in the harness's bitmap font:
// the default font file of the data folder draws it.
class PropertyWindowFixture : public FontTestFolder
{
protected:
    void SetUp() override
    {
        FontTestFolder::SetUp();
        m_pTree = std::make_unique<CWindowTestTree>();
        m_SavedHooks = GetEditorHooks();
        InstallPropertyWindowHooks(GetEditorHooks());
        CPropertyHistory::Get().Clear();
    }

    void TearDown() override
    {
        Close();
        m_pTree.reset();
        GetEditorHooks() = m_SavedHooks;
        FontTestFolder::TearDown();
    }

    CPropertyWindow* Open(CObject* object, bool keepHistory = true)
    {
        CDeferredDestroyScope scope;
        return OpenPropertyWindow(&m_pTree->Root(), object, object, keepHistory);
    }

    // Through the window's own way of opening, as Back and rebuilds do.
    CPropertyWindow* OpenWithHistory(CObject* object)
    {
        CDeferredDestroyScope scope;
        OpenObjectProperties(object, object);
        return GetOpenPropertyWindow();
    }

    void Close()
    {
        CDeferredDestroyScope scope;
        CloseOpenPropertyWindow();
    }

    static PropertyEditor* EditorNamed(CPropertyWindow* window, const char* name)
    {
        for (uint32_t i = 0; i < window->GetEditorCount(); i++)
            if (std::string(window->GetEditor(i)->GetProperty()->GetName()) == name)
                return window->GetEditor(i);
        return nullptr;
    }

    template <typename Editor>
    static Editor* TypedEditorNamed(CPropertyWindow* window, const char* name)
    {
        PropertyEditor* editor = EditorNamed(window, name);
        EXPECT_NE(editor, nullptr) << name;
        return static_cast<Editor*>(editor);
    }

    static CJWindow* ControlOf(PropertyEditor* editor) { return NextTabStopAfter(editor->GetLabelWindow()); }

    // The page of the window scrolled down, as a person scrolls, until the
    // window (a row's label or control) stands wholly in the page's view,
    // clear of its scroll bars.
    static void ScrollIntoView(const CJWindow* window)
    {
        CJWindow* page = window->GetParent();
        const int32_t viewBottom = page->GetScreenRect().top + page->GetClientHeight();
        const int32_t past = window->GetScreenRect().bottom - viewBottom;
        if (past > 0 && page->FindScrollState() != nullptr)
            page->SetScrollY(page->FindScrollState()->m_ScrollY + past);
    }

    std::unique_ptr<CWindowTestTree> m_pTree;
    CEditorHooks m_SavedHooks;
};
