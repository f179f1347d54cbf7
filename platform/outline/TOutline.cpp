#include "platform/outline/TOutline.h"

#include <QContextMenuEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionFocusRect>

#include <algorithm>

#include "platform/app/Application.h"
#include "platform/core/Bytes.h"

namespace orv {

namespace {

constexpr int kTextMargin = 2;  // inside the highlight, on both sides of the text

}  // namespace

TOutline::TOutline(QWidget* parent) : QAbstractScrollArea(parent) {
    pictures_[kPlus] = QPixmap(QStringLiteral(":/orv/outline/plus.xpm"));
    pictures_[kMinus] = QPixmap(QStringLiteral(":/orv/outline/minus.xpm"));
    pictures_[kOpen] = QPixmap(QStringLiteral(":/orv/outline/open.xpm"));
    pictures_[kClosed] = QPixmap(QStringLiteral(":/orv/outline/closed.xpm"));
    pictures_[kLeaf] = QPixmap(QStringLiteral(":/orv/outline/leaf.xpm"));
    ScalePictures();
    setFocusPolicy(Qt::StrongFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    viewport()->setBackgroundRole(QPalette::Base);
    viewport()->setAutoFillBackground(true);
    nodes_.SetObserver(this);
}

TOutline::~TOutline() { nodes_.SetObserver(nullptr); }

void TOutline::setItemHeight(int height) {
    height = std::max(1, height);
    if (height == itemHeight_) return;
    itemHeight_ = height;
    ScalePictures();
    widthDirty_ = true;  // indents follow the item height
    repaintPending_ = true;
    ScheduleLayout();
}

void TOutline::SetPicture(Picture which, const QPixmap& picture) {
    pictures_[which] = picture;
    ScalePictures();
    viewport()->update();
}

// Pictures are stretched to a square of the item height once, not on every paint.
void TOutline::ScalePictures() {
    for (int i = 0; i < kPictureCount; ++i) {
        const QPixmap& picture = pictures_[i];
        scaled_[i] = picture.isNull() ? QPixmap()
                                      : picture.scaled(itemHeight_, itemHeight_,
                                                       Qt::IgnoreAspectRatio, Qt::FastTransformation);
    }
}

void TOutline::setPopupMenu(const QString& objectName) {
    popupName_ = objectName;
    popup_ = nullptr;
}

QMenu* TOutline::ResolvePopupMenu() {
    if (!popup_ && !popupName_.isEmpty()) popup_ = window()->findChild<QMenu*>(popupName_);
    return popup_;
}

void TOutline::SetSelectedItem(std::int32_t index) {
    if (index != 0) nodes_.Level(index);  // raises for an invalid index
    Select(index, true);
}

bool TOutline::Select(std::int32_t item, bool scrollIntoView) {
    const bool changed = item != selected_;
    selected_ = item;
    if (scrollIntoView && item != 0) {
        const std::int32_t row = nodes_.ItemRow(item);
        if (row >= 0) ScrollToRow(row);
    }
    if (changed) viewport()->update();
    return changed;
}

std::int32_t TOutline::SelectionRow() const {
    for (std::int32_t item = selected_; item != 0; item = nodes_.Parent(item)) {
        const std::int32_t row = nodes_.ItemRow(item);
        if (row >= 0) return row;
    }
    return -1;
}

std::int32_t TOutline::ItemAt(const QPoint& viewportPos) const {
    if (viewportPos.y() < 0 || viewportPos.x() < 0 || viewportPos.x() >= viewport()->width() ||
        viewportPos.y() >= viewport()->height())
        return 0;
    const std::int64_t row =
        static_cast<std::int64_t>(verticalScrollBar()->value()) + viewportPos.y() / itemHeight_;
    return row < nodes_.RowCount() ? nodes_.RowItem(static_cast<std::int32_t>(row)) : 0;
}

QRect TOutline::ItemRect(std::int32_t index) const {
    const std::int32_t row = nodes_.ItemRow(index);
    if (row < 0) return {};
    const std::int64_t top =
        (static_cast<std::int64_t>(row) - verticalScrollBar()->value()) * itemHeight_;
    if (top < -itemHeight_ || top > viewport()->height()) return {};
    return QRect(0, static_cast<int>(top), viewport()->width(), itemHeight_);
}

// ---- Layout ---------------------------------------------------------------------------------

// While a search streams items in, the scroll bars and rows in view are brought up to date at
// most once a frame: repainting a scroll bar costs far more than appending an item.
void TOutline::Layout() {
    if (widthDirty_) {
        widthDirty_ = false;
        maxRowWidth_ = 0;
        MeasureRows(0, nodes_.RowCount());
    }
    UpdateScrollBars();
    if (repaintPending_) {
        repaintPending_ = false;
        viewport()->update();
    }
}

// Rows at or above the last one in view shift or change what is drawn; rows further down do
// not, so a search that appends below the window costs no repaint.
void TOutline::RepaintIfShown(std::int32_t row) {
    if (row < 0 || repaintPending_) return;
    const std::int64_t last =
        static_cast<std::int64_t>(verticalScrollBar()->value()) + viewport()->height() / itemHeight_;
    if (row <= last) repaintPending_ = true;
}

int TOutline::FullRows() const { return std::max(1, viewport()->height() / itemHeight_); }

// Vertical scrolling counts rows, so the last row is whole at the end of the range; the
// horizontal range reaches the end of the widest row's text.
void TOutline::UpdateScrollBars() {
    const int fullRows = FullRows();
    QScrollBar* vertical = verticalScrollBar();
    vertical->setRange(0, std::max(0, nodes_.RowCount() - fullRows));
    vertical->setPageStep(fullRows);
    vertical->setSingleStep(1);
    const int width = viewport()->width();
    QScrollBar* horizontal = horizontalScrollBar();
    horizontal->setRange(0, std::max(0, maxRowWidth_ - width));
    horizontal->setPageStep(std::max(1, width));
    horizontal->setSingleStep(itemHeight_);
}

void TOutline::ScrollToRow(std::int32_t row) {
    EnsureLayout();
    QScrollBar* vertical = verticalScrollBar();
    const int top = vertical->value();
    const int fullRows = FullRows();
    if (row < top)
        vertical->setValue(row);
    else if (row >= top + fullRows)
        vertical->setValue(row - fullRows + 1);
}

void TOutline::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    UpdateScrollBars();
}

void TOutline::scrollContentsBy(int, int) { viewport()->update(); }

// ---- Row widths -----------------------------------------------------------------------------

// Widths are summed from per-character advances for ASCII text, which is what nearly every
// line is; this keeps a search that shows many rows, or expanding a large node, cheap.
int TOutline::TextWidth(std::string_view text) {
    const QFontMetrics metrics(font());
    if (!advancesValid_) {
        for (int c = 0; c < 128; ++c) asciiAdvance_[c] = metrics.horizontalAdvance(QChar(c));
        asciiAdvance_['\n'] = asciiAdvance_['\r'] = asciiAdvance_[' '];  // drawn as blanks
        advancesValid_ = true;
    }
    std::int64_t width = 0;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 128) return metrics.horizontalAdvance(Shown(text));
        width += asciiAdvance_[byte];
    }
    return static_cast<int>(std::min<std::int64_t>(width, 1 << 24));
}

int TOutline::RowWidth(std::int32_t item) {
    const std::int64_t indent = static_cast<std::int64_t>(nodes_.Level(item) - 1) * itemHeight_;
    const std::int64_t width =
        indent + 2 * itemHeight_ + 1 + 2 * kTextMargin + TextWidth(nodes_.Text(item));
    return static_cast<int>(std::min<std::int64_t>(width, 1 << 24));
}

void TOutline::MeasureRows(std::int32_t firstRow, std::int32_t count) {
    for (std::int32_t row = firstRow; row < firstRow + count; ++row)
        maxRowWidth_ = std::max(maxRowWidth_, RowWidth(nodes_.RowItem(row)));
}

// ---- Model changes --------------------------------------------------------------------------

void TOutline::ItemInserted(std::int32_t index, std::int32_t row) {
    if (selected_ >= index) ++selected_;  // an item went in before the selected one
    // A tree that holds items always has a selected one; only the empty tree has none.
    if (nodes_.Count() == 1) selected_ = index;
    if (row >= 0 && !widthDirty_) maxRowWidth_ = std::max(maxRowWidth_, RowWidth(index));
    RepaintIfShown(row);
    // A first child gives its parent the plus picture.
    const std::int32_t parent = nodes_.Parent(index);
    if (parent != 0 && index == parent + 1 && !repaintPending_ && nodes_.IsVisible(parent))
        RepaintIfShown(nodes_.ItemRow(parent));
    ScheduleLayout();
}

void TOutline::RowsInserted(std::int32_t, std::int32_t firstRow, std::int32_t count) {
    if (!widthDirty_) MeasureRows(firstRow, count);
    RepaintIfShown(firstRow);
    ScheduleLayout();
}

void TOutline::RowsRemoved(std::int32_t item, std::int32_t firstRow, std::int32_t) {
    widthDirty_ = true;
    RepaintIfShown(firstRow);
    // A selection that the collapse hid moves up to the collapsed item, so it stays in sight.
    if (selected_ != 0 && !nodes_.IsVisible(selected_)) {
        const std::int32_t level = nodes_.Level(item);
        std::int32_t ancestor = selected_;
        while (nodes_.Level(ancestor) > level) ancestor = nodes_.Parent(ancestor);
        if (ancestor == item) selected_ = item;
    }
    ScheduleLayout();
}

void TOutline::ItemChanged(std::int32_t item) {
    if (!repaintPending_) RepaintIfShown(nodes_.ItemRow(item));
    ScheduleLayout();
}

void TOutline::Cleared() {
    selected_ = 0;
    pressSelected_ = false;
    maxRowWidth_ = 0;
    widthDirty_ = false;
    repaintPending_ = true;
    ScheduleLayout();
}

// ---- Painting -------------------------------------------------------------------------------

void TOutline::paintEvent(QPaintEvent* event) {
    QPainter painter(viewport());
    const int height = itemHeight_;
    const std::int32_t rows = nodes_.RowCount();
    const std::int32_t top = verticalScrollBar()->value();
    const int scrolledX = horizontalScrollBar()->value();
    const QRect area = event->rect();
    const std::int64_t firstRow = static_cast<std::int64_t>(top) + std::max(0, area.top()) / height;
    const std::int64_t lastRow = std::min<std::int64_t>(
        rows - 1, static_cast<std::int64_t>(top) + std::max(0, area.bottom()) / height);
    const QFontMetrics metrics(font());
    const int baselineOffset = (height - metrics.height()) / 2 + metrics.ascent();
    const bool focused = hasFocus();
    const QColor textColour = palette().color(QPalette::Text);

    for (std::int64_t row = firstRow; row <= lastRow; ++row) {
        const std::int32_t item = nodes_.RowItem(static_cast<std::int32_t>(row));
        const int y = static_cast<int>(row - top) * height;
        const int x = (nodes_.Level(item) - 1) * height - scrolledX;
        const bool hasChildren = nodes_.HasChildren(item);
        const bool expanded = nodes_.Expanded(item);
        if (hasChildren) {
            const QPixmap& sign = scaled_[expanded ? kMinus : kPlus];
            if (!sign.isNull()) painter.drawPixmap(x, y, sign);
        }
        const QPixmap& picture = scaled_[hasChildren ? (expanded ? kOpen : kClosed) : kLeaf];
        if (!picture.isNull()) painter.drawPixmap(x + height, y, picture);

        const QString text = ShownOnOneLine(nodes_.Text(item));
        const int textX = x + 2 * height + 1;
        const QPoint baseline(textX + kTextMargin, y + baselineOffset);
        if (item == selected_) {
            const QRect textRect(textX, y, metrics.horizontalAdvance(text) + 2 * kTextMargin,
                                 height);
            painter.fillRect(textRect, palette().brush(QPalette::Highlight));
            painter.setPen(palette().color(QPalette::HighlightedText));
            painter.drawText(baseline, text);
            if (focused) {
                QStyleOptionFocusRect option;
                option.initFrom(this);
                option.rect = textRect;
                option.backgroundColor = palette().color(QPalette::Highlight);
                style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
            }
        } else {
            painter.setPen(textColour);
            painter.drawText(baseline, text);
        }
    }
}

void TOutline::focusInEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusInEvent(event);
    viewport()->update();
}

void TOutline::focusOutEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusOutEvent(event);
    viewport()->update();
}

void TOutline::changeEvent(QEvent* event) {
    QAbstractScrollArea::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
        advancesValid_ = false;
        widthDirty_ = true;
        repaintPending_ = true;
        ScheduleLayout();
    }
}

// ---- Mouse and keys -------------------------------------------------------------------------

void TOutline::EmitGuarded(void (TOutline::*signal)(), bool* completed) {
    Guard([&] {
        (this->*signal)();
        if (completed) *completed = true;
    });
}

void TOutline::mousePressEvent(QMouseEvent* event) {
    EnsureLayout();
    pressSelected_ = false;
    if (event->button() == Qt::RightButton) {
        // The popup opens on the press, as context menus do here; it selects nothing.
        if (QMenu* menu = ResolvePopupMenu())
            menu->popup(event->globalPosition().toPoint());
        else
            event->ignore();
        return;
    }
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    // A press on an item selects it; a press anywhere else selects nothing, but its release
    // is a click all the same (the click handler then acts on the selection, if any).
    const std::int32_t item = ItemAt(event->position().toPoint());
    if (item != 0) Select(item, false);
    pressSelected_ = true;
}

void TOutline::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !pressSelected_) return;
    pressSelected_ = false;
    EmitGuarded(&TOutline::Click);
}

// The second press of a double click selects nothing. After the handler has run (and not
// failed), the current item is toggled: a double click opens or closes the item that the
// first click selected, wherever the second one landed.
void TOutline::mouseDoubleClickEvent(QMouseEvent* event) {
    pressSelected_ = false;
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    bool completed = false;
    const QPointer<TOutline> alive(this);  // the handler may close and delete the window
    EmitGuarded(&TOutline::DblClick, &completed);
    if (alive && completed && selected_ != 0 && selected_ <= nodes_.Count()) nodes_.Toggle(selected_);
}

void TOutline::keyPressEvent(QKeyEvent* event) {
    EnsureLayout();
    const std::int32_t rows = nodes_.RowCount();
    const std::int32_t current = SelectionRow();
    const std::int32_t page = std::max(1, FullRows() - 1);
    std::int32_t target = -1;
    switch (event->key()) {
        case Qt::Key_Up: target = current < 0 ? 0 : current - 1; break;
        case Qt::Key_Down: target = current < 0 ? 0 : current + 1; break;
        case Qt::Key_Home: target = 0; break;
        case Qt::Key_End: target = rows - 1; break;
        case Qt::Key_PageUp: target = current < 0 ? 0 : current - page; break;
        case Qt::Key_PageDown: target = current < 0 ? 0 : current + page; break;
        case Qt::Key_Left:
            horizontalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepSub);
            return;
        case Qt::Key_Right:
            horizontalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
            return;
        default: QAbstractScrollArea::keyPressEvent(event); return;
    }
    event->accept();
    if (rows == 0) return;
    target = std::clamp(target, 0, rows - 1);
    const std::int32_t item = nodes_.RowItem(target);
    const bool changed = Select(item, true);
    if (changed) EmitGuarded(&TOutline::Click);
}

// A right press has opened the popup already (mousePressEvent); the event that the window
// sends after it is only taken, so no parent opens a menu of its own. The menu key opens it
// beside the selected item.
void TOutline::contextMenuEvent(QContextMenuEvent* event) {
    QMenu* menu = ResolvePopupMenu();
    if (!menu) {
        event->ignore();
        return;
    }
    event->accept();
    if (event->reason() == QContextMenuEvent::Mouse) return;
    const QRect row = selected_ != 0 ? ItemRect(selected_) : QRect();
    menu->popup(viewport()->mapToGlobal(row.isEmpty() ? QPoint(0, 0) : row.bottomLeft()));
}

}  // namespace orv
