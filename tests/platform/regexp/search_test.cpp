// The regexp library's byte searches against plain loops: literals (folded or not) and byte
// sequences (16- and 32-byte vectors), on generated texts where hits fall at every offset.
#include <gtest/gtest.h>

#include <cctype>
#include <random>
#include <string>
#include <vector>

#include "platform/core/Ascii.h"
#include "platform/regexp/LiteralSearch.h"

namespace {

using orv::regexp::TLiteralSearch;
using orv::regexp::TSequenceSearch;
using TSets = std::vector<std::bitset<256>>;

std::size_t PlainFind(const std::string& text, const TSets& sets) {
    for (std::size_t i = 0; i + sets.size() <= text.size(); ++i) {
        std::size_t j = 0;
        while (j < sets.size() && sets[j][static_cast<unsigned char>(text[i + j])]) ++j;
        if (j == sets.size()) return i;
    }
    return std::string::npos;
}

// Texts of a small alphabet, so that partial hits are everywhere and whole hits are rare.
std::string Text(std::mt19937& random, std::size_t size) {
    static const char kAlphabet[] = "aAbB0_\xE9\n";
    std::string text;
    for (std::size_t i = 0; i < size; ++i) text += kAlphabet[random() % (sizeof kAlphabet - 1)];
    return text;
}

TSets Sets(const std::string& alphabet, std::mt19937& random, std::size_t length) {
    TSets sets(length);
    for (auto& set : sets)
        for (int n = 1 + static_cast<int>(random() % 3); n > 0; --n) set.set(static_cast<unsigned char>(alphabet[random() % alphabet.size()]));
    return sets;
}

TEST(ByteSearch, SequencesAsAPlainLoopFindsThem) {
    std::mt19937 random(7);
    for (bool wide : {false, true}) {
        if (wide && !TSequenceSearch::HasWideVectors()) continue;
        for (int round = 0; round < 400; ++round) {
            const TSets sets = Sets("aAbB0_\xE9", random, 1 + random() % 6);
            const TSequenceSearch search(sets, wide);
            ASSERT_FALSE(search.Empty());
            const std::string text = Text(random, random() % 200);
            EXPECT_EQ(search.Find(text.data(), text.size()), PlainFind(text, sets)) << "round " << round << (wide ? " wide" : "");
        }
    }
}

TEST(ByteSearch, LiteralsAsAPlainLoopFindsThem) {
    std::mt19937 random(11);
    for (bool wide : {false, true}) {
        if (wide && !TLiteralSearch::HasWideVectors()) continue;
        for (int round = 0; round < 3000; ++round) {
            const bool folded = round % 2 == 1;
            // Mostly short literals, where partial hits abound; now and then one longer than
            // a vector, whose two compared bytes lie far apart.
            std::string literal = Text(random, round % 10 == 0 ? 17 + random() % 24 : 1 + random() % 4);
            if (folded)
                for (char& c : literal) c = orv::AsciiUpper(c);
            const TLiteralSearch search(literal, folded, wide);
            std::string text = Text(random, random() % 300);
            if (round % 3 == 0 && text.size() > literal.size()) {  // one whole hit somewhere, maybe in the tail
                std::string placed = literal;
                if (folded)
                    for (char& c : placed) c = random() % 2 ? c : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
                text.replace(random() % (text.size() - literal.size() + 1), literal.size(), placed);
            }
            std::string seen = text;
            if (folded)
                for (char& c : seen) c = orv::AsciiUpper(c);
            const std::size_t expected = seen.find(literal);
            EXPECT_EQ(search.Find(text.data(), text.size()), expected == std::string::npos ? TLiteralSearch::npos : expected)
                << "round " << round << (wide ? " wide" : "");
        }
    }
}

TEST(ByteSearch, SetsNeedingTooManyRangesGiveNoSearch) {
    TSets sets(1);
    for (unsigned b = 0; b < 20; b += 2) sets[0].set(b);  // ten ranges
    EXPECT_TRUE(TSequenceSearch(sets).Empty());
}

}  // namespace
