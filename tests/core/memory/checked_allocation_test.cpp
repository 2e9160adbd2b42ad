/*
 * Checks the allocation functions that end the program instead of answering null. Their blocks are
 * released with std::free, the aligned ones too.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "engine/core/memory/checked_allocation.h"
#include "tests/support/sessions/sanitized_build.h"

TEST(CheckedAllocation, BlocksHoldTheirBytesAndGrowKeepingThem)
{
    char* block = static_cast<char*>(AllocateChecked(0));
    ASSERT_NE(block, nullptr);
    // Six bytes are the five letters and the terminator, so the string compare after the move to
    // 100000 bytes covers the whole old content.
    block = static_cast<char*>(ReallocateChecked(block, 6));
    std::memcpy(block, "abcde", 6);
    block = static_cast<char*>(ReallocateChecked(block, 100000));
    EXPECT_STREQ(block, "abcde");
    std::free(block);
}

TEST(CheckedAllocation, AlignedBlocksStartOnTheirAlignment)
{
    // Size 3 is no multiple of the larger alignments and 1 is less than a pointer, so neither may
    // be refused.
    for (size_t alignment : {size_t(1), size_t(16), size_t(64), size_t(4096)})
    {
        void* block = AllocateAlignedChecked(3, alignment);
        ASSERT_NE(block, nullptr);
        EXPECT_EQ(reinterpret_cast<uintptr_t>(block) % alignment, 0u) << alignment;
        std::free(block);
    }
}

// Under the sanitizers such a size is the sanitizer's own error.
#ifndef VP_SANITIZED_BUILD
TEST(CheckedAllocation, ASizeThatCannotBeHadStopsTheProgramAtOnce)
{
    EXPECT_DEATH(AllocateChecked(SIZE_MAX / 2), "Out of memory: [0-9]+ bytes could not be had");
    EXPECT_DEATH(AllocateAlignedChecked(SIZE_MAX / 2, 64), "Out of memory");
}
#endif
