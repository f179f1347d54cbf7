#include "grep/SearchRun.h"

#include "grep/GrepEngine.h"
#include "grep/GrepWin.h"
#include "platform/app/Application.h"
#include "platform/controls/THeader.h"

namespace {

constexpr qint64 kFrameMs = 16;

TSearchRun* currentRun = nullptr;

// Thrown from between two reads when Stop has been pressed: it ends that file's scan.
struct TScanStopped {};

}  // namespace

// The tree as the engine fills it, noting whether the file got its node: a scan that Stop
// ended early has no result of its own.
class TSearchRun::TFileNodes : public orv::TOutlineSink {
public:
    explicit TFileNodes(orv::TOutlineSink& outline) : outline_(outline) {}
    std::int32_t Add(std::string_view text) override {
        matched = true;
        return outline_.Add(text);
    }
    std::int32_t AddChild(std::int32_t index, std::string_view text) override {
        return outline_.AddChild(index, text);
    }
    bool matched = false;

private:
    orv::TOutlineSink& outline_;
};

TSearchRun::TSearchRun(const std::string& Expression, bool CaseSensitive, orv::TOutlineSink& Outline,
                       orv::THeader& StatusLine, std::function<bool()> MayGoOn)
    : outline_(Outline), statusLine_(StatusLine), mayGoOn_(std::move(MayGoOn)) {
    if (!Expression.empty()) {
        engine_ = std::make_unique<TGrepEngine>(Expression, CaseSensitive);
        engine_->SetReadHook([this] { BetweenReads(); });
    }
    GrepEngine = engine_.get();
    currentRun = this;
    clock_.start();
}

TSearchRun::~TSearchRun() {
    currentRun = nullptr;
    GrepEngine = nullptr;
}

TSearchRun* TSearchRun::Current() { return currentRun; }

void TSearchRun::ScanFile(const std::string& Path, int DirectoryFd, const std::string& Name) {
    TFileNodes nodes(outline_);
    try {
        engine_->ScanFileAt(DirectoryFd, Name, Path, nodes);
    } catch (const TScanStopped&) {
        // the lines found so far stay
    }
    if (nodes.matched) ++foundCount_;
}

void TSearchRun::ListFile(const std::string& Path) { outline_.Add(Path); }

void TSearchRun::ProcessMessages() {
    now_ = Now();
    if (everHandled_ && now_ - inputHandled_ < kFrameMs) {
        orv::TApplication::ProcessQueuedMessages();
        return;
    }
    ProcessAllMessages();
}

// Repaints, Stop and Close get through; the Search command is disabled, and a run never
// starts inside another.
void TSearchRun::ProcessAllMessages() {
    orv::TApplication::ProcessMessages();
    everHandled_ = true;
    inputHandled_ = now_;
}

void TSearchRun::BetweenReads() {
    now_ = Now();
    PaintProgressIfDue(now_);
    if (now_ - inputHandled_ < kFrameMs) return;
    ProcessAllMessages();
    if (!mayGoOn_()) throw TScanStopped{};
}

void TSearchRun::ShowProgress(const QString& Text) {
    statusLine_.StoreSectionText(0, Text);
    progressPending_ = true;
    PaintProgressIfDue(now_);
}

void TSearchRun::PaintProgressIfDue(qint64 now) {
    if (!progressPending_) return;
    if (everPainted_ && now - progressPainted_ < kFrameMs) return;
    statusLine_.repaint();
    progressPending_ = false;
    everPainted_ = true;
    progressPainted_ = now;
}
