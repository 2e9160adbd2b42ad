#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "editor/properties/property_history.h"
#include "editor/properties/property_window.h"
#include "editor/properties/property_window_caption.h"
#include "editor/properties/property_window_extra.h"
#include "editor/properties/property_window_hooks.h"
#include "editor/properties/property_window_page.h"
#include "engine/core/files/crc32.h"
#include "engine/core/lists/object_file_name_hooks.h"
#include "engine/object/class_info.h"
#include "engine/object/editor_hooks.h"
#include "engine/object/object.h"
#include "engine/object/properties/property_editor.h"
#include "engine/object/properties/scalars/int_property.h"
#include "engine/object/properties/scalars/text_property.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/edit_box.h"
#include "engine/ui/controls/static_text.h"
#include "engine/ui/controls/tab_control.h"
#include "engine/ui/dialogs/message_box.h"
#include "engine/ui/menus/menu_bar.h"
#include "engine/ui/menus/menu_item.h"
#include "engine/ui/tree/deferred_destroy.h"
#include "engine/ui/tree/key_codes.h"
#include "engine/ui/tree/placement_codes.h"
#include "tests/editor/properties/property_window_fixture.h"
#include "tests/support/files/killed_saves.h"
#include "tests/support/files/scoped_temp_folder.h"
#include "tests/support/pictures/font_test_folder.h"
#include "tests/support/pictures/frame_pixels.h"
#include "tests/support/ui/window_test_tree.h"
#include "tests/support/ui/wrapped_text.h"

// Pages of every sort: a group written two ways, a hidden and a read-only
// property, a page too tall for the screen, and optional properties offered,
// greyed and never offered.
class CInspectedThing : public CObject
{
    VP_DECLARE_CLASS(CInspectedThing)
public:
    static constexpr int32_t TALL_ROWS = 40;

    CInspectedThing() { ConstructProperties(SGetClassInfo()); }
    ~CInspectedThing() override { DestroyProperties(SGetClassInfo()); }

    CString m_Name;
    int32_t m_Score;
    int32_t m_Hidden;
    int32_t m_Locked;
    int32_t m_Colour;
    int32_t m_Rows[TALL_ROWS];
};

VP_IMPLEMENT_CLASS(CInspectedThing, CObject, 1.0f)

void CInspectedThing::RegisterProperties(CClassInfo* classInfo)
{
    classInfo->AddProperty(new TextProperty("Name", VP_MEMBER(m_Name), EDITOR_EDITABLE, ""));
    classInfo->GetLastProperty()->SetHelpText("What the thing is called");
    classInfo->AddProperty(new IntProperty("general/Score", VP_MEMBER(m_Score), EDITOR_EDITABLE, 0, nullptr, 0, 0));
    classInfo->AddProperty(new IntProperty("Hidden", VP_MEMBER(m_Hidden), EDITOR_HIDDEN, 0, nullptr, 0, 0));
    classInfo->AddProperty(new IntProperty("Locked", VP_MEMBER(m_Locked), EDITOR_READ_ONLY, 0, nullptr, 0, 0));
    classInfo->AddProperty(new IntProperty("Look/Colour", VP_MEMBER(m_Colour), EDITOR_EDITABLE, 0, nullptr, 0, 0));
    for (int32_t i = 0; i < TALL_ROWS; i++)
    {
        static std::vector<std::string> s_Names;
        s_Names.push_back("Tall/Row " + std::to_string(i));
        CPropertyMember<int32_t> row{VP_OFFSET_OF(CInspectedThing, m_Rows) + 4 * i, 4};
        classInfo->AddProperty(new IntProperty(s_Names.back().c_str(), row, EDITOR_EDITABLE, 0, nullptr, 0, 0));
    }
}

namespace {
IntProperty* MakeOptional(const char* name)
{
    return new IntProperty(name, DynamicValueMember<int32_t>(), EDITOR_EDITABLE, 0, nullptr, 0, 0);
}

IntProperty* s_pOffered = MakeOptional("Offered Extra");
IntProperty* s_pGreyed = MakeOptional("Greyed Extra");
IntProperty* s_pNeverOffered = MakeOptional("Unoffered Extra");
AttachDynamicProperty s_AttachOffered(s_pOffered, CInspectedThing::SGetClassInfo(), 0, nullptr);
AttachDynamicProperty s_AttachGreyed(s_pGreyed, CInspectedThing::SGetClassInfo(), 1, nullptr);
AttachDynamicProperty s_AttachNever(s_pNeverOffered, CInspectedThing::SGetClassInfo(), 2, nullptr);

// A property and an object that count the windows opened on them.
class NoticedIntProperty : public IntProperty
{
public:
    NoticedIntProperty(const char* name, CPropertyMember<int32_t> member)
        : IntProperty(name, member, EDITOR_EDITABLE, 0, nullptr, 0, 0)
    {
    }
    void OnEditorOpened(CPropertyWindow*, void*) const override { s_Notices++; }
    static int32_t s_Notices;
};
int32_t NoticedIntProperty::s_Notices = 0;

} // namespace

class CNoticedThing : public CObject
{
    VP_DECLARE_CLASS(CNoticedThing)
public:
    CNoticedThing() { ConstructProperties(SGetClassInfo()); }
    ~CNoticedThing() override { DestroyProperties(SGetClassInfo()); }
    void OnEditorOpened(CPropertyWindow*) override { m_Notices++; }

    int32_t m_Value = 0;
    int32_t m_Notices = 0;
};

VP_IMPLEMENT_CLASS(CNoticedThing, CObject, 1.0f)

void CNoticedThing::RegisterProperties(CClassInfo* classInfo)
{
    classInfo->AddProperty(new NoticedIntProperty("Value", VP_MEMBER(m_Value)));
}

namespace {
// Where the test's objects are saved: set per object, asked through the
// program's file-name hooks.
std::map<const CObject*, std::string>& FileNames()
{
    static std::map<const CObject*, std::string> s_Names;
    return s_Names;
}

bool LocateTestObject(CObject* object, CFileName& path)
{
    auto found = FileNames().find(object);
    if (found == FileNames().end())
        return false;
    path = CFileName(found->second);
    return true;
}

// An editor with an empty box of its own that records what the window asks
// of it.
class ProbeEditor : public PropertyEditor
{
public:
    ProbeEditor(const Property* property, CPropertyWindow* window, void* object, int32_t& notices)
        : PropertyEditor(property, property, window, object)
        , m_Notices(notices)
    {
    }
    void CreateControl(bool) override
    {
        CJWindow* page = GetPageClient();
        page->AddChild(new CJEditBox(page), place::RIGHT_OF_PREVIOUS);
    }
    bool OnControlEvent(CJWindow* source, int32_t code) override
    {
        if (source == GetWindow() && code == 1)
            m_Notices++;
        return false;
    }
    bool Copy(bool testOnly) override
    {
        m_Calls.push_back(std::string("Copy(") + (testOnly ? "1" : "0") + ")");
        return true;
    }
    void SetEnabled(bool) override {}
    void Refresh() override {}

    std::vector<std::string> m_Calls;

private:
    int32_t& m_Notices;
};

class ProbeExtra : public CPropertyWindowExtra
{
public:
    explicit ProbeExtra(int32_t& notices)
        : CPropertyWindowExtra(nullptr)
        , m_Notices(notices)
    {
    }
    CJWindow* Create(CJWindow* page, CJWindow*, CObject*, CObject*) override { return page; }
    bool OnControlEvent(CJWindow* source, int32_t code) override
    {
        if (code == 1 && dynamic_cast<CPropertyWindow*>(source) != nullptr)
            m_Notices++;
        return false;
    }

private:
    int32_t& m_Notices;
};

// The window or control whose text holds the part, anywhere under window;
// wrapped lines read as one.
CJWindow* FindTextHolding(CJWindow* window, const std::string& part)
{
    if (HoldsWrapped(window->GetText().GetText(), part))
        return window;
    for (CJWindow* child = window->GetFrontChild(); child != nullptr; child = child->GetNextSibling())
        if (CJWindow* found = FindTextHolding(child, part))
            return found;
    return nullptr;
}

constexpr int32_t SCAN_LEFT_SHIFT = 42;
constexpr int32_t SCAN_RIGHT_SHIFT = 54;

class PropertyWindowTest : public PropertyWindowFixture
{
protected:
    void SetUp() override
    {
        PropertyWindowFixture::SetUp();
        static const bool s_Hooked = (AddObjectFileNameHook(&LocateTestObject), true);
        (void)s_Hooked;
    }

    void TearDown() override
    {
        PropertyWindowFixture::TearDown();
        FileNames().clear();
    }

    // The object saved to its own file in the temporary folder.
    void GiveFile(CObject* object, const std::string& name)
    {
        FileNames()[object] = m_Folder.Path() + name;
        m_Folder.WriteFile(name, "");
    }

    // A probe editor of the thing's "Score", labelled after the others.
    // A press and a release on the editor's label, then an update.
    void PressLabelOf(const PropertyEditor* editor)
    {
        const CRect row = editor->GetLabelWindow()->GetScreenRect();
        m_pTree->Press(0, row.left + 2, (row.top + row.bottom) / 2);
        m_pTree->Release(0, row.left + 2, (row.top + row.bottom) / 2);
        m_pTree->UpdateTree();
    }

    static ProbeEditor* AddProbe(CPropertyWindow* window, CInspectedThing* thing, int32_t& notices)
    {
        ProbeEditor* probe = new ProbeEditor(EditorNamed(window, "Score")->GetProperty(), window, thing, notices);
        window->AddLabelledField(probe, "Probe");
        return probe;
    }

    // The message box standing over the tree, or null.
    CJMessageBox* FindMessageBox()
    {
        for (CJWindow* child = m_pTree->Root().GetFrontChild(); child != nullptr; child = child->GetNextSibling())
            if (CJMessageBox* box = dynamic_cast<CJMessageBox*>(child))
                return box;
        return nullptr;
    }

    static std::vector<std::string> PageNames(CPropertyWindow* window)
    {
        std::vector<std::string> names;
        for (int32_t i = 0; i < window->GetTabControl()->GetPageCount(); i++)
            names.push_back(window->GetTabControl()->GetPage(i)->GetText().GetText());
        return names;
    }

    static CJWindow* CurrentPage(CPropertyWindow* window)
    {
        return window->GetTabControl()->GetPage(window->GetTabControl()->GetCurrentPage());
    }

    static int32_t ScrollOf(CJWindow* page)
    {
        return page->FindScrollState() != nullptr ? page->FindScrollState()->m_ScrollY : 0;
    }

    // The bare tree draws no backgrounds: a grey one (5-6-5 bits) shows
    // the shade, black at half alpha halving each channel.
    static constexpr uint32_t kGrey = (16u << 11) | (32u << 5) | 16u;
    static constexpr uint32_t kHalfGrey = (8u << 11) | (16u << 5) | 8u;

    void DrawOverGrey()
    {
        for (int32_t y = 0; y < m_pTree->Root().GetHeight(); y++)
            for (int32_t x = 0; x < m_pTree->Root().GetWidth(); x++)
                WritePixel(m_pTree->Frame(), x, y, kGrey);
        m_pTree->DrawTree();
    }

    // The editor's label pressed and the tree drawn.
    void PressLabelAndDrawOverGrey(PropertyEditor* editor)
    {
        const CRect& label = editor->GetLabelWindow()->GetScreenRect();
        m_pTree->Press(0, label.left + 2, (label.top + label.bottom) / 2);
        m_pTree->Release(0, label.left + 2, (label.top + label.bottom) / 2);
        // Away from the label, whose help would stand over the rows.
        m_pTree->MoveMouse(700, 500);
        m_pTree->UpdateTree();
        DrawOverGrey();
    }

    // A point of the editor's row left of its label, inside the shade.
    uint32_t RowPixel(const CJWindow* page, PropertyEditor* editor)
    {
        const CRect& label = editor->GetLabelWindow()->GetScreenRect();
        return ReadPixel(m_pTree->Frame(), page->GetScreenRect().left + 3, (label.top + label.bottom) / 2);
    }

    static CJPopupMenu* InsertMenu(CPropertyWindow* window)
    {
        CJMenuItem* edit = static_cast<CJMenuItem*>(window->GetMenuBar()->GetFrontChild());
        CJPopupMenu* popup = edit->GetStoredSubmenu();
        for (CJWindow* item = popup->GetFrontChild(); item != nullptr; item = item->GetNextSibling())
            if (std::string(item->GetText().GetText()).find("Insert Property") == 0)
                return static_cast<CJMenuItem*>(item)->GetStoredSubmenu();
        return nullptr;
    }

    ScopedTempFolder m_Folder;
};
} // namespace

TEST_F(PropertyWindowTest, PagesFollowGroupsAndHiddenPropertiesGetNoEditor)
{
    CInspectedThing thing;
    CPropertyWindow* window = Open(&thing);
    EXPECT_EQ(PageNames(window), (std::vector<std::string>{"General", "Look", "Tall"}));
    EXPECT_EQ(EditorNamed(window, "Hidden"), nullptr);
    // "general" and no group share one page.
    EXPECT_EQ(window->GetPageClient(EditorNamed(window, "Name")), window->GetPageClient(EditorNamed(window, "Score")));
    EXPECT_STREQ(EditorNamed(window, "Name")->GetLabelWindow()->GetText().GetText(), "Name:");
    EXPECT_EQ(window, GetOpenPropertyWindow());
    EXPECT_TRUE(window->IsVisible());
}

TEST_F(PropertyWindowTest, ReadOnlyPropertiesAndReadOnlyFilesDisableTheirEditors)
{
    CInspectedThing thing;
    GiveFile(&thing, "thing.txt");
    CPropertyWindow* window = Open(&thing);
    ASSERT_TRUE(window->IsEditable());
    EXPECT_EQ(window->GetReadOnlyNotice(), nullptr);
    EXPECT_TRUE(EditorNamed(window, "Score")->GetLabelWindow()->IsEnabled());
    EXPECT_TRUE(ControlOf(EditorNamed(window, "Score"))->IsEnabled());
    EXPECT_FALSE(EditorNamed(window, "Locked")->GetLabelWindow()->IsEnabled());
    EXPECT_FALSE(ControlOf(EditorNamed(window, "Locked"))->IsEnabled());
    Close();

    ASSERT_EQ(chmod(FileNames()[&thing].c_str(), 0444), 0);
    window = Open(&thing);
    EXPECT_FALSE(window->IsEditable());
    EXPECT_FALSE(EditorNamed(window, "Score")->GetLabelWindow()->IsEnabled());
    EXPECT_FALSE(ControlOf(EditorNamed(window, "Name"))->IsEnabled());
    // The greyed fields are told of, over the pages.
    ASSERT_NE(window->GetReadOnlyNotice(), nullptr);
    EXPECT_STREQ(window->GetReadOnlyNotice()->GetText().GetText(),
                 "This file comes with the game and cannot be changed.");
    EXPECT_LE(window->GetReadOnlyNotice()->GetScreenRect().bottom, window->GetTabControl()->GetScreenRect().top);
    Close();

    for (int32_t shift : {SCAN_LEFT_SHIFT, SCAN_RIGHT_SHIFT})
    {
        m_pTree->HoldKey(shift);
        window = Open(&thing);
        EXPECT_TRUE(window->IsEditable()) << shift;
        EXPECT_TRUE(ControlOf(EditorNamed(window, "Score"))->IsEnabled()) << shift;
        m_pTree->ReleaseKey(shift);
        // An edit cannot reach the file; the box that says so is closed.
        // (A file that holds the object as it is was saved already.)
        thing.m_Score++;
        Close();
        CDeferredDestroyScope scope;
        ASSERT_NE(FindMessageBox(), nullptr);
        FindMessageBox()->Destroy();
    }
    chmod(FileNames()[&thing].c_str(), 0644);
}

TEST_F(PropertyWindowTest, HistoryKeepsTheNewestHundredObjects)
{
    std::vector<std::unique_ptr<CInspectedThing>> things;
    for (int32_t i = 0; i < 101; i++)
        things.push_back(std::make_unique<CInspectedThing>());
    Open(things[0].get(), false);
    for (int32_t i = 1; i < 101; i++)
        OpenWithHistory(things[i].get());
    CPropertyHistory& history = CPropertyHistory::Get();
    ASSERT_EQ(history.GetCount(), 100);
    EXPECT_EQ(history.GetEntry(0).m_pObject, things[1].get());
    EXPECT_EQ(history.GetNewest()->m_pObject, things[100].get());
    Close();
}

TEST_F(PropertyWindowTest, ReopeningTheNewestRestoresItsTabAndScroll)
{
    CInspectedThing first;
    CInspectedThing second;
    CPropertyWindow* window = Open(&first, false);
    window->GetTabControl()->SelectPage(2);
    CurrentPage(window)->SetScrollY(50);
    const int32_t scroll = ScrollOf(CurrentPage(window));
    ASSERT_GT(scroll, 0);
    Close();

    window = Open(&first, true);
    EXPECT_EQ(window->GetTabControl()->GetCurrentPage(), 2);
    EXPECT_EQ(ScrollOf(CurrentPage(window)), scroll);
    EXPECT_EQ(CPropertyHistory::Get().GetCount(), 1);

    window = OpenWithHistory(&second);
    EXPECT_EQ(window->GetTabControl()->GetCurrentPage(), 0);
    EXPECT_EQ(ScrollOf(CurrentPage(window)), 0);
}

TEST_F(PropertyWindowTest, BackFromTheSecondEntryLeavesOneAndNoBackButton)
{
    CInspectedThing first;
    CInspectedThing second;
    Open(&first, false);
    EXPECT_EQ(GetOpenPropertyWindow()->GetBackButton(), nullptr);
    CPropertyWindow* window = OpenWithHistory(&second);
    ASSERT_NE(window->GetBackButton(), nullptr);
    EXPECT_EQ(window->GetBackButton()->GetRect().left, 2);
    EXPECT_EQ(window->GetBackButton()->GetRect().top, 2);
    EXPECT_EQ(window->GetBackButton()->GetHotkeyChar(), KEY_LEFT);
    {
        CDeferredDestroyScope scope;
        window->OnCommand(window->GetBackButton(), 0);
    }
    EXPECT_EQ(CPropertyHistory::Get().GetCount(), 1);
    ASSERT_NE(GetOpenPropertyWindow(), nullptr);
    EXPECT_EQ(GetOpenPropertyWindow()->GetObject(), &first);
    EXPECT_EQ(GetOpenPropertyWindow()->GetBackButton(), nullptr);
}

TEST_F(PropertyWindowTest, TheFourthMouseButtonGoesBackButNotWhileHidden)
{
    CInspectedThing first;
    CInspectedThing second;
    Open(&first, false);
    CPropertyWindow* window = OpenWithHistory(&second);
    const CRect rect = window->GetScreenRect();
    window->Show(false, false);
    {
        CDeferredDestroyScope scope;
        EXPECT_TRUE(window->MouseDown(3, CPoint{rect.left + 5, rect.top + 5}));
    }
    EXPECT_EQ(GetOpenPropertyWindow(), window);
    window->Show(true, false);
    m_pTree->Press(3, rect.left + 5, rect.bottom - 5);
    m_pTree->Release(3, rect.left + 5, rect.bottom - 5);
    ASSERT_NE(GetOpenPropertyWindow(), nullptr);
    EXPECT_EQ(GetOpenPropertyWindow()->GetObject(), &first);
}

TEST_F(PropertyWindowTest, InsertMenuOffersHoldsAndGreysOptionalProperties)
{
    CInspectedThing thing;
    CPropertyWindow* window = Open(&thing);
    CJPopupMenu* insert = InsertMenu(window);
    ASSERT_NE(insert, nullptr);
    std::map<std::string, bool> items;
    for (CJWindow* item = insert->GetFrontChild(); item != nullptr; item = item->GetNextSibling())
        items[item->GetText().GetText()] = item->IsEnabled();
    EXPECT_EQ(items.count("Offered Extra"), 1u);
    EXPECT_TRUE(items["Offered Extra"]);
    EXPECT_EQ(items.count("Greyed Extra"), 1u);
    EXPECT_FALSE(items["Greyed Extra"]);
    EXPECT_EQ(items.count("Unoffered Extra"), 0u);

    window->GetTabControl()->SelectPage(0);
    CJMenuItem* offered = nullptr;
    for (CJWindow* item = insert->GetFrontChild(); item != nullptr; item = item->GetNextSibling())
        if (std::string(item->GetText().GetText()) == "Offered Extra")
            offered = static_cast<CJMenuItem*>(item);
    ASSERT_NE(offered, nullptr);
    {
        CDeferredDestroyScope scope;
        offered->Activate();
    }
    EXPECT_TRUE(s_pOffered->HasValue(&thing));
    CPropertyWindow* rebuilt = GetOpenPropertyWindow();
    ASSERT_NE(rebuilt, nullptr);
    ASSERT_NE(rebuilt, window);
    EXPECT_NE(EditorNamed(rebuilt, "Offered Extra"), nullptr);
    EXPECT_EQ(rebuilt->GetTabControl()->GetCurrentPage(), 0);
    CJPopupMenu* again = InsertMenu(rebuilt);
    for (CJWindow* item = again->GetFrontChild(); item != nullptr; item = item->GetNextSibling())
        EXPECT_NE(std::string(item->GetText().GetText()), "Offered Extra");
}

TEST_F(PropertyWindowTest, TallPagesScrollAndTheWindowStaysUnderTheLimit)
{
    CInspectedThing thing;
    CPropertyWindow* window = Open(&thing);
    const int32_t limit = m_pTree->Root().GetHeight() - 40;
    CJWindow* tall = window->GetTabControl()->GetPage(2);
    EXPECT_LE(tall->GetHeight(), limit);
    ASSERT_NE(tall->FindScrollState(), nullptr);
    EXPECT_GT(tall->FindScrollState()->m_ContentHeight, limit);
    // The rows below the page's end are reached by scrolling.
    tall->SetScrollY(10000);
    EXPECT_GT(ScrollOf(tall), 0);
    EXPECT_NE(tall->FindScrollState()->m_pVerticalBar, nullptr);
    EXPECT_LE(window->GetHeight(), limit);
    // The short page has nothing to scroll.
    EXPECT_EQ(window->GetTabControl()->GetPage(1)->FindScrollState(), nullptr);
}

TEST_F(PropertyWindowTest, EscapeClosesAndSavesOnce)
{
    CInspectedThing thing;
    GiveFile(&thing, "thing.txt");
    thing.m_Score = 17;
    Open(&thing);
    EXPECT_TRUE(m_pTree->Type(KEY_ESCAPE));
    EXPECT_EQ(GetOpenPropertyWindow(), nullptr);
    const std::string saved = m_Folder.ReadFile("thing.txt");
    EXPECT_NE(saved.find("Score=17"), std::string::npos) << saved;
    // Unchanged text is not written again when the window is freed.
    m_Folder.WriteFile("thing.txt", "unchanged");
    m_pTree->UpdateTree();
    EXPECT_EQ(m_Folder.ReadFile("thing.txt"), "unchanged");
}

TEST_F(PropertyWindowTest, EveryEditorAndExtraHearsWhenTheCurrentEditorChanges)
{
    CInspectedThing thing;
    CPropertyWindow* window = Open(&thing);
    int32_t notices = 0;
    ProbeEditor* probe = AddProbe(window, &thing, notices);
    window->AddEditor(new ProbeExtra(notices));
    m_pTree->UpdateTree();
    // Opened, the window has no row chosen: none is current.
    EXPECT_EQ(window->GetCurrentEditor(), nullptr);
    EXPECT_EQ(notices, 0);

    // A press on a row's label makes its control current.
    PropertyEditor* score = EditorNamed(window, "Score");
    PressLabelOf(score);
    EXPECT_EQ(window->GetCurrentEditor(), score);
    EXPECT_TRUE(ControlOf(score)->IsFocused());
    EXPECT_EQ(notices, 2);
    m_pTree->UpdateTree();
    EXPECT_EQ(notices, 2);
    // Shown by the window, the probe's row is current.
    window->ShowEditor(probe);
    m_pTree->UpdateTree();
    EXPECT_EQ(window->GetCurrentEditor(), probe);
    EXPECT_EQ(notices, 4);
}

TEST_F(PropertyWindowTest, ShowEditorSelectsItsPageAndFocusesItsControl)
{
    CInspectedThing thing;
    CPropertyWindow* window = Open(&thing);
    PropertyEditor* colour = EditorNamed(window, "Colour");
    window->GetTabControl()->SelectPage(0);
    window->ShowEditor(colour);
    EXPECT_EQ(window->GetTabControl()->GetCurrentPage(), 1);
    EXPECT_EQ(window->FindEditorOnCurrentPage(), colour);
    window->ShowEditor(nullptr);
    EXPECT_EQ(window->GetTabControl()->GetCurrentPage(), 1);
}

TEST_F(PropertyWindowTest, FindOpenPropertyEditorCountsEditorsOfOnePair)
{
    CInspectedThing thing;
    EXPECT_EQ(FindOpenPropertyEditor(&thing, nullptr, 0), nullptr);
    CPropertyWindow* window = Open(&thing);
    const Property* score = EditorNamed(window, "Score")->GetProperty();
    // A second editor of the same pair, as collection editors make.
    PropertyEditor* second =
        GetEditorHooks().CreatePropertyEditor(PropertyEditorKind::Int, score, score, window, &thing);
    window->AddLabelledField(second, "Score again");
    EXPECT_EQ(FindOpenPropertyEditor(&thing, score, 0), EditorNamed(window, "Score"));
    EXPECT_EQ(FindOpenPropertyEditor(&thing, score, 1), second);
    EXPECT_EQ(FindOpenPropertyEditor(&thing, score, 2), nullptr);
}

// A label holds its whole name, however long: the page's label column
// takes the width of its longest one.
TEST_F(PropertyWindowTest, LabelsReadBlankWhenUnnamedAndHoldTheirWholeName)
{
    CInspectedThing thing;
    CPropertyWindow* window = Open(&thing);
    CPropertyPageRecord& page = window->GetPage("general");
    EXPECT_EQ(&page, &window->GetPage(nullptr));
    EXPECT_EQ(&page, &window->GetPage(""));
    CJStaticText* blank = window->AddLabel("", page, CString());
    EXPECT_STREQ(blank->GetText().GetText(), " ");
    EXPECT_GT(blank->GetHeight(), 0);
    CJStaticText* longOne = window->AddLabel("A property name far longer than any label should be", page, CString());
    EXPECT_GE(longOne->GetWidth(), m_pTree->Font()->GetTextWidth(longOne->GetText()));
    EXPECT_EQ(page.m_pLastLabel, longOne);
    // A page asked for now never becomes a tab; the window frees it.
    window->GetPage("Late");
    EXPECT_EQ(window->GetTabControl()->FindPage(CString("Late")), nullptr);
}

TEST_F(PropertyWindowTest, ForgettingAnObjectOfAnyEntryEmptiesTheHistory)
{
    CInspectedThing first;
    CInspectedThing second;
    Open(&first, false);
    OpenWithHistory(&second);
    ASSERT_EQ(CPropertyHistory::Get().GetCount(), 2);
    GetEditorHooks().ForgetObjectInPropertyHistory(nullptr);
    EXPECT_EQ(CPropertyHistory::Get().GetCount(), 2);
    GetEditorHooks().ForgetObjectInPropertyHistory(&first);
    EXPECT_EQ(CPropertyHistory::Get().GetCount(), 0);
}

TEST_F(PropertyWindowTest, ClipboardKeysNoControlTookReachTheCurrentEditor)
{
    CInspectedThing thing;
    CPropertyWindow* window = Open(&thing);
    int32_t notices = 0;
    ProbeEditor* probe = AddProbe(window, &thing, notices);
    // No row chosen yet: the keys reach no editor.
    EXPECT_FALSE(window->Copy(false));
    EXPECT_TRUE(probe->m_Calls.empty());
    // The probe's row shown: its focused box, empty, has nothing to copy,
    // and the current editor is asked.
    window->ShowEditor(probe);
    ASSERT_EQ(window->FindEditorOnCurrentPage(), probe);
    EXPECT_TRUE(window->Copy(false));
    EXPECT_TRUE(window->Copy(true));
    EXPECT_EQ(probe->m_Calls, (std::vector<std::string>{"Copy(1)", "Copy(0)"}));
    // The focused control takes what it can.
    EXPECT_TRUE(window->Delete(true));
    EXPECT_EQ(probe->m_Calls.size(), 2u);
}

TEST_F(PropertyWindowTest, CaptionsNameTheFileAndClass)
{
    const struct
    {
        const char* file;
        const char* caption;
    } cases[] = {
        {"Resources/-Brick Blue/Properties.txt", "Brick Blue : CSequence"},
        {"Resources/Sequences/Idle/PROPERTIES.TXT", "Idle : CSequence"},
        {"Rounds/AC\\DC.VantrellZK", "AC\\DC : CSequence"},
        {"Data/Styles/Common/Blue.BrickStyleSheet", "Blue : CSequence"},
        {"ab", "ab : CSequence"},
        {"a.b.c", "a.b : CSequence"},
        {"", "CSequence"},
    };
    for (const auto& entry : cases)
        EXPECT_STREQ(MakePropertyWindowCaption(CFileNameView(entry.file), "CSequence").GetText(), entry.caption)
            << entry.file;
}

TEST_F(PropertyWindowTest, TheWindowCaptionUsesTheFileContextsFile)
{
    CInspectedThing thing;
    GiveFile(&thing, "Blue.BrickStyleSheet");
    EXPECT_STREQ(Open(&thing)->GetText().GetText(), "Blue : CInspectedThing");
    Close();
    FileNames().clear();
    EXPECT_STREQ(Open(&thing)->GetText().GetText(), "CInspectedThing");
}

// A window hidden (under a target picker) when it closed stores that, but
// the next one opens shown all the same, where it stood (a place where the
// window lies whole on the test's small screen, which keeps it so).
TEST_F(PropertyWindowTest, AWindowClosedWhileHiddenDoesNotOpenTheNextHidden)
{
    CInspectedThing thing;
    CPropertyWindow* window = Open(&thing);
    window->MoveTo(33, 24);
    window->SetTransparent(true);
    window->Show(false, false);
    Close();
    std::ostringstream stored;
    stored << std::ifstream(m_pTree->SettingsFile()).rdbuf();
    const std::string settings = stored.str();
    EXPECT_NE(settings.find("[Property Window]"), std::string::npos) << settings;
    EXPECT_NE(settings.find("Show Window=0"), std::string::npos) << settings;
    window = Open(&thing);
    EXPECT_TRUE(window->IsVisible());
    EXPECT_EQ(window->GetRect().left, 33);
    EXPECT_EQ(window->GetRect().top, 24);
    EXPECT_TRUE(window->IsTransparent());
}

TEST_F(PropertyWindowTest, ARefusedSaveSaysSoAndKeepsTheEdits)
{
    CInspectedThing thing;
    GiveFile(&thing, "locked.txt");
    ASSERT_EQ(chmod(FileNames()[&thing].c_str(), 0444), 0);
    m_pTree->HoldKey(SCAN_LEFT_SHIFT);
    Open(&thing);
    m_pTree->ReleaseKey(SCAN_LEFT_SHIFT);
    thing.m_Score = 99;
    Close();
    CJMessageBox* box = FindMessageBox();
    ASSERT_NE(box, nullptr);
    EXPECT_NE(FindTextHolding(box, "Your changes to " + FileNames()[&thing] + " could not be saved: Permission denied."),
              nullptr);
    EXPECT_EQ(thing.m_Score, 99);
    EXPECT_EQ(m_Folder.ReadFile("locked.txt"), "");
    {
        CDeferredDestroyScope scope;
        box->Destroy();
    }
    // A read-only window that could change nothing says nothing.
    Open(&thing);
    Close();
    EXPECT_EQ(FindMessageBox(), nullptr);
    chmod(FileNames()[&thing].c_str(), 0644);
}

// The close's save goes through the durable writer: a program killed
// while a window closes leaves the file's old or new text, never a part.
TEST_F(PropertyWindowTest, KilledDuringTheClosesSaveTheFileHoldsOldOrNewText)
{
    CInspectedThing thing;
    GiveFile(&thing, "thing.txt");
    // Long enough that a kill lands inside a write.
    thing.m_Name = CString('n', 200000);
    std::string texts[2];
    for (int32_t state = 0; state < 2; state++)
    {
        thing.m_Score = state;
        Open(&thing);
        Close();
        texts[state] = m_Folder.ReadFile("thing.txt");
    }
    ASSERT_NE(texts[0], texts[1]);
    std::mt19937 random(11);
    std::uniform_int_distribution<uint32_t> delay(0, 30000);
    for (int32_t kill = 0; kill < 10; kill++)
    {
        ASSERT_TRUE(KillWhileSaving(
            [&](uint32_t round) {
            Open(&thing);
            thing.m_Score = static_cast<int32_t>(round % 2);
            Close();
            },
            delay(random)));
        const std::string held = m_Folder.ReadFile("thing.txt");
        EXPECT_TRUE(held == texts[0] || held == texts[1]) << "kill " << kill << ": " << held.size() << " bytes";
    }
}

// The close box ends the window inside its own command; the save and the
// history are done before the toolkit frees it.
TEST_F(PropertyWindowTest, TheCloseBoxClosesAndSaves)
{
    CInspectedThing thing;
    GiveFile(&thing, "thing.txt");
    thing.m_Score = 23;
    CPropertyWindow* window = Open(&thing);
    window->GetTabControl()->SelectPage(1);
    const CPoint box = CPoint{(window->GetCloseBox()->GetScreenRect().left + window->GetCloseBox()->GetScreenRect().right) / 2,
                              (window->GetCloseBox()->GetScreenRect().top + window->GetCloseBox()->GetScreenRect().bottom) / 2};
    m_pTree->Press(0, box.x, box.y);
    m_pTree->Release(0, box.x, box.y);
    EXPECT_EQ(GetOpenPropertyWindow(), nullptr);
    EXPECT_NE(m_Folder.ReadFile("thing.txt").find("Score=23"), std::string::npos);
    EXPECT_EQ(CPropertyHistory::Get().GetNewest()->m_Tab, 1);
}

// An insert from a scrolled page rebuilds the window with the new row and
// leaves the reader on the same tab at the same scroll.
TEST_F(PropertyWindowTest, AnInsertKeepsTheTabAndScroll)
{
    CInspectedThing thing;
    CPropertyWindow* window = Open(&thing);
    window->GetTabControl()->SelectPage(2);
    CurrentPage(window)->SetScrollY(60);
    const int32_t scroll = ScrollOf(CurrentPage(window));
    ASSERT_GT(scroll, 0);
    CJMenuItem* offered = nullptr;
    for (CJWindow* item = InsertMenu(window)->GetFrontChild(); item != nullptr; item = item->GetNextSibling())
        if (std::string(item->GetText().GetText()) == "Offered Extra")
            offered = static_cast<CJMenuItem*>(item);
    ASSERT_NE(offered, nullptr);
    {
        CDeferredDestroyScope scope;
        offered->Activate();
    }
    CPropertyWindow* rebuilt = GetOpenPropertyWindow();
    ASSERT_NE(rebuilt, nullptr);
    ASSERT_NE(rebuilt, window);
    EXPECT_NE(EditorNamed(rebuilt, "Offered Extra"), nullptr);
    EXPECT_EQ(rebuilt->GetTabControl()->GetCurrentPage(), 2);
    EXPECT_EQ(ScrollOf(CurrentPage(rebuilt)), scroll);
}

// The current editor's row is shaded across the page while the page holds
// the focus, and the shade moves with it to the row pressed next.
TEST_F(PropertyWindowTest, TheShadedRowFollowsTheFocus)
{
    CInspectedThing thing;
    CPropertyWindow* window = Open(&thing);
    ASSERT_EQ(m_pTree->Frame().GetBytesPerPixel(), 2);
    window->MoveTo(10, 10);
    m_pTree->UpdateTree();
    PropertyEditor* name = EditorNamed(window, "Name");
    PropertyEditor* score = EditorNamed(window, "Score");
    const CJWindow* page = CurrentPage(window);

    // The page's left strip, down its whole height: the shade and the
    // page's edge, none of the labels' and controls' drawing.
    auto stripCrc = [&]() {
        std::string pixels;
        const CRect& rect = page->GetScreenRect();
        for (int32_t y = rect.top; y < rect.bottom; y++)
            for (int32_t x = rect.left; x < rect.left + 20; x++)
            {
                const uint32_t pixel = ReadPixel(m_pTree->Frame(), x, y);
                pixels.append(reinterpret_cast<const char*>(&pixel), 2);
            }
        return Crc32(pixels.data(), pixels.size());
    };

    PressLabelAndDrawOverGrey(name);
    ASSERT_EQ(window->GetCurrentEditor(), name);
    const uint32_t nameShaded = RowPixel(page, name);
    const uint32_t scorePlain = RowPixel(page, score);
    EXPECT_EQ(scorePlain, kGrey);
    EXPECT_EQ(nameShaded, kHalfGrey);
    EXPECT_EQ(stripCrc(), 566171619u);

    PressLabelAndDrawOverGrey(score);
    ASSERT_EQ(window->GetCurrentEditor(), score);
    EXPECT_EQ(RowPixel(page, score), nameShaded);
    EXPECT_EQ(RowPixel(page, name), scorePlain);
    EXPECT_EQ(stripCrc(), 1744657671u);
}

// On a scrolled page, the shade lies on the row pressed where that row
// stands, and no other row shown is shaded; scrolled on, the shade goes
// along with its row, out of view with it and back.
TEST_F(PropertyWindowTest, TheShadedRowOfAScrolledPageIsTheRowPressedWhereverItIsScrolled)
{
    CInspectedThing thing;
    CPropertyWindow* window = Open(&thing);
    ASSERT_EQ(m_pTree->Frame().GetBytesPerPixel(), 2);
    window->MoveTo(10, 10);
    CJTabControl* tabs = window->GetTabControl();
    tabs->SelectPageWindow(tabs->FindPage(CString("Tall")));
    CJWindow* page = CurrentPage(window);
    ASSERT_STREQ(page->GetText().GetText(), "Tall");
    page->SetScrollY(200);
    m_pTree->UpdateTree();
    ASSERT_EQ(ScrollOf(page), 200);

    // The rows wholly shown, and which of them are shaded.
    auto rowsShown = [&]() {
        std::vector<PropertyEditor*> rows;
        for (uint32_t i = 0; i < window->GetEditorCount(); i++)
        {
            CJWindow* label = window->GetEditor(i)->GetLabelWindow();
            const CRect& rect = label != nullptr ? label->GetScreenRect() : CRect{};
            if (label != nullptr && label->GetParent() == page && rect.top >= page->GetVisibleRect().top &&
                rect.bottom <= page->GetVisibleRect().bottom)
                rows.push_back(window->GetEditor(i));
        }
        return rows;
    };
    auto shadedRows = [&]() {
        std::string shaded;
        for (PropertyEditor* row : rowsShown())
            if (RowPixel(page, row) != kGrey)
                shaded += std::string(shaded.empty() ? "" : ", ") + row->GetProperty()->GetName();
        return shaded;
    };
    const std::vector<PropertyEditor*> shown = rowsShown();
    ASSERT_GE(shown.size(), 3u);
    PropertyEditor* pressed = shown[shown.size() / 2];
    const std::string name = pressed->GetProperty()->GetName();
    PressLabelAndDrawOverGrey(pressed);
    ASSERT_EQ(window->GetCurrentEditor(), pressed);
    EXPECT_EQ(RowPixel(page, pressed), kHalfGrey) << "the pressed row " << name << " is not shaded";
    EXPECT_EQ(shadedRows(), name) << "scrolled by " << ScrollOf(page);

    // Scrolled alone, down and up: the shade follows its row while it is
    // shown and stands on no other.
    for (int32_t scroll : {210, 230, 9999, 0, 190})
    {
        page->SetScrollY(scroll);
        m_pTree->UpdateTree();
        DrawOverGrey();
        const std::vector<PropertyEditor*> now = rowsShown();
        const bool pressedShown = std::find(now.begin(), now.end(), pressed) != now.end();
        EXPECT_EQ(shadedRows(), pressedShown ? name : "")
            << "scrolled by " << ScrollOf(page);
    }
}

// The window's frame: margins and bevels of two fifths of the font's height
// (in whole fifths), the "Edit" menu's two entries, and the object and each
// of its properties told that a window opened on them.
TEST_F(PropertyWindowTest, TheWindowIsBuiltWithItsMenuAndMarginsAndTellsTheObject)
{
    NoticedIntProperty::s_Notices = 0;
    CNoticedThing thing;
    CPropertyWindow* window = Open(&thing);
    const int32_t fontHeight = window->GetFont()->GetHeight();
    ASSERT_GE(fontHeight, 5);
    EXPECT_EQ(window->GetMargin(), fontHeight / 5 * 2);
    EXPECT_EQ(window->GetBevelWidth(), fontHeight / 5 * 2);
    CJMenuItem* edit = static_cast<CJMenuItem*>(window->GetMenuBar()->GetFrontChild());
    EXPECT_STREQ(edit->GetText().GetText(), "Edit");
    std::vector<std::string> items;
    for (CJWindow* item = edit->GetStoredSubmenu()->GetFrontChild(); item != nullptr; item = item->GetNextSibling())
        items.push_back(item->GetText().GetText());
    EXPECT_EQ(items, (std::vector<std::string>{"Brows Asset Dependencies", "Insert Property   "}));
    EXPECT_EQ(thing.m_Notices, 1);
    EXPECT_EQ(NoticedIntProperty::s_Notices, 1);
}

// An editor that changed what the window shows asks for it again through
// the hook: a new window on the same object and file, on the same tab and
// scroll, without a new history entry.
TEST_F(PropertyWindowTest, TheReopenHookRebuildsOnTheSameObjectTabAndScroll)
{
    CInspectedThing thing;
    CInspectedThing context;
    CPropertyWindow* window = nullptr;
    {
        CDeferredDestroyScope scope;
        window = OpenPropertyWindow(&m_pTree->Root(), &thing, &context, false);
    }
    window->GetTabControl()->SelectPage(2);
    CurrentPage(window)->SetScrollY(40);
    const int32_t scroll = ScrollOf(CurrentPage(window));
    ASSERT_GT(scroll, 0);
    {
        CDeferredDestroyScope scope;
        GetEditorHooks().ReopenPropertyWindow(window);
    }
    CPropertyWindow* reopened = GetOpenPropertyWindow();
    ASSERT_NE(reopened, nullptr);
    EXPECT_NE(reopened, window);
    EXPECT_EQ(reopened->GetObject(), &thing);
    EXPECT_EQ(reopened->GetFileContext(), &context);
    EXPECT_EQ(reopened->GetTabControl()->GetCurrentPage(), 2);
    EXPECT_EQ(ScrollOf(CurrentPage(reopened)), scroll);
    EXPECT_EQ(CPropertyHistory::Get().GetCount(), 1);
}

// A row's label: the name and a colon, its help as the tooltip.
TEST_F(PropertyWindowTest, ALabelNamesItsPropertyWithAColonAndItsHelp)
{
    CInspectedThing thing;
    CPropertyWindow* window = Open(&thing);
    const auto* label = static_cast<CJStaticText*>(EditorNamed(window, "Name")->GetLabelWindow());
    EXPECT_STREQ(label->GetText().GetText(), "Name:");
    EXPECT_STREQ(label->GetTooltipText().GetText(), "What the thing is called");
    const auto* unhelped = static_cast<CJStaticText*>(EditorNamed(window, "Score")->GetLabelWindow());
    EXPECT_STREQ(unhelped->GetTooltipText().GetText(), "");
}

// Each label of a page stands below the one before; a gap an editor asked
// for moves the next label down once.
TEST_F(PropertyWindowTest, LabelsStackBelowTheLastAndTakeAPendingGapOnce)
{
    CInspectedThing thing;
    CPropertyWindow* window = Open(&thing);
    CPropertyPageRecord& page = window->GetPage("Look");
    const CJWindow* first = page.m_pFirstLabel;
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetRect().top, page.m_pPage->GetTitleHeight() + page.m_pPage->GetMargin());
    CJStaticText* plain = window->AddLabel("Plain", page, CString());
    const int32_t step = plain->GetRect().top - first->GetRect().bottom;
    EXPECT_GE(step, 0);
    EXPECT_EQ(plain->GetRect().left, first->GetRect().left);
    window->AddPendingLabelGap(7);
    CJStaticText* gapped = window->AddLabel("Gapped", page, CString());
    EXPECT_EQ(gapped->GetRect().top - plain->GetRect().bottom, step + 7);
    CJStaticText* after = window->AddLabel("After", page, CString());
    EXPECT_EQ(after->GetRect().top - gapped->GetRect().bottom, step);
    EXPECT_EQ(page.m_pLastLabel, after);
}
