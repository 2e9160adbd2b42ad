#include "game/frontend/controller/round_picture_read_ahead.h"

#include <algorithm>

#include "engine/graphics/frames/frame_cache_read_ahead.h"
#include "engine/graphics/frames/stand_alone_frame_list.h"
#include "engine/object/libraries/resource_library.h"
#include "game/bricks/backgrounds/background_definition.h"
#include "game/bricks/backgrounds/background_library.h"
#include "game/bricks/base/brick_base.h"
#include "game/bricks/layout/brick_layout.h"
#include "game/bricks/round_sets/round_set.h"
#include "game/bricks/round_sets/round_set_library.h"

CRoundPictureReadAhead::CRoundPictureReadAhead() = default;

CRoundPictureReadAhead::~CRoundPictureReadAhead() = default;

void CRoundPictureReadAhead::StartWithFirstRound()
{
    m_pBuild.reset();
    m_Pending.clear();
    m_BrickStyles.Clear();
    const int32_t scoreBoard = GetFrameList().Find("Score Board Frame", -1);
    if (scoreBoard >= 0)
        m_Pending.push_back(static_cast<uint32_t>(scoreBoard));
    // No notice here for a set that does not read: the game's start gives
    // it.
    const CRoundSet* set = FindNamedRoundSet();
    CBrickLayout* round = set != nullptr && set->GetRoundCount() > 0 ? set->GetRound(0) : nullptr;
    if (round != nullptr)
        QueueBrickStyles(*round);
    CResourceLibrary<CBackgroundDefinition>& backgrounds = GetBackgroundLibrary();
    if (round == nullptr || round->m_Background < 0 ||
        static_cast<uint32_t>(round->m_Background) >= backgrounds.GetCount())
        return;
    const CBackgroundDefinition* definition = backgrounds.GetItemObject(static_cast<uint32_t>(round->m_Background));
    if (definition == nullptr)
        return;
    // Item 0 is none.
    for (int32_t picture : {definition->m_ForegroundImage, definition->m_BackgroundImage})
        if (picture > 0)
            m_Pending.push_back(static_cast<uint32_t>(picture));
}

void CRoundPictureReadAhead::QueueBrickStyles(CBrickLayout& round)
{
    // One brick of each style: the bricks of a style share its sheet, and
    // the walk of one reads it.
    std::vector<int32_t> queued;
    for (uint32_t i = 0; i < round.GetBrickCount(); i++)
    {
        CBrickBase* brick = round.GetBrick(i);
        if (brick == nullptr || std::find(queued.begin(), queued.end(), brick->m_StyleSheet) != queued.end())
            continue;
        queued.push_back(brick->m_StyleSheet);
        m_BrickStyles.Add(*brick);
    }
}

bool CRoundPictureReadAhead::Step()
{
    // The brick styles go beside the pictures, not after them: a person
    // may start the game before the pictures are done, and an item is a
    // small share beside a band of a full-screen picture.
    const bool picture = StepPicture();
    const bool style = StepBrickStyles();
    return picture || style;
}

bool CRoundPictureReadAhead::StepPicture()
{
    CStandAloneFrameList& frames = GetFrameList();
    // A picture something read meanwhile has its caches already.
    if (m_pBuild != nullptr && frames.IsItemLoaded(m_Building))
        m_pBuild.reset();
    if (m_pBuild != nullptr)
    {
        m_pBuild->Step();
        if (m_pBuild->IsDone())
            m_pBuild.reset();
        return true;
    }
    if (m_Pending.empty())
        return false;
    m_Building = m_Pending.back();
    m_Pending.pop_back();
    m_pBuild = CFrameCacheReadAhead::Begin(frames, m_Building);
    return true;
}

bool CRoundPictureReadAhead::StepBrickStyles()
{
    // A share is an item read: the walk meets many items already read (the
    // round's own reading reads its bricks' style sheets), which cost it
    // next to nothing.
    const uint64_t readBefore = GetLibraryItemReadCount();
    bool stepped = false;
    while (GetLibraryItemReadCount() == readBefore && m_BrickStyles.Step())
        stepped = true;
    return stepped;
}

void CRoundPictureReadAhead::FinishCurrent()
{
    m_Pending.clear();
    m_BrickStyles.Clear();
    Finish();
}
