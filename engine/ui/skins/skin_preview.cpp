/*
 * Shows a skin through a real dialog that is built, updated and drawn by the preview and belongs
 * to it alone. The constructor builds the first sample and each rebuild replaces it at once, so
 * the other methods use the pointer without testing it. A pointer taken from GetSample is good
 * only until the next rebuild.
 */
#include "engine/ui/skins/skin_preview.h"

#include "engine/graphics/frames/frame.h"
#include "engine/graphics/frames/mapped_proxy_frames.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/check_box.h"
#include "engine/ui/dialogs/dialog.h"
#include "engine/ui/controls/edit_box.h"
#include "engine/ui/tree/input_capture_window.h"
#include "engine/ui/screen/screen_window.h"
#include "engine/ui/controls/static_text.h"
#include "engine/ui/tree/placement_codes.h"

namespace {
constexpr float REBUILD_INTERVAL = 0.25f;
constexpr int32_t BOUNDS_MARGIN = 50;
// Placement codes: first child, right of the previous one, below the
// anchor left-aligned.
} // namespace

CSkinPreview::CSkinPreview(VirtualArray* list, int32_t itemIndex)
    : CResourceRef(list, itemIndex)
    , m_pSample(nullptr)
    , m_Countdown(0.0f)
{
    Rebuild();
}

CSkinPreview::~CSkinPreview()
{
    DeleteSample();
}

void CSkinPreview::DeleteSample()
{
    if (m_pSample != nullptr)
        m_pSample->Destroy();
    m_pSample = nullptr;
}

void CSkinPreview::Rebuild()
{
    DeleteSample();
    // The lender only passes the skin on: the sample is never linked to it.
    CJSkinWindow* lender = new CJSkinWindow(m_ItemIndex);
    // The lender must exist by now, since a window takes its theme while it is constructed.
    CJDialog* sample = new CJDialog(lender, "Window");
    CJButton* button = new CJButton(sample, "Button");
    sample->AddChild(button, place::TOP_LEFT);
    sample->AddChild(new CJCheckBox(sample, "Check Box"), place::RIGHT_OF_PREVIOUS);
    sample->AddChild(new CJStaticText(sample, "Static Text"), place::BELOW_ANCHOR, button);
    sample->AddChild(new CJEditBox(sample, "Text Edit"), place::RIGHT_OF_PREVIOUS);
    m_pSample = sample;
    m_Countdown = REBUILD_INTERVAL;
    // The lender can go only after the sample and its controls are built.
    lender->Destroy();
}

void CSkinPreview::Update(float seconds)
{
    // Steps of 0.1 second take the countdown from 0.25 to 0.15, 0.05 and -0.05, so the third one
    // rebuilds. Rebuild sets it back to the full interval, and the update that follows reaches the
    // new sample.
    m_Countdown -= seconds;
    if (m_Countdown <= 0.0f)
        Rebuild();
    m_pSample->Update(seconds);
}

void CSkinPreview::Draw(CFrameInterface* target, CPoint point)
{
    CScreenWindow* root = GetScreenWindow();
    if (root == nullptr || target == nullptr)
        return;
    CJDialog& sample = *m_pSample;
    // Linked before it is placed and drawn, because the sample finds its screen and clips through
    // the tree.
    root->AddChild(&sample, 0);
    sample.SetRect(CRect{point.x, point.y, point.x + sample.GetWidth(), point.y + sample.GetHeight()});
    COffsetClippedProxyFrame proxy(target);
    // The offset is the negative of the position just given to the sample: (120, 80) sets (-120,
    // -80).
    proxy.SetOffset(-point.x, -point.y);
    sample.Draw(proxy);
    // Without this the root would keep a child that the next rebuild destroys.
    root->RemoveChild(&sample);
}

void CSkinPreview::GetBounds(CRect& bounds)
{
    // A sample of 200 by 100 gives -50, -50, 250, 150, measured from the sample's own corner.
    bounds = CRect{-BOUNDS_MARGIN, -BOUNDS_MARGIN, m_pSample->GetWidth() + BOUNDS_MARGIN,
                   m_pSample->GetHeight() + BOUNDS_MARGIN};
}
