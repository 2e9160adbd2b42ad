/*
 * Keeps the device-independent state of a sound effect: deferred loading, the chain of overlapping
 * copies and membership of the playing list. A device's PlayBuffer asks Play whether to start;
 * Play loads what is pending, then either passes the request to a copy or links this sound in. The
 * playing list is singly linked through the sounds themselves, with its head in the sound manager,
 * so a sound must be unlinked before it is linked again or destroyed.
 */
#include "engine/app/sound/sound.h"

#include "engine/app/sound/sound_manager.h"
#include "engine/core/files/memory_file_name.h"
#include "engine/core/program/profiler.h"

namespace {

CProfileSection g_LoadOnDemandSection("LoadingSoundAndDecompressing");
CProfileSection g_PlaySection("PlaySound");
CProfileSection g_PlayCopySection("PlaySoundCopy");
CProfileSection g_AvailableCopySection("Sound_GetAnAvailableCopy");
CProfileSection g_CopySection("Sound_Copy");
CProfileSection g_RemoveSection("Sound_RemoveFromPlayingList");
CProfileSection g_AdjustVolumeSection("Sound_AdjustTempSoundVolumes");

} // namespace

// The flags are zeroed first because ResetState only clears bits in them. It leaves the pending
// source, copy and list links alone, so those are set here.
CSound::CSound()
    : m_Flags(0)
{
    ResetState();
    m_pPendingSource = nullptr;
    m_pCopy = nullptr;
    m_ListIndex = -1;
    m_pNextPlaying = nullptr;
}

// A sound still on the playing list would leave the list pointing at freed
// memory.
CSound::~CSound()
{
    RemoveFromPlayingList();
}

void CSound::ResetState()
{
    m_Frequency = 22050;
    m_BaseFrequency = 22050;
    m_Flags &= ~(kLooping | kLoaded);
    m_DataBytes = 0;
    m_LastCopyFrame = 0;
    m_Pan = 0;
}

bool CSound::LoadFromName(const char* name, bool looping, bool deferred)
{
    const CString fileName(name);
    StopBuffer();
    Reset();
    if (deferred)
    {
        m_PendingName = fileName;
        SetLooping(looping);
        return true;
    }
    if (!LoadBuffer(fileName.GetText(), 0))
        return false;
    m_Flags |= kLoaded;
    SetLooping(looping);
    // Balanced by CountUnloaded in Unload, which uses the same byte count.
    GetSoundManager().CountLoaded(m_DataBytes);
    m_PendingName.Empty();
    m_pPendingSource = nullptr;
    SetVolume(GetSoundManager().EffectiveVolume(0));
    SetPan(0);
    SetFrequency(m_BaseFrequency);
    return true;
}

void CSound::LoadOnDemand()
{
    CProfileScope scope(g_LoadOnDemandSection);
    if (m_PendingName.HasText())
    {
        // Holds its own reference to the text, since LoadFromName empties m_PendingName while
        // still working with the name.
        const CString name = m_PendingName;
        LoadFromName(name.GetText(), IsLooping(), false);
    }
    else if (m_pPendingSource)
    {
        CSound* source = m_pPendingSource;
        // The source may itself be pending, on a file or on another source, so it is resolved
        // first.
        source->LoadOnDemand();
        // Saved beforehand because Copy resets both the pan and the looping flag.
        const int32_t pan = m_Pan;
        const bool looping = IsLooping();
        // A source that could not be loaded leaves this sound pending and
        // silent.
        if (!DuplicateFrom(source))
            return;
        SetLooping(looping);
        SetVolume(GetSoundManager().EffectiveVolume(0));
        SetPan(pan);
    }
}

// A sound that still sounds stays on the playing list whatever this play
// decides, so the limit counts it and stopping everything reaches it.
bool CSound::Play(bool copyAllowed)
{
    CProfileScope scope(copyAllowed ? g_PlayCopySection : g_PlaySection);
    CSoundManager& manager = GetSoundManager();
    // Checked before loading, so a play refused by the limit costs no file read.
    if (manager.CountPlaying() >= manager.GetSoundLimit())
        return false;
    LoadOnDemand();
    if (copyAllowed && IsPlaying())
    {
        if (CSound* copy = GetAvailableCopy())
            copy->PlayBuffer(1);
        // False even when a copy was started: this sound is still playing and must not be
        // restarted by the caller.
        return false;
    }
    if (IsLooping() && IsPlaying())
        return false;
    {
        // Each start, of a sound or of one of its passing copies, takes the
        // volumes of the moment.
        CProfileScope adjusting(g_AdjustVolumeSection);
        SetVolume(manager.EffectiveVolume(0));
    }
    // Unlinking comes first: a sound already at the head would otherwise get itself as its
    // successor, and walking the list would never end.
    RemoveFromPlayingList();
    m_pNextPlaying = manager.GetFirstPlaying();
    manager.SetFirstPlaying(this);
    return true;
}

CSound* CSound::GetAvailableCopy()
{
    CProfileScope scope(g_AvailableCopySection);
    CSoundManager& manager = GetSoundManager();
    // One examination per update: with the counter at 7 and a stamp of 6 the call goes on and
    // stamps 7, and a second call in that update gets null. That also ends the recursion when this
    // sound is returned to Play and its PlayBuffer asks again.
    if (m_LastCopyFrame >= manager.GetUpdateCounter())
        return nullptr;
    m_LastCopyFrame = manager.GetUpdateCounter();
    if (manager.CountPlaying() >= manager.GetSoundLimit())
        return this;
    if (IsPlaying())
    {
        if (!m_pCopy)
        {
            CSound* copy = manager.CreateSound();
            if (!copy->DuplicateFrom(this))
            {
                manager.DeleteSound(copy);
                return this;
            }
            m_pCopy = copy;
        }
        // Each copy repeats the search with its own stamp and its own copy, so the chain grows by
        // one link when all of it is playing. A fresh copy has stamp 0 and is not playing, so it
        // returns itself.
        return m_pCopy->GetAvailableCopy();
    }
    // A sound that has finished may still be linked, so it is taken off before being offered for
    // reuse.
    RemoveFromPlayingList();
    return this;
}

bool CSound::Copy(CSound* source)
{
    CProfileScope scope(g_CopySection);
    if (source->IsPending())
    {
        m_pPendingSource = source;
        return false;
    }
    ReleaseBuffer();
    Reset();
    m_Flags = source->m_Flags;
    m_Frequency = source->m_Frequency;
    m_BaseFrequency = source->m_BaseFrequency;
    // The data belongs to the source's count; with 0 here, unloading a duplicate does not subtract
    // it a second time.
    m_DataBytes = 0;
    m_pCopy = nullptr;
    m_LastCopyFrame = 0;
    m_Pan = 0;
    SetLooping(false);
    return true;
}

// Only the list changes here; the buffer itself is not halted.
bool CSound::Stop()
{
    const bool wasPlaying = IsPlaying();
    RemoveFromPlayingList();
    return wasPlaying;
}

// Harmless for a sound that is not listed: the walk finds no predecessor and only the link is
// cleared.
void CSound::RemoveFromPlayingList()
{
    CProfileScope scope(g_RemoveSection);
    CSoundManager& manager = GetSoundManager();
    if (manager.GetFirstPlaying() == this)
        manager.SetFirstPlaying(m_pNextPlaying);
    else
    {
        for (CSound* sound = manager.GetFirstPlaying(); sound; sound = sound->m_pNextPlaying)
        {
            if (sound->m_pNextPlaying == this)
            {
                sound->m_pNextPlaying = m_pNextPlaying;
                break;
            }
        }
    }
    m_pNextPlaying = nullptr;
}

// Removal clears m_pNextPlaying, so a caller walking the list must fetch the next sound before
// calling this.
void CSound::UpdatePlayingState()
{
    if (!IsPlaying())
        RemoveFromPlayingList();
}

void CSound::SetLooping(bool looping)
{
    if (looping)
        m_Flags |= kLooping;
    else
        m_Flags &= ~kLooping;
}

void CSound::Unload()
{
    StopBuffer();
    if (m_DataBytes)
        GetSoundManager().CountUnloaded(m_DataBytes);
    // Zeroed after counting, so that a repeated Unload does not subtract the bytes again.
    m_DataBytes = 0;
    m_Flags &= ~kLoaded;
    if (m_PendingName.HasText())
        DeleteMemoryFile(m_PendingName.GetText());
    m_PendingName.Empty();
    m_pPendingSource = nullptr;
    GetSoundManager().DeleteSound(m_pCopy);
    m_pCopy = nullptr;
}
