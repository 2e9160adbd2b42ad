/*
 * Checks the mixer's songs along two separate paths that both end in the report passed in.
 * LintMusic opens the theme, then takes the song indices from each loaded background, opens those
 * songs and compares them with one another. LintBackgroundSongNames leaves the background objects
 * alone: it scans each background's file for the level keys and looks the names up in the music
 * list. Both call GetMusicPlayer first and drop its result, so the call is there for its effect
 * and must stay ahead of the work on the songs. A problem found does not end either walk.
 */
#include "content/lint/lint_music.h"

#include <array>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "content/lint/lint_libraries.h"
#include "content/lint/lint_report.h"
#include "engine/app/sound/music_player.h"
#include "engine/app/sound/sound_reader.h"
#include "engine/core/files/file.h"
#include "engine/object/text_lines.h"
#include "game/bricks/backgrounds/background_definition.h"
#include "game/bricks/backgrounds/background_library.h"
#include "game/playfield/round/music_mixer.h"

namespace {

constexpr uint32_t kSongRate = 44100;
constexpr uint16_t kSongChannels = 2;
constexpr uint16_t kSongBits = 16;
constexpr double kShortestSongSeconds = 60.0;

// What LintSong learned about one song, kept so that LintMusic can compare the songs of a
// background without opening them again.
struct CSong
{
    // While this is false, the format and the byte count were not filled in and must not be
    // compared.
    bool readable = false;
    CWaveFormat format;
    // Compared exactly between songs, so even one byte more counts as another length.
    uint32_t bytes = 0;
};

// Checks one song where the item names it; answers what it found.
CSong LintSong(const std::string& name, const std::string& file, const std::string& item, CLintReport& report)
{
    CSong song;
    const std::string path = "Music/" + name;
    std::unique_ptr<CSoundReader> reader(OpenSoundReader(path.c_str(), 0));
    if (!reader)
    {
        report.Add(file, item, "the song \"" + path + "\" does not read as a WAVE or Ogg Vorbis track");
        return song;
    }
    song.readable = true;
    song.format = reader->GetOutputFormat();
    song.bytes = reader->GetTotalBytes();
    // A wrong format does not end the check: the length is still tested, so one song can bring two
    // reports, and it still counts as readable for the comparison in LintMusic.
    if (song.format.samplesPerSec != kSongRate || song.format.channels != kSongChannels ||
        song.format.bitsPerSample != kSongBits)
        report.Add(file, item,
                   "the song \"" + path + "\" is " + std::to_string(song.format.samplesPerSec) + " Hz, " +
                       std::to_string(song.format.channels) + " channel(s), " +
                       std::to_string(song.format.bitsPerSample) + " bits; songs are 44100 Hz, 2 channels, 16 bits");
    // A 44.1 kHz stereo 16-bit track has 44100 * 2 * 2 = 176400 bytes a second, so 10000000 bytes
    // last about 56.7 s and are reported as 56 s. A byte rate of zero gives 0 s instead of a
    // division by zero, and so is reported as too short.
    const double seconds = song.format.avgBytesPerSec ? static_cast<double>(song.bytes) / song.format.avgBytesPerSec : 0.0;
    if (seconds < kShortestSongSeconds)
        report.Add(file, item,
                   "the song \"" + path + "\" lasts " + std::to_string(static_cast<int>(seconds)) +
                       " s; songs last a minute or more, so that they are not heard as a loop");
    return song;
}

// The mixer's levels, by the keys a background's "Music Tracks" names their
// songs with (the ambient key also by its older spelling).
struct CMixerLevel
{
    // The '=' belongs to the key, so that skipping the key's length lands on the first character
    // of the song's name.
    const char* key;
    const char* oldKey;
    const char* name;
};

// The position in this table is the level's index in the array NamedSongs returns, so the two must
// keep the same order and the same size of three.
const CMixerLevel kMixerLevels[] = {{"Full Mix Song=", nullptr, "full mix"},
                                    {"Med Mix Song=", nullptr, "medium mix"},
                                    {"Ambient Song=", "Ambiant Song=", "ambient"}};

// The song each level's key names in the background's file, empty where it
// names none. The reader takes the music folder's first song for a level
// left out or naming a song the folder lacks, and the folder's order is
// shuffled: the level would play any song, so the lint looks at what the
// person wrote.
std::array<std::string, 3> NamedSongs(const std::string& file)
{
    std::array<std::string, 3> named;
    CFile text;
    // A file that does not open leaves all three names empty, which LintNamedSongs then reports as
    // three levels without a song.
    if (!text.Open(file.c_str(), OPEN_READ | OPEN_WHOLE_FILE))
        return named;
    CString line;
    while (text.ReadLine(line))
    {
        const char* entry = SkipLineIndent(line.GetText());
        for (size_t level = 0; level < named.size(); level++)
        {
            for (const char* key : {kMixerLevels[level].key, kMixerLevels[level].oldKey})
            {
                // The null test must come first, as a level without an older spelling has no key
                // to compare with. A later line with the same key replaces an earlier one.
                if (key != nullptr && std::string_view(entry).starts_with(key))
                    named[level] = entry + std::strlen(key);
            }
        }
    }
    for (std::string& name : named)
    {
        // ReadLine may leave line ends on the text, and they would make the lookup miss:
        // "Theme.ogg\r" becomes "Theme.ogg". A key followed by nothing but spaces ends up empty
        // and counts as naming no song.
        while (!name.empty() && (name.back() == '\r' || name.back() == '\n' || name.back() == ' '))
            name.pop_back();
    }
    return named;
}

// Every level of the background names a song the music folder holds.
void LintNamedSongs(const std::string& file, const std::string& item, CLintReport& report)
{
    CMusicFileList& songs = GetMusicList();
    const std::array<std::string, 3> named = NamedSongs(file);
    for (size_t level = 0; level < named.size(); level++)
    {
        const std::string levelName = kMixerLevels[level].name;
        if (named[level].empty())
            report.Add(file, item,
                       "the background names no song for the music's " + levelName +
                           " level: the mixer would play whichever song \"Music/\" lists first");
        else if (songs.Find(named[level].c_str(), -1) == -1)
            report.Add(file, item,
                       "the background's " + levelName + " level names \"" + named[level] +
                           "\", which \"Music/\" does not hold");
    }
}

} // namespace

void LintBackgroundSongNames(CLintReport& report)
{
    GetMusicPlayer();
    CResourceLibrary<CBackgroundDefinition>& backgrounds = GetBackgroundLibrary();
    for (uint32_t i = 0; i < backgrounds.GetCount(); i++)
        LintNamedSongs(GetLintItemFile(backgrounds, i), GetLintItemName(backgrounds, i), report);
}

void LintMusic(CLintReport& report)
{
    GetMusicPlayer();
    CMusicFileList& songs = GetMusicList();
    LintSong("Theme.ogg", "Music/Theme.ogg", "Theme.ogg", report);
    CResourceLibrary<CBackgroundDefinition>& backgrounds = GetBackgroundLibrary();
    for (uint32_t i = 0; i < backgrounds.GetCount(); i++)
    {
        const CBackgroundDefinition* background = backgrounds.GetItemObject(i);
        // With no songs in the list, even the fallback to entry 0 below would be out of range.
        if (background == nullptr || songs.GetCount() == 0)
            continue;
        const std::string file = GetLintItemFile(backgrounds, i);
        const std::string item = GetLintItemName(backgrounds, i);
        const CMusicMixerData& tracks = background->m_MusicTracks;
        CSong first;
        std::string firstName;
        for (int32_t index : {tracks.m_FullMixSong, tracks.m_MedMixSong, tracks.m_AmbientSong})
        {
            // The cast turns a negative index into a huge one, so a single comparison catches both
            // ends: with 6 songs, -1 and 7 both become entry 0.
            const uint32_t entry = static_cast<uint32_t>(index) < songs.GetCount() ? static_cast<uint32_t>(index) : 0;
            const std::string name = GetLintItemName(songs, entry);
            const CSong song = LintSong(name, file, item, report);
            // LintSong has already reported this song, and it has no format or length to compare.
            if (!song.readable)
                continue;
            if (!first.readable)
            {
                // The first song that reads is the yardstick for the ones after it. If the full
                // mix does not read, the medium mix takes its place.
                first = song;
                firstName = name;
            }
            else if (song.bytes != first.bytes || song.format.samplesPerSec != first.format.samplesPerSec ||
                     song.format.channels != first.format.channels)
                report.Add(file, item,
                           "the songs \"" + firstName + "\" and \"" + name +
                               "\" differ in format or length: the levels' cross-fades would not line up");
        }
    }
}
