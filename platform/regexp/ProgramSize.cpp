#include "platform/regexp/ProgramSize.h"

#include <re2/re2.h>

#include <algorithm>
#include <mutex>
#include <string>
#include <unordered_map>

#include "platform/regexp/Patterns.h"
#include "platform/regexp/Utf8.h"

namespace orv::regexp {
namespace {

RE2::Options MeasureOptions() {
    RE2::Options options;
    options.set_log_errors(false);
    options.set_never_capture(true);
    return options;
}

// A class with Unicode properties costs what RE2 makes of its ranges: hundreds of instructions
// for a letter class, and a union of properties far less than the sum of its parts. So it is
// measured, once per distinct class.
std::uint64_t MeasuredClass(const std::string& pattern) {
    static std::mutex mutex;
    static std::unordered_map<std::string, std::uint64_t> known;
    static const int empty = RE2("(?:)", MeasureOptions()).ProgramSize();
    const std::lock_guard<std::mutex> lock(mutex);
    if (const auto it = known.find(pattern); it != known.end()) return it->second;
    const RE2 re(pattern, MeasureOptions());
    const std::uint64_t size =
        re.ok() ? static_cast<std::uint64_t>(std::max(1, re.ProgramSize() - empty)) : kMaxProgramSize + 1;
    if (known.size() < 4096) known.emplace(pattern, size);
    return size;
}

std::uint64_t ClassSize(const TCharSet& set) {
    if (!set.MayHoldNonAscii()) return set.ranges.size() + 1;  // one byte range each
    if (set.properties.empty()) {
        // Ranges beyond ASCII: RE2 splits each by UTF-8 length and prefix, a handful of pieces.
        return 16 * (set.ranges.size() + 1);
    }
    return MeasuredClass(ExactClass(set));
}

class TEstimate {
public:
    TEstimate(const std::vector<TCharSet>& sets, std::uint64_t limit) : sets_(sets), limit_(limit) {}

    std::uint64_t Size(const TNode& node) {
        switch (node.kind) {
        case TKind::Empty:
        case TKind::Bol:
        case TKind::Eol: return 1;
        case TKind::Char: {
            std::string bytes;
            AppendUtf8(bytes, node.ch);
            return bytes.size();
        }
        case TKind::Any: return 8;
        case TKind::Set: return ClassSize(sets_[node.set]);
        case TKind::Concat:
        case TKind::Alt: {
            std::uint64_t total = node.kids.size();
            for (const TNode& kid : node.kids) {
                total = Capped(total + Size(kid));
                if (total > limit_) break;  // no class beyond this point need be measured
            }
            return total;
        }
        case TKind::Repeat: {
            // RE2 writes out a copy of the repeated part for each count up to the maximum.
            const std::uint64_t copies = static_cast<std::uint64_t>(std::max(1L, node.max < 0 ? node.min + 1 : node.max));
            return Capped(copies * (Size(node.kids[0]) + 1));
        }
        }
        return 1;
    }

private:
    const std::vector<TCharSet>& sets_;
    const std::uint64_t limit_;

    std::uint64_t Capped(std::uint64_t size) const { return std::min(size, limit_ + 1); }
};

}  // namespace

std::uint64_t EstimateProgramSize(const TNode& root, const std::vector<TCharSet>& sets, std::uint64_t limit) {
    return std::min(TEstimate(sets, limit).Size(root), limit + 1);
}

std::int64_t MemoryFor(std::uint64_t instructions) {
    // RE2 needs about 17 bytes of its limit per instruction; the rest of the limit goes to the
    // automaton's cache, whose default share is kept for small programs.
    constexpr std::int64_t kDefault = 8 << 20;
    return std::max<std::int64_t>(kDefault, static_cast<std::int64_t>(instructions) * 32);
}

}  // namespace orv::regexp
