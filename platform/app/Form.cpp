#include "platform/app/Form.h"

#include <QEvent>
#include <QGuiApplication>
#include <QLayout>
#include <QMenuBar>
#include <QScreen>
#include <QTimer>

#include "platform/app/FitTexts.h"

namespace orv {

TForm::TForm(QWidget* parent) : QMainWindow(parent) {}

int TForm::MenuHeight() const {
    QMenuBar* bar = menuWidget() ? qobject_cast<QMenuBar*>(menuWidget()) : nullptr;
    if (!bar) return 0;
    return bar->isVisible() ? bar->height() : bar->sizeHint().height();
}

int TForm::Width() const { return width() + kFrameWidth; }

int TForm::Height() const { return height() - MenuHeight() + kFrameHeight; }

void TForm::setWidth(int width) { resize(width - kFrameWidth, height()); }

void TForm::setHeight(int height) { resize(width(), height - kFrameHeight + MenuHeight()); }

void TForm::setMinimumOuterSize(QSize size) {
    minimumOuter_ = size;
    ApplyMinimumSize();
}

void TForm::ApplyMinimumSize() {
    // The menu bar's height is known only once it exists, so this runs again at showing.
    if (minimumOuter_.isValid())
        setMinimumSize(minimumOuter_.width() - kFrameWidth,
                       minimumOuter_.height() - kFrameHeight + MenuHeight());
}

void TForm::LayoutPanels() {
    if (QLayout* own = layout()) own->setGeometry(rect());
    if (QWidget* client = centralWidget())
        if (QLayout* panels = client->layout()) panels->setGeometry(client->rect());
}

void TForm::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    // The client area is watched from the first resize on; until it exists the window's
    // own size stands for it.
    if (centralWidget() != watchedClient_) {
        watchedClient_ = centralWidget();
        if (watchedClient_) watchedClient_->installEventFilter(this);
    }
    if (!watchedClient_) emit Resize();
}

bool TForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == watchedClient_ && event->type() == QEvent::Resize) emit Resize();
    return QMainWindow::eventFilter(watched, event);
}

void TForm::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (shown_) return;
    shown_ = true;
    ApplyMinimumSize();
    // After the stored minimum: a text that needs more room raises it.
    FitTexts(this);
    if (position_ == QLatin1String("poScreenCenter")) CentreOnScreen(this);
    // Some desktops activate a new window late or never (Wayland, focus-stealing
    // prevention): the first showing stands in for the first activation.
    QTimer::singleShot(0, this, [this] { RaiseActivate(); });
}

bool TForm::event(QEvent* event) {
    const bool handled = QMainWindow::event(event);
    if (event->type() == QEvent::WindowActivate) RaiseActivate();
    return handled;
}

void TForm::RaiseActivate() {
    // Only the first activation counts: coming back from a dialog or another program
    // does not read anything again.
    if (activated_) return;
    activated_ = true;
    emit Activate();
}

void CentreOnScreen(QWidget* window) {
    QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect area = screen->availableGeometry();
    QRect frame = window->frameGeometry();
    frame.moveCenter(area.center());
    window->move(frame.topLeft());
}

}  // namespace orv
