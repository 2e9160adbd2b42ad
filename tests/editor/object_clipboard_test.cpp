/*
 * Exercises copying and pasting engine objects through the clipboard, end to end. Copy puts an
 * object out, PeekClass and HoldsClass ask what kind is there, and Paste builds a new object that
 * the caller owns. The tests cover plain text, unreadable blocks, a selection of several bricks
 * and a single brick. The clipboard accessor is shared by all tests, so each one fills the
 * clipboard itself before asking about it.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstring>
#include <memory>
#include <string>

#include "editor/clipboard/object_clipboard.h"
#include "editor/clipboard/string_wrapped_in_an_object.h"
#include "editor/selection/selected_bricks.h"
#include "engine/app/clipboard.h"
#include "engine/object/class_info.h"
#include "game/bricks/base/brick_base.h"
#include "game/bricks/kinds/brick_position_marker.h"

namespace {

class ObjectClipboardTest : public ::testing::Test
{
protected:
    // SDL's clipboard belongs to its video subsystem, so that must be running first; a failed
    // ASSERT here makes gtest skip the test body.
    void SetUp() override { ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0); }
    void TearDown() override { SDL_QuitSubSystem(SDL_INIT_VIDEO); }

    static void PutBlock(const std::string& text)
    {
        // The size leaves out the terminating null, so the empty block goes in with length 0.
        SetClipboardData("CObject", text.data(), static_cast<uint32_t>(text.size()));
    }
};

} // namespace

TEST_F(ObjectClipboardTest, WrappedTextTravelsAsTextOnly)
{
    CStringWrappedInAnObject wrapped(CString("abc"));
    CObjectClipboard::Get().Copy(&wrapped);
    CString text;
    ASSERT_TRUE(GetClipboard().GetText(text));
    EXPECT_STREQ(text.GetText(), "abc");
    EXPECT_EQ(CObjectClipboard::Get().PeekClass(), nullptr);
    // Text alone yields an object only when the argument is true; with false the same clipboard
    // gives null.
    EXPECT_EQ(CObjectClipboard::Get().Paste(false), nullptr);
    std::unique_ptr<CObject> pasted(CObjectClipboard::Get().Paste(true));
    ASSERT_NE(pasted, nullptr);
    ASSERT_TRUE(pasted->IsKindOf(CStringWrappedInAnObject::SGetClassInfo()));
    EXPECT_STREQ(static_cast<CStringWrappedInAnObject*>(pasted.get())->m_String.GetText(), "abc");
}

// Blocks no copy of ours could have made are refused quietly: nothing to
// paste, no class to enable Paste with, and the program goes on.
TEST_F(ObjectClipboardTest, BlocksThatDoNotReadAnswerNull)
{
    // In order: an unknown class name, two braces opened and none closed, a property list cut off
    // inside its value, and no text.
    const char* const blocks[] = {
        "CNoSuchClassAnywhere\r\n{\r\n}\r\n",
        "CSelectedBricks\r\n{\r\n{\r\n",
        "CSelectedBricks\r\n{\r\nBricks = {\r\n",
        "",
    };
    for (const char* block : blocks)
    {
        PutBlock(block);
        EXPECT_EQ(CObjectClipboard::Get().PeekClass(), nullptr) << block;
        EXPECT_FALSE(CObjectClipboard::Get().HoldsClass(CSelectedBricks::SGetClassInfo())) << block;
        EXPECT_EQ(CObjectClipboard::Get().Paste(true), nullptr) << block;
    }
}

TEST_F(ObjectClipboardTest, ACopiedSelectionComesBackWithItsOwnBricks)
{
    CBrickPositionMarker first;
    first.m_Name = "A";
    first.m_StartPosition = Vector2{100.0f, 50.0f};
    CBrickPositionMarker second;
    second.m_Name = "B";
    CSelectedBricks selection;
    selection.Append(&first);
    selection.Append(&second);
    // Appending a brick already selected adds nothing, so the count stays 2.
    selection.Append(&first);
    EXPECT_EQ(selection.GetCount(), 2u);
    CObjectClipboard::Get().Copy(&selection);
    // Emptying the source after the copy shows that Paste doesn't depend on the live selection.
    selection.Empty();

    EXPECT_EQ(CObjectClipboard::Get().PeekClass(), CSelectedBricks::SGetClassInfo());
    EXPECT_TRUE(CObjectClipboard::Get().HoldsClass(CObject::SGetClassInfo()));
    EXPECT_FALSE(CObjectClipboard::Get().HoldsClass(CBrickBase::SGetClassInfo()));
    std::unique_ptr<CObject> pasted(CObjectClipboard::Get().Paste(false));
    ASSERT_NE(pasted, nullptr);
    CSelectedBricks* bricks = static_cast<CSelectedBricks*>(pasted.get());
    ASSERT_EQ(bricks->GetCount(), 2u);
    // A different address proves the brick was rebuilt, while its name and position match the
    // original.
    EXPECT_NE(bricks->Get(0), &first);
    EXPECT_STREQ(bricks->Get(0)->GetName().GetText(), "A");
    EXPECT_EQ(bricks->Get(0)->m_StartPosition.x, 100.0f);
    EXPECT_STREQ(bricks->Get(1)->GetName().GetText(), "B");
}

TEST_F(ObjectClipboardTest, OneBrickHoldsTheBrickClassAndIsReadOncePerChange)
{
    CBrickPositionMarker brick;
    CObjectClipboard::Get().Copy(&brick);
    // The counter outlives a single test, so only differences from this baseline mean anything:
    // five queries add 1, and a fresh copy brings the total to 2.
    const uint32_t reads = CObjectClipboard::Get().GetPeekReadCount();
    for (int32_t i = 0; i < 5; i++)
        EXPECT_TRUE(CObjectClipboard::Get().HoldsClass(CBrickBase::SGetClassInfo()));
    EXPECT_EQ(CObjectClipboard::Get().GetPeekReadCount() - reads, 1u);
    // Copying the same brick again still counts as a change and forces another read.
    CObjectClipboard::Get().Copy(&brick);
    EXPECT_TRUE(CObjectClipboard::Get().HoldsClass(CBrickBase::SGetClassInfo()));
    EXPECT_EQ(CObjectClipboard::Get().GetPeekReadCount() - reads, 2u);
}
