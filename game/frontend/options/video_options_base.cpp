/*
 * Builds the video settings window with two tabbed pages and applies the brightness while its
 * slider moves. The info page is filled once, with the screen's state at opening. SliderPositionOf
 * turns the brightness in force into a slider position, and OnBrightnessMoved turns a position
 * back into a brightness, stores it, applies it and tells the game. Code that changes the pages
 * afterwards calls FitAroundPages to lay the window out again.
 */
#include "game/frontend/options/video_options_base.h"

#include <algorithm>
#include <cmath>

#include "engine/app/game_base.h"
#include "engine/app/screen_brightness_setting.h"
#include "engine/core/localization/localized_string.h"
#include "engine/core/messages/engine_messages.h"
#include "engine/core/settings/settings.h"
#include "engine/graphics/screen/screen_frame.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/slider.h"
#include "engine/ui/controls/static_text.h"
#include "engine/ui/controls/tab_control.h"
#include "engine/ui/tree/placement_codes.h"

namespace {

CLocalizedString s_VideoTitle("Configure Video");
CLocalizedString s_GeneralPage("General");
CLocalizedString s_InfoPage("Info");
CLocalizedString s_BrightnessLabel("   Brightness:");
CLocalizedString s_PixelFormatLabel("Pixel Format:");
CLocalizedString s_LegacyModeText(" Legacy Mode");
CLocalizedString s_BackBuffersLabel("Back Buffers:");
CLocalizedString s_VideoMemoryText("In Video memory");
CLocalizedString s_SystemMemoryText("In System memory");
CLocalizedString s_VideoDoneCaption(" Done ");

constexpr int32_t kVideoDoneGap = 6;
// Works together with kSliderTop in SliderPositionOf: if only one of the two changes, a stored
// brightness no longer comes back to the position it was set at.
constexpr float kBrightnessPerStep = 0.01f;
constexpr int32_t kPackedDepth = 16;
constexpr double kStepTolerance = 0.001;

// A null anchor marks the first label of a page; later ones go below the given label with their
// right edges in line.
CJStaticText* AddLabel(CJWindow* page, const CString& text, CJWindow* above)
{
    CJStaticText* label = new CJStaticText(page, text);
    label->SetJustification(JUSTIFY_RIGHT);
    if (above == nullptr)
        page->AddChild(label, place::TOP_LEFT);
    else
        page->AddChild(label, place::BELOW_ANCHOR_RIGHT_ALIGNED, above);
    return label;
}

// Has to follow its label at once, because it is placed to the right of whatever child was added
// last.
void AddValue(CJWindow* page, const CString& text)
{
    page->AddChild(new CJStaticText(page, text), place::RIGHT_OF_PREVIOUS);
}

} // namespace

CVideoOptionsBase::CVideoOptionsBase(CJWindow* parent)
    : CJInputCaptureWindow(parent, s_VideoTitle.GetText())
{
    m_pTabs = new CJTabControl(this);
    AddGeneralPage();
    AddInfoPage();
    m_pTabs->SelectPage(0);
    m_pTabs->FitToPages();
    AddChild(m_pTabs, place::TOP_LEFT);
    // Runs before the Done button exists, so that button takes no part in the assignment.
    AssignAutoHotkeys();
    m_pDone = new CJButton(this, s_VideoDoneCaption.GetText());
    AddChild(m_pDone, place::CENTRED_BELOW_PREVIOUS, nullptr, 0, kVideoDoneGap);
    SetDefaultButton(m_pDone);
    SetCancelButton(m_pDone);
}

void CVideoOptionsBase::AddGeneralPage()
{
    m_pGeneralPage = new CJWindow(m_pTabs, s_GeneralPage.GetText());
    m_pTabs->AddPage(m_pGeneralPage);
    m_pBrightnessLabel = AddLabel(m_pGeneralPage, s_BrightnessLabel.GetText(), nullptr);
    // Positions run from 0 to kSliderTop inclusive, hence the one extra.
    m_pBrightnessSlider = new CJSlider(m_pGeneralPage, kSliderTop + 1, 0);
    m_pBrightnessSlider->SetValue(SliderPositionOf(GetScreenFrame()->GetBrightness()), true);
    m_pBrightnessSlider->SetWidth(m_pBrightnessLabel->GetWidth());
    m_pGeneralPage->AddChild(m_pBrightnessSlider, place::RIGHT_OF_PREVIOUS);
}

void CVideoOptionsBase::AddInfoPage()
{
    m_pInfoPage = new CJWindow(m_pTabs, s_InfoPage.GetText());
    m_pTabs->AddPage(m_pInfoPage);
    const CScreenFrame* screen = GetScreenFrame();
    CJWindow* above = nullptr;
    // The pixel format row appears only on a 16-bit screen. Otherwise above stays null, and the
    // back buffer label becomes the first on the page.
    if (screen->GetBitsPerPixel() == kPackedDepth)
    {
        above = AddLabel(m_pInfoPage, s_PixelFormatLabel.GetText(), nullptr);
        CString packing(screen->IsFiveSixFive() ? "565" : "555");
        if (ReadSettingInt(GetGeneralSettings().GetFileName(), "Options", "Use Legacy Color Mode", 0) != 0)
            packing.Append(s_LegacyModeText.GetText());
        AddValue(m_pInfoPage, packing);
    }
    AddLabel(m_pInfoPage, s_BackBuffersLabel.GetText(), above);
    CString buffers;
    // Gives a text such as "2 In Video memory". The first GetText yields the string object, the
    // second the plain characters that "%s" needs.
    buffers.Format("%u %s", screen->GetBackBufferCount(),
                   (screen->IsInVideoMemory() ? s_VideoMemoryText : s_SystemMemoryText).GetText().GetText());
    AddValue(m_pInfoPage, buffers);
}

// As a float 1.29 lies just under its value, so the steps come to about 28.999996; the tolerance
// lifts that over 29 before the fraction is cut off.
int32_t CVideoOptionsBase::SliderPositionOf(float brightness)
{
    // A stored value is a step's brightness as a float printed with "%g":
    // a thousandth of a step absorbs its rounding, so 1.29 stays step 29.
    const double steps = std::trunc((double{brightness} - 1.0) * kSliderTop + kStepTolerance);
    // A brightness of 0.5 gives a negative step count and is held at 0, and a very large one is
    // held at the top. NaN and infinity would not survive the cast to an integer, so they give 0.
    return std::isfinite(steps) ? static_cast<int32_t>(std::clamp(steps, 0.0, double{kSliderTop})) : 0;
}

void CVideoOptionsBase::FitAroundPages()
{
    m_pTabs->FitToPages();
    GrowToContain(m_pTabs, DEFAULT_GAP);
    // The button's place is worked out when it is added, so it is taken out and added again once
    // the tabs have their new size. Naming the tabs as anchor keeps it below them even if other
    // children were added since.
    RemoveChild(m_pDone);
    AddChild(m_pDone, place::CENTRED_BELOW_PREVIOUS, m_pTabs, 0, kVideoDoneGap);
    BringToFront(m_pDone);
}

void CVideoOptionsBase::OnCommand(CJWindow* source, int32_t code)
{
    // The slider reports a move with code 1, while a button press comes with code 0.
    if (code == 1 && source == m_pBrightnessSlider)
        OnBrightnessMoved();
    else if (code == 0 && source == m_pDone)
        Close();
    else
        CJInputCaptureWindow::OnCommand(source, code);
}

void CVideoOptionsBase::OnBrightnessMoved()
{
    const float brightness = 1.0f + static_cast<float>(m_pBrightnessSlider->GetValue()) * kBrightnessPerStep;
    // Each move is stored at once and nothing waits for Done, so closing the window keeps the last
    // position.
    WriteScreenBrightnessSetting(brightness);
    GetScreenFrame()->SetBrightness(brightness);
    // The game redraws the whole screen under the new brightness; the
    // message carries it in hundredths.
    if (CGameBase* game = GetGameObject())
    {
        // Rounded to the nearest whole number: a product just short of 129 still gives 129, where
        // a plain cast would give 128.
        CChangedGammaMessage message(static_cast<int32_t>(std::lround(brightness * 100.0f)));
        game->ReceiveMessage(message);
    }
}
