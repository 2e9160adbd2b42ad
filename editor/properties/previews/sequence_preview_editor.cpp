/*
 * Plays an animation sequence on the property page, with buttons to stop it and step through it.
 * Create builds the controls and one CSequenceRef, which holds the playing position and is handed
 * to the view for display. OnControlEvent then steers that same reference, so the view needs no
 * further call to follow. The toggle buttons have to be kept in step with the reference by hand
 * wherever the code starts or stops it.
 */
#include "editor/properties/previews/sequence_preview_editor.h"

#include "editor/properties/previews/preview_editors.h"
#include "editor/properties/property_window.h"
#include "engine/core/localization/localized_string.h"
#include "engine/graphics/sequences/sequence.h"
#include "engine/graphics/sequences/sequence_list.h"
#include "engine/graphics/sequences/sequence_ref.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/check_box.h"
#include "engine/ui/controls/windowed_browsable_image.h"
#include "engine/ui/drawing/arrow_glyphs.h"
#include "engine/ui/tree/key_codes.h"
#include "engine/ui/tree/placement_codes.h"

namespace {
CLocalizedString s_ShowHotSpot("Show Hot Spot", "Marks the hot spot in the preview of a sequence");
CLocalizedString s_ShowCoordinates("Show Coordinates", "Marks the per-frame coordinates in the preview");
CLocalizedString s_Play("Play", "The tooltip of the button that plays the previewed sequence");
CLocalizedString s_Pause("Pause", "The tooltip of the button that stops the previewed sequence");
CLocalizedString s_Previous("Previous", "The tooltip of the button that shows the frame before");
CLocalizedString s_Next("Next", "The tooltip of the button that shows the frame after");

const char* const IMAGE_PAGE = "Image";
} // namespace

CSequencePreviewEditor::CSequencePreviewEditor(CSequence* sequence)
    : CPropertyWindowExtra(IMAGE_PAGE)
    , m_pSequence(sequence)
{
}

CJWindow* CSequencePreviewEditor::Create(CJWindow* page, CJWindow* lastLabel, CObject*, CObject*)
{
    AddPreviewLabel(page, lastLabel);
    m_pHotSpotBox = new CJCheckBox(page, s_ShowHotSpot.GetText().GetText());
    page->AddChild(m_pHotSpotBox, place::RIGHT_OF_PREVIOUS);
    // The second box is made just for a sequence that has coordinates to mark.
    if (GetSequenceCoordinates(m_pSequence) != nullptr)
    {
        m_pCoordinatesBox = new CJCheckBox(page, s_ShowCoordinates.GetText().GetText());
        page->AddChild(m_pCoordinatesBox, place::RIGHT_OF_PREVIOUS);
    }
    m_pPlayButton = new CJToggleButton(page, CString(RIGHT_TRIANGLE));
    m_pPlayButton->SetTooltipText(&s_Play.GetText(), true);
    // Checked from the start to match the Play call on the reference further down.
    m_pPlayButton->SetChecked(1);
    // Anchored to the first check box, so the button row starts at the same place whether or not
    // the coordinates box was made.
    page->AddChild(m_pPlayButton, place::BELOW_ANCHOR, m_pHotSpotBox);
    // The play button is passed in as this one's companion; nothing here unchecks Play when Pause
    // is checked.
    m_pPauseButton = new CJToggleButton(page, "||", m_pPlayButton);
    m_pPauseButton->SetTooltipText(&s_Pause.GetText(), true);
    page->AddChild(m_pPauseButton, place::RIGHT_OF_PREVIOUS);
    m_pPreviousButton = new CJButton(page, "|<");
    m_pPreviousButton->SetTooltipText(&s_Previous.GetText(), true);
    m_pPreviousButton->SetHotkeyChar(KEY_LEFT);
    page->AddChild(m_pPreviousButton, place::RIGHT_OF_PREVIOUS);
    m_pNextButton = new CJButton(page, ">|");
    m_pNextButton->SetTooltipText(&s_Next.GetText(), true);
    m_pNextButton->SetHotkeyChar(KEY_RIGHT);
    page->AddChild(m_pNextButton, place::RIGHT_OF_PREVIOUS);
    m_pReference = new CSequenceRef(m_pSequence);
    m_pReference->SetPosition(0.0f);
    m_pReference->Play();
    m_pView = new CWindowedBrowsableImage(page);
    m_pView->SetImage(m_pReference);
    // Anchored to the play button, the first of its row, so the picture starts under the row's
    // beginning and not under the last button.
    page->AddChild(m_pView, place::BELOW_ANCHOR, m_pPlayButton);
    return m_pView;
}

// Used when stepping stops the playback: the user did not press the pause button then, so it is
// checked from here.
void CSequencePreviewEditor::Pause()
{
    m_pReference->Stop();
    m_pPauseButton->SetChecked(1);
}

bool CSequencePreviewEditor::OnControlEvent(CJWindow* source, int32_t code)
{
    // A null source is turned away before the comparisons, where it would match a control pointer
    // that is null.
    if (code != 0 || source == nullptr || m_pReference == nullptr)
        return false;
    if (source == m_pHotSpotBox)
        m_pReference->SetShowHotSpot(m_pHotSpotBox->GetChecked() != 0);
    else if (source == m_pCoordinatesBox)
        m_pReference->SetShowCoordinates(m_pCoordinatesBox->GetChecked() != 0);
    else if (source == m_pPlayButton)
        m_pReference->Play();
    else if (source == m_pPauseButton)
        m_pReference->Stop();
    else if (source == m_pPreviousButton)
    {
        // Stopped before the step, or playback would carry on past the frame the user asked for.
        Pause();
        m_pReference->StepBack();
    }
    else if (source == m_pNextButton)
    {
        Pause();
        m_pReference->StepForward();
    }
    else
        return false;
    return true;
}

// The cast is unchecked, so the object has to be a CSequence.
void AddSequencePreviewEditor(CPropertyWindow* window, CObject* sequence)
{
    window->AddEditor(new CSequencePreviewEditor(static_cast<CSequence*>(sequence)));
}
