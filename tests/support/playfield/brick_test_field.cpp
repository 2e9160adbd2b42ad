/*
 * Gives brick tests a playfield with styles read from files, a hitter, a plug-in that logs its
 * calls and a brick whose answers are plain fields. A test adds bricks through AddBrick, lets the
 * hitter or the playfield act on them, then reads the shared log, the counters or the logged
 * tutorials. Bricks refer to their styles by index, so the style data has to outlive the playfield
 * that holds them.
 */
#include "tests/support/playfield/brick_test_field.h"

#include "engine/core/messages/message_type.h"
#include "game/bricks/base/brick_messages.h"
#include "game/bricks/styles/brick_style_sheet.h"
#include "game/playfield/sprites/game_sprite.h"
#include "game/playfield/sprites/sprite.h"

VP_IMPLEMENT_CLASS(CTestHitter, CHitterOfBricks, 0.0f)
VP_IMPLEMENT_CLASS(CRecordingPlugIn, CBrickPlugIn, 1.0f)
VP_IMPLEMENT_CLASS(CScriptedBrick, CBrickBase, 0.0f)

void CTestHitter::RegisterProperties(CClassInfo*)
{
}

CTestHitter::CTestHitter()
{
    ConstructProperties(SGetClassInfo());
}

CTestHitter::~CTestHitter()
{
    DestroyProperties(SGetClassInfo());
}

void CRecordingPlugIn::RegisterProperties(CClassInfo*)
{
}

CRecordingPlugIn::CRecordingPlugIn(std::vector<std::string>* log, const char* name)
    : m_pLog(log)
    , m_Name(name)
{
    ConstructProperties(SGetClassInfo());
}

CRecordingPlugIn::~CRecordingPlugIn()
{
    DestroyProperties(SGetClassInfo());
}

namespace {

void Write(std::vector<std::string>* log, const std::string& name, const std::string& call)
{
    // Without a log the plug-in stays silent, which the constructor's default argument relies on.
    if (log != nullptr)
        log->push_back(name + ":" + call);
}

} // namespace

void CRecordingPlugIn::OnMessage(CMessage& message)
{
    const int32_t id = message.GetTypeId();
    if (id == CBrickHitByBallOrShotMessage::GetClassTypeId())
        Write(m_pLog, m_Name, "hit");
    else if (id == GetBrickDestroyedMessageId())
        Write(m_pLog, m_Name, "destroyed");
    else
        Write(m_pLog, m_Name, "message " + std::to_string(id));
}

void CRecordingPlugIn::SetOwner(CBrickBase* owner)
{
    // The base call comes first, so the owner is already set when the entry is written.
    CBrickPlugIn::SetOwner(owner);
    Write(m_pLog, m_Name, "owner");
}

void CRecordingPlugIn::Update(PlugInStepRecord& record)
{
    // Read before the flag is raised below, so it tells what came in and not this plug-in's own
    // doing.
    m_SawDone = record.done;
    if (m_SetsDone)
        record.done = true;
    Write(m_pLog, m_Name, "update");
}

void CRecordingPlugIn::Start(CSprite*)
{
    Write(m_pLog, m_Name, "start");
}

void CRecordingPlugIn::AfterUpdate(bool& stop)
{
    // The flag is only raised, so a stop that is already set stays set.
    if (m_SetsStop)
        stop = true;
    Write(m_pLog, m_Name, "after update");
}

void CRecordingPlugIn::DrawEditorOverlay(EditorDrawContext&)
{
    Write(m_pLog, m_Name, "overlay");
}

void CRecordingPlugIn::AfterDraw(CFrameInterface*)
{
    Write(m_pLog, m_Name, "after draw");
}

void CScriptedBrick::RegisterProperties(CClassInfo*)
{
}

CScriptedBrick::CScriptedBrick()
{
    ConstructProperties(SGetClassInfo());
}

CScriptedBrick::~CScriptedBrick()
{
    DestroyProperties(SGetClassInfo());
}

CClassInfo* CScriptedBrick::GetStyleSheetClass() const
{
    return CBrickStyleSheet::SGetClassInfo();
}

int32_t CScriptedBrick::OnHit(CHitterOfBricks*, const Vector2&)
{
    return m_HitAnswer;
}

void CScriptedBrick::OnPushedByBrick(CBrickBase* pusher, const Vector2& motion, bool hard)
{
    // Counted before the push back, which moves the pusher by the opposite motion: (3, -2) becomes
    // (-3, 2).
    m_PushesTaken++;
    if (m_PushesBack)
        pusher->Move(Vector2Scale(motion, -1.0f), hard, true);
}

int32_t CScriptedBrick::OnDestroyed(const BrickDestroyInfo&)
{
    m_Destructions++;
    // The area is damaged before the answer is returned, so other bricks can be hit while this
    // destruction is still under way. A radius of 0 leaves this out.
    if (m_DamageRadius > 0.0f)
        DamageAreaAround(m_DamageRadius, m_DamageRadius, 0.0f);
    return m_DestroyedAnswer;
}

void BrickTestField::SetUp()
{
    PlayfieldTest::SetUp();
    m_pData = std::make_unique<ScopedBrickData>(m_Folder.Path());
    // Eleven sounds from the playfield's set-up and five of the bricks make 16; another sound in
    // either place changes this number.
    ASSERT_EQ(m_pData->GetSoundCount(), 16u);
    // The tutorial pages are only indices.
    CBrickStyleSheet* normal = GetBrickStyleSheetLibrary().GetItemObject(static_cast<uint32_t>(StyleIndex("Normal")));
    normal->m_HitTutorial = 3;
    normal->m_DestroyedTutorial = 4;

    m_pHitterSprite = std::make_unique<CGameSprite>();
    m_pHitter = new CTestHitter;
    // The hitter reports this sprite through GetSprite, so the link is set by hand as well as by
    // AddAI.
    m_pHitter->m_pSprite = m_pHitterSprite.get();
    m_pHitterSprite->AddAI(m_pHitter);
}

void BrickTestField::TearDown()
{
    // The hitter's sprite goes first, then the playfield with its bricks, and the styles last.
    m_pHitterSprite.reset();
    PlayfieldTest::TearDown();
    m_pData.reset();
}

int32_t BrickTestField::StyleIndex(const char* name)
{
    return ScopedBrickData::StyleIndex(name);
}

CBrickBase* BrickTestField::AddBrick(CBrickBase* brick, const char* style, const Vector2& at)
{
    // Style and start position must be set before the brick is attached, since the sprite is
    // placed from them.
    brick->m_StyleSheet = StyleIndex(style);
    brick->m_StartPosition = {at.x - CBrickBase::kCentreOffsetX, at.y - CBrickBase::kCentreOffsetY};
    CGameSprite* sprite = new CGameSprite;
    brick->AttachToSprite(sprite);
    sprite->SetActive(true);
    m_pPlayfield->m_pBricks->Append(sprite);
    return brick;
}

CBrickBase* BrickTestField::AddBrick(const char* className, const char* style, const Vector2& at)
{
    // The cast is unchecked: the name must be that of a registered class derived from CBrickBase.
    return AddBrick(static_cast<CBrickBase*>(GetClassRegistry().CreateByName(className)), style, at);
}

std::vector<std::string> BrickTestField::Tutorials() const
{
    std::vector<std::string> tutorials;
    for (const std::string& call : ScopedPlayfieldHooks::s_Calls)
    {
        // The trailing space keeps "ShowTutorialPage" entries out. The prefix is 13 characters
        // long, so "ShowTutorial 3 forced" yields "3 forced".
        if (call.rfind("ShowTutorial ", 0) == 0)
            tutorials.push_back(call.substr(13));
    }
    return tutorials;
}
