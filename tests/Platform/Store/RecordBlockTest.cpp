#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "Platform/Store/RecordBlock.h"

namespace {

using store::RecordBlock;

// A block is fresh zeroed memory of at least the size asked for, writable throughout; a large
// one starts on a huge page boundary.
TEST(RecordBlockTest, HoldsWritableZeroedStorage)
{
    for (const size_t bytes : { size_t(1), size_t(256) << 10, size_t(4) << 20 }) {
        auto block = RecordBlock::create(bytes);
        ASSERT_TRUE(block) << bytes;
        ASSERT_GE(block->size(), bytes);
        for (size_t at = 0; at < block->size(); at += 4096)
            ASSERT_EQ(block->data()[at], std::byte { 0 }) << at;
        std::memset(block->data(), 7, block->size());
        EXPECT_EQ(block->data()[block->size() - 1], std::byte { 7 });
        if (bytes >= (size_t(2) << 20)) {
            EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block->data()) % (size_t(2) << 20), 0u) << "starts on a huge page boundary";
        }
    }
}

} // namespace
