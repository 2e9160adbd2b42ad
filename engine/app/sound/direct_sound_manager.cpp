/*
 * Plays sounds through buffers of one audio device, which the manager owns and each sound asks it
 * for when loading or duplicating. A load opens a reader, sizes a buffer from the reader's format
 * and byte count, and fills it in one read. For playing and stopping, the base class is asked
 * first and its answer decides whether the buffer is touched. Without an open device, loading and
 * duplicating return false.
 */
#include "engine/app/sound/direct_sound_manager.h"

#include "engine/app/sound/sound_reader.h"
#include "engine/core/program/profiler.h"
#include "engine/platform/audio/audio_device.h"
#include "engine/platform/audio/sound_buffer.h"

namespace {

CProfileSection g_LoadSection("SoundLaod");
CProfileSection g_ReadSection("ReadingSoundData");

// The rate some old devices fell back to when they refused 44100 Hz.
constexpr uint32_t kFallbackRate = 22100;

} // namespace

CDirectSoundManager::CDirectSoundManager() = default;

CDirectSoundManager::~CDirectSoundManager() = default;

// Never torn down: sounds of static lists are deleted at exit, after any
// manager built on first use would be gone.
CDirectSoundManager& GetDirectSoundManager()
{
    static CDirectSoundManager* manager = new CDirectSoundManager;
    return *manager;
}

CSoundManager& GetSoundManager()
{
    return GetDirectSoundManager();
}

// A device that refuses both rates plays nothing, so it counts as none.
bool CDirectSoundManager::Init()
{
    // The playing list is emptied even when the device is already open; a repeated call then keeps
    // that device.
    SetFirstPlaying(nullptr);
    if (m_pDevice)
        return true;
    m_pDevice = CAudioDevice::Create();
    if (!m_pDevice)
        return false;
    if (!SetPrimaryFormat(kDeviceRate))
    {
        m_pDevice.reset();
        return false;
    }
    return true;
}

bool CDirectSoundManager::SetPrimaryFormat(uint32_t rate)
{
    const uint16_t channels = IsStereo() ? 2 : 1;
    // The fallback changes the rate alone: a stereo request refused at the first rate is tried
    // again in stereo, not in mono.
    return m_pDevice->SetFormat(rate, channels) || m_pDevice->SetFormat(kFallbackRate, channels);
}

void CDirectSoundManager::Shutdown()
{
    // The base shutdown comes first, so its callbacks run while the device still exists.
    CSoundManager::Shutdown();
    m_pDevice.reset();
}

CSound* CDirectSoundManager::CreateSound()
{
    CSound* sound = new CDirectSoundSound;
    sound->Reset();
    return sound;
}

void CDirectSoundManager::SetStereo(bool stereo)
{
    // Stored before the format is set, because SetPrimaryFormat takes its channel count from
    // IsStereo.
    StoreStereo(stereo);
    if (m_pDevice)
        SetPrimaryFormat(kDeviceRate);
}

CDirectSoundSound::CDirectSoundSound() = default;

CDirectSoundSound::~CDirectSoundSound() = default;

void CDirectSoundSound::Reset()
{
    ResetState();
}

bool CDirectSoundSound::LoadBuffer(const char* name, uint32_t flags)
{
    CProfileScope scope(g_LoadSection);
    CAudioDevice* device = GetDirectSoundManager().GetDevice();
    if (!device)
        return false;
    // The old buffer goes before the reader is opened, so a load that fails leaves the sound with
    // no buffer.
    m_pBuffer.reset();
    CSoundReader* reader = OpenSoundReader(name, flags);
    if (!reader)
        return false;
    const CWaveFormat format = reader->GetOutputFormat();
    m_DataBytes = reader->GetTotalBytes();
    // Both format bits are cleared first, so that loading an 8-bit mono sound over a 16-bit stereo
    // one leaves neither set.
    m_Flags &= ~(kMultiChannel | kSixteenBit);
    if (format.channels > 1)
        m_Flags |= kMultiChannel;
    if (format.bitsPerSample == 16)
        m_Flags |= kSixteenBit;
    m_pBuffer = device->CreateBuffer(format, m_DataBytes, false);
    if (!m_pBuffer)
    {
        // The reader belongs to this method once opened and must be deleted on each way out from
        // here.
        delete reader;
        m_DataBytes = 0;
        return false;
    }
    uint8_t* region1;
    uint8_t* region2;
    uint32_t bytes1;
    uint32_t bytes2;
    m_pBuffer->Lock(0, m_DataBytes, region1, bytes1, region2, bytes2);
    {
        CProfileScope reading(g_ReadSection);
        reader->Read(region1, bytes1);
    }
    delete reader;
    m_pBuffer->Unlock();
    m_pBuffer->SetFrequency(format.samplesPerSec);
    m_pBuffer->SetVolume(0);
    m_pBuffer->SetPan(0);
    m_Frequency = format.samplesPerSec;
    m_BaseFrequency = format.samplesPerSec;
    return true;
}

bool CDirectSoundSound::DuplicateFrom(CSound* source)
{
    CAudioDevice* device = GetDirectSoundManager().GetDevice();
    // The cast is unchecked: the source must be a CDirectSoundSound.
    CSoundBuffer* sourceBuffer = static_cast<CDirectSoundSound*>(source)->m_pBuffer.get();
    if (!device || !Copy(source) || !sourceBuffer)
        return false;
    m_pBuffer = device->Duplicate(*sourceBuffer);
    m_pBuffer->SetVolume(DeviceVolume(GetSoundManager().EffectiveVolume(0)));
    m_pBuffer->SetPan(0);
    m_pBuffer->SetFrequency(m_BaseFrequency);
    return true;
}

void CDirectSoundSound::PlayBuffer(uint32_t flags)
{
    // Only bit 0 of the flags reaches Play: 3 passes true, 2 passes false. Play is called even
    // when there is no buffer.
    if (Play((flags & 1) != 0) && m_pBuffer)
    {
        m_pBuffer->SetCurrentPosition(0);
        m_pBuffer->Play(IsLooping());
    }
}

void CDirectSoundSound::SetVolume(int32_t volume)
{
    // Unlike the frequency and pan setters, this does not load the sound on demand.
    if (m_pBuffer)
        m_pBuffer->SetVolume(DeviceVolume(volume));
}

// The game only passes a sound's own rate; any other playable rate reaches
// the buffer as well.
void CDirectSoundSound::SetFrequency(uint32_t frequency)
{
    LoadOnDemand();
    // The stored rate changes only when the buffer accepts the new one.
    if (m_pBuffer && m_pBuffer->SetFrequency(frequency))
        m_Frequency = frequency;
}

bool CDirectSoundSound::SetPan(int32_t pan)
{
    LoadOnDemand();
    // False means the pan was already set; a new value is stored and answered with true even
    // without a buffer.
    if (pan == m_Pan)
        return false;
    m_Pan = pan;
    if (m_pBuffer)
        m_pBuffer->SetPan(pan);
    return true;
}

void CDirectSoundSound::StopBuffer()
{
    // Stop comes first in the test, so the base class hears of it even when no buffer is loaded.
    if (Stop() && m_pBuffer)
        m_pBuffer->Stop();
}

void CDirectSoundSound::ReleaseBuffer()
{
    Unload();
    m_pBuffer.reset();
}

bool CDirectSoundSound::IsPlaying()
{
    return m_pBuffer && m_pBuffer->IsPlaying();
}
