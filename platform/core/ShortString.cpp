#include "platform/core/ShortString.h"

namespace orv {
namespace {

bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// Length of the sequence that a lead byte announces, or 0 when it is no lead byte.
std::size_t SequenceLength(unsigned char c) {
    if (c >= 0xC2 && c <= 0xDF) return 2;
    if (c >= 0xE0 && c <= 0xEF) return 3;
    if (c >= 0xF0 && c <= 0xF4) return 4;
    return 0;
}

}  // namespace

std::string_view CutUtf8(std::string_view text, std::size_t maxBytes) {
    if (text.size() <= maxBytes) return text;
    std::size_t cut = maxBytes;
    // Find the lead byte of the sequence that the cut may fall into (at most 3 bytes back).
    std::size_t start = cut;
    while (start > 0 && cut - start < 3 && IsContinuation(static_cast<unsigned char>(text[start])))
        --start;
    if (start == cut) return text.substr(0, cut);
    const std::size_t length = SequenceLength(static_cast<unsigned char>(text[start]));
    if (length == 0 || start + length <= cut || start + length > text.size()) return text.substr(0, cut);
    for (std::size_t i = start + 1; i < start + length; ++i)
        if (!IsContinuation(static_cast<unsigned char>(text[i]))) return text.substr(0, cut);
    return text.substr(0, start);
}

void FoldCase(char* text, std::size_t length) {
    for (std::size_t i = 0; i < length; ++i)
        if (text[i] >= 'a' && text[i] <= 'z') text[i] = static_cast<char>(text[i] - 'a' + 'A');
}

void FoldCase(std::string& text) { FoldCase(text.data(), text.size()); }

}  // namespace orv
