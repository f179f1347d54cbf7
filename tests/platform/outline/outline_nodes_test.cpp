/*
 * Tests TOutlineNodes, a tree addressed by 1-based indexes in tree order, where 0 stands for the
 * hidden root. Shown items have a second, 0-based numbering, the rows, and much of the checking is
 * that the two agree. Rows reads the model's own row list, and the tests compare it with lists
 * written by hand or with ExpectedRows, which works the rows out from Parent and Expanded alone.
 * An AddChild in the middle renumbers the items after it, so an index kept across inserts holds
 * only while new items land behind it. The last test measures memory through glibc's mallinfo2.
 */
#include <gtest/gtest.h>

#include <malloc.h>

#include <climits>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "platform/core/Exception.h"
#include "platform/outline/OutlineNodes.h"

namespace {

using orv::TOutlineNodes;

// Expects `call` to raise the outline's index error.
template <class Call>
void ExpectInvalidIndex(Call&& call, const std::string& what) {
    // Only orv::Exception is caught; an exception of another type leaves the helper and ends the
    // calling test instead of failing one check.
    try {
        call();
        // A non-fatal failure, so the remaining accessors and indexes are still tried.
        ADD_FAILURE() << what << ": no exception";
    } catch (const orv::Exception& error) {
        EXPECT_STREQ(error.what(), "Invalid outline index") << what;
    }
}

// The rows a brute-force walk finds: items whose ancestors are all expanded.
std::vector<std::int32_t> ExpectedRows(const TOutlineNodes& nodes) {
    // Uses neither RowCount nor RowItem, so an error in the model's row list cannot repeat itself
    // in the expected value.
    std::vector<std::int32_t> rows;
    for (std::int32_t item = 1; item <= nodes.Count(); ++item) {
        bool shown = true;
        // The walk starts at the parent because an item's own flag hides only its descendants, not
        // itself. It has to stop at 0, since Expanded refuses the root. A top-level item makes no
        // pass through the loop and is thus always shown.
        for (std::int32_t up = nodes.Parent(item); up != 0; up = nodes.Parent(up))
            shown = shown && nodes.Expanded(up);
        if (shown) rows.push_back(item);
    }
    return rows;
}

// The shown items from top to bottom, as the model's row list gives them.
std::vector<std::int32_t> Rows(const TOutlineNodes& nodes) {
    std::vector<std::int32_t> rows;
    for (std::int32_t row = 0; row < nodes.RowCount(); ++row) rows.push_back(nodes.RowItem(row));
    return rows;
}

// Texts and levels in index order, as "text/level" items.
std::vector<std::string> Shape(const TOutlineNodes& nodes) {
    std::vector<std::string> shape;
    for (std::int32_t item = 1; item <= nodes.Count(); ++item)
        shape.push_back(std::string(nodes.Text(item)) + "/" + std::to_string(nodes.Level(item)));
    return shape;
}

TEST(OutlineNodes, EveryAccessorRejectsInvalidIndexes) {
    TOutlineNodes nodes;
    const std::int32_t file = nodes.Add("file");  // 1
    nodes.AddChild(file, "line");                 // 2
    nodes.Add("other");                            // 3
    // With three items, 0 is the root and 4 the first index past the end. INT_MIN and INT_MAX are
    // the values at which index - 1 or index + 1 would overflow inside a range check.
    const std::int32_t bad[] = {0, -1, 4, INT_MIN, INT_MAX};
    for (const std::int32_t index : bad) {
        const std::string at = " at " + std::to_string(index);
        ExpectInvalidIndex([&] { nodes.Text(index); }, "Text" + at);
        ExpectInvalidIndex([&] { nodes.Level(index); }, "Level" + at);
        ExpectInvalidIndex([&] { nodes.Parent(index); }, "Parent" + at);
        ExpectInvalidIndex([&] { nodes.Expanded(index); }, "Expanded" + at);
        ExpectInvalidIndex([&] { nodes.HasChildren(index); }, "HasChildren" + at);
        ExpectInvalidIndex([&] { nodes.IsVisible(index); }, "IsVisible" + at);
        ExpectInvalidIndex([&] { nodes.Expand(index); }, "Expand" + at);
        ExpectInvalidIndex([&] { nodes.Collapse(index); }, "Collapse" + at);
        ExpectInvalidIndex([&] { nodes.Toggle(index); }, "Toggle" + at);
        ExpectInvalidIndex([&] { nodes.ItemRow(index); }, "ItemRow" + at);
        // 0 is left out because it is a valid parent: it names the root.
        if (index != 0) ExpectInvalidIndex([&] { nodes.AddChild(index, "x"); }, "AddChild" + at);
    }
    // Rows count from 0, so RowCount() itself is the first row refused. Both top-level items are
    // collapsed here, which leaves rows 0 and 1.
    ExpectInvalidIndex([&] { nodes.RowItem(-1); }, "RowItem -1");
    ExpectInvalidIndex([&] { nodes.RowItem(nodes.RowCount()); }, "RowItem past the end");
    EXPECT_EQ(nodes.Count(), 3) << "a refused AddChild adds nothing";

    // The valid range answers.
    EXPECT_EQ(nodes.Text(1), "file");
    EXPECT_EQ(nodes.Level(1), 1);
    EXPECT_EQ(nodes.Level(2), 2);
    EXPECT_EQ(nodes.Parent(2), 1);
    EXPECT_EQ(nodes.Parent(3), 0);
    EXPECT_TRUE(nodes.HasChildren(1));
    EXPECT_FALSE(nodes.HasChildren(2));
    EXPECT_FALSE(nodes.HasChildren(3));
}

TEST(OutlineNodes, EmptyTreeHasOnlyTheHiddenRoot) {
    TOutlineNodes nodes;
    EXPECT_EQ(nodes.Count(), 0);
    EXPECT_EQ(nodes.RowCount(), 0);
    // The root can be named as a parent but not read, even when nothing else exists.
    ExpectInvalidIndex([&] { nodes.Level(0); }, "root");
    ExpectInvalidIndex([&] { nodes.Text(1); }, "first item");
    ExpectInvalidIndex([&] { nodes.Toggle(1); }, "toggle");
    ExpectInvalidIndex([&] { nodes.RowItem(0); }, "first row");
    // The root takes children: AddChild(0) is a top-level append.
    EXPECT_EQ(nodes.AddChild(0, "top"), 1);
    EXPECT_EQ(nodes.Level(1), 1);
}

TEST(OutlineNodes, IndexesStayFlatInTreeOrder) {
    TOutlineNodes nodes;
    EXPECT_EQ(nodes.Add("A"), 1);
    EXPECT_EQ(nodes.AddChild(1, "a1"), 2);
    EXPECT_EQ(nodes.Add("B"), 3);
    EXPECT_EQ(nodes.AddChild(3, "b1"), 4);
    // Under an earlier item: after its existing children, pushing B and b1 down.
    EXPECT_EQ(nodes.AddChild(1, "a2"), 3);
    EXPECT_EQ(nodes.Parent(5), 4) << "b1 follows B to its new index";
    // A grandchild under a1 goes before a2.
    EXPECT_EQ(nodes.AddChild(2, "a1x"), 3);
    // Under the last top-level item: a plain append.
    EXPECT_EQ(nodes.AddChild(5, "b2"), 7);
    // A child under a2, which already ends A's subtree but not the tree.
    EXPECT_EQ(nodes.AddChild(4, "a2x"), 5);
    // Three inserts landed before B: a2, a1x and a2x. Each moved it down by one, from index 3 to
    // 6, and its children moved with it.
    EXPECT_EQ(Shape(nodes), (std::vector<std::string>{"A/1", "a1/2", "a1x/3", "a2/2", "a2x/3",
                                                      "B/1", "b1/2", "b2/2"}));
    // Parents by index after all the inserts. The entry 4 is a2, parent of a2x at index 5; the two
    // entries 6 are B, parent of b1 and b2. A parent index left unadjusted by an insert would show
    // here.
    const std::int32_t parents[] = {0, 1, 2, 1, 4, 0, 6, 6};
    for (std::int32_t item = 1; item <= nodes.Count(); ++item)
        EXPECT_EQ(nodes.Parent(item), parents[item - 1]) << item;
}

TEST(OutlineNodes, IndexesBeyondSixteenBits) {
    TOutlineNodes nodes;
    // Enough items to push the next index past 32767, the largest signed 16-bit value.
    for (int i = 0; i < 40000; ++i) nodes.Add("f");
    const std::int32_t file = nodes.Add("late file");
    EXPECT_EQ(file, 40001);
    // The file is the last top-level item, so its lines are appended at the end and its own index
    // stays valid for the checks below.
    EXPECT_EQ(nodes.AddChild(file, "    1: x"), 40002);
    EXPECT_EQ(nodes.AddChild(file, "    2: y"), 40003);
    EXPECT_EQ(nodes.Parent(40003), file);
    EXPECT_EQ(nodes.Text(40003), "    2: y");
}

TEST(OutlineNodes, TextsAreKeptAsBytes) {
    TOutlineNodes nodes;
    // The entry with the embedded nul needs its explicit length of 10; built from the bare
    // literal, the string would end after the first three bytes.
    const std::string texts[] = {
        "",
        std::string("nul\0inside", 10),
        "invalid \xFF\xFE utf-8",
        std::string(300, 'x'),       // beyond a short string: never cut here
        std::string(200000, 'y'),    // larger than a quarter text block
        std::string(70000, 'z'),
    };
    for (const auto& text : texts) nodes.Add(text);
    // Reading starts only after all texts are in, so this also shows that storing the large ones
    // left the earlier ones intact.
    for (std::int32_t item = 1; item <= nodes.Count(); ++item)
        EXPECT_EQ(nodes.Text(item), texts[item - 1]) << item;
}

TEST(OutlineNodes, ClearEmptiesAndGivesMemoryBack) {
    TOutlineNodes nodes;
    // The baseline is measured, not assumed to be 0, because an empty model may already own
    // memory.
    const std::size_t empty = nodes.MemoryUsage();
    for (int file = 0; file < 100; ++file) {
        const std::int32_t index = nodes.Add("/some/file");
        for (int line = 0; line < 100; ++line) nodes.AddChild(index, "    1: a matching line");
    }
    // Gives Clear an expanded item and its extra rows to forget. The new item 1 added below must
    // not inherit the flag of the old one.
    nodes.Expand(1);
    nodes.Clear();
    EXPECT_EQ(nodes.Count(), 0);
    EXPECT_EQ(nodes.RowCount(), 0);
    EXPECT_EQ(nodes.MemoryUsage(), empty);
    ExpectInvalidIndex([&] { nodes.Text(1); }, "after clear");
    EXPECT_EQ(nodes.Add("again"), 1);
    EXPECT_FALSE(nodes.Expanded(1));
    EXPECT_EQ(Rows(nodes), (std::vector<std::int32_t>{1}));
}

TEST(OutlineNodes, ExpandAndCollapseShowAndHideRows) {
    TOutlineNodes nodes;
    const std::int32_t a = nodes.Add("A");         // 1
    const std::int32_t a1 = nodes.AddChild(a, "a1");  // 2
    nodes.AddChild(a1, "a1x");                     // 3
    nodes.AddChild(a, "a2");                       // 4
    const std::int32_t b = nodes.Add("B");         // 5
    EXPECT_FALSE(nodes.Expanded(a)) << "new items start collapsed";
    EXPECT_EQ(Rows(nodes), (std::vector<std::int32_t>{1, 5}));
    EXPECT_EQ(nodes.ItemRow(2), -1);
    EXPECT_FALSE(nodes.IsVisible(3));

    // Each step holds the complete row list expected after it, so a row wrongly left behind is
    // noticed as well as a missing one.
    struct Step { const char* what; void (TOutlineNodes::*op)(std::int32_t); std::int32_t item;
                  std::vector<std::int32_t> rows; };
    // The steps build on each other, so their order matters. Collapsing A leaves a1's own flag
    // alone, and the two steps on the hidden a1 change only that flag, with the rows staying {1,
    // 5}. Toggling A then shows a1x again because a1 was last left expanded.
    const Step steps[] = {
        {"expand A", &TOutlineNodes::Expand, a, {1, 2, 4, 5}},
        {"expand a1", &TOutlineNodes::Expand, a1, {1, 2, 3, 4, 5}},
        {"expand A again (no change)", &TOutlineNodes::Expand, a, {1, 2, 3, 4, 5}},
        {"collapse A hides the grandchild too", &TOutlineNodes::Collapse, a, {1, 5}},
        {"collapse a1 while hidden", &TOutlineNodes::Collapse, a1, {1, 5}},
        {"expand a1 while hidden", &TOutlineNodes::Expand, a1, {1, 5}},
        {"toggle A brings a1's rows back", &TOutlineNodes::Toggle, a, {1, 2, 3, 4, 5}},
        {"expand childless B", &TOutlineNodes::Expand, b, {1, 2, 3, 4, 5}},
        {"toggle a1", &TOutlineNodes::Toggle, a1, {1, 2, 4, 5}},
    };
    for (const auto& step : steps) {
        (nodes.*step.op)(step.item);
        EXPECT_EQ(Rows(nodes), step.rows) << step.what;
        // ItemRow must be the inverse of RowItem: after "toggle a1" the rows are {1, 2, 4, 5}, so
        // item 4 has to answer row 2.
        for (std::size_t row = 0; row < step.rows.size(); ++row)
            EXPECT_EQ(nodes.ItemRow(step.rows[row]), static_cast<std::int32_t>(row)) << step.what;
    }
    EXPECT_TRUE(nodes.Expanded(b)) << "a childless item keeps its flag";
    // A child appended under an expanded, shown item gets a row at once, even mid-tree.
    EXPECT_EQ(nodes.AddChild(a, "a3"), 5);
    // a3 took index 5 and moved B to 6. Item 3, a1x, stays out because a1 is collapsed.
    EXPECT_EQ(Rows(nodes), (std::vector<std::int32_t>{1, 2, 4, 5, 6}));
}

// Random appends anywhere and random toggles, checked after every step against a brute-force
// walk: the incremental row list and the flat indexes must never drift.
TEST(OutlineNodes, RowsMatchABruteForceWalk) {
    // The fixed seed makes each run take the same steps, so the step number in a failure message
    // is enough to reproduce it.
    std::mt19937 random(12345);
    TOutlineNodes nodes;
    std::vector<std::string> expectedTexts;  // by index, for a check of the inserts' order
    for (int step = 0; step < 3000; ++step) {
        // Of ten values, 0 and 1 add a top-level item, 2 to 5 add a child and 6 to 9 toggle. An
        // empty tree always adds, because the other branches take a remainder by Count().
        const int action = static_cast<int>(random() % 10);
        if (nodes.Count() == 0 || action < 2) {
            nodes.Add("t" + std::to_string(step));
        } else if (action < 6) {
            // The remainder runs from 0 to Count() - 1; adding 1 gives a valid item and never the
            // root.
            const auto parent = static_cast<std::int32_t>(random() % nodes.Count()) + 1;
            const std::int32_t index = nodes.AddChild(parent, "c" + std::to_string(step));
            // The parent's index is still good after the insert, since a child always goes in
            // behind its parent.
            ASSERT_EQ(nodes.Parent(index), parent);
            ASSERT_EQ(nodes.Level(index), nodes.Level(parent) + 1);
            // An insert shifts the flags of later items too; the new item must not pick up the
            // flag of the one it displaced.
            ASSERT_FALSE(nodes.Expanded(index));
        } else {
            nodes.Toggle(static_cast<std::int32_t>(random() % nodes.Count()) + 1);
        }
        // Fatal, so the run stops at the first step where the two lists differ.
        ASSERT_EQ(Rows(nodes), ExpectedRows(nodes)) << "step " << step;
    }
    // Tree order: every item's parent comes before it, and a subtree is contiguous.
    for (std::int32_t item = 1; item <= nodes.Count(); ++item) {
        const std::int32_t parent = nodes.Parent(item);
        ASSERT_LT(parent, item);
        // Going forward, the level may rise by one at most but fall by any amount: 1, 2, 3, 1 is a
        // tree, while 1, 3 would skip a parent.
        if (item > 1) {
            ASSERT_LE(nodes.Level(item), nodes.Level(item - 1) + 1);
        }
        // A first child sits directly behind its parent, so looking at the next item is enough.
        // The test against Count() must come first, because Parent refuses the index after the
        // last item.
        ASSERT_EQ(nodes.HasChildren(item), item < nodes.Count() && nodes.Parent(item + 1) == item);
    }
}

// What a search produces: file nodes of 40-byte paths with about 100 line nodes of 40-byte
// texts each. The model's own accounting counts every allocation at its capacity; the heap's
// growth is checked as well, so the accounting cannot hide anything.
TEST(OutlineNodes, MillionLineNodesFitTheMemoryBound) {
    constexpr int kFiles = 10000;
    constexpr int kLinesPerFile = 100;
    const std::string path(40, 'p');
    char line[41];
    // Taken after the path string is allocated and before the model exists, so that the difference
    // belongs to the model.
    const struct mallinfo2 before = mallinfo2();
    {
        TOutlineNodes nodes;
        for (int file = 0; file < kFiles; ++file) {
            const std::int32_t index = nodes.Add(path);
            for (int number = 1; number <= kLinesPerFile; ++number) {
                std::snprintf(line, sizeof line, "%5d: %-32s", number, "some matching text");
                nodes.AddChild(index, std::string_view(line, 40));
            }
        }
        // 10000 files with 100 lines each make 1,010,000 nodes, the divisor of the averages below.
        ASSERT_EQ(nodes.Count(), kFiles * (kLinesPerFile + 1));
        EXPECT_EQ(nodes.Text(nodes.Count()).size(), 40u);

        const double collapsed = double(nodes.MemoryUsage()) / nodes.Count();
        const struct mallinfo2 built = mallinfo2();
        // uordblks counts bytes in use in the malloc arenas and hblkhd those in blocks mapped
        // separately. Large allocations may be mapped, so both are needed.
        const double heap = double((built.uordblks + built.hblkhd) -
                                   (before.uordblks + before.hblkhd)) / nodes.Count();
        EXPECT_LT(collapsed, 150.0);
        EXPECT_LT(heap, 150.0);
        // The tenth and the extra byte leave room for the allocator's headers and rounding.
        EXPECT_LT(heap, collapsed * 1.1 + 1) << "the heap grew by more than the model accounts for";

        // Every row shown is the most the view can ask of the model.
        for (std::int32_t item = 1; item <= nodes.Count(); ++item) {
            // Only the files have children, so expanding level 1 shows everything. Expanding
            // renumbers rows but not items, which keeps this loop's index valid.
            if (nodes.Level(item) == 1) nodes.Expand(item);
        }
        ASSERT_EQ(nodes.RowCount(), nodes.Count());
        // The row list now holds all nodes, and the same bound of 150 bytes has to cover it too.
        const double expanded = double(nodes.MemoryUsage()) / nodes.Count();
        EXPECT_LT(expanded, 150.0);
        // Puts the measured averages into the test report, where a slow rise below the bound can
        // be seen.
        RecordProperty("bytes_per_node_collapsed", std::to_string(collapsed));
        RecordProperty("bytes_per_node_expanded", std::to_string(expanded));
    }
}

}  // namespace
