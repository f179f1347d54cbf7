#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace orv {

// Told of every change of a TNameList, so that a view can follow.
class TNameListObserver {
public:
    virtual ~TNameListObserver() = default;
    virtual void EntryInserted(std::int32_t index) = 0;
    virtual void EntryDeleted(std::int32_t index) = 0;
    virtual void EntriesReset() = 0;            // cleared or filled anew
    virtual void SelectionChanged() = 0;
};

// The entries of a list box: names as bytes, each with its selected mark. Built for lists
// of 100,000 names and more that change one entry at a time: the names live in one byte
// buffer, and the entries in chunks of at most kChunk, so inserting or deleting anywhere
// costs O(sqrt n) and walking the entries in order costs O(1) each. Counts and indexes are
// 32-bit.
class TNameList {
public:
    static constexpr std::size_t kChunk = 512;

    std::int32_t Count() const { return count_; }
    // The name at `index`, valid until the list next changes. Raises "List index out of
    // bounds (N)" for an index that names no entry.
    std::string_view Text(std::int32_t index) const;

    // Sorted lists put a name at its sorted place (after equal names); others append.
    bool Sorted() const { return sorted_; }
    void SetSorted(bool sorted) { sorted_ = sorted; }

    // Returns the new entry's index. Raises "Unable to insert a line" when the list is full.
    std::int32_t Add(std::string_view name);
    void Insert(std::int32_t index, std::string_view name);
    void Delete(std::int32_t index);
    void Clear();
    // Replaces every entry by `names`, which must already be in the list's order when sorted.
    void Assign(const std::vector<std::string>& names);

    bool Selected(std::int32_t index) const;
    void SetSelected(std::int32_t index, bool selected);
    // Selects exactly the entries first..last (either order); -1 selects none.
    void SelectOnly(std::int32_t first, std::int32_t last);
    void SelectAllRange(std::int32_t first, std::int32_t last, bool selected);

    // Where `name` would go in a sorted list: after every entry not greater than it.
    std::int32_t SortedPlace(std::string_view name) const;

    void SetObserver(TNameListObserver* observer) { observer_ = observer; }

private:
    struct Entry {
        std::uint32_t offset;
        std::uint32_t length : 31;
        std::uint32_t selected : 1;
    };
    using Chunk = std::vector<Entry>;

    void CheckIndex(std::int32_t index) const;
    // The chunk that holds `index` and the index of its first entry.
    std::size_t Locate(std::int32_t index, std::int32_t& chunkStart) const;
    const Entry& At(std::int32_t index) const;
    Entry& At(std::int32_t index);
    std::string_view Name(const Entry& entry) const { return {bytes_.data() + entry.offset, entry.length}; }
    Entry Store(std::string_view name);
    void Release(const Entry& entry);
    void Compact();
    void Empty();  // without telling the observer

    std::vector<Chunk> chunks_;
    std::string bytes_;
    std::size_t garbage_ = 0;
    std::int32_t count_ = 0;
    bool sorted_ = false;
    TNameListObserver* observer_ = nullptr;
    // The last chunk found, so that walking the list in order does not search each time.
    mutable std::size_t cachedChunk_ = 0;
    mutable std::int32_t cachedStart_ = 0;
};

}  // namespace orv
