#include "game/frontend/controller/round_picture_read_ahead.h"

#include "engine/graphics/frames/frame_cache_read_ahead.h"
#include "engine/graphics/frames/stand_alone_frame_list.h"
#include "game/bricks/backgrounds/background_definition.h"
#include "game/bricks/backgrounds/background_library.h"
#include "game/bricks/layout/brick_layout.h"
#include "game/bricks/round_sets/round_set.h"
#include "game/bricks/round_sets/round_set_library.h"

CRoundPictureReadAhead::CRoundPictureReadAhead() = default;

CRoundPictureReadAhead::~CRoundPictureReadAhead() = default;

void CRoundPictureReadAhead::StartWithFirstRound()
{
    m_pBuild.reset();
    m_Pending.clear();
    const int32_t scoreBoard = GetFrameList().Find("Score Board Frame", -1);
    if (scoreBoard >= 0)
        m_Pending.push_back(static_cast<uint32_t>(scoreBoard));
    // No notice here for a set that does not read: the game's start gives
    // it.
    const CRoundSet* set = FindNamedRoundSet();
    const CBrickLayout* round = set != nullptr && set->GetRoundCount() > 0 ? set->GetRound(0) : nullptr;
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

bool CRoundPictureReadAhead::Step()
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

void CRoundPictureReadAhead::FinishCurrent()
{
    m_Pending.clear();
    Finish();
}
