// The entries of list boxes, against a plain vector doing the same.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "platform/core/Exception.h"
#include "platform/core/NameOrder.h"
#include "platform/lists/NameList.h"

namespace orv {
namespace {

// Reads the list through Count and Text alone and makes strings of its own, so the result does not
// change with the list afterwards.
std::vector<std::string> Entries(const TNameList& list) {
    std::vector<std::string> names;
    for (std::int32_t i = 0; i < list.Count(); ++i) names.emplace_back(list.Text(i));
    return names;
}

TEST(NameOrder, CaseIgnoredThenBytes) {
    // Equal names apart from case are settled by byte value, so "A" (0x41) comes before "a"
    // (0x61). "[" and "_" lie between "Z" and "a" in ASCII; that they follow "z" here shows
    // letters are compared as capitals. The last entry comes last only if bytes count as unsigned.
    const std::vector<std::string> sorted = {"", "A", "a", "a.txt", "AB", "ab", "b", "Z", "z", "[", "_", "\xC3\xA9"};
    for (std::size_t i = 0; i < sorted.size(); ++i)
        for (std::size_t j = 0; j < sorted.size(); ++j)
            EXPECT_EQ(CompareNames(sorted[i], sorted[j]) < 0, i < j) << sorted[i] << " / " << sorted[j];
}

TEST(NameList, SortedAddsAndDuplicates) {
    TNameList list;
    list.SetSorted(true);
    for (const char* name : {"delta", "Alpha", "charlie", "bravo", "alpha", "charlie"}) list.Add(name);
    EXPECT_EQ(Entries(list), (std::vector<std::string>{"Alpha", "alpha", "bravo", "charlie", "charlie", "delta"}));
    // Add returns the index where the name landed: after "Alpha" and "alpha", so 2.
    EXPECT_EQ(list.Add("beta"), 2);
    list.Delete(0);
    EXPECT_EQ(list.Text(0), "alpha");
    // Seven entries less the deleted one leave six, so index 6 is the first one out of range.
    EXPECT_THROW(list.Text(6), Exception);
    EXPECT_THROW(list.Delete(-1), Exception);
    try {
        list.Text(99);
    } catch (const Exception& error) {
        EXPECT_STREQ(error.what(), "List index out of bounds (99)");
    }
}

// Random inserts, deletes at any place, selections and whole refills, far past one chunk.
TEST(NameList, FollowsAPlainVectorThroughChurn) {
    // A fixed seed makes each run repeat the same steps.
    std::mt19937 random(42);
    TNameList list;
    std::vector<std::pair<std::string, bool>> expected;
    for (int step = 0; step < 60000; ++step) {
        // Of ten actions, 0 to 4 insert, 5 to 7 delete anywhere, 8 deletes the first entry and 9
        // selects. Inserts outnumber deletes by one in ten, so the list grows by roughly 6000
        // entries over the run.
        const int action = static_cast<int>(random() % 10);
        if (action < 5 || expected.empty()) {
            const std::string name = "n" + std::to_string(random() % 5000) + std::string(random() % 40, 'x');
            // The extra 1 allows an index equal to the size, which appends and is also the only
            // valid place in an empty list.
            const auto index = static_cast<std::int32_t>(random() % (expected.size() + 1));
            list.Insert(index, name);
            // A new entry starts unselected, and inserting it must carry the marks of the entries
            // behind it along to their new indexes.
            expected.insert(expected.begin() + index, {name, false});
        } else if (action < 9) {
            const auto index = static_cast<std::int32_t>(action == 8 ? 0 : random() % expected.size());
            list.Delete(index);
            expected.erase(expected.begin() + index);
        } else {
            const auto index = static_cast<std::int32_t>(random() % expected.size());
            list.SetSelected(index, true);
            expected[static_cast<std::size_t>(index)].second = true;
        }
        // A full comparison takes time in proportion to the list, so it is made only every 5000
        // steps and once after the last.
        if (step % 5000 == 0 || step == 59999) {
            ASSERT_EQ(list.Count(), static_cast<std::int32_t>(expected.size()));
            for (std::size_t i = 0; i < expected.size(); ++i) {
                ASSERT_EQ(list.Text(static_cast<std::int32_t>(i)), expected[i].first) << step << " " << i;
                ASSERT_EQ(list.Selected(static_cast<std::int32_t>(i)), expected[i].second) << step << " " << i;
            }
        }
    }
    std::vector<std::string> names;
    for (int i = 0; i < 3000; ++i) names.push_back("f" + std::to_string(i));
    // The names are put in the list's own order first, which differs from the numeric one: "f10"
    // comes before "f2". The comparison after Assign can then expect them unchanged.
    std::sort(names.begin(), names.end(), NameLess);
    list.SetSorted(true);
    list.Assign(names);
    EXPECT_EQ(Entries(list), names);
    // A name that is already present gets the place after its equals, so that a duplicate added
    // later follows the earlier one.
    EXPECT_EQ(list.SortedPlace("f1"), 2);  // after "f0" and "f1"
    EXPECT_EQ(list.SortedPlace("zz"), 3000);
    // The bounds are given in reverse on purpose: 10 and 5 must select 5 to 10 inclusive, and
    // entries outside that range must end up unselected.
    list.SelectOnly(10, 5);
    for (std::int32_t i = 0; i < list.Count(); ++i) EXPECT_EQ(list.Selected(i), i >= 5 && i <= 10);
}

}  // namespace
}  // namespace orv
