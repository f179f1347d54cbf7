#include "grep/GrepEngine.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "platform/core/Exception.h"
#include "platform/core/ShortString.h"
#include "platform/textfile/LineScan.h"
#include "platform/textfile/TextFile.h"

namespace {
constexpr std::size_t kLineMax = orv::TTextFile::kLineMax;
}

// The nodes of one file: its file node, appended at the first matching line, and a line node
// per matching line.
class TGrepEngine::TLineNodes {
public:
    TLineNodes(const std::string& fileName, orv::TOutlineSink& outline) : fileName_(fileName), outline_(outline) {}

    void Add(std::uint64_t number, const char* text, std::size_t length) {
        if (!hasNode_) {
            node_ = outline_.Add(fileName_);
            hasNode_ = true;
        }
        // "%5d: %s" by hand: this runs for every matching line.
        char digits[20];
        std::size_t count = 0;
        do digits[count++] = static_cast<char>('0' + number % 10);
        while ((number /= 10) != 0);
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

TGrepEngine::TGrepEngine(const std::string& Expression, bool CaseSensitive) : FCaseSensitive(CaseSensitive) {
    Compile(Expression);
    if (FErrorCode != 0) {
        const std::string reason = orv_regexp_error_text(FErrorCode);
        orv_regexp_free(FHandle);
        FHandle = nullptr;
        throw orv::Exception("'" + Expression + "' is not a valid expression: " + reason);
    }
    std::size_t start, end;
    FBufferSearch = orv_regexp_find(FHandle, FCaseSensitive ? 0 : 1, nullptr, 0, &start, &end) == 0;
}

TGrepEngine::~TGrepEngine() { orv_regexp_free(FHandle); }

void TGrepEngine::Compile(const std::string& Expression) {
    FErrorCode = 0;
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
    if (FBufferSearch && FScanPath == TScanPath::Buffer) return ScanBuffer(File, Nodes);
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
        std::memcpy(display, line, length);
        if (!FCaseSensitive) orv::FoldCase(line, length);
        if (orv_regexp_match(FHandle, line, &area) != 0) continue;
        result = true;
        Nodes.Add(lineCounter, display, length);
    }
    return result;
}

// The same lines as ScanLines, found from the other end: the library points at the first place
// in the buffer that may hold a match, the line around it is matched as ScanLines would, and
// the lines in between are only counted.
bool TGrepEngine::ScanBuffer(orv::TTextFile& File, TLineNodes& Nodes) {
    const int folded = FCaseSensitive ? 0 : 1;
    bool result = false;
    std::uint64_t lines = 0;  // lines that end before pos
    std::string_view w;       // the buffered text
    bool plain = false;       // w holds no CR and no zero byte: the common case, scanned faster
    std::size_t pos = 0;      // always a line start in w
    char line[kLineMax + 1];
    std::uint32_t area;

    const auto data = [&](std::size_t at) { return w.data() + at; };
    const auto refill = [&](std::size_t keep) {
        w = File.Refill(keep);
        plain = !orv::HoldsCROrZero(w.data(), w.data() + w.size());
    };
    const auto findLineEnd = [&](const char* p, const char* end) {
        return plain ? orv::FindLineFeed(p, end) : orv::FindLineEnd(p, end);
    };
    // Reads on, keeping w[from, end): the start of a line whose text is not all here yet.
    const auto readOn = [&](std::size_t from) {
        const bool afterCR = from == w.size() && !w.empty() && w.back() == '\r';
        refill(w.size() - from);
        pos = afterCR && !w.empty() && w[0] == '\n' ? 1 : 0;  // the LF of a CR LF
    };
    // Moves pos past the line end found from `at` on, reading on as needed.
    const auto skipLine = [&](std::size_t at) {
        for (;;) {
            const char* end = findLineEnd(data(at), data(w.size()));
            if (end < data(w.size())) {
                pos = static_cast<std::size_t>(end - w.data()) + 1;
                if (*end == '\r' && pos < w.size() && w[pos] == '\n') ++pos;
                return;
            }
            if (File.AtEnd()) {
                pos = w.size();
                return;
            }
            refill(0);
            at = 0;
        }
    };
    // The start of the line that holds w[at], searching back no further than pos.
    const auto lineStartOf = [&](std::size_t at) {
        const char* end = plain ? orv::FindLastLineFeed(data(pos), data(at)) : orv::FindLastLineEnd(data(pos), data(at));
        if (!end) return pos;
        std::size_t start = static_cast<std::size_t>(end - w.data()) + 1;
        if (*end == '\r' && start < w.size() && w[start] == '\n') ++start;
        return start;
    };

    refill(0);

    for (;;) {
        if (pos >= w.size()) {
            if (File.AtEnd()) break;
            readOn(w.size());
            continue;
        }
        std::size_t start = 0, end = 0;
        int found = orv_regexp_find(FHandle, folded, data(pos), w.size() - pos, &start, &end);
        if (found < 0) found = 1;  // no search after all: match the line at pos
        std::size_t lineStart;
        if (found == 0) {
            // No line that lies wholly here matches; only the last line may still grow.
            lineStart = lineStartOf(w.size());
        } else {
            start = std::max(pos + start, lineStartOf(pos + start));
            end = std::max(pos + end, start);
            lineStart = lineStartOf(start);
        }
        lines += plain ? orv::CountLineFeeds(data(pos), data(lineStart)) : orv::CountLineEnds(data(pos), data(lineStart));
        pos = lineStart;
        if (pos >= w.size()) continue;

        const char* lineEnd = findLineEnd(data(pos), data(w.size()));
        const std::size_t available = static_cast<std::size_t>(lineEnd - data(pos));
        const bool whole = lineEnd < data(w.size()) || File.AtEnd();
        const void* zero = plain ? nullptr : std::memchr(data(pos), '\0', std::min(available, kLineMax));
        if (!whole && available < kLineMax && !zero) {
            readOn(pos);  // the line's text may go on in the next read
            continue;
        }
        const std::size_t textLength =
            zero ? static_cast<std::size_t>(static_cast<const char*>(zero) - data(pos)) : std::min(available, kLineMax);
        const std::size_t textEnd = pos + textLength;
        ++lines;
        bool match = false;
        if (found == 0 || start > textEnd) {
            match = false;
        } else if (found == 2 && end <= textEnd) {
            match = true;
        } else {
            std::memcpy(line, data(pos), textLength);
            line[textLength] = '\0';
            if (folded) orv::FoldCase(line, textLength);
            match = orv_regexp_match(FHandle, line, &area) == 0;
        }
        if (match) {
            result = true;
            Nodes.Add(lines, data(pos), textLength);
        }
        skipLine(static_cast<std::size_t>(lineEnd - w.data()));
    }
    return result;
}
