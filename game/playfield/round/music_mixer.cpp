/*
 * Keeps a background's music playing and blends between its three songs. SetSongs and SetSong
 * store what each level should play, and SetLevel acts on it: it leaves the song alone, queues the
 * request, starts a blend or starts the song outright. Update, called with each time step, moves
 * the blend along, hands over to the new song at its end, then serves a queued level and restarts
 * a song that stopped. The two sides share m_FadeTime: below the switch time a blend is running,
 * at or above it none is.
 */
#include "game/playfield/round/music_mixer.h"

#include <cmath>

#include "engine/app/sound/music_player.h"
#include "engine/app/sound/sound_manager.h"
#include "engine/object/properties/scalars/float_property.h"
#include "engine/object/properties/compound/list_item_property.h"
#include "engine/object/properties/compound/nested_object_property.h"
#include "engine/object/properties/scalars/unsigned_int_property.h"

VP_IMPLEMENT_CLASS(CMusicMixerData, CObject, 1.0f)
// Made by GetMusicMixer only: making one opens music streams.
VP_IMPLEMENT_ABSTRACT_CLASS(CMusicMixer, CObject, 2.0f)

namespace {

CMusicMixer* g_pMusicMixer = nullptr;

// Clearing the pointer is what lets the next GetMusicMixer build a new mixer instead of returning
// the deleted one.
void DeleteMusicMixer()
{
    delete g_pMusicMixer;
    g_pMusicMixer = nullptr;
}

bool MusicFolderIsEmpty()
{
    return GetMusicList().GetCount() == 0;
}

// As with every list reference, an index past the end means entry 0.
CString SongPath(int32_t song)
{
    CMusicFileList& list = GetMusicList();
    // A negative song becomes a huge unsigned number, so -1 fails the range test and also gives
    // entry 0. SetLevel has turned back before this on an empty list, which has no entry 0.
    const uint32_t index = static_cast<uint32_t>(song);
    return list.GetPath(index < list.GetCount() ? index : 0);
}

// A song of the "Music/" folder, by file name. The folder's list comes with
// the music player, which asking for the list builds. A background naming a
// song the folder lacks plays item 0 rather than stopping the game: music
// is the one thing a player may remove. Its file keeps naming the song, so
// that the song plays again once it is back.
class CMusicSongProperty : public ListItemProperty
{
public:
    CMusicSongProperty(const char* fullName, CPropertyMember<int32_t> member, CPropertyMember<CString> missingName)
        : ListItemProperty(fullName, member, EDITOR_EDITABLE, nullptr, nullptr, false)
    {
        SetFallbackToDefault(true);
        KeepMissingNameIn(missingName);
    }

    VirtualArray* GetList(const void*) const override
    {
        GetMusicPlayer();
        return &GetMusicList();
    }

    // The copy must be of this class: one of the base type would lose the GetList override and
    // with it the folder's songs.
    Property* Clone() const override { return new CMusicSongProperty(*this); }
};

} // namespace

void CMusicMixerData::RegisterProperties(CClassInfo* classInfo)
{
    classInfo->AddProperty(new FloatProperty("Num Seconds To Switch", VP_MEMBER(m_NumSecondsToSwitch), EDITOR_EDITABLE,
                                             5.0f, nullptr, 0.0f, 0.0f, 0.5f));
    classInfo->AddProperty(
        new CMusicSongProperty("Full Mix Song", VP_MEMBER(m_FullMixSong), VP_MEMBER(m_MissingFullMixSong)));
    classInfo->AddProperty(
        new CMusicSongProperty("Med Mix Song", VP_MEMBER(m_MedMixSong), VP_MEMBER(m_MissingMedMixSong)));
    classInfo->AddProperty(
        new CMusicSongProperty("Ambient Song", VP_MEMBER(m_AmbientSong), VP_MEMBER(m_MissingAmbientSong)));
    // Applies to the property added last, so it has to stay directly behind the ambient song's
    // AddProperty.
    classInfo->GetLastProperty()->SetLegacyName("Ambiant Song");
}

CMusicMixerData::CMusicMixerData()
{
    ConstructProperties(SGetClassInfo());
}

CMusicMixerData::~CMusicMixerData()
{
    DestroyProperties(SGetClassInfo());
}

void CMusicMixer::RegisterProperties(CClassInfo* classInfo)
{
    classInfo->AddProperty(new NestedObjectProperty("Mixer Data", VP_MEMBER(m_MixerData), EDITOR_EDITABLE));
    classInfo->AddProperty(
        new UnsignedIntProperty("Debug/Cur Song Index", VP_MEMBER(m_CurSongIndex), EDITOR_EDITABLE, 2, nullptr, 0, 0));
    classInfo->AddProperty(
        new UnsignedIntProperty("Debug/Qued Song Index", VP_MEMBER(m_QuedSongIndex), EDITOR_EDITABLE, 2, nullptr, 0, 0));
}

CMusicMixer::CMusicMixer()
    : m_FadeTime(0.0f)
    , m_Changed(false)
{
    ConstructProperties(SGetClassInfo());
    SetDefaults();
    GetMusicPlayer();
    m_pFirstStream = std::make_unique<CMusicPlayer>();
    m_pSecondStream = std::make_unique<CMusicPlayer>();
}

CMusicMixer::~CMusicMixer()
{
    m_pFirstStream.reset();
    m_pSecondStream.reset();
    DestroyProperties(SGetClassInfo());
}

CMusicMixer& GetMusicMixer()
{
    if (g_pMusicMixer == nullptr)
    {
        g_pMusicMixer = new CMusicMixer;
        // Registered together with the building of a mixer, not on every call, so one mixer gets
        // one callback.
        GetSoundManager().AddShutdownCallback(DeleteMusicMixer);
    }
    return *g_pMusicMixer;
}

int32_t CMusicMixer::SongOfLevel(uint32_t level) const
{
    switch (level)
    {
    case kFullMix:
        return m_MixerData.m_FullMixSong;
    case kMediumMix:
        return m_MixerData.m_MedMixSong;
    case kAmbient:
        return m_MixerData.m_AmbientSong;
    default:
        return 0;
    }
}

void CMusicMixer::SetSong(uint32_t level, int32_t songIndex)
{
    int32_t* song = level == kFullMix     ? &m_MixerData.m_FullMixSong
                    : level == kMediumMix ? &m_MixerData.m_MedMixSong
                    : level == kAmbient   ? &m_MixerData.m_AmbientSong
                                          : nullptr;
    // Setting the song a level already has leaves m_Changed alone, so applying the same background
    // again does not restart or blend the music.
    if (song == nullptr || *song == songIndex)
        return;
    *song = songIndex;
    // SetLevel cannot see a replaced song by comparing: if the current level's song goes from 3 to
    // 5, SongOfLevel gives 5 for the old and the new side alike. This flag carries the difference
    // until a song is started.
    m_Changed = true;
}

void CMusicMixer::SetSongs(const CMusicMixerData& data)
{
    SetSong(kFullMix, data.m_FullMixSong);
    SetSong(kMediumMix, data.m_MedMixSong);
    SetSong(kAmbient, data.m_AmbientSong);
    m_MixerData.m_NumSecondsToSwitch = data.m_NumSecondsToSwitch;
}

void CMusicMixer::SetLevel(uint32_t level)
{
    if (MusicFolderIsEmpty())
        return;
    if (m_pSecondStream->IsPlaying())
        level = kAmbient;
    if (IsFading())
    {
        // Only the latest request is kept; Update passes it back to SetLevel once the blend is
        // over.
        m_QuedSongIndex = level;
        return;
    }

    const int32_t song = SongOfLevel(level);
    m_pFirstStream->SetVolume(GetMusicPlayer().GetMusicVolume());
    const CString path = SongPath(song);
    if (m_pFirstStream->IsPlaying())
    {
        // Two levels may name the same song, which then simply plays on.
        if (song == SongOfLevel(m_CurSongIndex) && !m_Changed)
        {
            // Settles a queued request that needs no new song; otherwise Update would find the two
            // indices unequal and ask again at each step.
            if (m_CurSongIndex != m_QuedSongIndex)
                m_CurSongIndex = m_QuedSongIndex = level;
            return;
        }
        // Without a switch time the blend would never end (the fade is over
        // before it starts, so nothing promotes the new song): switch at
        // once instead, as for a switch time no fade ever reaches.
        const float switchTime = m_MixerData.m_NumSecondsToSwitch;
        const bool canFade = switchTime > 0.0f && std::isfinite(switchTime);
        if (canFade && m_pFirstStream->OpenSecondStream(path.GetText(), 1.0f, m_Changed))
        {
            m_CurSongIndex = m_QuedSongIndex = level;
            m_Changed = false;
            // Starts the blend's clock: from here IsFading holds until Update has counted up to
            // the switch time.
            m_FadeTime = 0.0f;
            return;
        }
        // Reached when no blend is possible; the old song must be stopped before the same stream
        // starts the new one.
        m_pFirstStream->StopAndWait();
    }
    m_pFirstStream->StartStream(path.GetText(), 0, false);
    // A song started outright has no blend to run, so the clock is put at its end: with a switch
    // time of 5, 5 < 5 is false and the next request is acted on at once.
    m_FadeTime = m_MixerData.m_NumSecondsToSwitch;
    m_CurSongIndex = m_QuedSongIndex = level;
    m_Changed = false;
}

void CMusicMixer::Update(float step)
{
    // Both streams are refilled ahead of the folder test, so whatever they play gets its data even
    // when the list is empty.
    m_pFirstStream->RefillFromMainThread();
    m_pSecondStream->RefillFromMainThread();
    if (MusicFolderIsEmpty())
        return;

    const float switchTime = m_MixerData.m_NumSecondsToSwitch;
    const float elapsed = m_FadeTime;
    m_FadeTime = elapsed + step;
    if (elapsed < switchTime)
    {
        // The value falls from 1 towards 0 over the blend: 2 seconds into a switch time of 5 it is
        // 1 - 2/5 = 0.6. It uses the time before this step, so the first step passes exactly 1.
        m_pFirstStream->SetLoop(1.0f - elapsed / switchTime);
        // True in the one step that crosses the switch time; the next step finds elapsed past it
        // and takes the other branch, where a queued level gets its turn.
        if (m_FadeTime >= switchTime)
            m_pFirstStream->PromoteSecondStream();
    }
    else if (m_QuedSongIndex != m_CurSongIndex)
        SetLevel(m_QuedSongIndex);

    if (!m_pFirstStream->IsPlaying())
    {
        // Ends a blend that was still running; otherwise SetLevel would take the restart for a
        // request made during a fade and merely queue it.
        m_FadeTime = switchTime;
        SetLevel(m_CurSongIndex);
    }

    const int32_t volume = GetMusicPlayer().GetMusicVolume();
    // Follows a change of the music volume while songs play; the first stream's volume serves as
    // the record of what was last set.
    if (volume != m_pFirstStream->GetVolume())
    {
        m_pFirstStream->SetVolume(volume);
        m_pSecondStream->SetVolume(volume);
    }
}
