#pragma once
// The patterns written from an expression's tree: the exact pattern for RE2's UTF-8 mode, the
// prefilters over raw bytes, and the literal and byte sequence that the buffer search uses.
#include <bitset>
#include <string>
#include <vector>

#include "platform/regexp/Syntax.h"

namespace orv::regexp {

std::string ExactPattern(const TNode& root, const std::vector<TCharSet>& sets);
// One bracket expression as the exact pattern writes it.
std::string ExactClass(const TCharSet& set);

struct TPrefilter {
    std::string pattern;
    bool exact = true;  // a match inside a line's text proves that the line matches
    std::vector<std::bitset<256>> byteSequence;  // empty when the pattern is no such sequence
};
// `folded`: for lines upper-cased (a-z) before matching.
TPrefilter PrefilterPattern(const TNode& root, const std::vector<TCharSet>& sets, bool folded);

// The longest run of literal characters that every match contains (UTF-8), and whether the
// expression is exactly such a run.
std::string RequiredLiteral(const TNode& root);
bool IsWholeLiteral(const TNode& root);

}  // namespace orv::regexp
