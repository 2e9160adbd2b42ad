#include "content/lint/lint_music.h"

#include <memory>
#include <string>

#include "content/lint/lint_libraries.h"
#include "content/lint/lint_report.h"
#include "engine/app/sound/music_player.h"
#include "engine/app/sound/sound_reader.h"
#include "game/bricks/backgrounds/background_definition.h"
#include "game/bricks/backgrounds/background_library.h"
#include "game/playfield/round/music_mixer.h"

namespace {

constexpr uint32_t kSongRate = 44100;
constexpr uint16_t kSongChannels = 2;
constexpr uint16_t kSongBits = 16;
constexpr double kShortestSongSeconds = 60.0;

struct CSong
{
    bool readable = false;
    CWaveFormat format;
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
    if (song.format.samplesPerSec != kSongRate || song.format.channels != kSongChannels ||
        song.format.bitsPerSample != kSongBits)
        report.Add(file, item,
                   "the song \"" + path + "\" is " + std::to_string(song.format.samplesPerSec) + " Hz, " +
                       std::to_string(song.format.channels) + " channel(s), " +
                       std::to_string(song.format.bitsPerSample) + " bits; songs are 44100 Hz, 2 channels, 16 bits");
    const double seconds = song.format.avgBytesPerSec ? static_cast<double>(song.bytes) / song.format.avgBytesPerSec : 0.0;
    if (seconds < kShortestSongSeconds)
        report.Add(file, item,
                   "the song \"" + path + "\" lasts " + std::to_string(static_cast<int>(seconds)) +
                       " s; songs last a minute or more, so that they are not heard as a loop");
    return song;
}

} // namespace

void LintMusic(CLintReport& report)
{
    GetMusicPlayer();
    CMusicFileList& songs = GetMusicList();
    LintSong("Theme.ogg", "Music/Theme.ogg", "Theme.ogg", report);
    CResourceLibrary<CBackgroundDefinition>& backgrounds = GetBackgroundLibrary();
    for (uint32_t i = 0; i < backgrounds.GetCount(); i++)
    {
        const CBackgroundDefinition* background = backgrounds.GetItemObject(i);
        if (background == nullptr || songs.GetCount() == 0)
            continue;
        const std::string file = GetLintItemFile(backgrounds, i);
        const std::string item = backgrounds.GetNameString(i).GetText();
        const CMusicMixerData& tracks = background->m_MusicTracks;
        CSong first;
        std::string firstName;
        for (int32_t index : {tracks.m_FullMixSong, tracks.m_MedMixSong, tracks.m_AmbientSong})
        {
            const uint32_t entry = static_cast<uint32_t>(index) < songs.GetCount() ? static_cast<uint32_t>(index) : 0;
            const std::string name = songs.GetName(entry);
            const CSong song = LintSong(name, file, item, report);
            if (!song.readable)
                continue;
            if (!first.readable)
            {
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
