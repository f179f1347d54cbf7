#pragma once
// The search engine: one compiled expression and the scan of one file into the result tree.
#include <cstdint>
#include <functional>
#include <string>

#include "platform/outline/OutlineSink.h"
#include "platform/textfile/LineSearch.h"
#include "platform/regexp/Regexp.h"

namespace orv {
class TTextFile;
}

// How ScanFile reads a file. Buffer looks for candidates in the whole buffer and works out the
// lines around them (same nodes, numbers and result as Lines, only faster); an expression that
// offers no buffer search is read line by line either way.
enum class TScanPath { Buffer, Lines };

class TGrepEngine {
public:
    // Compiles the expression, upper-cased (a-z) unless CaseSensitive. Throws orv::Exception
    // "'<expression>' is not a valid expression: <reason>" when it does not compile.
    TGrepEngine(const std::string& Expression, bool CaseSensitive);
    ~TGrepEngine();
    TGrepEngine(const TGrepEngine&) = delete;
    TGrepEngine& operator=(const TGrepEngine&) = delete;

    // Scans the file line by line: at the first matching line appends a top-level node with
    // FileName, and under it one "%5d: %s" node per matching line. Returns whether a line
    // matched. A file that cannot be opened, or is not a regular file, adds nothing; a read
    // error ends the file where it happens. Exceptions of the outline pass on (the file is
    // closed first).
    bool ScanFile(const std::string& FileName, orv::TOutlineSink& Outline);
    // The same for a file a directory search lists: Name is opened relative to the open
    // directory DirectoryFd, which spares looking up the whole path (FileName, which the
    // file node shows, is opened instead when DirectoryFd is -1).
    bool ScanFileAt(int DirectoryFd, const std::string& Name, const std::string& FileName,
                    orv::TOutlineSink& Outline);

    void SetScanPath(TScanPath Path) { FScanPath = Path; }
    // Called after every read of a scanned file (see TTextFile::SetReadHook). An exception it
    // throws ends the scan and passes on; the nodes added so far stay.
    void SetReadHook(std::function<void()> Hook) { FReadHook = std::move(Hook); }
    bool HasBufferSearch() const { return FBufferSearch; }

private:
    class TLineNodes;
    class TMatcher;

    OrvRegexp* FHandle = nullptr;
    std::uint16_t FErrorCode = 0;
    bool FCaseSensitive;
    bool FBufferSearch = false;
    TScanPath FScanPath = TScanPath::Buffer;
    std::function<void()> FReadHook;
    orv::TSearchPace FPace;  // kept for the run: whether the buffer search pays off

    void Compile(const std::string& Expression);
    bool ScanLines(orv::TTextFile& File, TLineNodes& Nodes);
};
