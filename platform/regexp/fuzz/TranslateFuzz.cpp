// Input: an expression, a zero byte, then a line. Checks that every expression the translator
// accepts is valid RE2 and fits the memory that its size estimate gives it (only RE2's limit on
// nested repeats may refuse it), and that its prefilters, literal
// and byte sequence keep their promises on the line: whenever the exact pattern matches the
// line, the prefilter matches the line's bytes and the line holds the literal and the sequence;
// an exact prefilter match proves a match. The vector searches must find what a plain loop
// finds, in the line and in the input as a whole.
#include <re2/re2.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/Ascii.h"
#include "platform/regexp/LiteralSearch.h"
#include "platform/regexp/ProgramSize.h"
#include "platform/regexp/Translator.h"
#include "platform/regexp/Utf8.h"

namespace {

using namespace orv::regexp;

void Fail(const char* what, std::string_view expression) {
    std::fprintf(stderr, "%s for expression of %zu bytes\n", what, expression.size());
    std::abort();
}

std::unique_ptr<RE2> Compile(const std::string& pattern, RE2::Options::Encoding encoding, std::int64_t memory,
                             std::string_view expression) {
    RE2::Options options;
    options.set_encoding(encoding);
    options.set_log_errors(false);
    options.set_never_capture(true);
    options.set_max_mem(memory);
    auto re = std::make_unique<RE2>(pattern, options);
    if (re->ok()) return re;
    // Within the budget that the size estimate allows, only nested repeats may be refused.
    if (re->error_code() != RE2::ErrorRepeatSize) {
        std::fprintf(stderr, "RE2 refused %s: %s\n", pattern.c_str(), re->error().c_str());
        Fail("invalid translation", expression);
    }
    return nullptr;
}

bool Exact(const RE2& re, const std::string& line) {
    std::string mapped(line.size() * 4, '\0');
    mapped.resize(MapRawBytes(line.data(), line.size(), mapped.data()));
    return re.Match(mapped, 0, mapped.size(), RE2::UNANCHORED, nullptr, 0);
}

std::size_t PlainLiteralFind(std::string_view text, const std::string& literal, bool folded) {
    for (std::size_t i = 0; i + literal.size() <= text.size(); ++i) {
        std::size_t j = 0;
        while (j < literal.size()) {
            const auto c = static_cast<unsigned char>(text[i + j]);
            if ((folded ? orv::AsciiUpper(c) : c) != static_cast<unsigned char>(literal[j])) break;
            ++j;
        }
        if (j == literal.size()) return i;
    }
    return std::string::npos;
}

std::size_t PlainSequenceFind(std::string_view text, const std::vector<std::bitset<256>>& sets) {
    for (std::size_t i = 0; i + sets.size() <= text.size(); ++i) {
        std::size_t j = 0;
        while (j < sets.size() && sets[j][static_cast<unsigned char>(text[i + j])]) ++j;
        if (j == sets.size()) return i;
    }
    return std::string::npos;
}

// The vector searches against the plain loops, on `text`.
void CheckSearches(const TTranslation& t, int folded, std::string_view text, std::string_view expression) {
    if (!t.literal.empty()) {
        const TLiteralSearch literal(t.literal, folded != 0);
        const std::size_t expected = literal.Impossible() ? std::string::npos : PlainLiteralFind(text, t.literal, folded != 0);
        if (literal.Find(text.data(), text.size()) != expected) Fail("literal search differs", expression);
    }
    const TSequenceSearch sequence(t.byteSequence[folded]);
    if (!sequence.Empty() && sequence.Find(text.data(), text.size()) != PlainSequenceFind(text, t.byteSequence[folded]))
        Fail("sequence search differs", expression);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t zero = input.find('\0');
    const std::string_view expression = input.substr(0, zero);
    std::string line;
    if (zero != std::string_view::npos)
        for (char c : input.substr(zero + 1, 255))
            if (c != '\0' && c != '\n' && c != '\r') line += c;

    const TTranslation t = Translate(expression);
    if (t.error != kOk) {
        if (ErrorText(t.error)[0] == 'u') Fail("error without a text", expression);
        return 0;
    }
    const std::int64_t memory = MemoryFor(t.programSize);
    auto exact = Compile(t.exact, RE2::Options::EncodingUTF8, memory, expression);
    if (!exact) return 0;
    for (int folded = 0; folded < 2; ++folded) {
        auto prefilter = Compile(t.prefilter[folded], RE2::Options::EncodingLatin1, memory, expression);
        std::string seen = line;
        if (folded)
            for (char& c : seen) c = orv::AsciiUpper(c);
        const bool matches = Exact(*exact, seen);
        re2::StringPiece hit;
        const bool found = prefilter && prefilter->Match(line, 0, line.size(), RE2::UNANCHORED, &hit, 1);
        if (matches && prefilter && !found) Fail("prefilter misses a matching line", expression);
        if (matches && PlainLiteralFind(line, t.literal, folded) == std::string::npos)
            Fail("matching line lacks the literal", expression);
        const bool inSequence = !t.byteSequence[folded].empty() && PlainSequenceFind(line, t.byteSequence[folded]) != std::string::npos;
        if (matches && !t.byteSequence[folded].empty() && !inSequence) Fail("matching line lacks the sequence", expression);
        if (t.prefilterExact && !matches && (found || inSequence)) Fail("exact prefilter matches a line that does not match", expression);
        CheckSearches(t, folded, line, expression);
        CheckSearches(t, folded, input, expression);
    }
    return 0;
}
