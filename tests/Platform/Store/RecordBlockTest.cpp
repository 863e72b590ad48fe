#include <gtest/gtest.h>

#include <csignal>
#include <cstdint>
#include <cstring>

#include <sys/mman.h>

#include "Platform/Store/RecordBlock.h"

namespace {

using store::RecordBlock;

// A sealed block takes writes: the first one to a granule opens that granule alone.
TEST(RecordBlockTest, AWriteOpensOnlyItsGranule)
{
    const size_t granule = RecordBlock::granuleBytes();
    auto block = RecordBlock::create(8 * granule);
    ASSERT_TRUE(block);
    ASSERT_GE(block->granuleCount(), 8u);
    std::memset(block->data(), 0, 8 * granule);
    for (size_t g = 0; g < 8; ++g)
        EXPECT_FALSE(block->isSealed(g)) << "fresh storage starts open";

    ASSERT_TRUE(block->seal(6 * granule + 1));
    for (size_t g = 0; g < 7; ++g)
        EXPECT_TRUE(block->isSealed(g)) << g;
    EXPECT_FALSE(block->isSealed(7)) << "beyond what is in use";

    block->data()[3 * granule + 17] = std::byte { 42 };
    reinterpret_cast<volatile double*>(block->data() + 5 * granule)[3] = 1.5;
    for (size_t g = 0; g < 7; ++g)
        EXPECT_EQ(block->isSealed(g), g != 3 && g != 5) << g;
    EXPECT_EQ(block->data()[3 * granule + 17], std::byte { 42 });
    EXPECT_EQ(reinterpret_cast<double*>(block->data() + 5 * granule)[3], 1.5);

    // Sealing again closes what was opened; unsealing opens everything.
    ASSERT_TRUE(block->seal(7 * granule));
    for (size_t g = 0; g < 7; ++g)
        EXPECT_TRUE(block->isSealed(g)) << g;
    block->unseal();
    for (size_t g = 0; g < 7; ++g)
        EXPECT_FALSE(block->isSealed(g)) << g;
    block->data()[0] = std::byte { 1 };
    EXPECT_FALSE(block->isSealed(0));
}

// A large block sits on huge pages (when the system has them): sealing and opening one granule
// work inside them the same.
TEST(RecordBlockTest, ALargeBlockOpensOnlyTheGranulesWritten)
{
    const size_t granule = RecordBlock::granuleBytes();
    const size_t bytes = size_t(4) << 20;
    auto block = RecordBlock::create(bytes);
    ASSERT_TRUE(block);
    ASSERT_GE(block->size(), bytes);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block->data()) % (size_t(2) << 20), 0u) << "starts on a huge page boundary";
    std::memset(block->data(), 3, bytes);
    ASSERT_TRUE(block->seal(bytes));
    const size_t count = bytes / granule;
    const size_t written[] = { 0, count / 2, count - 1 };
    for (const size_t g : written)
        block->data()[g * granule + granule / 2] = std::byte { 9 };
    for (size_t g = 0; g < count; ++g)
        ASSERT_EQ(block->isSealed(g), g != written[0] && g != written[1] && g != written[2]) << g;
    for (const size_t g : written)
        EXPECT_EQ(block->data()[g * granule + granule / 2], std::byte { 9 });
    EXPECT_EQ(block->data()[granule + 1], std::byte { 3 });
    block->unseal();
    block->data()[granule] = std::byte { 1 };
    EXPECT_FALSE(block->isSealed(1));
}

// A handler installed after a seal does not hide the block's writes: the next seal puts the
// block's handler back in front, and hands it every fault that is not a block's.
TEST(RecordBlockTest, KeepsWorkingAfterAnotherHandlerIsInstalled)
{
    const size_t granule = RecordBlock::granuleBytes();
    auto block = RecordBlock::create(2 * granule);
    ASSERT_TRUE(block);
    ASSERT_TRUE(block->seal(granule));
    struct sigaction other {};
    other.sa_handler = SIG_DFL;
    sigemptyset(&other.sa_mask);
    struct sigaction before {};
    sigaction(SIGSEGV, &other, &before);
    ASSERT_TRUE(block->seal(granule));
    block->data()[1] = std::byte { 7 };
    EXPECT_FALSE(block->isSealed(0));
    sigaction(SIGSEGV, &before, nullptr);
}

// A fault that is not a write to a sealed block still ends the process.
TEST(RecordBlockDeathTest, OtherFaultsStillCrash)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            auto block = RecordBlock::create(RecordBlock::granuleBytes());
            block->seal(1);
            void* page = mmap(nullptr, 4096, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
            static_cast<volatile char*>(page)[0] = 1;
        },
        "");
}

} // namespace
