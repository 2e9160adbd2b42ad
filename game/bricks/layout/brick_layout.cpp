/*
 * Ties a round's members to the named properties of its level file and keeps its brick list in
 * order. Construction builds the properties and then sets the defaults; after a load, AfterLoad
 * repairs the bricks. Appending and removing go through the "Bricks" array property, which manages
 * the count, capacity and slots together, while MoveBrick only reorders the pointers.
 */
#include "game/bricks/layout/brick_layout.h"

#include <algorithm>
#include <cstdio>

#include "engine/graphics/frames/frame.h"
#include "engine/object/properties/compound/array_property.h"
#include "engine/object/properties/scalars/binary_blob_property.h"
#include "engine/object/properties/scalars/bool_property.h"
#include "engine/object/properties/compound/list_item_property.h"
#include "engine/object/properties/compound/object_pointer_property.h"
#include "engine/object/properties/scalars/point_property.h"
#include "engine/object/properties/scalars/text_property.h"
#include "engine/object/properties/scalars/unsigned_int_property.h"
#include "game/bricks/backgrounds/background_library.h"
#include "game/bricks/base/brick_base.h"
#include "game/bricks/spawning_kinds/power_up_list_property.h"
#include "game/playfield/power_ups/power_up_base.h"

VP_IMPLEMENT_CLASS(CBrickLayout, CObject, 1.0f)

namespace {

const ArrayProperty& BrickListProperty()
{
    return *static_cast<const ArrayProperty*>(CBrickLayout::SGetClassInfo()->FindProperty("Bricks"));
}

} // namespace

void CBrickLayout::RegisterProperties(CClassInfo* classInfo)
{
    classInfo->AddProperty(
        new TextProperty("Display Name", VP_MEMBER(m_DisplayName), EDITOR_EDITABLE, "", TextBound::kName));
    classInfo->AddProperty(new TextProperty("Author", VP_MEMBER(m_Author), EDITOR_EDITABLE, "", TextBound::kName));
    classInfo->AddProperty(new TextProperty("Note 1", VP_MEMBER(m_Note1), EDITOR_EDITABLE, ""));
    classInfo->AddProperty(new TextProperty("Note 2", VP_MEMBER(m_Note2), EDITOR_EDITABLE, ""));
    classInfo->AddProperty(new TextProperty("Note 3", VP_MEMBER(m_Note3), EDITOR_EDITABLE, ""));
    classInfo->AddProperty(new TextProperty("Note 4", VP_MEMBER(m_Note4), EDITOR_EDITABLE, ""));
    classInfo->AddProperty(new TextProperty("Note 5", VP_MEMBER(m_Note5), EDITOR_EDITABLE, ""));
    auto* background = new LibraryItemProperty("Background Type", VP_MEMBER(m_Background), &GetBackgroundLibrary(),
                                               EDITOR_EDITABLE, nullptr, nullptr, false);
    background->KeepMissingNameIn(VP_MEMBER(m_MissingBackground));
    classInfo->AddProperty(background);
    // Stored with the round so that numbering goes on where it stopped; it starts at 100, and
    // MakeUniqueBrickName counts up first, so the first number tried is 101.
    classInfo->AddProperty(new UnsignedIntProperty("Last Brick ID Assigned", VP_MEMBER(m_LastBrickIdAssigned),
                                                   EDITOR_HIDDEN, kFirstBrickId, nullptr, 0, 0));
    classInfo->AddProperty(PowerUpListProperty("Power-Ups/Automatic Power Ups", VP_MEMBER(m_AutomaticPowerUpCount),
                                       VP_MEMBER(m_AutomaticPowerUpCapacity), VP_MEMBER(m_pAutomaticPowerUps),
                                       "m_AutomaticPowerUps", "Power-Ups/Automatic"));
    classInfo->AddProperty(new BoolProperty("Power-Ups/Disallow Automatic Power-Ups",
                                            VP_MEMBER(m_DisallowAutomaticPowerUps), EDITOR_EDITABLE, true, nullptr));
    BoolProperty* levelBreakers =
        new BoolProperty("Power-Ups/Disallow All Level Breakers", VP_MEMBER(m_DisallowAllLevelBreakers),
                         EDITOR_EDITABLE, false, nullptr);
    levelBreakers->SetHelpText(kLevelBreakersHelp);
    classInfo->AddProperty(levelBreakers);
    classInfo->AddProperty(PowerUpListProperty("Power-Ups/Disallowed Power-Ups", VP_MEMBER(m_DisallowedPowerUpCount),
                                       VP_MEMBER(m_DisallowedPowerUpCapacity), VP_MEMBER(m_pDisallowedPowerUps),
                                       "m_PowerUpBlackList", "Power-Ups/Disallowed"));
    classInfo->AddProperty(new UnsignedIntProperty("Power-Ups/Additional Chance Of Getting Conditional Extra Life",
                                                   VP_MEMBER(m_AdditionalChanceOfConditionalExtraLife), EDITOR_EDITABLE,
                                                   0, nullptr, 0, 0));
    classInfo->AddProperty(
        new ArrayProperty("Bricks", VP_MEMBER(m_BrickCount), VP_MEMBER(m_BrickCapacity), VP_MEMBER(m_pBricks),
                          "m_InitialBrickLayout", true,
                          new ObjectPointerProperty("Brick", ArrayElementMember<CBrickBase*>(),
                                                    CBrickBase::SGetClassInfo(), EDITOR_EDITABLE, nullptr),
                          EDITOR_HIDDEN));
    classInfo->AddProperty(
        new PointProperty("Thumbnail/Capture Center", VP_MEMBER(m_CaptureCenter), EDITOR_EDITABLE, 318, 240, nullptr));
    // With the 105 : 80 shape, the widest capture of 615 is about 469 pixels high, and the
    // narrowest of 105 has the thumbnail's own size.
    classInfo->AddProperty(new UnsignedIntProperty("Thumbnail/Capture Width", VP_MEMBER(m_CaptureWidth),
                                                   EDITOR_EDITABLE, 615, nullptr, 105, 615));
    classInfo->AddProperty(
        new BoolProperty("Thumbnail/Show Capture Rect", VP_MEMBER(m_ShowCaptureRect), EDITOR_EDITABLE, false, nullptr));
    BoolProperty* automatic = new BoolProperty("Thumbnail/Automatic Thumbnail", VP_MEMBER(m_AutomaticThumbnail),
                                               EDITOR_EDITABLE, true, nullptr);
    automatic->SetHelpText(
        "Press F9 during game play to manually force the thumbnail to be captured at a specific time.");
    classInfo->AddProperty(automatic);
    classInfo->AddProperty(new UnsignedIntProperty("Thumbnail/Thumbnail Quality", VP_MEMBER(m_ThumbnailQuality),
                                                   EDITOR_EDITABLE, 80, nullptr, 1, 100));
    // The spelling of the name is part of the level file format, so it has to stay as it is.
    classInfo->AddProperty(new UnsignedIntProperty("Thumbnail/CRCOfLayoutAtTimeOfLastCatupre",
                                                   VP_MEMBER(m_CaptureChecksum), EDITOR_HIDDEN, 0, nullptr, 0, 0));
    classInfo->AddProperty(new BinaryBlobProperty("Thumbnail/Compressed Thumbnail", VP_MEMBER(m_pCompressedThumbnail),
                                                  VP_MEMBER(m_CompressedThumbnailSize), EDITOR_HIDDEN));
}

// m_pThumbnail is not a registered property, so it is set here and deleted by hand in the
// destructor. SetDefaults runs this class's version even while a derived class is being built.
CBrickLayout::CBrickLayout()
    : m_pThumbnail(nullptr)
{
    ConstructProperties(SGetClassInfo());
    SetDefaults();
}

void CBrickLayout::SetDefaults()
{
    CObject::SetDefaults();
    ComputePowerUpWeights();
}

CBrickLayout::~CBrickLayout()
{
    delete m_pThumbnail;
    DestroyProperties(SGetClassInfo());
}

void CBrickLayout::AfterLoad(CTypedObjectReceiver* receiver)
{
    CObject::AfterLoad(receiver);
    // Reconciling comes first because it drops empty entries and bricks without a style, so the
    // clamping walks only bricks that have one.
    ReconcileBrickClasses();
    ClampBricksToPlayArea();
    // The flag is a registered property, so a level saved with the outline on still opens with it
    // off.
    m_ShowCaptureRect = false;
}

// AppendElement returns the address of the new last slot, and the brick is written into it. The
// list is not searched for the brick, so one it already holds must not be appended again.
void CBrickLayout::AppendBrick(CBrickBase* brick)
{
    *static_cast<CBrickBase**>(BrickListProperty().AppendElement(this)) = brick;
}

void CBrickLayout::RemoveBrick(CBrickBase* brick)
{
    for (uint32_t i = 0; i < m_BrickCount; i++)
    {
        if (m_pBricks[i] == brick)
        {
            // The index tells SetCount which slot to drop in place of the last one; the brick in
            // it is deleted, so the caller's pointer is dead afterwards.
            BrickListProperty().SetCount(this, m_BrickCount - 1, static_cast<int32_t>(i));
            return;
        }
    }
}

// With A B C D, moving 0 to 2 shifts B and C down and gives B C A D; moving 3 to 1 shifts them up
// and gives A D B C. The slots are written directly because taking one out through the property
// would delete its brick.
void CBrickLayout::MoveBrick(uint32_t from, uint32_t to)
{
    if (from >= m_BrickCount || to >= m_BrickCount || from == to)
        return;
    CBrickBase* moving = m_pBricks[from];
    // Source and destination can overlap, so a shift toward the front copies forward and one
    // toward the back copies backward; the other way round would overwrite pointers not yet moved.
    if (from < to)
        std::copy(m_pBricks + from + 1, m_pBricks + to + 1, m_pBricks + from);
    else
        std::copy_backward(m_pBricks + to, m_pBricks + from, m_pBricks + from + 1);
    m_pBricks[to] = moving;
}

void CBrickLayout::ChooseBackground(int32_t index)
{
    m_Background = index;
    m_MissingBackground.Empty();
}

// With the last id at 100, a base of "Gold" gives "Gold#101", or "Gold#102" when a brick is
// already called "gold#101". Every try uses up an id, so calls in a row give different numbers
// even before a brick takes the name.
CString CBrickLayout::MakeUniqueBrickName(const CString& base)
{
    CString prefix = base.HasText() ? base : CString("Brick");
    prefix.Append("#");
    for (;;)
    {
        m_LastBrickIdAssigned++;
        char number[16];
        std::snprintf(number, sizeof(number), "%u", m_LastBrickIdAssigned);
        CString name = prefix;
        name.Append(number);
        bool taken = false;
        for (uint32_t i = 0; i < m_BrickCount && !taken; i++)
            taken = m_pBricks[i] != nullptr && m_pBricks[i]->m_Name.CompareNoCase(name) == 0;
        if (!taken)
            return name;
    }
}
