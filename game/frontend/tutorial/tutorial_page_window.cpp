/*
 * Runs one tutorial page as a small state machine driven by Update. The constructor builds the
 * page at opacity 0 and remembers where the pointer was. Update then fades the page in and counts
 * the continue delay down side by side, and shows the continue line when the delay is spent. From
 * then on a key or click reaches TakeKeyOrClick, which sets the closing flag, and later updates
 * fade out and request the close.
 */
#include "game/frontend/tutorial/tutorial_page_window.h"

#include <algorithm>

#include "engine/app/input/mouse_state.h"
#include "engine/app/sound/sound_list.h"
#include "engine/graphics/sequences/sequence_list.h"
#include "engine/ui/controls/static_text.h"
#include "engine/ui/controls/windowed_browsable_image.h"
#include "engine/ui/tree/placement_codes.h"
#include "game/frontend/tutorial/tutorial_control_names.h"
#include "game/frontend/tutorial/tutorial_display_options.h"
#include "game/playfield/round/tutorial.h"

namespace {
constexpr int32_t TOP_LEFT = 1;
constexpr int32_t kTextGapUnits = 10;
// Sums of float steps miss an exact end by a rounding error: a second's
// sixty steps of 1/60 leave a little over nothing.
constexpr float kRoundingTolerance = 1e-4f;

// Pins the pointer, hidden, to one spot. Update repeats this while the page is in front, so mouse
// movement between updates is undone.
void HoldPointer(CPoint at)
{
    CMouseState& mouse = GetMouseState();
    mouse.SetPointerVisible(false);
    mouse.SetPosition(at.x, at.y);
}
} // namespace

// The delay is copied because Update counts it down, while the options are shared and const.
// m_Options must stay declared ahead of m_ContinueDelay, which is initialised from it.
CTutorialPageWindow::CTutorialPageWindow(CJWindow* parent, const CTutorial& page)
    : CJDialog(parent)
    , m_Options(GetTutorialDisplayOptions())
    , m_pPicture(nullptr)
    , m_ContinueDelay(m_Options.m_ContinueDelay)
    , m_Closing(false)
    , m_SavedPointer(GetMouseState().GetPosition())
{
    SetModal(true);
    GetSoundList().PlayByIndex(m_Options.m_OpenSound);
    SetOpacity(0.0f);
    if (page.m_Art != 0)
    {
        m_pPicture = new CWindowedBrowsableImage(this);
        m_pPicture->SetImage(CSequenceList::CreateReference(&GetSequenceList(), page.m_Art));
        AddChild(m_pPicture, TOP_LEFT);
    }
    m_pText = new CJStaticText(this, NameBoundControls(page.m_Text.m_Shown));
    m_pText->SetWrap(static_cast<int32_t>(m_Options.m_MaximumTextWidth), -1);
    AddChild(m_pText, m_pPicture != nullptr ? place::BELOW_PREVIOUS : TOP_LEFT, nullptr, kTextGapUnits);
    m_pContinueText = new CJStaticText(this, m_Options.m_ContinueText.m_Shown);
    AddChild(m_pContinueText, place::CENTRED_BELOW_PREVIOUS, nullptr, kTextGapUnits);
    m_pContinueText->Show(false, false);
    if (m_pPicture != nullptr)
        m_pPicture->CentreHorizontallyInParent();
    // The corner is the centre less half the size, so this follows the adding of the children.
    // Centre 400 with width 300 gives x 250. The casts come before the subtraction so that a wide
    // window gets a negative corner instead of a wrapped unsigned one.
    MoveTo(static_cast<int32_t>(m_Options.m_HorizontalCenterPosition) - GetWidth() / 2,
           static_cast<int32_t>(m_Options.m_VerticalCenterPosition) - GetHeight() / 2);
}

CTutorialPageWindow::~CTutorialPageWindow() = default;

void CTutorialPageWindow::Update(float step)
{
    if (m_Closing)
    {
        // Faded out by the update before: the window goes in this one.
        if (GetOpacity() <= kRoundingTolerance)
            RequestClose();
        // The clamp stops the last step at exactly 0, which the test above finds in the next
        // update.
        SetOpacity(std::clamp(GetOpacity() - FadeStep(step, m_Options.m_FadeOutTime), 0.0f, 1.0f));
    }
    else if (GetOpacity() < 1.0f)
        SetOpacity(std::clamp(GetOpacity() + FadeStep(step, m_Options.m_FadeInTime), 0.0f, 1.0f));
    if (!IsCovered())
        HoldPointer(m_SavedPointer);
    if (m_ContinueDelay > 0.0f)
    {
        m_ContinueDelay -= step;
        // Without the tolerance a one-second delay could need a sixty-first step. Storing a plain
        // 0 opens the test in TakeKeyOrClick.
        if (m_ContinueDelay <= kRoundingTolerance)
        {
            m_ContinueDelay = 0.0f;
            m_pContinueText->Show(true, false);
        }
    }
    CJDialog::Update(step);
}

void CTutorialPageWindow::Draw(CFrameInterface& frame)
{
    CJDialog::Draw(frame);
    if (!IsCovered())
        GetMouseState().SetPointerVisible(false);
}

// A page without a parent counts as uncovered.
bool CTutorialPageWindow::IsCovered() const
{
    const CJWindow* parent = GetParent();
    return parent != nullptr && parent->GetFrontChild() != this;
}

void CTutorialPageWindow::TakeKeyOrClick()
{
    // Testing the closing flag too keeps a second click from replaying the close sound.
    if (m_ContinueDelay > 0.0f || m_Closing)
        return;
    GetSoundList().PlayByIndex(m_Options.m_CloseSound);
    m_Closing = true;
}

bool CTutorialPageWindow::MouseDown(int32_t, CPoint)
{
    TakeKeyOrClick();
    // Answers true even when the click came too early and did nothing.
    return true;
}

bool CTutorialPageWindow::KeyDown(int32_t)
{
    TakeKeyOrClick();
    return true;
}
