#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/outline/OutlineSink.h"

namespace orv {

// What a view of the nodes needs to hear to stay current. Rows are the items whose ancestors
// are all expanded, in tree order, numbered from 0.
class TOutlineObserver {
public:
    virtual ~TOutlineObserver() = default;
    // A new item now has `index`; items at `index` and after it moved up by one. `row` is its
    // row, or -1 when it is hidden.
    virtual void ItemInserted(std::int32_t index, std::int32_t row) = 0;
    // `item` was expanded: rows [firstRow, firstRow + count) are its newly shown descendants.
    virtual void RowsInserted(std::int32_t item, std::int32_t firstRow, std::int32_t count) = 0;
    // `item` was collapsed: the `count` rows after its own were hidden.
    virtual void RowsRemoved(std::int32_t item, std::int32_t firstRow, std::int32_t count) = 0;
    // The expanded state of `item` changed (with or without rows changing).
    virtual void ItemChanged(std::int32_t item) = 0;
    virtual void Cleared() = 0;
};

// The items of an outline, kept compactly: one small fixed record per item and the texts
// packed into large blocks. Indexes are flat in tree order, 1-based; 0 is the hidden root.
// Appending at the end of the tree (a top-level item, or a child of the last top-level item
// or of any item whose subtree ends the tree) takes constant time; a child under an earlier
// item is inserted in the middle, which moves the items after it.
class TOutlineNodes : public TOutlineSink {
public:
    TOutlineNodes();
    ~TOutlineNodes() override;
    TOutlineNodes(const TOutlineNodes&) = delete;
    TOutlineNodes& operator=(const TOutlineNodes&) = delete;

    // Appends a top-level item; returns its index. The text is kept as bytes, uncut.
    std::int32_t Add(std::string_view text) override;
    // Appends a child under `index` after its existing children; 0 means the hidden root
    // (the same as Add). Returns the new item's index. New items start collapsed.
    std::int32_t AddChild(std::int32_t index, std::string_view text) override;
    // Removes every item and gives their memory back.
    void Clear();

    std::int32_t Count() const { return static_cast<std::int32_t>(nodes_.size()); }

    // Every accessor below raises orv::Exception("Invalid outline index") for 0 and for
    // indexes outside 1..Count().
    // The text stays valid until Clear().
    std::string_view Text(std::int32_t index) const;
    std::int32_t Level(std::int32_t index) const;  // top-level items are at level 1
    std::int32_t Parent(std::int32_t index) const;  // 0 for a top-level item
    bool Expanded(std::int32_t index) const;
    bool HasChildren(std::int32_t index) const;
    // True when every ancestor is expanded, so the item has a row.
    bool IsVisible(std::int32_t index) const;
    // Expanding or collapsing a childless item only changes its flag.
    void Expand(std::int32_t index);
    void Collapse(std::int32_t index);
    void Toggle(std::int32_t index);

    // The visible rows, kept up to date by every change.
    std::int32_t RowCount() const { return static_cast<std::int32_t>(rows_.size()); }
    // The item shown in `row`; raises "Invalid outline index" outside 0..RowCount()-1.
    std::int32_t RowItem(std::int32_t row) const;
    // The row of `index`, or -1 when it is hidden. Raises for an invalid index.
    std::int32_t ItemRow(std::int32_t index) const;

    // Bytes held by this object and everything it allocated (capacity, not just use).
    std::size_t MemoryUsage() const;
    // The most MemoryUsage() may grow to: an item that would pass it is refused with
    // orv::Exception("Too many lines found: the list holds at most N entries"), the items
    // held staying as they are. A quarter of the physical memory unless set.
    void SetMemoryLimit(std::size_t bytes) { memoryLimit_ = bytes; }
    std::size_t MemoryLimit() const { return memoryLimit_; }

    // One observer at most; nullptr removes it.
    void SetObserver(TOutlineObserver* observer) { observer_ = observer; }

private:
    struct Node {
        const char* text;      // in a text block; nullptr for an empty text
        std::uint32_t length;
        std::int32_t parent;   // 0 for top-level items
        std::uint32_t level;
        std::uint8_t flags;
    };
    static constexpr std::uint8_t kExpanded = 1;
    static constexpr std::uint8_t kVisible = 2;  // has a row

    class TextBlocks;

    const Node& At(std::int32_t index) const;  // checked
    Node& At(std::int32_t index);
    std::int32_t SubtreeEnd(std::int32_t index) const;  // last index inside the subtree
    std::int32_t Insert(std::int32_t parent, std::string_view text);
    void CheckMemoryFor(std::string_view text) const;

    std::vector<Node> nodes_;  // nodes_[i - 1] is item i
    std::vector<std::int32_t> rows_;  // visible items, ascending (tree order)
    std::unique_ptr<TextBlocks> texts_;
    TOutlineObserver* observer_ = nullptr;
    std::size_t memoryLimit_;
};

}  // namespace orv
