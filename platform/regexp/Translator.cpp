/*
 * Turns an expression into the patterns and literal data that a search works with. Translate
 * parses the text, estimates the program size, and only then derives the exact pattern, both
 * prefilters and the literal from the same tree and sets. After an error it returns early with
 * those fields empty, so callers must test `error` first.
 */
#include "platform/regexp/Translator.h"

#include "platform/regexp/Patterns.h"
#include "platform/regexp/ProgramSize.h"
#include "platform/regexp/Syntax.h"

namespace orv::regexp {

// A new TError needs a case here. The fuzz harness takes a text that begins with 'u' for a missing
// one, so no message may start with that letter.
const char* ErrorText(std::uint16_t code) {
    switch (code) {
    case kOk: return "no error";
    case kMissingParen: return "missing )";
    case kMissingBracket: return "missing ]";
    case kTrailingBackslash: return "trailing backslash";
    case kRepeatTooLarge: return "repeat count over 1000";
    case kBadRepeat: return "invalid repeat count";
    case kBadRange: return "invalid range end";
    case kBadClass: return "invalid character class";
    case kBadCollating: return "invalid collating element";
    case kTooLarge: return "expression too large";
    case kNoMemory: return "out of memory";
    default: return "unknown error";
    }
}

TTranslation Translate(std::string_view expression) {
    TTranslation result;
    std::vector<TCharSet> sets;
    const TNode root = Parse(expression, sets, result.error);
    if (result.error != kOk) return result;
    // Sized before any pattern is written, so that the refusal costs little.
    result.programSize = EstimateProgramSize(root, sets);
    if (result.programSize > kMaxProgramSize) {
        // programSize keeps the estimate that was refused.
        result.error = kTooLarge;
        return result;
    }
    result.exact = ExactPattern(root, sets);
    for (int folded = 0; folded < 2; ++folded) {
        TPrefilter prefilter = PrefilterPattern(root, sets, folded != 0);
        result.prefilter[folded] = std::move(prefilter.pattern);
        result.prefilterExact = prefilter.exact;  // the same for both: folding is exact on bytes
        result.byteSequence[folded] = std::move(prefilter.byteSequence);
    }
    result.literal = RequiredLiteral(root);
    result.literalIsWhole = IsWholeLiteral(root);
    return result;
}

}  // namespace orv::regexp
