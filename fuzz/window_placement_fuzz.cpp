// The editor settings file is edited by hand. Whatever it holds, a tree of
// persisted windows loads its placements, is laid out and saves them again
// without a crash, a hang or an overflow; every size is the one the window
// had or a stored one in 1..32767, and the flags go back as 0 or 1. Two
// column headers of one dialog load their widths from it: every column
// keeps its width or takes a stored one in 4..10,000. The editor's browsers
// open over the same text: the dependency browser's two headers in that
// range, the image browser's split bar within its dialog.

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>

#include "editor/browsers/asset_dependency_browser.h"
#include "editor/browsers/image_browser.h"
#include "editor/browsers/list_browser.h"
#include "editor/browsers/split_bar.h"
#include "engine/core/settings/settings.h"
#include "engine/ui/controls/column_header.h"
#include "engine/ui/screen/screen_window.h"
#include "engine/ui/tree/deferred_destroy.h"
#include "engine/ui/tree/toolkit_state.h"
#include "fuzz/support/fuzz_input.h"
#include "fuzz/support/fuzz_screen.h"
#include "tests/support/ui/browser_lists.h"

namespace {

struct PersistedChild
{
    const char* section;
    bool withSize;
    CRect rect;
};

// Two windows share a section, as two tool windows of one kind do.
const PersistedChild kChildren[] = {
    {"Brick Tool Palette", true, {10, 20, 110, 220}},
    {"Image Browser", true, {0, 0, 300, 200}},
    {"Image Browser", false, {5, 5, 65, 45}},
};

// A missing key reads as the window's own value.
bool IsOwnOrStored(const char* file, const char* section, const char* key, int32_t value, int32_t own)
{
    int32_t stored = ReadSettingInt(file, section, key, own);
    return value == own || (value == stored && stored >= 1 && stored <= 32767);
}

const char* const kColumnTitles[] = {"Type", "Name", "Property", "Path"};
constexpr int32_t kOwnColumnWidth = 90;

// Both headers of a browser share its section, as the upper and lower lists
// of the dependency browser do.
void LoadTwoHeaders(CJWindow* parent)
{
    CJWindow* browser = new CJWindow(parent, "Asset Dependency Browser");
    browser->SetRect({0, 0, 400, 300});
    parent->AddChild(browser, 0, nullptr, CJWindow::DEFAULT_GAP, CJWindow::DEFAULT_GAP, CJWindow::PLACE_NO_GROWTH);
    browser->LoadPlacement(nullptr, true);
    for (int header = 0; header < 2; ++header)
    {
        CJHeader* columns = new CJHeader(browser);
        browser->AddChild(columns);
        for (const char* title : kColumnTitles)
            columns->AddColumn(title, kOwnColumnWidth, nullptr, 0, true, false);
        columns->LoadColumnWidths();
        for (uint32_t column = 0; column < columns->GetColumnCount(); ++column)
        {
            int32_t width = columns->GetColumnWidth(column);
            FuzzCheck(width == kOwnColumnWidth || (width >= 4 && width <= 10000),
                      "a column took a stored width outside 4..10,000");
        }
        columns->SaveColumnWidths();
    }
}

void CheckHeaderWidths(const CJHeader* header)
{
    for (uint32_t column = 0; column < header->GetColumnCount(); ++column)
    {
        const int32_t width = header->GetColumnWidth(column);
        // The last column ends at the header's own width, whatever the others.
        FuzzCheck(column + 1 == header->GetColumnCount() || (width >= 4 && width <= 10000),
                  "a browser's column took a width outside 4..10,000");
    }
}

// The three browsers over a list of their own.
void OpenBrowsers(CJWindow* parent)
{
    static CBrowserTestList s_Pictures("Fuzz Pictures", {"One", "Folder/Two", "Folder/Deeper/Three"}, false);
    auto* images = new CImageBrowser(parent, "Image Browser", CImageBrowser::kWithListSelector, "Select", nullptr,
                                     &s_Pictures);
    parent->AddChildFront(images);
    const CSplitBar* bar = images->GetSplitBar();
    FuzzCheck(bar->GetRect().left >= CImageBrowser::kSplitBarReach &&
                  bar->GetRect().left <= std::max(CImageBrowser::kSplitBarReach,
                                                  images->GetWidth() - CImageBrowser::kSplitBarReach),
              "the split bar was placed outside its range");
    auto* dependencies = new CAssetDependencyBrowser(parent);
    parent->AddChildFront(dependencies);
    CheckHeaderWidths(dependencies->GetUpperHeader());
    CheckHeaderWidths(dependencies->GetLowerHeader());
    parent->AddChildFront(new CListBrowser(parent));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string path = WriteFuzzFile("Vantrell Editor.ini", data, size);
    const char* file = path.c_str();
    ResetToolkitState();
    SetEditorSettingsFileName(file);
    {
        CDeferredDestroyScope scope;
        CScreenWindow* root = new CScreenWindow(FuzzScreenFrame(), nullptr);
        CJWindow* parent = new CJWindow(nullptr);
        parent->SetRect({100, 50, 700, 550});
        root->AddChild(parent);
        for (const PersistedChild& child : kChildren)
        {
            CJWindow* window = new CJWindow(parent, child.section);
            window->SetRect(child.rect);
            parent->AddChild(window, 0, nullptr, CJWindow::DEFAULT_GAP, CJWindow::DEFAULT_GAP,
                             CJWindow::PLACE_NO_GROWTH);
            window->LoadPlacement(nullptr, child.withSize);
            int32_t width = window->GetWidth();
            int32_t height = window->GetHeight();
            int32_t ownWidth = child.rect.right - child.rect.left;
            int32_t ownHeight = child.rect.bottom - child.rect.top;
            bool sized = child.withSize && IsOwnOrStored(file, child.section, "Width", width, ownWidth) &&
                         IsOwnOrStored(file, child.section, "Height", height, ownHeight);
            FuzzCheck(sized || (width == ownWidth && height == ownHeight),
                      "a window took a size that is neither its own nor a valid stored one");
        }
        LoadTwoHeaders(parent);
        OpenBrowsers(parent);
        // Laid out again: the parent centred on the screen, then grown.
        parent->Place(6, nullptr, CJWindow::DEFAULT_GAP, CJWindow::DEFAULT_GAP, 0);
        root->Destroy();
    }
    for (const PersistedChild& child : kChildren)
    {
        int32_t shown = ReadSettingInt(file, child.section, "Show Window", -1);
        int32_t transparent = ReadSettingInt(file, child.section, "Transparent Window", -1);
        FuzzCheck(shown == 0 || shown == 1, "a visible flag was saved as something else than 0 or 1");
        FuzzCheck(transparent == 0 || transparent == 1, "a transparent flag was saved as something else than 0 or 1");
    }
    // A missing file also drops what the settings reader remembers of it.
    std::remove(file);
    ReadSettingInt(file, "Image Browser", "Width", 0);
    ResetToolkitState();
    return 0;
}
