/*
 * Edits one player's name, ship and tutorial state, keeping the changes in the dialog until they
 * are saved. The arrows step m_ChosenShip and rebuild the preview, and "Reset Tutorial" only sets
 * a flag. Save checks the name, writes the changes to the player, adds a new player to the stats,
 * stores them and updates the ship in play. Cancel skips all that and goes straight to Leave.
 */
#include "game/frontend/player_flow/player_details_dialog.h"

#include "engine/core/localization/localized_string.h"
#include "engine/graphics/sequences/sequence_list.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/edit_box.h"
#include "engine/ui/controls/static_text.h"
#include "engine/ui/dialogs/message_box.h"
#include "engine/ui/tree/placement_codes.h"
#include "game/frontend/player_flow/select_player_dialog.h"
#include "game/playfield/round/playfield_hooks.h"
#include "game/playfield/round/tutorial.h"
#include "game/playfield/ship/player_ship_ai.h"
#include "game/playfield/sprites/game_sprite.h"
#include "game/playfield/sprites/sprite_window.h"
#include "game/records/stats.h"

namespace {
CLocalizedString s_NameLabel("Name:");
CLocalizedString s_ResetTutorial("Reset Tutorial");
CLocalizedString s_ResetTutorialTip("Click to re-start the tutorial from the beginning and show each tutorial lesson "
                                    "the next time it is relevant.");
CLocalizedString s_Save("Save");
CLocalizedString s_Cancel("Cancel");
CLocalizedString s_IncompleteTitle("Incomplete Player");
CLocalizedString s_IncompleteText("You must enter a name for the new player.");

constexpr int32_t kNameBoxWidth = 200;
// The row layout's own spacing.
constexpr int32_t kRowSpacing = -999;

// An empty name counts as blank, since the loop finds nothing to reject it; so does one made only
// of tabs, spaces and line breaks.
bool IsBlankName(const CString& name)
{
    for (uint32_t i = 0; i < name.GetLength(); i++)
    {
        const int32_t c = name.GetAt(i);
        if (c != '\t' && c != ' ' && c != '\r' && c != '\n')
            return false;
    }
    return true;
}

// A picture is a selectable ship if its name contains this folder, in upper or lower case. The
// index must be within the sequence list; StepShip wraps it before asking.
bool IsSelectableShip(uint32_t index)
{
    return GetSequenceList().GetName(index).ContainsNoCase("/selectable player ships/");
}

// The ship as the playfield flies it, without controls: it only sways.
CGameSprite* MakeShipPreview(int32_t ship)
{
    CGameSprite* sprite = new CGameSprite;
    sprite->AddAI(new CPlayerShipAI(sprite, nullptr, ship));
    return sprite;
}
} // namespace

CPlayerDetailsDialog::CPlayerDetailsDialog(CJWindow* parent, const CString& title, CPlayerStats* player)
    : CJInputCaptureWindow(parent, title)
    , m_pPlayer(player)
    , m_NewPlayer(player == nullptr)
    , m_ReturnToSelect(player == nullptr)
    , m_ResetTutorial(false)
    , m_pResetTutorialButton(nullptr)
{
    using namespace place;
    // From here on there is a player object in both cases, so the rest of the code needs no null
    // test for it. m_NewPlayer records who has to delete it.
    if (m_pPlayer == nullptr)
        m_pPlayer = new CPlayerStats;
    m_ChosenShip = m_pPlayer->m_ShipArt;

    CJStaticText* label = new CJStaticText(this, s_NameLabel.GetText());
    AddChild(label, TOP_LEFT);
    m_pNameBox = new CJEditBox(this, m_pPlayer->m_Name);
    m_pNameBox->SetWidth(kNameBoxWidth);
    AddChild(m_pNameBox, RIGHT_OF_PREVIOUS_CENTRED);
    if (!m_NewPlayer)
    {
        m_pResetTutorialButton = new CJButton(this, s_ResetTutorial.GetText());
        m_pResetTutorialButton->SetTooltipText(&s_ResetTutorialTip.GetText(), false);
        // With no tutorial history there is nothing to reset, so the button starts disabled.
        m_pResetTutorialButton->SetEnabled(GetTutorialHistory(*m_pPlayer).HasEntries());
        AddChild(m_pResetTutorialButton, CENTRED_BELOW_PREVIOUS);
    }
    m_pPreview = new SpriteWindow(this, MakeShipPreview(m_ChosenShip));
    AddChild(m_pPreview, CENTRED_BELOW_PREVIOUS);
    m_pNextShipButton = new CJButton(this, ">");
    AddChild(m_pNextShipButton, RIGHT_OF_ANCHOR, m_pPreview);
    m_pPreviousShipButton = new CJButton(this, "<");
    AddChild(m_pPreviousShipButton, LEFT_OF_ANCHOR, m_pPreview);
    // Lines up the arrows' lower edges with the preview's: with a bottom at 200, an arrow 20 high
    // is placed at 180.
    for (CJButton* arrow : {m_pNextShipButton, m_pPreviousShipButton})
        arrow->SetY(m_pPreview->GetRect().bottom - arrow->GetHeight());

    m_pSaveButton = new CJButton(this, s_Save.GetText());
    AddChild(m_pSaveButton, BELOW_ANCHOR, m_pPreview, 0, 6);
    m_pCancelButton = new CJButton(this, s_Cancel.GetText());
    AddChild(m_pCancelButton, RIGHT_OF_PREVIOUS);
    ArrangeRow(m_pSaveButton, m_pCancelButton, 0, true, true, kRowSpacing);

    BringToFront(m_pNameBox);
    SetDefaultButton(m_pSaveButton);
    SetCancelButton(m_pCancelButton);
}

// Deletes a new player that was never saved. Save clears m_NewPlayer once the stats have the
// player, so it is not deleted here then.
CPlayerDetailsDialog::~CPlayerDetailsDialog()
{
    if (m_NewPlayer)
        delete m_pPlayer;
}

// Wraps at both ends: with 5 pictures, +1 from 4 gives 0 and -1 from 0 gives 4. The last step
// comes back to the starting picture, so a lone selectable ship is chosen again without the
// refusal sound. An empty list skips the loop and only plays the sound.
void CPlayerDetailsDialog::StepShip(int32_t direction)
{
    const int32_t count = static_cast<int32_t>(GetSequenceList().GetCount());
    int32_t index = m_ChosenShip;
    // Each index is visited at most once: without a selectable ship the
    // search ends where it began.
    for (int32_t step = 0; step < count; step++)
    {
        index += direction;
        if (index < 0)
            index = count - 1;
        else if (index >= count)
            index = 0;
        if (IsSelectableShip(static_cast<uint32_t>(index)))
        {
            m_ChosenShip = index;
            ShowChosenShip();
            return;
        }
    }
    PlayToolkitSound("Player Error.wav");
}

void CPlayerDetailsDialog::ShowChosenShip()
{
    m_pPreview->SetSprite(MakeShipPreview(m_ChosenShip));
}

void CPlayerDetailsDialog::Leave()
{
    // Tests m_ReturnToSelect rather than m_NewPlayer, because Save has already cleared the latter
    // when it gets here.
    if (m_ReturnToSelect)
        PassReturnWindowTo(new CSelectPlayerDialog(GetParent()), true);
    else
        Close();
}

// The name is tested before anything is written, so a refused save leaves the player untouched and
// the dialog open.
void CPlayerDetailsDialog::Save()
{
    const CString& name = m_pNameBox->GetText();
    if (IsBlankName(name))
    {
        BringToFront(m_pNameBox);
        ShowMessageBox(this, s_IncompleteTitle.GetText(), s_IncompleteText.GetText());
        return;
    }
    m_pPlayer->m_Name = name;
    // A ship left as it was keeps the records naming the one the player
    // chose, which the default may be standing in for.
    if (m_ChosenShip != m_pPlayer->m_ShipArt)
        m_pPlayer->ChooseShip(m_ChosenShip);
    if (m_ResetTutorial)
        GetTutorialHistory(*m_pPlayer).Reset();
    CStats& stats = GetStats();
    // The flag is cleared as soon as the player is handed over, or the destructor would delete a
    // player the stats still hold. Adding comes before stats.Save() so that the new player is
    // among those saved.
    if (m_NewPlayer)
    {
        stats.AddPlayer(m_pPlayer);
        m_NewPlayer = false;
    }
    stats.Save();
    // The ship in play takes the new look at once.
    CPlayerShipAI* ship = GetPlayerShipAI();
    // Only the current player's ship is changed, and only during play; editing another profile
    // leaves the ship on screen alone.
    if (GetPlayfieldHooks().IsInPlayState() && stats.GetCurrentPlayer() == m_pPlayer && ship != nullptr)
        ship->SetShipArt(m_ChosenShip);
    Leave();
}

void CPlayerDetailsDialog::OnCommand(CJWindow* source, int32_t code)
{
    if (code != 0)
        CJInputCaptureWindow::OnCommand(source, code);
    else if (source == m_pCancelButton)
        Leave();
    else if (source == m_pSaveButton)
        Save();
    else if (source != nullptr && source == m_pResetTutorialButton)
    {
        m_ResetTutorial = true;
        m_pResetTutorialButton->SetEnabled(false);
    }
    else if (source == m_pNextShipButton)
        StepShip(1);
    else if (source == m_pPreviousShipButton)
        StepShip(-1);
    else
        CJInputCaptureWindow::OnCommand(source, code);
}
