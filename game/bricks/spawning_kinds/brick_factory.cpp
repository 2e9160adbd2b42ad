/*
 * Copies a prototype brick onto a new sprite at the factory's own place at each hit, then pushes
 * the copy clear over the following updates. GenerateBrick sets m_LastMadeBrick and
 * m_MovementLeftOver; Update spends that movement through MoveMadeBrickOut, which drops the link
 * when nothing is left. While the link is set OnHit returns 0, so a second brick is not begun
 * before the first is out. m_Generating is separate and decides only how UpdateAppearance runs the
 * sequence. SetGenerateStyle keeps the prototype's class in step with the chosen style.
 */
#include "game/bricks/spawning_kinds/brick_factory.h"

#include <algorithm>

#include "engine/app/sound/sound_list.h"
#include "engine/core/localization/localized_string.h"
#include "engine/graphics/sequences/sequence_list.h"
#include "engine/object/class_registry.h"
#include "engine/object/properties/compound/list_item_property.h"
#include "engine/object/properties/compound/object_pointer_property.h"
#include "engine/object/properties/scalars/point_property.h"
#include "engine/object/properties/scalars/unsigned_int_property.h"
#include "game/bricks/base/brick_first_part.h"
#include "game/bricks/base/brick_stepped_move.h"
#include "game/bricks/base/brick_style_sheet_as.h"
#include "game/playfield/sprites/game_sprite.h"
#include "game/playfield/round/playfield.h"
#include "game/playfield/sprites/sprite_list.h"
#include "game/playfield/sprites/sprite_part.h"
#include "game/playfield/sprites/sprite_sound.h"

VP_IMPLEMENT_CLASS(CBrickFactory, CBrickBasicDestructible, 0.0f)
VP_IMPLEMENT_CLASS(CBrickStyleSheetFactory, CBrickStyleSheetBasicDestructible, 0.0f)

namespace {

CLocalizedString s_TextFactory("Factory", "The kind of brick that makes a new brick at each hit");

// Where the factory's sprite waits while its made brick moves, so that
// the move shoves everything in the way but the factory itself.
const Vector2 kParkedPosition{-99.0f, -99.0f};
// A direction without this axis never clears on it.
constexpr float kNeverClears = 999999.875f;

// The setter given to the Generate Brick Style property, so that a new index set through it also
// brings the prototype up to date. The pointer is taken as a CObject first and only then cast
// down, because a direct cast from void would apply no address adjustment between the two types.
void SetGenerateStyleOf(void* object, int32_t index)
{
    static_cast<CBrickFactory*>(static_cast<CObject*>(object))->SetGenerateStyle(index);
}

// How many steps along one axis of the direction clear the factory's
// bounds of the made brick's.
float ClearingScale(float direction, int32_t factoryLow, int32_t factoryHigh, int32_t madeLow, int32_t madeHigh)
{
    // Each branch pairs the factory's edge on the side of travel with the made brick's trailing
    // edge. If both span -20 to 20, a direction of 2 gives (20 + 20) / 2 = 20 steps, and a
    // direction of -2 gives (-20 - 20) / -2 = 20, so the result is positive either way.
    if (direction < 0.0f)
        return static_cast<float>(factoryLow - madeHigh) / direction;
    if (direction > 0.0f)
        return static_cast<float>(factoryHigh - madeLow) / direction;
    return kNeverClears;
}

// The bounds are taken at (0, 0), relative to the brick's own position. The factory's and the made
// brick's can be compared directly because the made brick starts at the factory's position. A
// brick without a grid polygon counts as a rectangle of no size.
CRect GridBounds(CBrickBase& brick)
{
    CRect bounds{0, 0, 0, 0};
    if (const Polygon2D* grid = brick.GetGridPolygon())
        grid->GetBoundsAt({0.0f, 0.0f}, bounds);
    return bounds;
}

} // namespace

void CBrickFactory::RegisterProperties(CClassInfo* classInfo)
{
    classInfo->AddProperty(new LibraryItemProperty("Generate Brick Style", VP_MEMBER(m_GenerateStyle),
                                                   &GetBrickStyleSheetLibrary(), EDITOR_EDITABLE, nullptr,
                                                   SetGenerateStyleOf, false));
    auto* prototype = new ObjectPointerProperty("Generate Brick Details", VP_MEMBER(m_pPrototype),
                                                CBrickBase::SGetClassInfo(), EDITOR_EDITABLE, nullptr);
    prototype->SetLegacyName("Brick To Generate");
    classInfo->AddProperty(prototype);
    classInfo->AddProperty(new FloatPointProperty("Debug/Factory Movement Left Over", VP_MEMBER(m_MovementLeftOver),
                                                  EDITOR_EDITABLE, 0.0f, 0.0f, nullptr));
    classInfo->AddProperty(new UnsignedIntProperty("Number of bricks to generate", "bricks",
                                                   VP_MEMBER(m_NumberOfBricksToGenerate), EDITOR_EDITABLE, 20,
                                                   nullptr, 0, 0));
}

CBrickFactory::CBrickFactory()
    : m_GenerateStyle(0)
    , m_pPrototype(nullptr)
    , m_Generating(false)
{
    ConstructProperties(SGetClassInfo());
    SetDefaults();
}

CBrickFactory::~CBrickFactory()
{
    DestroyProperties(SGetClassInfo());
}

void CBrickFactory::AfterLoad(CTypedObjectReceiver* receiver)
{
    CBrickBasicDestructible::AfterLoad(receiver);
    // Index 0 counts as no style chosen. The index is assigned directly and not through
    // SetGenerateStyle, so the loaded prototype is left as it is.
    if (m_GenerateStyle == 0 && m_pPrototype != nullptr)
        m_GenerateStyle = m_pPrototype->m_StyleSheet;
}

void CBrickFactory::SetGenerateStyle(int32_t index)
{
    m_GenerateStyle = index;
    const CBrickStyleSheet* styleSheet = GetBrickStyleSheetLibrary().GetItemObject(static_cast<uint32_t>(index));
    CClassInfo* brickClass = styleSheet != nullptr ? styleSheet->GetBrickClass() : nullptr;
    // A style for the same brick class keeps the present prototype, and only its style changes
    // below. An index with no style sheet gives a null class, and a prototype held until then is
    // deleted and left null.
    if (m_pPrototype == nullptr || m_pPrototype->GetClassInfo() != brickClass)
    {
        CObject* made = brickClass != nullptr ? GetClassRegistry().CreateByName(brickClass->GetClassName()) : nullptr;
        auto* replacement = made != nullptr && made->IsKindOf(CBrickBase::SGetClassInfo())
                                ? static_cast<CBrickBase*>(made)
                                : nullptr;
        // The registry can create objects that are not bricks. Such an object is held by nothing
        // else, so it is deleted here.
        if (made != nullptr && replacement == nullptr)
            delete made;
        if (replacement != nullptr)
        {
            // Defaults go in before the copy, so that members which the old prototype's class does
            // not have still get a value.
            replacement->SetDefaults();
            if (m_pPrototype != nullptr)
                replacement->CopyFrom(*m_pPrototype);
        }
        if (replacement != nullptr || m_pPrototype != nullptr)
        {
            // The old prototype may be deleted only now, since CopyFrom has just read from it.
            delete m_pPrototype;
            m_pPrototype = replacement;
        }
    }
    if (m_pPrototype != nullptr)
        m_pPrototype->SetStyleSheetIfCompatible(index);
}

void CBrickFactory::Update(CSprite* sprite, int32_t argument)
{
    if (m_MovementLeftOver.x != 0.0f || m_MovementLeftOver.y != 0.0f)
        MoveMadeBrickOut();
    CBrickBasicDestructible::Update(sprite, argument);
}

void CBrickFactory::MoveMadeBrickOut()
{
    CBrickBase* made = m_LastMadeBrick.Get();
    CGameSprite* sprite = GetSprite();
    if (made == nullptr || sprite == nullptr)
    {
        // The made brick was deleted on its way out, or the factory has no sprite. Without this
        // reset, Update would come back here at each call with movement that can never be spent.
        m_MovementLeftOver = {0.0f, 0.0f};
        return;
    }
    // A remainder of (12, 0) is spent over three updates, as steps of 5, 5 and 2.
    const Vector2 step = LimitPerAxis(m_MovementLeftOver, kMoveOutStep);
    const Vector2 home = sprite->m_Position;
    sprite->SetPosition(kParkedPosition);
    made->Move(step, true, true);
    // The factory has to be home again before this method ends, since the next call reads
    // m_Position as home and would otherwise take the parked place for it.
    sprite->SetPosition(home);
    m_MovementLeftOver = RemainingAfterStep(m_MovementLeftOver, step);
    // With the link gone, OnHit accepts hits again.
    if (m_MovementLeftOver.x == 0.0f && m_MovementLeftOver.y == 0.0f)
        m_LastMadeBrick.Set(nullptr);
}

const CString& CBrickFactory::GetTypeDisplayName() const
{
    return s_TextFactory.GetText();
}

bool CBrickFactory::MustBeDestroyedToFinish() const
{
    return false;
}

CClassInfo* CBrickFactory::GetStyleSheetClass() const
{
    return CBrickStyleSheetFactory::SGetClassInfo();
}

void CBrickFactory::UpdateAppearance()
{
    if (!m_Generating)
    {
        CBrickBasicDestructible::UpdateAppearance();
        return;
    }
    CSpritePart* part = GetFirstPart(*this);
    // OnHit does not look at m_Generating, so a new brick can be started while this sequence still
    // plays; GenerateBrick then shows the sequence from its start again.
    if (part == nullptr || part->AdvanceOnce())
    {
        if (const auto* styleSheet = GetStyleSheetAs<CBrickStyleSheetFactory>(*this))
            ShowOnFirstPart(*this, styleSheet->m_PrimarySequence, PartStart::FromStart);
        m_Generating = false;
    }
}

int32_t CBrickFactory::OnHit(CHitterOfBricks*, const Vector2&)
{
    // The link is tested before the count. With 1 brick left, a hit makes it and returns 1, hits
    // during its move return 0, and the next one after that returns 2.
    if (m_LastMadeBrick)
        return 0;
    if (m_NumberOfBricksToGenerate == 0)
        return 2;
    if (m_pPrototype != nullptr)
        GenerateBrick();
    return 1;
}

void CBrickFactory::GenerateBrick()
{
    CPlayfield* playfield = GetPlayfield();
    CGameSprite* sprite = GetSprite();
    // All three are tested before anything is created, so an early return leaves the count, the
    // link and m_Generating unchanged.
    if (m_pPrototype == nullptr || playfield == nullptr || sprite == nullptr)
        return;
    auto* made = static_cast<CBrickBase*>(m_pPrototype->CreateSameClass());
    made->CopyFrom(*m_pPrototype);
    auto* madeSprite = new CGameSprite;
    made->AttachToSprite(madeSprite);
    // The copy gets its position and is made active before it joins the brick list, so whatever
    // walks the list finds it ready at the factory's place.
    madeSprite->SetPosition(sprite->m_Position);
    madeSprite->SetActive(true);
    playfield->m_pBricks->Prepend(madeSprite);
    made->GetPlugIns().SetOwner(made);

    const auto* styleSheet = GetStyleSheetAs<CBrickStyleSheetFactory>(*this);
    if (styleSheet != nullptr)
        PlaySpriteSound(styleSheet->m_GenerateSound);
    // The count is unsigned and must be above 0 here. OnHit makes sure of that; any other caller
    // has to do the same.
    m_NumberOfBricksToGenerate--;
    m_LastMadeBrick.Set(made);
    m_MovementLeftOver = ComputeMoveOut(*made);
    // Without a direction the made brick never moves out, and the link
    // that makes hits bounce would be held for ever.
    if (m_MovementLeftOver.x == 0.0f && m_MovementLeftOver.y == 0.0f)
        m_LastMadeBrick.Set(nullptr);
    m_Generating = true;
    if (styleSheet != nullptr)
        ShowOnFirstPart(*this, styleSheet->m_GenerateSeq, PartStart::FromStart);
}

Vector2 CBrickFactory::ComputeMoveOut(const CBrickBase& made) const
{
    const auto* styleSheet = GetStyleSheetAs<CBrickStyleSheetFactory>(*this);
    if (styleSheet == nullptr)
        return {0.0f, 0.0f};
    const Vector2 direction = styleSheet->m_Direction;
    const CRect factory = GridBounds(const_cast<CBrickFactory&>(*this));
    const CRect brick = GridBounds(const_cast<CBrickBase&>(made));
    // Clearing one axis is enough to part the two bricks, so the smaller scale wins. For two
    // bricks 40 wide and 20 high and a direction of (1, 1), x needs 40 steps and y needs 20, which
    // gives a move of (20, 20). A direction of (0, 0) gives (0, 0) even with the large scale, and
    // GenerateBrick tests for that.
    const float scale = std::min(ClearingScale(direction.x, factory.left, factory.right, brick.left, brick.right),
                                 ClearingScale(direction.y, factory.top, factory.bottom, brick.top, brick.bottom));
    return Vector2Scale(direction, scale);
}

void CBrickStyleSheetFactory::RegisterProperties(CClassInfo* classInfo)
{
    classInfo->AddProperty(new LibraryItemProperty("Generate Sound", VP_MEMBER(m_GenerateSound), &GetSoundList(),
                                                   EDITOR_EDITABLE, nullptr, nullptr, false));
    // This reaches the property added just above, so no other AddProperty call may come between
    // the two.
    classInfo->GetLastProperty()->SetLegacyName("Damaged Sound");
    auto* direction = new FloatPointProperty("Direction", VP_MEMBER(m_Direction), EDITOR_EDITABLE, 0.0f, 0.0f, nullptr);
    direction->SetLegacyName("Movement");
    classInfo->AddProperty(direction);
    classInfo->AddProperty(new LibraryItemProperty("Generate Seq", VP_MEMBER(m_GenerateSeq), &GetSequenceList(),
                                                   EDITOR_EDITABLE, nullptr, nullptr, false));
}

CBrickStyleSheetFactory::CBrickStyleSheetFactory()
{
    ConstructProperties(SGetClassInfo());
    SetDefaults();
}

CBrickStyleSheetFactory::~CBrickStyleSheetFactory()
{
    DestroyProperties(SGetClassInfo());
}

CClassInfo* CBrickStyleSheetFactory::GetBrickClass() const
{
    return CBrickFactory::SGetClassInfo();
}
