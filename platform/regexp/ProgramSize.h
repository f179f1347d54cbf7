#pragma once
// The matcher's memory budget. RE2 builds the parse tree of a pattern, and every copy of a
// class that a repeat asks for, before it checks any size of its own: a long expression of
// classes took nearly a gigabyte before RE2 refused it. So the size of the compiled program is
// estimated from the expression's tree first, and an expression over the budget is refused
// before RE2 sees it.
#include <cstdint>
#include <vector>

#include "platform/regexp/Syntax.h"

namespace orv::regexp {

// Instructions of the exact program, at most. One repeat of the largest class, [[:print:]]{1000},
// takes 1.4 million (some 180 MB while RE2 compiles it).
inline constexpr std::uint64_t kMaxProgramSize = 1'500'000;

// The instructions that RE2 makes of the tree, roughly; anything over `limit` is limit + 1.
std::uint64_t EstimateProgramSize(const TNode& root, const std::vector<TCharSet>& sets,
                                  std::uint64_t limit = kMaxProgramSize);

// The RE2 memory limit under which a program of `instructions` compiles.
std::int64_t MemoryFor(std::uint64_t instructions);

}  // namespace orv::regexp
