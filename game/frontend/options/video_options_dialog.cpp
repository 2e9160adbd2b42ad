/*
 * Adds the choice of background detail to the base dialog's "General" page. One shared list of
 * names feeds both the drop-down and GetBackgroundName, and a row's id is its level. The
 * controller holds the level: it is read once to select the first row shown and written when the
 * drop-down sends code 1.
 */
#include "game/frontend/options/video_options_dialog.h"

#include "engine/core/lists/named_value_list.h"
#include "engine/core/localization/localized_string.h"
#include "engine/ui/controls/drop_down.h"
#include "engine/ui/controls/static_text.h"
#include "engine/ui/tree/placement_codes.h"
#include "game/frontend/controller/game_controller.h"

namespace {

CLocalizedString s_BackgroundLabel("Background:");
CLocalizedString s_BackgroundNames[kBackgroundNameCount] = {
    CLocalizedString("No Background Image"),
    CLocalizedString("Still Background Image"),
    CLocalizedString("Animated Background"),
};

// The drop-down takes the width of its longest name.
constexpr int32_t kWidthOfText = 999999;

// The drop-down's rows, one per detail level; built on first use, after the
// localized texts are loaded.
CNamedValueList& BackgroundNameList()
{
    // The drop-down is given this list's address, so the list has to outlive the dialog. The count
    // check keeps later calls from adding the three rows again.
    static CNamedValueList s_List;
    if (s_List.GetCount() == 0)
    {
        for (int32_t level = 0; level < kBackgroundNameCount; level++)
            s_List.Add(s_BackgroundNames[level].GetText(), level);
    }
    return s_List;
}

int32_t CurrentBackgroundLevel()
{
    const CGameController* controller = GetGameController();
    return controller != nullptr ? controller->GetBackgroundDetailLevel() : 0;
}

} // namespace

CString GetBackgroundName(int32_t level)
{
    return BackgroundNameList().GetItemDisplayName(static_cast<uint32_t>(level));
}

CVideoOptionsDialog::CVideoOptionsDialog(CJWindow* parent)
    : CVideoOptionsBase(parent)
{
    CJWindow* page = GetGeneralPage();
    m_pBackgroundLabel = new CJStaticText(page, s_BackgroundLabel.GetText());
    page->AddChild(m_pBackgroundLabel, place::BELOW_PREVIOUS_RIGHT_ALIGNED);
    m_pBackgroundChoice = new CJDropDownList(page, &BackgroundNameList(), kWidthOfText, nullptr);
    m_pBackgroundChoice->SelectItem(CurrentBackgroundLevel(), true);
    page->AddChild(m_pBackgroundChoice, place::RIGHT_OF_PREVIOUS);
    // Comes after both controls are added, since it fits the window around the rows present.
    FitAroundPages();
}

void CVideoOptionsDialog::OnCommand(CJWindow* source, int32_t code)
{
    if (code == 1 && source == m_pBackgroundChoice)
    {
        if (CGameController* controller = GetGameController())
            controller->SetBackgroundDetailLevel(m_pBackgroundChoice->GetSelectedId());
    }
    // A handled choice goes on to the base as well.
    CVideoOptionsBase::OnCommand(source, code);
}
