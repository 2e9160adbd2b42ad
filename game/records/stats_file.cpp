// The records file. A player's profiles, high scores and suspended games
// live in this one file, so no damage to it may cost them silently: a file
// that does not read whole is never half taken (it is read into a scratch
// object first) and never written over (it is renamed aside, byte for
// byte, before the records start afresh). Saves go through the durable
// object writer, so a save cut off at any moment leaves the old file or
// the new one, never a mixture.
//
// The file lives in the program folder, beside the data, as long as the
// player may write there. An install for every user is read-only to its
// players; their records then live in their own config folder, beside
// their settings, so that no game played there is lost at exit. A damaged
// file that cannot be renamed aside still refuses every save, wherever the
// save would go: the player may yet mend it by hand.
//
// A file the game cannot open (left to root by a start under sudo, its
// mode changed, a folder in its place) says nothing of its bytes: it is
// no damaged file. It is not renamed, and refuses every save of the run
// as one that cannot be kept aside does, so that the players in it are
// all there once the person gives the file back. Only a link to a file
// not made yet (records kept in a synced folder) is saved through, as
// any save follows a link.

#include "engine/core/program/notice_text.h"
#include "game/records/stats.h"

#include "engine/core/files/last_chance_save.h"
#include "engine/core/files/loose_files.h"
#include "engine/core/files/save_failure_text.h"
#include "engine/core/files/stream.h"
#include "engine/core/localization/localized_string.h"
#include "engine/core/program/error_report.h"
#include "engine/object/object_files.h"
#include "engine/platform/files/file_rename.h"
#include "engine/platform/files/file_system.h"
#include "engine/platform/files/player_files.h"
#include "engine/file_layer_only/system_call_bytes.h"
#include "game/records/round_set_record_adoption.h"

const char* const kStatsFileName = "Stats.dat";

namespace {

// Loose only, from the program folder, never from an archive.
constexpr uint32_t kStatsFileFlags = OPEN_NAME_UNCHANGED;

CLocalizedString s_DamagedNotice(
    "The player records in \"%s\" could not be read. The file was kept as \"%s\" and the records start afresh.");
CLocalizedString s_KeptNowhereNotice(
    "The player records in \"%s\" could not be read, and the file could not be kept aside. The records start "
    "afresh and will not be saved over it.");
CLocalizedString s_UnopenedNotice(
    "The player records in \"%s\" could not be read: %s. The file is kept as it is, and the records start afresh "
    "and will not be saved over it. Once the game may read the file again, the next start finds them.");
CLocalizedString s_LinkToNothingNotice(
    "The player records in \"%s\" could not be read: %s. It is a link to a file that is not there: the records "
    "start afresh and are saved where the link leads.");
CLocalizedString s_NotSavedNotice("The player records could not be saved in \"%s\": %s. They are kept, and saving "
                                  "them is tried again after the next game and when the game ends.");
CLocalizedString s_LostAtEndNotice("The player records could not be saved in \"%s\": %s. What they gained since "
                                   "they were last saved (games, scores, players, a suspended game) is lost when "
                                   "the game ends.");
CLocalizedString s_GameLostAtEndNotice("The player records could not be saved in \"%s\": %s. Unless they are "
                                       "saved, your game in play is not kept for later, and what they gained since "
                                       "they were last saved (games, scores, players) is lost.");
CLocalizedString s_NoticeCaption("Player Records");

// Where the records are saved: asked at each use, since the answer is the
// folder's, not the program's.
CFileName StatsSavePath()
{
    return CFileName(GetPlayerFilePath(PlayerFileKind::Records, kStatsFileName));
}

// Where the records are read from: where they are saved, except that an
// install made read-only after it was played in still hands its records on
// until the player's own folder holds some.
CFileName StatsReadPath()
{
    const CFileName saved = StatsSavePath();
    if (FileExists(saved.SystemBytes()) || !FileExists(kStatsFileName))
        return saved;
    return CFileName(kStatsFileName);
}

// Renames the damaged file to its first free "bad" name; empty when it
// cannot be kept aside.
CFileName KeepDamagedFileAside(const CFileName& path)
{
    CString pattern(CSystemCallBytes::Of(path.SystemBytes()));
    pattern += ".bad-%d";
    CString asideName;
    if (!FindUnusedFileName(asideName, pattern.GetText()) ||
        !RenameSystemFile(CSystemCallBytes::Of(path.SystemBytes()), asideName.GetText()))
        return CFileName();
    return CFileName(asideName.GetText());
}

} // namespace

// The file could not be opened at all (another user's, a folder in its
// place): nothing says its bytes are damaged, so it is neither kept aside
// nor saved over, and the person is told why, to mend it.
void CStats::StartAfreshLeavingTheFile(const CFileName& path, const ReadRefusal& refusal)
{
    SetDefaults();
    m_SavesRefused = !refusal.IsLinkToNothing();
    const CLocalizedString& text = m_SavesRefused ? s_UnopenedNotice : s_LinkToNothingNotice;
    CString notice;
    FormatNotice(notice, {path}, text.GetText().GetText(), kFileNamePlace, refusal.Reason().c_str());
    ShowSystemMessageBox(s_NoticeCaption.GetText(), notice);
}

// A file that is there but does not read is damaged: kept aside, never
// replaced.
void CStats::StartAfreshAfterDamage(const CFileName& path)
{
    SetDefaults();
    const CFileName asideName = KeepDamagedFileAside(path);
    m_SavesRefused = asideName.IsEmpty();
    CString notice;
    if (m_SavesRefused)
        FormatNotice(notice, {path}, s_KeptNowhereNotice.GetText().GetText(), kFileNamePlace);
    else
        FormatNotice(notice, {path, asideName}, s_DamagedNotice.GetText().GetText(), kFileNamePlace, kFileNamePlace);
    ShowSystemMessageBox(s_NoticeCaption.GetText(), notice);
}

void CStats::Reload()
{
    const CFileName path = StatsReadPath();
    m_SavesRefused = false;
    CStats scratch;
    if (const ReadRefusal refusal = FindReadRefusal(CSystemCallBytes::Of(path.SystemBytes())))
        StartAfreshLeavingTheFile(path, refusal);
    else if (!FileExists(path.SystemBytes()))
        SetDefaults();
    else if (ReadObjectFromFileRefusing(&scratch, path.SystemBytes(), kStatsFileFlags))
        CopyFrom(scratch);
    else
        StartAfreshAfterDamage(path);
    ApplyPlayerRules();
    NameRecordsByTheirPlaces(*this, true);
    FindTheChosenSet(*this);
}

bool CStats::ReadFileAside(CStats& aside)
{
    const CFileName path = StatsReadPath();
    if (FindReadRefusal(CSystemCallBytes::Of(path.SystemBytes())) || !FileExists(path.SystemBytes()) ||
        !ReadObjectFromFileRefusing(&aside, path.SystemBytes(), kStatsFileFlags))
        return false;
    NameRecordsByTheirPlaces(aside, false);
    return true;
}

SaveResult CStats::WriteFile()
{
    const CFileName path = StatsSavePath();
    // The folder is made again here so that one that cannot be is told as
    // what failed, not as a file missing in it.
    const SaveResult made = MakeFolderPath(path.FolderPart().SystemBytes());
    if (!made)
        return made;
    // A read-only file of the person's own (copied from a disc, set by hand)
    // would keep every later game out of the records: the saved file is
    // made writable. Another user's (root's, after a start under sudo)
    // stays theirs. The old file is never touched, so a save that fails (a
    // file the game may no longer read) leaves it as it was.
    const uint32_t replaceReadOnly =
        MayChangeEntryMode(CSystemCallBytes::Of(path.SystemBytes())) ? OPEN_CLEAR_READ_ONLY : 0;
    return SaveObjectToFile(this, path.SystemBytes(), kStatsFileFlags | replaceReadOnly);
}

bool CStats::Save()
{
    if (m_SavesRefused)
        return false;
    const SaveResult saved = WriteFile();
    if (saved)
        return true;
    // The records stay in memory whole: every later save writes them all.
    ShowSystemMessageBox(s_NoticeCaption.GetText(), DescribeSaveFailure(s_NotSavedNotice, StatsSavePath(), saved));
    return false;
}

bool CStats::SaveAsTheProgramEnds(EndSaveHolds holds)
{
    if (m_SavesRefused || m_EndSaveGivenUp)
        return false;
    const CLocalizedString& lossText = holds == EndSaveHolds::kGameInPlay ? s_GameLostAtEndNotice : s_LostAtEndNotice;
    const SaveResult saved = SaveAsTheLastChance(
        s_NoticeCaption.GetText(), [this] { return WriteFile(); },
        [&lossText](const SaveResult& failed) { return DescribeSaveFailure(lossText, StatsSavePath(), failed); });
    m_EndSaveGivenUp = !saved;
    return static_cast<bool>(saved);
}
