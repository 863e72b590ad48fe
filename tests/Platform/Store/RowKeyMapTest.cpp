/*
 * Checks the key-to-record map in two ways: a long random run mirrored into a std::map, and a
 * fixed run of consecutive keys with known results. The records are made-up addresses, so no store
 * or model is needed.
 */
#include <gtest/gtest.h>

#include <map>
#include <random>

#include "Platform/Store/RowKeyMap.h"

namespace {

// Distinct keys give distinct addresses, and the added 8 keeps them from being null even for key
// 0, so a stored record never looks like a missing one.
PersistentModel* fakeRecord(qint64 key)
{
    // Only compared, never followed.
    return reinterpret_cast<PersistentModel*>(quintptr(key) * 16 + 8);
}

// Random inserts and removes over dense keys, keys far apart and keys of zero or below agree
// with a plain map at every step.
TEST(RowKeyMapTest, AgreesWithAPlainMapOverDenseAndScatteredKeys)
{
    // The fixed seed repeats the same sequence on each run, so a failing step can be reproduced.
    std::mt19937_64 random(7);
    const auto pick = [&random]() -> qint64 {
        // The ranges are -8 to 55, 0 to 19999, 1000000 to 1000999999 and 0 to 5999; their overlap
        // makes overwrites and removals of present keys likely.
        switch (random() % 4) {
        case 0:
            return qint64(random() % 64) - 8;
        case 1:
            return qint64(random() % 20000);
        case 2:
            return qint64(random() % 1000000000) + 1000000;
        default:
            return qint64(random() % 6000);
        }
    };
    store::RowKeyMap map;
    std::map<qint64, PersistentModel*> expected;
    for (int step = 0; step < 40000; ++step) {
        const qint64 key = pick();
        if (random() % 3 == 0) {
            map.remove(key);
            expected.erase(key);
        } else {
            // Adding the step changes the record when a key is inserted again: key 10 gets address
            // 216 at step 3 but 488 at step 20, so a stale value shows.
            map.insert(key, fakeRecord(key + step));
            expected[key] = fakeRecord(key + step);
        }
        const qint64 probe = pick();
        const auto found = expected.find(probe);
        ASSERT_EQ(map.value(probe), found == expected.end() ? nullptr : found->second) << step;
        ASSERT_EQ(map.contains(probe), found != expected.end()) << step;
        ASSERT_EQ(map.size(), qsizetype(expected.size())) << step;
    }
    std::map<qint64, PersistentModel*> visited;
    // The emplace fails if a key is visited twice, which comparing the finished maps alone would
    // miss.
    map.forEach([&visited](qint64 key, PersistentModel* record) { EXPECT_TRUE(visited.emplace(key, record).second) << key; });
    EXPECT_EQ(visited, expected);
}

TEST(RowKeyMapTest, KeysInRowOrderReadBackAndInsertingNullRemoves)
{
    store::RowKeyMap map;
    for (qint64 key = 1; key <= 100000; ++key)
        map.insert(key, fakeRecord(key));
    EXPECT_EQ(map.size(), 100000);
    EXPECT_EQ(map.value(1), fakeRecord(1));
    EXPECT_EQ(map.value(100000), fakeRecord(100000));
    EXPECT_EQ(map.value(100001), nullptr);
    EXPECT_EQ(map.value(0), nullptr);
    map.insert(5, nullptr);
    // The second removal finds nothing and must not lower the size again: 100000 less keys 5 and 6
    // is 99998.
    map.remove(6);
    map.remove(6);
    EXPECT_FALSE(map.contains(5));
    EXPECT_FALSE(map.contains(6));
    EXPECT_EQ(map.size(), 99998);
    qint64 last = 0;
    map.forEach([&last](qint64 key, PersistentModel*) {
        EXPECT_GT(key, last);
        last = key;
    });
    EXPECT_EQ(last, 100000);
}

} // namespace
