#include "grep/SearchRun.h"

#include "grep/GrepEngine.h"
#include "grep/GrepWin.h"
#include "platform/app/Application.h"
#include "platform/controls/THeader.h"

namespace {

constexpr qint64 kFrameMs = 16;

TSearchRun* currentRun = nullptr;

}  // namespace

TSearchRun::TSearchRun(const std::string& Expression, bool CaseSensitive, orv::TOutlineSink& Outline,
                       orv::THeader& StatusLine, std::function<bool()> MayGoOn)
    : outline_(Outline), statusLine_(StatusLine), mayGoOn_(std::move(MayGoOn)) {
    if (!Expression.empty()) {
        engine_ = std::make_unique<TGrepEngine>(Expression, CaseSensitive);
        engine_->SetReadHook([this] { BetweenReads(); });
    }
    GrepEngine = engine_.get();
    currentRun = this;
}

TSearchRun::~TSearchRun() {
    currentRun = nullptr;
    GrepEngine = nullptr;
}

TSearchRun* TSearchRun::Current() { return currentRun; }

void TSearchRun::ScanFile(const std::string& Path) {
    if (engine_->ScanFile(Path, outline_)) ++foundCount_;
}

void TSearchRun::ListFile(const std::string& Path) { outline_.Add(Path); }

void TSearchRun::BetweenReads() { PaintProgressIfDue(); }

void TSearchRun::ShowProgress(const QString& Text) {
    statusLine_.StoreSectionText(0, Text);
    progressPending_ = true;
    PaintProgressIfDue();
}

void TSearchRun::PaintProgressIfDue() {
    if (!progressPending_) return;
    if (progressPainted_.isValid() && progressPainted_.elapsed() < kFrameMs) return;
    statusLine_.repaint();
    progressPending_ = false;
    progressPainted_.start();
}
