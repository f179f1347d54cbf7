#pragma once
#include <QAbstractScrollArea>
#include <QMenu>
#include <QPixmap>
#include <QPointer>
#include <QString>

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/app/FrameTimer.h"
#include "platform/outline/OutlineNodes.h"
#include "platform/outline/OutlineSink.h"

namespace orv {

// The outline (tree) control: draws a TOutlineNodes model, one row of ItemHeight pixels per
// visible item, and turns mouse and keys into selection and the Click / DblClick events.
// Nothing toggles an item on its own except the rule after a double click (see
// mouseDoubleClickEvent); clicks on pictures are left to the Click handler.
class TOutline : public QAbstractScrollArea, public TOutlineSink, private TOutlineObserver {
    Q_OBJECT
    Q_PROPERTY(int ItemHeight READ ItemHeight WRITE setItemHeight)
    Q_PROPERTY(QPixmap PicturePlus READ PicturePlus WRITE setPicturePlus)
    Q_PROPERTY(QPixmap PictureMinus READ PictureMinus WRITE setPictureMinus)
    Q_PROPERTY(QPixmap PictureOpen READ PictureOpen WRITE setPictureOpen)
    Q_PROPERTY(QPixmap PictureClosed READ PictureClosed WRITE setPictureClosed)
    // objectName of a QMenu in the same window, looked up when a right click first needs it.
    Q_PROPERTY(QString PopupMenu READ PopupMenu WRITE setPopupMenu)

public:
    explicit TOutline(QWidget* parent = nullptr);
    ~TOutline() override;

    int ItemHeight() const { return itemHeight_; }
    void setItemHeight(int height);  // at least 1
    QPixmap PicturePlus() const { return pictures_[kPlus]; }
    void setPicturePlus(const QPixmap& picture) { SetPicture(kPlus, picture); }
    QPixmap PictureMinus() const { return pictures_[kMinus]; }
    void setPictureMinus(const QPixmap& picture) { SetPicture(kMinus, picture); }
    QPixmap PictureOpen() const { return pictures_[kOpen]; }
    void setPictureOpen(const QPixmap& picture) { SetPicture(kOpen, picture); }
    QPixmap PictureClosed() const { return pictures_[kClosed]; }
    void setPictureClosed(const QPixmap& picture) { SetPicture(kClosed, picture); }
    QString PopupMenu() const { return popupName_; }
    void setPopupMenu(const QString& objectName);

    // The items. Changes made through it show in the tree as well.
    TOutlineNodes& Items() { return nodes_; }
    const TOutlineNodes& Items() const { return nodes_; }

    // TOutlineSink: append and have the view follow on its next repaint.
    std::int32_t Add(std::string_view text) override { return nodes_.Add(text); }
    std::int32_t AddChild(std::int32_t index, std::string_view text) override {
        return nodes_.AddChild(index, text);
    }

    // The selected item, which is also the current one; 0 when none.
    std::int32_t SelectedItem() const { return selected_; }
    // 0 selects nothing; an invalid index raises "Invalid outline index". The item's row is
    // scrolled into view when it has one.
    void SetSelectedItem(std::int32_t index);

    // By index; 0 and indexes out of range raise "Invalid outline index".
    std::int32_t Level(std::int32_t index) const { return nodes_.Level(index); }
    std::string Text(std::int32_t index) const { return std::string(nodes_.Text(index)); }
    bool Expanded(std::int32_t index) const { return nodes_.Expanded(index); }
    void Expand(std::int32_t index) { nodes_.Expand(index); }
    void Collapse(std::int32_t index) { nodes_.Collapse(index); }
    void Toggle(std::int32_t index) { nodes_.Toggle(index); }
    void Clear() { nodes_.Clear(); }
    std::int32_t ItemCount() const { return nodes_.Count(); }

    // The item whose row holds `viewportPos` (viewport coordinates), 0 for none.
    std::int32_t ItemAt(const QPoint& viewportPos) const;
    // The row of `index` in viewport coordinates (full width); empty when it has no row.
    QRect ItemRect(std::int32_t index) const;

signals:
    void Click();
    void DblClick();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void changeEvent(QEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    enum Picture { kPlus, kMinus, kOpen, kClosed, kLeaf, kPictureCount };

    // TOutlineObserver
    void ItemInserted(std::int32_t index, std::int32_t row) override;
    void RowsInserted(std::int32_t item, std::int32_t firstRow, std::int32_t count) override;
    void RowsRemoved(std::int32_t item, std::int32_t firstRow, std::int32_t count) override;
    void ItemChanged(std::int32_t item) override;
    void Cleared() override;

    void SetPicture(Picture which, const QPixmap& picture);
    void ScalePictures();
    QMenu* ResolvePopupMenu();

    // Scroll ranges and repaints are brought up to date later, not once per appended item;
    // input handlers catch up at once.
    void ScheduleLayout() { layout_.Schedule(); }
    void EnsureLayout() { layout_.RunNow(); }
    void Layout();
    void RepaintIfShown(std::int32_t row);
    void UpdateScrollBars();
    int FullRows() const;
    void ScrollToRow(std::int32_t row);

    // Row width for the horizontal range: indent, two pictures, the text and its margins.
    int RowWidth(std::int32_t item);
    int TextWidth(std::string_view text);
    void MeasureRows(std::int32_t firstRow, std::int32_t count);

    // Moves the selection to `item` and reports whether it changed.
    bool Select(std::int32_t item, bool scrollIntoView);
    // The row a key moves from: the selected item's, or its nearest shown ancestor's.
    std::int32_t SelectionRow() const;
    void EmitGuarded(void (TOutline::*signal)(), bool* completed = nullptr);

    TOutlineNodes nodes_;
    std::int32_t selected_ = 0;
    int itemHeight_ = 16;
    std::array<QPixmap, kPictureCount> pictures_;
    std::array<QPixmap, kPictureCount> scaled_;
    QString popupName_;
    QPointer<QMenu> popup_;
    bool pressSelected_ = false;  // a left press in the client area; its release emits Click

    TFrameTimer layout_{this, [this] { Layout(); }};
    bool repaintPending_ = false;  // a change touched the rows in view
    bool widthDirty_ = false;  // rows were hidden: the widest row must be found again
    int maxRowWidth_ = 0;
    std::array<int, 128> asciiAdvance_{};
    bool advancesValid_ = false;
};

}  // namespace orv
