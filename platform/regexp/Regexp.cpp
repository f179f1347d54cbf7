#include "platform/regexp/Regexp.h"

#include <re2/re2.h>

#include <cstring>
#include <memory>
#include <new>
#include <string>

#include "platform/core/Utf8.h"
#include "platform/regexp/LiteralSearch.h"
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

// Literals shorter than this are left to the prefilter, whose automaton beats memchr on
// bytes that occur everywhere.
constexpr std::size_t kMinLiteral = 2;

RE2::Options Options(RE2::Options::Encoding encoding) {
    RE2::Options options;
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
        re->exact = std::make_unique<RE2>(translation.exact, Options(RE2::Options::EncodingUTF8));
        // The translation is always valid syntax; RE2 refuses only what exceeds its sizes.
        if (!re->exact->ok()) {
            error = orv::regexp::kTooLarge;
            return nullptr;
        }
        for (int folded = 0; folded < 2; ++folded) {
            auto prefilter = std::make_unique<RE2>(translation.prefilter[folded], Options(RE2::Options::EncodingLatin1));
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
    const bool useLiteral = !literal.Empty() && (literal.Size() >= kMinLiteral || (!prefilter && sequence.Empty()));
    if (!useLiteral && !prefilter && sequence.Empty()) return -1;
    if (length == 0 || !text) return 0;

    if (!useLiteral && !sequence.Empty()) {
        const std::size_t at = sequence.Find(text, length);
        if (at == TSequenceSearch::npos) return 0;
        *start = at;
        *end = at + sequence.Size();
        return regexp->prefilterExact ? 2 : 1;
    }

    if (useLiteral) {
        const std::size_t at = literal.Find(text, length);
        if (at == TLiteralSearch::npos) return 0;
        *start = at;
        *end = at + literal.Size();
        return regexp->literalIsWhole ? 2 : 1;
    }
    re2::StringPiece match;
    if (!prefilter->Match(re2::StringPiece(text, length), 0, length, RE2::UNANCHORED, &match, 1)) return 0;
    const std::size_t matchStart = static_cast<std::size_t>(match.data() - text);
    const std::size_t matchEnd = matchStart + match.size();
    // Only the line-start alternative takes a CR: the line begins after it.
    const bool tookCR = !match.empty() && text[matchStart] == '\r';
    const std::size_t from = tookCR ? matchStart + 1 : matchStart;
    *start = from;
    *end = matchEnd > from ? matchEnd : from;
    return regexp->prefilterExact ? 2 : 1;
}

}  // extern "C"
