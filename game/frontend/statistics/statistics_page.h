#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/lists/named_value_list.h"
#include "engine/ui/controls/panel.h"

class CGameStats;
class CJButton;
class CJHeader;
class CJListBox;

// One page of the statistics window: a column header over a list whose
// rows come from the page's own entries, one a row, the row's text with
// its columns joined by tabs and the row's player index as the value.
class CStatisticsPage : public CJPanel
{
public:
    static constexpr int32_t kListWidth = 690;
    static constexpr int32_t kListHeight = 360;

    CStatisticsPage(CJWindow* parent, const CString& name);

    // The header at the top left, its columns and the rows, then the list
    // directly under the header.
    void BuildList();
    // A text under the list, as wide as it; the list gives up the room.
    void AddMessageUnderList(const CString& message);

    // The player index of the selected row, or -1 without a selection.
    int32_t GetSelectedPlayer();

    CJHeader* GetHeader() const { return m_pHeader; }
    CJListBox* GetListBox() const { return m_pListBox; }
    CNamedValueList& GetRows() { return m_Rows; }

protected:
    virtual void SetUpColumns() = 0;
    virtual void FillRows() = 0;
    // The list box sorts with it when it is not null.
    virtual void PrepareListBox(CJListBox&) {}
    // The rows built again from the records as they are now and given to
    // the list.
    void RebuildRows();

    CJHeader* m_pHeader = nullptr;
    CJListBox* m_pListBox = nullptr;
    CNamedValueList m_Rows;
};

// One row per player profile, in the records' order; a profile other than
// the guest can be edited and deleted from here; a deletion takes the
// player's games from the window's high-score pages at once, and a new
// name shows there at once.
class CPlayersPage : public CStatisticsPage
{
public:
    explicit CPlayersPage(CJWindow* parent);

    void SetFocused(bool focused) override;
    void OnCommand(CJWindow* source, int32_t code) override;

    // The edit and delete buttons below the list.
    void AddButtons();
    // Builds the rows again from the records: each value names the player
    // it shows.
    void RefillRows();
    // "Delete Player" confirmed in the box: the player of the row selected
    // now goes, unless it is the guest or the player of the game in play.
    void DeleteSelectedPlayer();

    CJButton* GetEditButton() const { return m_pEditButton; }
    CJButton* GetDeleteButton() const { return m_pDeleteButton; }
    bool IsChanged() const { return m_Changed; }

protected:
    void SetUpColumns() override;
    void FillRows() override;

private:
    // The selected profile other than the guest, or -1.
    int32_t SelectedEditablePlayer();
    // The selected profile, or -1; -1 too for the guest and for the player
    // of the game in play, with the refusal sound and a box saying why.
    int32_t SelectedDeletablePlayer();
    void EditPlayer();
    void AskDeletion();
    // The high-score pages beside this one listed again from the records,
    // told of the player deleted (-1: none).
    void ListScoresAgain(int32_t deletedPlayer);

    CJButton* m_pEditButton = nullptr;
    CJButton* m_pDeleteButton = nullptr;
    bool m_Changed = false;
};

// The archived games of every player at one difficulty (-1: all), best
// first and, among equal scores, the older first; the game just finished is
// found and highlighted.
class CHighScoresPage : public CStatisticsPage
{
public:
    CHighScoresPage(CJWindow* parent, int32_t difficulty, const CGameStats* highlight);

    int32_t GetDifficulty() const { return m_Difficulty; }
    // The entry of the highlighted game, or -1.
    int32_t GetHighlightedRow() const { return m_HighlightedRow; }
    // The rows built again from the records as they are now, the players'
    // names as they are now; the player the rows knew by the index
    // deletedPlayer (-1: none) was deleted from the records, and its games
    // with it. The selected game and the highlighted one stay so unless
    // they were that player's.
    void ListAgain(int32_t deletedPlayer);

protected:
    void SetUpColumns() override;
    void FillRows() override;
    void PrepareListBox(CJListBox& listBox) override;

private:
    // The game of the entry unless the deleted player played it; null
    // for -1.
    const CGameStats* KeptGameOf(int32_t entry, int32_t deletedPlayer);

    int32_t m_Difficulty;
    const CGameStats* m_pHighlight;
    int32_t m_HighlightedRow = -1;
    // Each entry's game.
    std::vector<const CGameStats*> m_Games;
};
