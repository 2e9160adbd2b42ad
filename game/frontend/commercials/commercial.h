#pragma once

#include <cstdint>

#include "engine/object/libraries/resource_library.h"
#include "engine/object/object.h"
#include "engine/object/properties/scalars/string_pair.h"

class CFileList;
class CFrameInterface;

// One text of a commercial: shown in the timed on-screen message box a
// delay after the line before it (the first line: after the start).
class CCommercialLine : public CObject
{
    VP_DECLARE_CLASS(CCommercialLine)
public:
    // Written and read as "Center": the message box is centred vertically.
    static constexpr uint32_t kCentred = 0xFFFFFFFFu;

    CCommercialLine();
    ~CCommercialLine() override;

    float m_DelayBeforeTextAppears;
    CStringPair m_Text;
    uint32_t m_YPosition;
    float m_Duration;
};

// A short scripted show: demo clips played back to back as one stream, with
// lines appearing at their times.
class CCommercial : public CObject
{
    VP_DECLARE_CLASS(CCommercial)
public:
    CCommercial();
    ~CCommercial() override;

    // Starts the clips into the frame, the first played, the rest queued
    // behind it. False when there is no clip or the first does not play;
    // the lines run either way.
    bool Play(CFrameInterface* target);
    // Shows each line whose time falls into this step, in order, so that a
    // later one of the same step replaces an earlier one.
    void UpdateText(float step);

    float GetElapsedTime() const { return m_ElapsedTime; }

    uint32_t m_DemoClipCount;
    uint32_t m_DemoClipCapacity;
    int32_t* m_pDemoClips;
    uint32_t m_LineCount;
    uint32_t m_LineCapacity;
    CCommercialLine** m_pLines;

private:
    float m_ElapsedTime;
};

// The ".Demo" files of "Resources/", in folder order: the clips commercials
// name.
CFileList& GetDemoClipList();
// The "Commercial" library: the ".Commercial" files under "Resources".
CResourceLibrary<CCommercial>& GetCommercialLibrary();
// The loading step: the clip list first, since commercials name clips.
void LoadCommercials();
