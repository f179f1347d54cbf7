/*
 * Keeps an ordered list of names as small records that point into one shared byte buffer. The
 * records sit in a row of chunks, so an index is resolved by adding up chunk sizes, helped by a
 * cached position that even const lookups update. Inserting appends the bytes first and then
 * places the record; deleting takes the record out and counts its bytes as garbage until a
 * compaction. The observer is told last, when counts, chunks and cache already agree.
 */
#include "platform/lists/NameList.h"

#include <algorithm>
#include <limits>

#include "platform/core/Exception.h"
#include "platform/core/NameOrder.h"

namespace orv {

void TNameList::CheckIndex(std::int32_t index) const {
    if (index < 0 || index >= count_)
        throw Exception("List index out of bounds (" + std::to_string(index) + ")");
}

// Walks from the cached chunk when the index is not before it, otherwise from the front. With
// chunks of 512, 512 and 300 entries, index 1030 moves the start from 0 to 512 to 1024 and gives
// chunk 2. The index must be checked beforehand, since the walk simply stops at the last chunk.
std::size_t TNameList::Locate(std::int32_t index, std::int32_t& chunkStart) const {
    std::size_t chunk = 0;
    std::int32_t start = 0;
    if (cachedChunk_ < chunks_.size() && index >= cachedStart_) {
        chunk = cachedChunk_;
        start = cachedStart_;
    }
    while (chunk + 1 < chunks_.size() && index >= start + static_cast<std::int32_t>(chunks_[chunk].size())) {
        start += static_cast<std::int32_t>(chunks_[chunk].size());
        ++chunk;
    }
    cachedChunk_ = chunk;
    cachedStart_ = start;
    chunkStart = start;
    return chunk;
}

const TNameList::Entry& TNameList::At(std::int32_t index) const {
    CheckIndex(index);
    std::int32_t start = 0;
    const std::size_t chunk = Locate(index, start);
    return chunks_[chunk][static_cast<std::size_t>(index - start)];
}

TNameList::Entry& TNameList::At(std::int32_t index) {
    return const_cast<Entry&>(static_cast<const TNameList*>(this)->At(index));
}

std::string_view TNameList::Text(std::int32_t index) const { return Name(At(index)); }

// Offsets are 32-bit and lengths 31-bit, so both limits are tested before the append. Compacting
// comes first because dropping garbage may make room.
TNameList::Entry TNameList::Store(std::string_view name) {
    constexpr std::size_t kLimit = std::numeric_limits<std::uint32_t>::max();
    if (bytes_.size() + name.size() > kLimit) Compact();
    if (bytes_.size() + name.size() > kLimit || name.size() >= (1u << 31))
        throw Exception("Unable to insert a line");
    Entry entry{static_cast<std::uint32_t>(bytes_.size()), static_cast<std::uint32_t>(name.size()), 0};
    bytes_.append(name);
    return entry;
}

// The entry must already be out of its chunk, as compaction keeps whatever the chunks still hold.
// Waiting until over 1 MiB and over half of the buffer is garbage means each compaction copies
// fewer bytes than it frees.
void TNameList::Release(const Entry& entry) {
    garbage_ += entry.length;
    if (garbage_ > (1u << 20) && garbage_ > bytes_.size() / 2) Compact();
}

void TNameList::Compact() {
    std::string packed;
    packed.reserve(bytes_.size() - garbage_);
    for (Chunk& chunk : chunks_)
        for (Entry& entry : chunk) {
            // Read through the old offset before it is overwritten; the old buffer has to stay in
            // place until the loop ends.
            const std::string_view name = Name(entry);
            entry.offset = static_cast<std::uint32_t>(packed.size());
            packed.append(name);
        }
    bytes_ = std::move(packed);
    garbage_ = 0;
}

std::int32_t TNameList::SortedPlace(std::string_view name) const {
    // The first chunk whose last entry is greater than the name, then the place inside it.
    std::size_t low = 0, high = chunks_.size();
    // Relies on no chunk being empty. For "c" in chunks [a, c] and [c, e], the equal last entry of
    // the first chunk moves the search on to the second, and the result is 2 + 1 = 3, after both
    // equal names.
    while (low < high) {
        const std::size_t mid = (low + high) / 2;
        if (CompareNames(Name(chunks_[mid].back()), name) <= 0)
            low = mid + 1;
        else
            high = mid;
    }
    if (low == chunks_.size()) return count_;
    std::int32_t start = 0;
    for (std::size_t chunk = 0; chunk < low; ++chunk) start += static_cast<std::int32_t>(chunks_[chunk].size());
    const Chunk& chunk = chunks_[low];
    const auto place = std::upper_bound(chunk.begin(), chunk.end(), name, [this](std::string_view key, const Entry& entry) {
        return CompareNames(key, Name(entry)) < 0;
    });
    return start + static_cast<std::int32_t>(place - chunk.begin());
}

std::int32_t TNameList::Add(std::string_view name) {
    const std::int32_t index = sorted_ ? SortedPlace(name) : count_;
    Insert(index, name);
    return index;
}

// Takes the index as given, even in a sorted list; keeping the order is up to the caller. An index
// equal to the count appends.
void TNameList::Insert(std::int32_t index, std::string_view name) {
    if (index < 0 || index > count_) throw Exception("List index out of bounds (" + std::to_string(index) + ")");
    if (count_ == std::numeric_limits<std::int32_t>::max()) throw Exception("Unable to insert a line");
    const Entry entry = Store(name);
    if (chunks_.empty()) {
        chunks_.emplace_back().reserve(kChunk);
        cachedChunk_ = 0;
        cachedStart_ = 0;
    }
    std::int32_t start = 0;
    std::size_t chunk = index == count_ ? chunks_.size() - 1 : Locate(index, start);
    if (index == count_) start = count_ - static_cast<std::int32_t>(chunks_[chunk].size());
    Chunk& target = chunks_[chunk];
    target.insert(target.begin() + (index - start), entry);
    ++count_;
    // A chunk reaching 1024 entries splits into two of 512. The upper half is copied out first,
    // because inserting into the outer vector may invalidate the reference to this chunk.
    if (target.size() >= 2 * kChunk) {
        Chunk upper(target.begin() + kChunk, target.end());
        target.resize(kChunk);
        chunks_.insert(chunks_.begin() + static_cast<std::ptrdiff_t>(chunk) + 1, std::move(upper));
    }
    if (cachedChunk_ > chunk) ++cachedStart_;
    if (observer_) observer_->EntryInserted(index);
}

void TNameList::Delete(std::int32_t index) {
    CheckIndex(index);
    std::int32_t start = 0;
    const std::size_t chunk = Locate(index, start);
    Chunk& target = chunks_[chunk];
    // Copied, since the erase below overwrites or ends the original record.
    const Entry entry = target[static_cast<std::size_t>(index - start)];
    target.erase(target.begin() + (index - start));
    --count_;
    if (target.empty()) {
        // An emptied chunk must go, because the sorted search reads the last entry of the chunks
        // it probes.
        chunks_.erase(chunks_.begin() + static_cast<std::ptrdiff_t>(chunk));
        cachedChunk_ = 0;
        cachedStart_ = 0;
    } else if (chunk + 1 < chunks_.size() && target.size() + chunks_[chunk + 1].size() <= kChunk) {
        // Small neighbours join, so that churn cannot leave many tiny chunks behind.
        Chunk& next = chunks_[chunk + 1];
        target.insert(target.end(), next.begin(), next.end());
        chunks_.erase(chunks_.begin() + static_cast<std::ptrdiff_t>(chunk) + 1);
        cachedChunk_ = 0;
        cachedStart_ = 0;
    } else if (cachedChunk_ > chunk) {
        --cachedStart_;
    }
    Release(entry);
    if (observer_) observer_->EntryDeleted(index);
}

void TNameList::Empty() {
    chunks_.clear();
    bytes_.clear();
    garbage_ = 0;
    count_ = 0;
    cachedChunk_ = 0;
    cachedStart_ = 0;
}

void TNameList::Clear() {
    Empty();
    if (observer_) observer_->EntriesReset();
}

// Fills chunks to exactly 512 in the given order, without sorting, and reports one reset instead
// of one insertion per name.
void TNameList::Assign(const std::vector<std::string>& names) {
    if (names.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))
        throw Exception("Unable to insert a line");
    Empty();
    std::size_t total = 0;
    for (const std::string& name : names) total += name.size();
    bytes_.reserve(total);
    for (const std::string& name : names) {
        if (chunks_.empty() || chunks_.back().size() == kChunk) chunks_.emplace_back().reserve(kChunk);
        chunks_.back().push_back(Store(name));
        ++count_;
    }
    if (observer_) observer_->EntriesReset();
}

bool TNameList::Selected(std::int32_t index) const { return At(index).selected; }

void TNameList::SetSelected(std::int32_t index, bool selected) {
    Entry& entry = At(index);
    // An unchanged mark is not reported.
    if (entry.selected == selected) return;
    entry.selected = selected;
    if (observer_) observer_->SelectionChanged();
}

// Bounds outside the list are clamped, so in a list of 10 the range 12 to -1 covers 0 to 9. An
// empty list gives a last index of -1 and the loop does not run.
void TNameList::SelectAllRange(std::int32_t first, std::int32_t last, bool selected) {
    if (first > last) std::swap(first, last);
    first = std::max(first, 0);
    last = std::min(last, count_ - 1);
    for (std::int32_t index = first; index <= last; ++index) At(index).selected = selected;
    if (observer_) observer_->SelectionChanged();
}

void TNameList::SelectOnly(std::int32_t first, std::int32_t last) {
    for (Chunk& chunk : chunks_)
        for (Entry& entry : chunk) entry.selected = 0;
    // Either branch reports the change just once, as the range call does its own reporting.
    if (first >= 0 && last >= 0)
        SelectAllRange(first, last, true);
    else if (observer_)
        observer_->SelectionChanged();
}

}  // namespace orv
