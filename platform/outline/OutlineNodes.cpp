#include "platform/outline/OutlineNodes.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <string>

#include <unistd.h>

#include "platform/core/Exception.h"

namespace orv {

namespace {

[[noreturn]] void InvalidIndex() { throw Exception("Invalid outline index"); }

}  // namespace

// Texts packed one after another into large blocks that never move, so a node keeps a plain
// pointer to its text and appending never copies earlier texts.
class TOutlineNodes::TextBlocks {
public:
    const char* Store(std::string_view text) {
        if (text.empty()) return nullptr;
        // A long text gets a block of its own, so the tail of the current block is not wasted.
        if (text.size() > kBlockSize / 4) {
            char* own = NewBlock(text.size());
            std::memcpy(own, text.data(), text.size());
            return own;
        }
        if (current_ == nullptr || kBlockSize - used_ < text.size()) {
            current_ = NewBlock(kBlockSize);
            used_ = 0;
        }
        char* place = current_ + used_;
        std::memcpy(place, text.data(), text.size());
        used_ += text.size();
        return place;
    }

    void Clear() {
        std::vector<std::unique_ptr<char[]>>().swap(blocks_);
        current_ = nullptr;
        used_ = 0;
        allocated_ = 0;
    }

    std::size_t MemoryUsage() const {
        return sizeof(*this) + allocated_ + blocks_.capacity() * sizeof(blocks_[0]);
    }

    static constexpr std::size_t kBlockSize = 256 * 1024;

private:

    char* NewBlock(std::size_t size) {
        blocks_.push_back(std::make_unique_for_overwrite<char[]>(size));
        allocated_ += size;
        return blocks_.back().get();
    }

    std::vector<std::unique_ptr<char[]>> blocks_;
    char* current_ = nullptr;
    std::size_t used_ = 0;
    std::size_t allocated_ = 0;
};

namespace {

std::size_t QuarterOfPhysicalMemory() {
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGESIZE);
    if (pages <= 0 || pageSize <= 0) return std::numeric_limits<std::size_t>::max();
    return static_cast<std::size_t>(pages) / 4 * static_cast<std::size_t>(pageSize);
}

}  // namespace

TOutlineNodes::TOutlineNodes() : texts_(std::make_unique<TextBlocks>()), memoryLimit_(QuarterOfPhysicalMemory()) {}

TOutlineNodes::~TOutlineNodes() = default;

const TOutlineNodes::Node& TOutlineNodes::At(std::int32_t index) const {
    if (index < 1 || index > Count()) InvalidIndex();
    return nodes_[static_cast<std::size_t>(index) - 1];
}

TOutlineNodes::Node& TOutlineNodes::At(std::int32_t index) {
    return const_cast<Node&>(static_cast<const TOutlineNodes*>(this)->At(index));
}

std::int32_t TOutlineNodes::Add(std::string_view text) { return Insert(0, text); }

std::int32_t TOutlineNodes::AddChild(std::int32_t index, std::string_view text) {
    if (index != 0) At(index);
    return Insert(index, text);
}

std::int32_t TOutlineNodes::SubtreeEnd(std::int32_t index) const {
    const std::uint32_t level = nodes_[index - 1].level;
    std::int32_t last = index;
    while (last < Count() && nodes_[last].level > level) ++last;
    return last;
}

std::int32_t TOutlineNodes::Insert(std::int32_t parent, std::string_view text) {
    if (Count() == std::numeric_limits<std::int32_t>::max()) throw Exception("Outline is full");
    if (text.size() > std::numeric_limits<std::uint32_t>::max())
        throw Exception("Outline text too long");
    CheckMemoryFor(text);

    const std::uint32_t parentLevel = parent == 0 ? 0 : nodes_[parent - 1].level;
    const std::uint8_t parentFlags = parent == 0 ? (kExpanded | kVisible) : nodes_[parent - 1].flags;
    const bool visible = (parentFlags & kExpanded) && (parentFlags & kVisible);

    // The new item goes right after the parent's subtree. When the parent is the last item or
    // one of its ancestors, that subtree ends the tree and the item is a plain append; the walk
    // up from the last item is as short as the levels between them.
    std::int32_t position = Count() + 1;
    if (parent != 0) {
        std::int32_t walk = Count();
        while (walk != 0 && nodes_[walk - 1].level > parentLevel) walk = nodes_[walk - 1].parent;
        if (walk != parent) position = SubtreeEnd(parent) + 1;
    }

    Node node{texts_->Store(text), static_cast<std::uint32_t>(text.size()), parent,
              parentLevel + 1, static_cast<std::uint8_t>(visible ? kVisible : 0)};
    std::int32_t row = -1;
    if (position == Count() + 1) {
        nodes_.push_back(node);
        if (visible) {
            rows_.push_back(position);
            row = RowCount() - 1;
        }
    } else {
        nodes_.insert(nodes_.begin() + (position - 1), node);
        for (auto it = nodes_.begin() + position; it != nodes_.end(); ++it)
            if (it->parent >= position) ++it->parent;
        auto at = std::lower_bound(rows_.begin(), rows_.end(), position);
        for (auto it = at; it != rows_.end(); ++it) ++*it;
        if (visible) {
            row = static_cast<std::int32_t>(at - rows_.begin());
            rows_.insert(at, position);
        }
    }
    if (observer_) observer_->ItemInserted(position, row);
    return position;
}

void TOutlineNodes::Clear() {
    std::vector<Node>().swap(nodes_);
    std::vector<std::int32_t>().swap(rows_);
    texts_->Clear();
    if (observer_) observer_->Cleared();
}

std::string_view TOutlineNodes::Text(std::int32_t index) const {
    const Node& node = At(index);
    return node.text ? std::string_view(node.text, node.length) : std::string_view();
}

std::int32_t TOutlineNodes::Level(std::int32_t index) const {
    return static_cast<std::int32_t>(At(index).level);
}

std::int32_t TOutlineNodes::Parent(std::int32_t index) const { return At(index).parent; }

bool TOutlineNodes::Expanded(std::int32_t index) const { return At(index).flags & kExpanded; }

bool TOutlineNodes::HasChildren(std::int32_t index) const {
    At(index);
    // In tree order a first child follows its parent directly.
    return index < Count() && nodes_[index].parent == index;
}

bool TOutlineNodes::IsVisible(std::int32_t index) const { return At(index).flags & kVisible; }

void TOutlineNodes::Expand(std::int32_t index) {
    Node& node = At(index);
    if (node.flags & kExpanded) return;
    node.flags |= kExpanded;
    if (node.flags & kVisible) {
        // Show the descendants whose ancestors below `index` are all expanded.
        std::vector<std::int32_t> shown;
        const std::int32_t end = SubtreeEnd(index);
        for (std::int32_t item = index + 1; item <= end;) {
            Node& child = nodes_[item - 1];
            child.flags |= kVisible;
            shown.push_back(item);
            item = (child.flags & kExpanded) ? item + 1 : SubtreeEnd(item) + 1;
        }
        if (!shown.empty()) {
            const std::int32_t first = ItemRow(index) + 1;
            rows_.insert(rows_.begin() + first, shown.begin(), shown.end());
            if (observer_)
                observer_->RowsInserted(index, first, static_cast<std::int32_t>(shown.size()));
        }
    }
    if (observer_) observer_->ItemChanged(index);
}

void TOutlineNodes::Collapse(std::int32_t index) {
    Node& node = At(index);
    if (!(node.flags & kExpanded)) return;
    node.flags &= static_cast<std::uint8_t>(~kExpanded);
    if (node.flags & kVisible) {
        // The rows of the subtree follow the item's own row; the next row after them is at the
        // item's level or above.
        const std::int32_t first = ItemRow(index) + 1;
        std::int32_t end = first;
        while (end < RowCount() && nodes_[rows_[end] - 1].level > node.level) {
            nodes_[rows_[end] - 1].flags &= static_cast<std::uint8_t>(~kVisible);
            ++end;
        }
        if (end > first) {
            rows_.erase(rows_.begin() + first, rows_.begin() + end);
            if (observer_) observer_->RowsRemoved(index, first, end - first);
        }
    }
    if (observer_) observer_->ItemChanged(index);
}

void TOutlineNodes::Toggle(std::int32_t index) {
    if (Expanded(index))
        Collapse(index);
    else
        Expand(index);
}

std::int32_t TOutlineNodes::RowItem(std::int32_t row) const {
    if (row < 0 || row >= RowCount()) InvalidIndex();
    return rows_[row];
}

std::int32_t TOutlineNodes::ItemRow(std::int32_t index) const {
    if (!(At(index).flags & kVisible)) return -1;
    return static_cast<std::int32_t>(std::lower_bound(rows_.begin(), rows_.end(), index) -
                                     rows_.begin());
}

// Refuses the item before anything grows: a search that finds more lines than memory holds
// ends with its error and the tree kept, not with the program killed.
void TOutlineNodes::CheckMemoryFor(std::string_view text) const {
    std::size_t next = MemoryUsage() + TextBlocks::kBlockSize + text.size();
    if (nodes_.size() == nodes_.capacity()) next += std::max<std::size_t>(nodes_.capacity(), 1) * sizeof(Node);
    if (rows_.size() == rows_.capacity()) next += std::max<std::size_t>(rows_.capacity(), 1) * sizeof(std::int32_t);
    if (next > memoryLimit_)
        throw Exception("Too many lines found: the list holds at most " + std::to_string(Count()) + " entries");
}

std::size_t TOutlineNodes::MemoryUsage() const {
    return sizeof(*this) + nodes_.capacity() * sizeof(Node) +
           rows_.capacity() * sizeof(std::int32_t) + texts_->MemoryUsage();
}

}  // namespace orv
