// The property window's cost per opening over the level editor: a brick's
// window closed and opened again (every click on another brick does it
// while a window is open), and the "Reef Life" background's, the largest
// general object of the generated content; beside each, the same labels
// and controls made in a bare dialog, which is what the toolkit alone
// costs. The ratios tell what walking the class and building the editors
// adds.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "bench/support/editor_session.h"
#include "editor/properties/property_window.h"
#include "engine/object/properties/property_editor.h"
#include "engine/ui/controls/edit_box.h"
#include "engine/ui/controls/static_text.h"
#include "engine/ui/dialogs/dialog.h"
#include "engine/ui/tree/deferred_destroy.h"
#include "game/bricks/backgrounds/background_definition.h"
#include "game/bricks/backgrounds/background_library.h"
#include "game/bricks/base/brick_base.h"
#include "game/bricks/layout/brick_layout.h"
#include "game/playfield/round/playfield.h"

namespace {

using bench_editor::GetSession;

CObject* FirstBrick()
{
    CBrickLayout* round = GetPlayfield()->GetCurrentRound();
    return round != nullptr && round->GetBrickCount() > 0 ? round->GetBrick(0) : nullptr;
}

CObject* ReefLife()
{
    return GetBackgroundLibrary().GetByName("Ocean/Reef Life");
}

void OpenAndClose(CObject* object, CObject* fileContext)
{
    CDeferredDestroyScope scope;
    OpenPropertyWindow(GetSession().editor, object, fileContext, false);
    CloseOpenPropertyWindow();
}

// The label texts one window of the object holds.
struct CWindowContents
{
    std::vector<CString> labels;
};

CWindowContents ContentsOf(CObject* object, CObject* fileContext)
{
    CWindowContents contents;
    CDeferredDestroyScope scope;
    CPropertyWindow* window = OpenPropertyWindow(GetSession().editor, object, fileContext, false);
    for (uint32_t i = 0; i < window->GetEditorCount(); i++)
    {
        CJWindow* label = window->GetEditor(i)->GetLabelWindow();
        if (label != nullptr)
            contents.labels.push_back(label->GetText());
    }
    CloseOpenPropertyWindow();
    return contents;
}

// The same labels in a bare dialog, each with an edit box of the text
// editor's width beside it standing for its control.
void BareDialogOf(const CWindowContents& contents)
{
    CDeferredDestroyScope scope;
    CJDialog* dialog = new CJDialog(GetSession().editor, "Bare");
    GetSession().editor->AddChildFront(dialog, 0);
    CJWindow* page = new CJWindow(dialog);
    dialog->AddChild(page, 1);
    for (const CString& text : contents.labels)
    {
        CJStaticText* label = new CJStaticText(dialog, text);
        page->AddChild(label, page->HasChildren() ? 8 : 1);
        page->AddChild(new CJEditBox(page, "Max Edit Field Width Example Text WWW"), 14);
    }
    dialog->Destroy();
}

void BM_BrickWindowReopened(benchmark::State& state)
{
    CObject* brick = GetSession().editor != nullptr ? FirstBrick() : nullptr;
    if (brick == nullptr)
    {
        state.SkipWithError("no brick");
        return;
    }
    for (auto _ : state)
        OpenAndClose(brick, GetEditedRoundSaveObject());
}
BENCHMARK(BM_BrickWindowReopened)->Unit(benchmark::kMicrosecond);

void BM_BrickLabelsInBareDialog(benchmark::State& state)
{
    CObject* brick = GetSession().editor != nullptr ? FirstBrick() : nullptr;
    if (brick == nullptr)
    {
        state.SkipWithError("no brick");
        return;
    }
    const CWindowContents contents = ContentsOf(brick, GetEditedRoundSaveObject());
    for (auto _ : state)
        BareDialogOf(contents);
}
BENCHMARK(BM_BrickLabelsInBareDialog)->Unit(benchmark::kMicrosecond);

void BM_ReefLifeWindow(benchmark::State& state)
{
    CObject* reef = GetSession().editor != nullptr ? ReefLife() : nullptr;
    if (reef == nullptr)
    {
        state.SkipWithError("no \"Reef Life\"");
        return;
    }
    for (auto _ : state)
        OpenAndClose(reef, reef);
}
BENCHMARK(BM_ReefLifeWindow)->Unit(benchmark::kMicrosecond);

void BM_ReefLifeLabelsInBareDialog(benchmark::State& state)
{
    CObject* reef = GetSession().editor != nullptr ? ReefLife() : nullptr;
    if (reef == nullptr)
    {
        state.SkipWithError("no \"Reef Life\"");
        return;
    }
    const CWindowContents contents = ContentsOf(reef, reef);
    state.counters["labels"] = static_cast<double>(contents.labels.size());
    for (auto _ : state)
        BareDialogOf(contents);
}
BENCHMARK(BM_ReefLifeLabelsInBareDialog)->Unit(benchmark::kMicrosecond);

} // namespace
