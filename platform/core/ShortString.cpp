#include "platform/core/ShortString.h"

#include "platform/core/Ascii.h"
#include "platform/core/Utf8.h"

namespace orv {

std::string_view CutUtf8(std::string_view text, std::size_t maxBytes) {
    if (text.size() <= maxBytes) return text;
    // A valid sequence that the cut would split starts at most three bytes before it.
    for (std::size_t back = 1; back <= 3 && back <= maxBytes; ++back) {
        const std::size_t start = maxBytes - back;
        if (Utf8SequenceLength(text, start) > back) return text.substr(0, start);
    }
    return text.substr(0, maxBytes);
}

void FoldCase(char* text, std::size_t length) {
    for (std::size_t i = 0; i < length; ++i) text[i] = AsciiUpper(text[i]);
}

void FoldCase(std::string& text) { FoldCase(text.data(), text.size()); }

}  // namespace orv
