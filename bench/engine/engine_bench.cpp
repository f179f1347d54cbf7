// The search engine against GNU grep (run.sh drives it):
//   engine_bench generate DIR MEGABYTES   writes a deterministic corpus of source-like text
//   engine_bench generate-ab DIR MEGABYTES   writes one file of random lines of a and b, where
//       automata have the most states to build
//   engine_bench scan DIR EXPRESSION [-i] [--lines]
//       scans every file below DIR (sorted) and prints the files that matched and the line
//       nodes, as grep -c would count them; -i: case not matched; --lines: line by line only.
// The outline only counts its nodes, so that the figure is the engine's, not a tree's.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "grep/GrepEngine.h"
#include "platform/core/Exception.h"

namespace {

// Files and lines are numbered separately, each from 1, and the parent's index is ignored. The
// line total runs on over all files scanned with the same sink.
class TCountingSink : public orv::TOutlineSink {
public:
    long files = 0, lines = 0;
    std::int32_t Add(std::string_view) override { return static_cast<std::int32_t>(++files); }
    std::int32_t AddChild(std::int32_t, std::string_view) override { return static_cast<std::int32_t>(++lines); }
};

// Source-like text: functions with comments, declarations, loops, calls and numbers.
class TGenerator {
public:
    // The text depends on the seed alone, so one build writes the same corpus on each run.
    explicit TGenerator(unsigned seed) : random_(seed) {}

    // Whole functions are added until the text reaches `bytes`, so a file ends after a complete
    // function and is usually somewhat longer than asked.
    std::string File(std::size_t bytes) {
        std::string text = "/* " + Sentence(8) + " */\n#include <" + Word() + ".h>\n\n";
        while (text.size() < bytes) Function(text);
        return text;
    }

private:
    // Every pick advances this one state: a pick added, removed or moved changes all the text
    // after it, and figures from the earlier corpus no longer compare.
    std::mt19937 random_;

    // The plain remainder gives 0 to n - 1 and slightly favours low values, which does not matter
    // here. n must not be 0. A standard distribution object could give different numbers with
    // another library.
    unsigned Pick(unsigned n) { return static_cast<unsigned>(random_() % n); }

    const char* Word() {
        static const char* const kWords[] = {
            "buffer", "list",  "node",   "count",  "index", "value", "table",  "entry",  "stack", "stats",
            "store",  "string", "state", "queue",  "hash",  "tree",  "file",   "path",   "name",  "size",
            "data",   "item",  "key",    "result", "error", "flag",  "mode",   "page",   "block", "cache",
            "line",   "text",  "word",   "token",  "parse", "read",  "write",  "open",   "close", "free",
            "alloc",  "init",  "copy",   "move",   "find",  "insert", "remove", "update", "check", "print"};
        // The table's length takes part in the pick, so a new word changes the whole corpus, not
        // just the places where it appears.
        return kWords[Pick(std::size(kWords))];
    }
    const char* Verb() {
        static const char* const kVerbs[] = {"add", "get", "set", "find", "free", "init", "copy", "next", "len", "put"};
        return kVerbs[Pick(std::size(kVerbs))];
    }
    // 50 words and 10 verbs allow 500 names, such as "buffer_add", so the same identifiers recur
    // throughout the corpus.
    std::string Identifier() { return std::string(Word()) + "_" + Verb(); }
    std::string Number() {
        // The limit is picked first, then a number below it. 10 stands twice, so two picks in five
        // are sure to give a single digit; the largest possible number is 99999.
        static const unsigned kLimits[] = {10, 10, 100, 1000, 100000};
        return std::to_string(Pick(kLimits[Pick(std::size(kLimits))]));
    }
    // The first word is written unconditionally, so a count of 0 still gives one word.
    std::string Sentence(unsigned words) {
        std::string s = Word();
        for (unsigned i = 1; i < words; ++i) s += std::string(" ") + Word();
        return s;
    }
    // Six equally likely forms, none of which calls Expression again, so the length stays bounded.
    // The first operand is made a std::string where two C strings would otherwise meet at a +.
    std::string Expression() {
        switch (Pick(6)) {
        case 0: return Number();
        case 1: return std::string(Word()) + "->" + Word();
        case 2: return Identifier() + "(" + Word() + ", " + Number() + ")";
        case 3: return std::string(Word()) + "[" + Word() + "]";
        case 4: return std::string(Word()) + " + " + Number();
        default: return Word();
        }
    }

    // Appends one function to the text: a comment of 6 to 11 words after a name, a signature, 3 to
    // 14 statements and a return. The name in the comment is picked separately from the function's
    // own.
    void Function(std::string& text) {
        text += "/*\n * " + Identifier() + ": " + Sentence(6 + Pick(6)) + ".\n */\n";
        text += "static int " + Identifier() + "(struct " + Word() + " *" + Word() + ", int " + Word() + ")\n{\n";
        const unsigned statements = 3 + Pick(12);
        for (unsigned i = 0; i < statements; ++i) {
            switch (Pick(5)) {
            case 0: text += "    int " + std::string(Word()) + " = " + Expression() + ";\n"; break;
            case 1:
                text += "    for (i = 0; i < " + Expression() + "; i++) {\n        " + Identifier() + "(" + Word() + ", " +
                        Expression() + ");\n    }\n";
                break;
            case 2:
                text += "    if (" + std::string(Word()) + " == " + Expression() + ")\n        return " + Number() + ";\n";
                break;
            case 3: text += "    " + std::string(Word()) + "->" + Word() + " = " + Expression() + ";\n"; break;
            default: text += "    " + Identifier() + "(" + Expression() + ");  /* " + Sentence(3) + " */\n"; break;
            }
        }
        text += "    return " + Expression() + ";\n}\n\n";
    }
};

int Generate(const std::string& dir, long megabytes) {
    TGenerator generator(20240601);
    // The total is checked before each file, so the last one may exceed it; 0 megabytes write
    // nothing.
    const long total = megabytes * 1024 * 1024;
    long written = 0;
    for (int n = 0; written < total; ++n) {
        // Spreads the files over 16 folders: file 17 becomes d1/f17.c.
        const std::string sub = dir + "/d" + std::to_string(n % 16);
        std::filesystem::create_directories(sub);
        // The requested sizes run from 64 KiB to just under 512 KiB and come from the file number,
        // not from the generator: file 0 asks for 65536 bytes, file 1 for 73455, and file 58 wraps
        // round to 66086.
        const std::string text = generator.File(64 * 1024 + (static_cast<std::size_t>(n) * 7919) % (448 * 1024));
        std::ofstream(sub + "/f" + std::to_string(n) + ".c", std::ios::binary) << text;
        // Counts the bytes really generated, since File goes past the size it is asked for.
        written += static_cast<long>(text.size());
    }
    return 0;
}

int GenerateAB(const std::string& dir, long megabytes) {
    std::mt19937 random(20261231);
    std::filesystem::create_directories(dir);
    std::string text;
    // The whole text is built in memory before it is written, so a run needs at least the
    // requested size in RAM.
    const std::size_t total = static_cast<std::size_t>(megabytes) * 1024 * 1024;
    while (text.size() < total) {
        // Each line has 20 to 120 letters. The length is drawn once, in the loop's initialiser;
        // the letters then take one random number each.
        for (unsigned n = 20 + random() % 101; n > 0; --n) text += random() % 2 ? 'a' : 'b';
        text += '\n';
    }
    std::ofstream(dir + "/ab.txt", std::ios::binary) << text;
    return 0;
}

int Scan(const std::string& dir, const std::string& expression, bool caseSensitive, bool lines) {
    std::vector<std::string> files;
    // By default the iterator does not enter links to directories, while a link to a regular file
    // passes the test below and is scanned. A missing folder throws, which main reports.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir))
        if (entry.is_regular_file()) files.push_back(entry.path().native());
    // A directory's own order is unspecified; sorting lets each run scan the files in the same
    // sequence.
    std::sort(files.begin(), files.end());
    // One engine serves all files, so its construction counts once per run, not once per file.
    TGrepEngine engine(expression, caseSensitive);
    // Without --lines no path is set and the engine keeps its own choice.
    if (lines) engine.SetScanPath(TScanPath::Lines);
    TCountingSink sink;
    long matched = 0;
    for (const std::string& file : files) matched += engine.ScanFile(file, sink);
    std::printf("%zu files, %ld matched, %ld lines\n", files.size(), matched, sink.lines);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        // atol reads a text that is no number as 0, so such a size generates no files here and an
        // empty one for generate-ab.
        if (argc == 4 && std::strcmp(argv[1], "generate") == 0) return Generate(argv[2], std::atol(argv[3]));
        if (argc == 4 && std::strcmp(argv[1], "generate-ab") == 0) return GenerateAB(argv[2], std::atol(argv[3]));
        if (argc >= 4 && std::strcmp(argv[1], "scan") == 0) {
            bool caseSensitive = true, lines = false;
            // Options may come in either order after the expression; an unknown one is ignored.
            for (int i = 4; i < argc; ++i) {
                if (std::strcmp(argv[i], "-i") == 0) caseSensitive = false;
                if (std::strcmp(argv[i], "--lines") == 0) lines = true;
            }
            return Scan(argv[2], argv[3], caseSensitive, lines);
        }
    } catch (const std::exception& e) {
        // Exceptions from the generators and the scan end here with code 1; a wrong command or
        // argument count falls through to the usage line and code 2.
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    std::fprintf(stderr, "usage: engine_bench generate[-ab] DIR MEGABYTES | scan DIR EXPRESSION [-i] [--lines]\n");
    return 2;
}
