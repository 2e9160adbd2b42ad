// The editor's browsers over the generated content, with the editor open
// over the standard set's first round:
// - the dependency browser's upward search for the style sheet
//   "Common/Blue" (every object already loaded by a first search), beside
//   a bare loop that lets every object of every list of objects visit its
//   references with a visitor that only counts; the bare loop also reports
//   the longest time spent on one list, the gap the search leaves between
//   two pumps of the window messages;
// - the image browser's grid of 500 cells (sequence thumbnails) laid out
//   and drawn, beside drawing the same 500 references directly.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "bench/support/editor_session.h"
#include "editor/browsers/asset_dependency_browser.h"
#include "editor/browsers/image_browser_item.h"
#include "editor/browsers/image_browser_window.h"
#include "engine/core/lists/list_folder_tree.h"
#include "engine/core/lists/list_registry.h"
#include "engine/core/lists/resource_ref.h"
#include "engine/graphics/frames/frame.h"
#include "engine/graphics/sequences/sequence_list.h"
#include "engine/object/object.h"
#include "engine/object/reference_visitor.h"
#include "game/bricks/styles/brick_style_sheet.h"
#include "tests/support/files/test_name_list.h"

namespace {

using bench_editor::GetSession;

constexpr int32_t kCells = 500;

bool Ready(benchmark::State& state)
{
    if (GetSession().editor == nullptr)
    {
        state.SkipWithError("the editor did not open");
        return false;
    }
    return true;
}

CAssetDependencyBrowser& DependencyBrowser()
{
    static CAssetDependencyBrowser* s_pBrowser = [] {
        auto* browser = new CAssetDependencyBrowser(GetSession().editor);
        GetSession().editor->AddChildFront(browser);
        return browser;
    }();
    return *s_pBrowser;
}

int32_t BlueIndex()
{
    return GetBrickStyleSheetLibrary().Find("Common/Blue", -1);
}

void BM_UpwardSearch(benchmark::State& state)
{
    if (!Ready(state))
        return;
    CAssetDependencyBrowser& browser = DependencyBrowser();
    // The first search loads every object.
    browser.FindReferencesTo(&GetBrickStyleSheetLibrary(), BlueIndex());
    for (auto _ : state)
        browser.FindReferencesTo(&GetBrickStyleSheetLibrary(), BlueIndex());
    state.counters["rows"] = static_cast<double>(browser.GetUpwardSearch().GetResults().size());
}
BENCHMARK(BM_UpwardSearch)->Unit(benchmark::kMillisecond);

class CCountingVisitor : public CReferenceVisitor
{
public:
    void VisitObject(CObject*) override {}
    void VisitListReference(int32_t, const Property*, void*) override { ++references; }
    int64_t references = 0;
};

void BM_BareVisitLoop(benchmark::State& state)
{
    if (!Ready(state))
        return;
    DependencyBrowser().FindReferencesTo(&GetBrickStyleSheetLibrary(), BlueIndex());
    CListRegistry& registry = GetListRegistry();
    double longestGap = 0.0;
    for (auto _ : state)
    {
        CCountingVisitor visitor;
        for (uint32_t i = 0; i < registry.GetCount(); ++i)
        {
            const auto start = std::chrono::steady_clock::now();
            VirtualArray* list = registry.GetEntry(i).list;
            if (!list->HoldsObjects())
                continue;
            for (uint32_t j = 0; j < list->GetCount(); ++j)
                if (CObject* object = list->GetItem(j))
                    object->VisitReferences(visitor);
            const std::chrono::duration<double, std::micro> took = std::chrono::steady_clock::now() - start;
            longestGap = std::max(longestGap, took.count());
        }
        benchmark::DoNotOptimize(visitor.references);
    }
    state.counters["longest_gap_us"] = longestGap;
}
BENCHMARK(BM_BareVisitLoop)->Unit(benchmark::kMillisecond);

// 500 names, each shown as a sequence of the generated content in turn.
CTestNameList& CellNames()
{
    static CTestNameList* s_pNames = [] {
        static std::vector<std::string> texts;
        for (int32_t i = 0; i < kCells; ++i)
            texts.push_back("Cell " + std::to_string(i));
        std::vector<const char*> names;
        for (const std::string& text : texts)
            names.push_back(text.c_str());
        return new CTestNameList(names);
    }();
    return *s_pNames;
}

CResourceRef* SequenceThumbnail(VirtualArray*, int32_t itemIndex)
{
    CSequenceList& sequences = GetSequenceList();
    const ReferenceFactory maker = GetListRegistry().FindEntry(&sequences)->referenceFactory;
    return maker(&sequences, 1 + itemIndex % static_cast<int32_t>(sequences.GetCount() - 1));
}

CImageBrowserWindow& Grid()
{
    static CImageBrowserWindow* s_pGrid = [] {
        auto* grid = new CImageBrowserWindow(GetSession().editor);
        GetSession().editor->AddChild(grid);
        grid->SetRectXYWH(0, 0, 600, 400);
        static CListFolderTree s_Tree(&CellNames());
        grid->SetList(&CellNames(), &SequenceThumbnail);
        grid->FillFolder(&s_Tree, s_Tree.GetRoot(), false);
        grid->LoadEveryPlaceholder();
        return grid;
    }();
    return *s_pGrid;
}

CFrame& Target()
{
    static CFrame* s_pFrame = [] {
        auto* frame = new CFrame();
        frame->Create(600, 400, 16);
        return frame;
    }();
    return *s_pFrame;
}

void BM_GridLayoutAndDraw(benchmark::State& state)
{
    if (!Ready(state))
        return;
    CImageBrowserWindow& grid = Grid();
    for (auto _ : state)
    {
        grid.MarkLayoutDirty();
        grid.Layout();
        grid.Draw(Target());
    }
    state.counters["cells"] = grid.GetCellCount();
}
BENCHMARK(BM_GridLayoutAndDraw)->Unit(benchmark::kMicrosecond);

void BM_DrawReferencesDirectly(benchmark::State& state)
{
    if (!Ready(state))
        return;
    CImageBrowserWindow& grid = Grid();
    grid.Layout();
    for (auto _ : state)
        for (uint32_t i = 0; i < grid.GetCellCount(); ++i)
        {
            const CImageBrowserItem& cell = *grid.GetCell(i);
            cell.m_pReference->Draw(&Target(), CPoint{cell.m_CellLeft + cell.m_HotSpotX,
                                                      cell.m_CellTop + cell.m_HotSpotY});
        }
}
BENCHMARK(BM_DrawReferencesDirectly)->Unit(benchmark::kMicrosecond);

} // namespace
