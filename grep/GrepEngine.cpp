/*
 * Compiles one expression and scans files for it, passing each matching line to the outline as a
 * numbered node. The constructor settles the handle, the case rule and whether buffer search is
 * possible, and later scans share them. ScanFileAt opens the file and picks a path: SearchLines
 * works with TMatcher, while ScanLines tests one line after another. Both paths report to
 * TLineNodes, so the tree has one format. Without case sensitivity, the expression and each line
 * tested are folded alike.
 */
#include "grep/GrepEngine.h"

#include <cstring>
#include <string_view>

#include "platform/core/Exception.h"
#include "platform/core/ShortString.h"
#include "platform/textfile/LineSearch.h"
#include "platform/textfile/TextFile.h"

namespace {
constexpr std::size_t kLineMax = orv::TTextFile::kLineMax;
}

// The nodes of one file: its file node, appended at the first matching line, and a line node
// per matching line.
class TGrepEngine::TLineNodes : public orv::TLineSink {
public:
    TLineNodes(const std::string& fileName, orv::TOutlineSink& outline) : fileName_(fileName), outline_(outline) {}

    void Line(std::uint64_t number, const char* text, std::size_t length) override {
        if (!hasNode_) {
            // The flag is set only after Add returns, so node_ is never used as a parent before it
            // holds an index.
            node_ = outline_.Add(fileName_);
            hasNode_ = true;
        }
        // "%5d: %s" by hand: this runs for every matching line.
        char digits[20];
        // Digits come out lowest first and are copied back in reverse: 42 is stored as '2', '4'
        // and becomes three spaces, 42, colon, space; 123456 gets no padding.
        std::size_t count = 0;
        do digits[count++] = static_cast<char>('0' + number % 10);
        while ((number /= 10) != 0);
        // At most 20 digits, the colon and the space make 22 bytes, so the 32 extra ones hold any
        // prefix before a text of up to kLineMax bytes.
        char buffer[32 + kLineMax];
        std::size_t head = 0;
        for (std::size_t pad = count; pad < 5; ++pad) buffer[head++] = ' ';
        while (count) buffer[head++] = digits[--count];
        buffer[head++] = ':';
        buffer[head++] = ' ';
        std::memcpy(buffer + head, text, length);
        outline_.AddChild(node_, orv::CutUtf8(std::string_view(buffer, head + length)));
    }

private:
    const std::string& fileName_;
    orv::TOutlineSink& outline_;
    std::int32_t node_ = 0;
    bool hasNode_ = false;
};

// The compiled expression as the line searcher sees it; the library's find result becomes
// the searcher's enum here, and only here.
class TGrepEngine::TMatcher : public orv::TLineMatcher {
public:
    TMatcher(const OrvRegexp* handle, bool folded) : handle_(handle), folded_(folded) {}

    orv::TCandidate Find(const char* text, std::size_t length) override {
        orv::TCandidate found;
        switch (orv_regexp_find(handle_, folded_ ? 1 : 0, text, length, &found.start, &found.end)) {
        case 0: found.result = orv::TFindResult::NoMatch; break;
        case 1: found.result = orv::TFindResult::MayMatch; break;
        case 2: found.result = orv::TFindResult::Matches; break;
        default: found.result = orv::TFindResult::NoSearch; break;
        }
        return found;
    }

    bool Matches(char* line, std::size_t length) override {
        // Folds the caller's buffer in place, to match the expression, which was folded before
        // compiling.
        if (folded_) orv::FoldCase(line, length);
        std::uint32_t area;
        return orv_regexp_match(handle_, line, &area) == 0;
    }

private:
    const OrvRegexp* handle_;
    bool folded_;
};

TGrepEngine::TGrepEngine(const std::string& Expression, bool CaseSensitive) : FCaseSensitive(CaseSensitive) {
    Compile(Expression);
    if (FErrorCode != 0) {
        const std::string reason = orv_regexp_error_text(FErrorCode);
        // The destructor does not run for an object whose constructor throws, so the handle is
        // released here.
        orv_regexp_free(FHandle);
        FHandle = nullptr;
        throw orv::Exception("'" + Expression + "' is not a valid expression: " + reason);
    }
    std::size_t start, end;
    // A probe with an empty text: answer 0 allows the buffer path, any other leaves the scans to
    // ScanLines.
    FBufferSearch = orv_regexp_find(FHandle, FCaseSensitive ? 0 : 1, nullptr, 0, &start, &end) == 0;
}

TGrepEngine::~TGrepEngine() { orv_regexp_free(FHandle); }

void TGrepEngine::Compile(const std::string& Expression) {
    FErrorCode = 0;
    // Zero-filled with one byte to spare, so the text stays terminated even at kLineMax bytes.
    char buffer[kLineMax + 1] = {};
    // At most 255 bytes, never ending inside a character.
    const std::string_view text = orv::CutUtf8(Expression, kLineMax);
    std::memcpy(buffer, text.data(), text.size());
    if (!FCaseSensitive) orv::FoldCase(buffer, text.size());
    FHandle = orv_regexp_compile(buffer, &FErrorCode);
}

bool TGrepEngine::ScanFile(const std::string& FileName, orv::TOutlineSink& Outline) {
    return ScanFileAt(-1, FileName, FileName, Outline);
}

bool TGrepEngine::ScanFileAt(int DirectoryFd, const std::string& Name, const std::string& FileName,
                             orv::TOutlineSink& Outline) {
    orv::TTextFile File;
    if (!(DirectoryFd < 0 ? File.Open(FileName) : File.OpenAt(DirectoryFd, Name))) return false;
    if (FReadHook) File.SetReadHook(FReadHook);
    TLineNodes Nodes(FileName, Outline);
    if (FBufferSearch && FScanPath == TScanPath::Buffer) {
        TMatcher Matcher(FHandle, !FCaseSensitive);
        return orv::SearchLines(File, Matcher, Nodes, FPace);
    }
    return ScanLines(File, Nodes);
}

bool TGrepEngine::ScanLines(orv::TTextFile& File, TLineNodes& Nodes) {
    bool result = false;
    std::uint64_t lineCounter = 0;
    char line[kLineMax + 1];
    char display[kLineMax + 1];
    std::uint32_t area;
    while (!File.Eof()) {
        ++lineCounter;
        const std::size_t length = File.ReadLine(line);
        // The copy keeps the original spelling for the node, because FoldCase overwrites line.
        std::memcpy(display, line, length);
        if (!FCaseSensitive) orv::FoldCase(line, length);
        if (orv_regexp_match(FHandle, line, &area) != 0) continue;
        result = true;
        Nodes.Line(lineCounter, display, length);
    }
    return result;
}
