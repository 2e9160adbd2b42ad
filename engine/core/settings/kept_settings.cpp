#include "engine/core/settings/kept_settings.h"

#include <set>
#include <vector>

#include "engine/core/files/last_chance_save.h"
#include "engine/core/files/save_failure_text.h"
#include "engine/core/localization/localized_string.h"
#include "engine/core/program/error_report.h"
#include "engine/platform/files/profile_file.h"

namespace {

struct KeptSetting
{
    std::string file;
    std::string section;
    std::string key;
    std::string value;
};

CLocalizedString s_NotSavedTitle("Settings Not Saved");
CLocalizedString s_NotSavedText("Your settings could not be saved in \"%s\": %s. They are kept while the game "
                                "runs, and saving them is tried again with the next change.");
CLocalizedString s_LostAtEndText("Your settings could not be saved in \"%s\": %s. The settings changed since "
                                 "they were last saved are lost when the game ends.");

// Never destroyed: settings are written from exit handlers too, after the
// static objects of the program are gone.
std::vector<KeptSetting>& Kept()
{
    static auto* kept = new std::vector<KeptSetting>;
    return *kept;
}

// The files whose last write failed, and whose person was told so.
std::set<std::string>& FilesTold()
{
    static auto* told = new std::set<std::string>;
    return *told;
}

KeptSetting* FindKept(const std::string& file, const std::string& section, const std::string& key)
{
    for (KeptSetting& setting : Kept())
    {
        if (setting.file == file && setting.section == section && setting.key == key)
            return &setting;
    }
    return nullptr;
}

// Writes what is kept for the file, oldest first; each written one is let
// go. Stops at the first the file does not take.
SaveResult WriteKept(const std::string& file)
{
    std::vector<KeptSetting>& kept = Kept();
    for (auto it = kept.begin(); it != kept.end();)
    {
        if (it->file != file)
        {
            ++it;
            continue;
        }
        const SaveResult saved = WriteProfileString(it->file, it->section, it->key, it->value);
        if (!saved)
            return saved;
        it = kept.erase(it);
    }
    return SaveResult::Saved();
}

} // namespace

void WriteSettingKeeping(const std::string& file, const std::string& section, const std::string& key,
                         const std::string& value)
{
    if (KeptSetting* kept = FindKept(file, section, key))
        kept->value = value;
    else
        Kept().push_back({file, section, key, value});
    const SaveResult saved = WriteKept(file);
    if (saved)
    {
        FilesTold().erase(file);
        return;
    }
    // Told as the file was read: the settings are kept while the game runs
    // and never saved over it.
    if (IsProfileWriteRefused(file) || !FilesTold().insert(file).second)
        return;
    ShowSystemMessageBox(
        s_NotSavedTitle.GetText(), DescribeSaveFailure(s_NotSavedText, CFileName(GetProfileSystemPath(file)), saved));
}

void SaveKeptSettingsAtEnd()
{
    // What a file refused all along goes with the run, as its person was
    // told when it was read; no box asks to try again.
    std::erase_if(Kept(), [](const KeptSetting& setting) { return IsProfileWriteRefused(setting.file); });
    while (!Kept().empty())
    {
        const std::string file = Kept().front().file;
        const SaveResult saved = SaveAsTheLastChance(
            s_NotSavedTitle.GetText(), [&file] { return WriteKept(file); },
            [&file](const SaveResult& failed) {
                return DescribeSaveFailure(s_LostAtEndText, CFileName(GetProfileSystemPath(file)), failed);
            });
        if (saved)
            continue;
        std::erase_if(Kept(), [&file](const KeptSetting& setting) { return setting.file == file; });
    }
    FilesTold().clear();
}

bool FindKeptSetting(const std::string& file, const std::string& section, const std::string& key,
                     std::string& value)
{
    const KeptSetting* kept = FindKept(file, section, key);
    if (kept == nullptr)
        return false;
    value = kept->value;
    return true;
}
