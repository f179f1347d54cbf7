#include "grep/DirWalk.h"

#include <climits>

#include "platform/core/Screen.h"

namespace orv {
namespace {

// Sets the default cursor on every way out, whatever cursor was set before the walk.
struct DefaultCursorOnExit {
    ~DefaultCursorOnExit() { TScreen::SetCursor(crDefault); }
};

bool Announce(const TWalkEvent& event, const std::string& path, const TSearchRec& rec) {
    return !event || event(path, rec);
}

// A path the system can take: with its terminating NUL within PATH_MAX. Nothing is ever
// searched under a shortened path instead.
bool Fits(std::size_t length) { return length < PATH_MAX; }

bool IsDotOrDotDot(const std::string& name) { return name == "." || name == ".."; }

}  // namespace

std::int32_t WalkDirectory(const std::string& StartDir, const std::string& Masks, bool Recurse,
                           const TWalkEvent& OnDirectory, const TWalkEvent& OnFile) {
    TScreen::SetCursor(crHourGlass);
    DefaultCursorOnExit restoreCursor;
    TWalkContext context;
    context.StartDir = StartDir;
    if (context.StartDir.empty() || context.StartDir.back() != '/') context.StartDir += '/';
    context.Masks = Masks;
    context.Recurse = Recurse;
    context.OnDirectory = OnDirectory;
    context.OnFile = OnFile;
    SplitMasks(context);
    VisitDirectory(context, context.StartDir);  // the walk is over either way
    return context.FileCount;
}

void SplitMasks(TWalkContext& Context) {
    const std::string text = Context.Masks.empty() ? std::string("*.*") : Context.Masks;
    Context.MaskList.clear();
    std::size_t start = 0;
    for (std::size_t semicolon; (semicolon = text.find(';', start)) != std::string::npos;
         start = semicolon + 1)
        Context.MaskList.push_back(text.substr(start, semicolon - start));
    Context.MaskList.push_back(text.substr(start));
    Context.FileCount = 0;
}

bool VisitDirectory(TWalkContext& Context, const std::string& Dir) {
    bool result = true;
    for (const std::string& mask : Context.MaskList) {
        result = VisitFiles(Context, Dir, mask);
        if (!result) break;
    }
    if (Context.Recurse && result) result = VisitSubdirectories(Context, Dir);
    return result;
}

bool VisitFiles(TWalkContext& Context, const std::string& Dir, const std::string& Mask) {
    bool result = true;
    TSearchRec rec;
    std::string path;
    for (int found = FindFirstIn(Dir, Mask, faArchive, rec); found == 0;
         found = FindNext(rec)) {
        if (!Fits(Dir.size() + rec.Name.size())) continue;
        path.assign(Dir).append(rec.Name);
        if (!Announce(Context.OnFile, path, rec)) {
            result = false;
            break;
        }
        ++Context.FileCount;
    }
    FindClose(rec);
    return result;
}

bool VisitSubdirectories(TWalkContext& Context, const std::string& Dir) {
    bool result = true;
    TSearchRec rec;
    for (int found = FindFirstIn(Dir, "*.*", faDirectory | faDirectoriesOnly, rec); found == 0;
         found = FindNext(rec)) {
        if (!(rec.Attr & faDirectory) || IsDotOrDotDot(rec.Name)) continue;
        if (!Fits(Dir.size() + rec.Name.size() + 1)) continue;
        // Names stay as the directory holds them: on a file system that tells case apart,
        // a lowered name would name another directory, or none.
        const std::string path = Dir + rec.Name + '/';
        if (!Announce(Context.OnDirectory, path, rec)) {
            result = false;
            break;
        }
        result = VisitDirectory(Context, path);
        if (!result) break;
    }
    FindClose(rec);
    return result;
}

}  // namespace orv
