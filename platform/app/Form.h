#pragma once
#include <QMainWindow>
#include <QSize>
#include <QString>

namespace orv {

// A main window whose size is given as the outer size of the original platform's window:
// frame, caption and menu bar included. The area below the menu bar is that size less
// kFrameWidth wide and kFrameHeight high, so the stored panel sizes still add up.
// It raises Resize() on every change of its client area's size (the menu bar appearing
// changes it too) and Activate() once, when it first becomes
// the program's active form, so that the .ui file binds both events like any other. When it
// is first shown, its texts are fitted to the desktop's font (FitTexts).
class TForm : public QMainWindow {
    Q_OBJECT
    Q_PROPERTY(int Width READ Width WRITE setWidth)
    Q_PROPERTY(int Height READ Height WRITE setHeight)
    Q_PROPERTY(QSize MinimumOuterSize READ MinimumOuterSize WRITE setMinimumOuterSize)
    Q_PROPERTY(QString Position READ Position WRITE setPosition)
    // The outer window's place on the screen, where the window manager allows it.
    Q_PROPERTY(int Left READ Left WRITE setLeft)
    Q_PROPERTY(int Top READ Top WRITE setTop)
public:
    static constexpr int kFrameWidth = 8;
    static constexpr int kFrameHeight = 46;

    explicit TForm(QWidget* parent = nullptr);

    int Width() const;
    int Height() const;
    void setWidth(int width);
    void setHeight(int height);

    int Left() const { return frameGeometry().x(); }
    int Top() const { return frameGeometry().y(); }
    void setLeft(int left) { move(left, frameGeometry().y()); }
    void setTop(int top) { move(frameGeometry().x(), top); }

    // Enforced as Qt's minimum size, so the window manager does not fight it.
    QSize MinimumOuterSize() const { return minimumOuter_; }
    void setMinimumOuterSize(QSize size);

    // "poScreenCenter": centred on the screen when first shown; anything else: left as placed.
    QString Position() const { return position_; }
    void setPosition(const QString& position) { position_ = position; }

    // Lays the panels of the client area out for its current size at once.
    void LayoutPanels();

signals:
    void Resize();
    void Activate();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int MenuHeight() const;
    void ApplyMinimumSize();
    void RaiseActivate();
    QSize minimumOuter_;
    QString position_;
    bool activated_ = false;
    bool shown_ = false;
    QWidget* watchedClient_ = nullptr;
};

// Centres a top-level window on the screen it is on (or the primary one).
void CentreOnScreen(QWidget* window);

}  // namespace orv
