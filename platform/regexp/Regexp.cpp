#include "platform/regexp/Regexp.h"

#include <re2/re2.h>

#include <cstring>
#include <memory>
#include <new>
#include <string>

#include "platform/core/Utf8.h"
#include "platform/regexp/LiteralSearch.h"
#include "platform/regexp/ProgramSize.h"
#include "platform/regexp/Translator.h"
#include "platform/regexp/Utf8.h"

using orv::regexp::TLiteralSearch;
using orv::regexp::TSequenceSearch;

struct OrvRegexp {
    std::unique_ptr<RE2> exact;
    std::unique_ptr<RE2> prefilter[2];  // may be missing (too large): then the literal, or nothing
    bool prefilterExact = false;
    TLiteralSearch literal[2];
    bool literalIsWhole = false;
    TSequenceSearch sequence[2];  // the whole prefilter, when it is a fixed byte sequence
};

namespace {

RE2::Options Options(RE2::Options::Encoding encoding, std::int64_t memory) {
    RE2::Options options;
    options.set_max_mem(memory);
    options.set_encoding(encoding);
    options.set_log_errors(false);
    options.set_never_capture(true);
    return options;
}

bool MatchUnits(const RE2& re, const char* text, std::size_t n) {
    const re2::StringPiece piece(text, n);
    return re.Match(piece, 0, n, RE2::UNANCHORED, nullptr, 0);
}

bool Matches(const OrvRegexp& re, const char* text, std::size_t n) {
    if (orv::IsValidUtf8(text, n)) return MatchUnits(*re.exact, text, n);
    // Raw bytes become characters of their own, so that '.' and brackets can match them.
    char local[1024];
    if (n <= sizeof local / 4) return MatchUnits(*re.exact, local, orv::regexp::MapRawBytes(text, n, local));
    std::unique_ptr<char[]> mapped(new char[4 * n]);
    return MatchUnits(*re.exact, mapped.get(), orv::regexp::MapRawBytes(text, n, mapped.get()));
}

bool IsLineEnd(char c) { return c == '\n' || c == '\r'; }

// The prefilter's first match in text[from, to), in the find result's terms.
int PrefilterFind(const OrvRegexp& re, const RE2& prefilter, const char* text, std::size_t from, std::size_t to,
                  std::size_t* start, std::size_t* end) {
    re2::StringPiece match;
    if (!prefilter.Match(re2::StringPiece(text, to), from, to, RE2::UNANCHORED, &match, 1)) return 0;
    const std::size_t matchStart = static_cast<std::size_t>(match.data() - text);
    const std::size_t matchEnd = matchStart + match.size();
    // Only the line-start alternative takes a CR: the line begins after it.
    const bool tookCR = !match.empty() && text[matchStart] == '\r';
    const std::size_t lineFrom = tookCR ? matchStart + 1 : matchStart;
    *start = lineFrom;
    *end = matchEnd > lineFrom ? matchEnd : lineFrom;
    return re.prefilterExact ? 2 : 1;
}

}  // namespace

extern "C" {

OrvRegexp* orv_regexp_compile(const char* expression, uint16_t* error_code) {
    uint16_t ignored;
    uint16_t& error = error_code ? *error_code : ignored;
    error = orv::regexp::kOk;
    try {
        const orv::regexp::TTranslation translation = orv::regexp::Translate(expression ? expression : "");
        if (translation.error != orv::regexp::kOk) {
            error = translation.error;
            return nullptr;
        }
        auto re = std::make_unique<OrvRegexp>();
        const std::int64_t memory = orv::regexp::MemoryFor(translation.programSize);
        re->exact = std::make_unique<RE2>(translation.exact, Options(RE2::Options::EncodingUTF8, memory));
        // The translation is always valid syntax; RE2 refuses only what exceeds its sizes.
        if (!re->exact->ok()) {
            error = orv::regexp::kTooLarge;
            return nullptr;
        }
        for (int folded = 0; folded < 2; ++folded) {
            auto prefilter = std::make_unique<RE2>(translation.prefilter[folded], Options(RE2::Options::EncodingLatin1, memory));
            if (prefilter->ok()) re->prefilter[folded] = std::move(prefilter);
            re->literal[folded] = TLiteralSearch(translation.literal, folded != 0);
            re->sequence[folded] = TSequenceSearch(translation.byteSequence[folded]);
        }
        re->prefilterExact = translation.prefilterExact;
        re->literalIsWhole = translation.literalIsWhole;
        return re.release();
    } catch (...) {
        error = orv::regexp::kNoMemory;
        return nullptr;
    }
}

int orv_regexp_match(const OrvRegexp* regexp, const char* text, uint32_t* area) {
    if (area) *area = 0;
    if (!regexp || !text) return 1;
    try {
        return Matches(*regexp, text, std::strlen(text)) ? 0 : 1;
    } catch (...) {
        return 1;
    }
}

void orv_regexp_free(OrvRegexp* regexp) { delete regexp; }

const char* orv_regexp_error_text(uint16_t error_code) { return orv::regexp::ErrorText(error_code); }

int orv_regexp_find(const OrvRegexp* regexp, int folded, const char* text, size_t length, size_t* start,
                    size_t* end) {
    if (!regexp) return -1;
    const int mode = folded ? 1 : 0;
    const TLiteralSearch& literal = regexp->literal[mode];
    const TSequenceSearch& sequence = regexp->sequence[mode];
    const RE2* prefilter = regexp->prefilter[mode].get();
    // A vector search for a whole byte sequence beats the memchr of a single byte.
    const bool useLiteral = !literal.Empty() && (literal.Size() >= 2 || sequence.Empty());
    if (!useLiteral && !prefilter && sequence.Empty()) return -1;
    if (length == 0 || !text) return 0;

    if (!useLiteral && !sequence.Empty()) {
        const std::size_t at = sequence.Find(text, length);
        if (at == TSequenceSearch::npos) return 0;
        *start = at;
        *end = at + sequence.Size();
        return regexp->prefilterExact ? 2 : 1;
    }
    if (!useLiteral) return PrefilterFind(*regexp, *prefilter, text, 0, length, start, end);

    // Each line that holds the literal is tried with the prefilter, on that line alone: the
    // automaton then never runs over the lines that cannot match.
    for (std::size_t from = 0;;) {
        std::size_t at = literal.Find(text + from, length - from);
        if (at == TLiteralSearch::npos) return 0;
        at += from;
        if (regexp->literalIsWhole || !prefilter) {
            *start = at;
            *end = at + literal.Size();
            return regexp->literalIsWhole ? 2 : 1;
        }
        std::size_t lineStart = at;
        while (lineStart > from && !IsLineEnd(text[lineStart - 1])) --lineStart;
        // The CR in front of a line start belongs to the prefilter's idea of a line start.
        const std::size_t searchFrom = lineStart > 0 && text[lineStart - 1] == '\r' ? lineStart - 1 : lineStart;
        std::size_t lineEnd = at + literal.Size();
        while (lineEnd < length && !IsLineEnd(text[lineEnd])) ++lineEnd;
        const int found = PrefilterFind(*regexp, *prefilter, text, searchFrom, lineEnd, start, end);
        if (found != 0) return found;
        from = lineEnd;
    }
}

}  // extern "C"
