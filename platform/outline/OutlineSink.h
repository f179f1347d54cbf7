#pragma once
#include <cstdint>
#include <string_view>

namespace orv {

// What a producer of result nodes needs of an outline: appending a top-level item, and
// appending a child after an item's existing children. Indexes are the outline's flat,
// 1-based item indexes in tree order; 0 is the hidden root.
class TOutlineSink {
public:
    virtual ~TOutlineSink() = default;
    // Appends a top-level item after the existing ones; returns its index.
    virtual std::int32_t Add(std::string_view text) = 0;
    // Appends a child under the item at `index`, after its existing children; returns its index.
    virtual std::int32_t AddChild(std::int32_t index, std::string_view text) = 0;
};

}  // namespace orv
