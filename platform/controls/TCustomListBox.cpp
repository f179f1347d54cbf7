/*
 * Draws a list whose entries and selection live in items_, while the widget keeps the current
 * entry and the anchor from which ranges start. Changes of the entries come back through the
 * observer methods, which adjust those two indices and schedule a layout; the layout then sets the
 * scroll range and repaints. Mouse and keys end in Click or MoveCurrent, which finish with
 * SelectionMoved. The scroll bar's value is the index of the top row, so it counts entries, not
 * pixels.
 */
#include "platform/controls/TCustomListBox.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionFocusRect>

#include <algorithm>

#include "platform/core/Bytes.h"

namespace orv {
namespace {

constexpr int kTextMargin = 2;

}  // namespace

TCustomListBox::TCustomListBox(QWidget* parent) : QAbstractScrollArea(parent) {
    setFocusPolicy(Qt::StrongFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    viewport()->setBackgroundRole(QPalette::Base);
    viewport()->setAutoFillBackground(true);
    items_.SetObserver(this);
}

// layout_ is declared after items_ and is therefore destroyed before it. Detaching first keeps a
// late report from items_ from scheduling a layout on a timer that is gone.
TCustomListBox::~TCustomListBox() { items_.SetObserver(nullptr); }

void TCustomListBox::setItemHeight(int height) {
    // At least 1, because FullRows, ItemAt and paintEvent divide by it.
    itemHeight_ = std::max(1, height);
    ScheduleLayout();
}

void TCustomListBox::setMultiSelect(bool multiSelect) {
    multiSelect_ = multiSelect;
    ScheduleLayout();
}

void TCustomListBox::SetItemIndex(std::int32_t index) {
    // Anything outside the list becomes -1, no current entry: with 5 entries, both 5 and -2 do.
    if (index < -1 || index >= items_.Count()) index = -1;
    itemIndex_ = index;
    anchor_ = index;
    // With MultiSelect the selection stays as it was, and just the current entry and the anchor
    // move.
    if (!multiSelect_) items_.SelectOnly(index, index);
    ScrollIntoView(index);
    ScheduleLayout();
    SelectionMoved();
}

std::int32_t TCustomListBox::TopIndex() const { return verticalScrollBar()->value(); }

// Counts whole rows, but at least one, so that the page step is not zero in a very low window: 100
// pixels at a height of 13 give 7.
int TCustomListBox::FullRows() const { return std::max(1, viewport()->height() / itemHeight_); }

std::int32_t TCustomListBox::ItemAt(const QPoint& viewportPos) const {
    if (viewportPos.x() < 0 || viewportPos.y() < 0 || viewportPos.x() >= viewport()->width() ||
        viewportPos.y() >= viewport()->height())
        return -1;
    // A row cut off at the bottom edge counts too. With top row 10 and height 13, y = 30 is entry
    // 10 + 2 = 12; a point below the last entry gives -1.
    const std::int64_t index = static_cast<std::int64_t>(TopIndex()) + viewportPos.y() / itemHeight_;
    return index < items_.Count() ? static_cast<std::int32_t>(index) : -1;
}

QRect TCustomListBox::ItemRect(std::int32_t index) const {
    if (index < 0 || index >= items_.Count()) return {};
    // Measured from the top row, so rows scrolled off above get a negative top. The product is
    // 64-bit because a far row's offset in pixels can exceed an int.
    const std::int64_t top = (static_cast<std::int64_t>(index) - TopIndex()) * itemHeight_;
    // Rows out of view give an empty rectangle, which also guarantees that the cast to int below
    // fits.
    if (top < -itemHeight_ || top > viewport()->height()) return {};
    return QRect(0, static_cast<int>(top), viewport()->width(), itemHeight_);
}

// ---- Following the entries ----------------------------------------------------------------

void TCustomListBox::EntryInserted(std::int32_t index) {
    if (itemIndex_ < 0) {
        itemIndex_ = anchor_ = 0;  // the first entry of an empty list gets the focus mark
    } else {
        // An entry put in at or before the current one pushes it down, so the mark stays on the
        // same entry: inserting at 2 with 5 current gives 6.
        if (index <= itemIndex_) ++itemIndex_;
        if (anchor_ >= 0 && index <= anchor_) ++anchor_;
    }
    ScheduleLayout();
    SelectionMoved();
}

void TCustomListBox::EntryDeleted(std::int32_t index) {
    const std::int32_t last = items_.Count() - 1;
    // With 5 current, deleting 2 gives 4, the same entry as before. Deleting 5 itself leaves the
    // index at 5, and the clamp moves it to the last row when it lies past the end, or to -1 when
    // the list is empty. The anchor follows the same rule.
    if (index < itemIndex_) --itemIndex_;
    itemIndex_ = std::min(itemIndex_, last);
    if (index < anchor_) --anchor_;
    anchor_ = std::min(anchor_, last);
    ScheduleLayout();
    SelectionMoved();
}

void TCustomListBox::EntriesReset() {
    // The old indices mean nothing for the new entries, so the mark and the anchor return to the
    // first one; it is not selected here.
    itemIndex_ = anchor_ = items_.Count() > 0 ? 0 : -1;
    verticalScrollBar()->setValue(0);
    ScheduleLayout();
    SelectionMoved();
}

void TCustomListBox::SelectionChanged() { ScheduleLayout(); }

// ---- Layout, at most once a frame ---------------------------------------------------------

void TCustomListBox::Layout() {
    // The range comes before the repaint: narrowing it can pull the top row back.
    UpdateScrollBar();
    viewport()->update();
}

void TCustomListBox::UpdateScrollBar() {
    const int fullRows = FullRows();
    QScrollBar* bar = verticalScrollBar();
    // The largest value puts the last entry on the last full row: 100 entries with 7 full rows
    // stop at 93. When all entries fit, the range is 0 to 0 and the bar hides.
    bar->setRange(0, std::max(0, items_.Count() - fullRows));
    bar->setPageStep(fullRows);
    bar->setSingleStep(1);
}

void TCustomListBox::ScrollIntoView(std::int32_t index) {
    if (index < 0) return;
    // A layout may still be pending after insertions, and setValue would clamp to the old, shorter
    // range.
    UpdateScrollBar();
    QScrollBar* bar = verticalScrollBar();
    // Scrolls no further than needed: a row above becomes the top one, a row below the last full
    // one. With 7 full rows, entry 20 gives 20 - 7 + 1 = 14.
    if (index < bar->value())
        bar->setValue(index);
    else if (index >= bar->value() + FullRows())
        bar->setValue(index - FullRows() + 1);
}

void TCustomListBox::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    UpdateScrollBar();
}

// The bar moves in rows, so the deltas are not pixels; the viewport is drawn anew instead of being
// shifted.
void TCustomListBox::scrollContentsBy(int, int) { viewport()->update(); }

void TCustomListBox::paintEvent(QPaintEvent*) {
    QPainter painter(viewport());
    const QPalette& colours = palette();
    const int width = viewport()->width();
    const std::int32_t first = TopIndex();
    // Goes one past the full rows, so that a row cut off at the bottom is drawn as well. An empty
    // list gives -1 and the loop does not run.
    const std::int32_t last = std::min<std::int64_t>(items_.Count() - 1,
                                                     static_cast<std::int64_t>(first) + viewport()->height() / itemHeight_);
    const bool focused = hasFocus();
    for (std::int32_t index = first; index <= last; ++index) {
        const QRect row(0, (index - first) * itemHeight_, width, itemHeight_);
        const bool selected = items_.Selected(index);
        if (selected) painter.fillRect(row, colours.brush(QPalette::Highlight));
        painter.setPen(colours.color(selected ? QPalette::HighlightedText : QPalette::Text));
        PaintEntry(painter, row, index);
        if (focused && index == itemIndex_) {
            QStyleOptionFocusRect option;
            option.initFrom(this);
            option.rect = row;
            option.backgroundColor = colours.color(selected ? QPalette::Highlight : QPalette::Base);
            style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
        }
    }
}

void TCustomListBox::PaintEntry(QPainter& painter, const QRect& row, std::int32_t index) {
    painter.drawText(row.adjusted(kTextMargin, 0, -kTextMargin, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                     ShownOnOneLine(items_.Text(index)));
}

// ---- Mouse and keys -----------------------------------------------------------------------

void TCustomListBox::Click(std::int32_t index, Qt::KeyboardModifiers modifiers) {
    const bool shift = modifiers & Qt::ShiftModifier;
    const bool control = modifiers & Qt::ControlModifier;
    if (!multiSelect_) {
        items_.SelectOnly(index, index);
        anchor_ = index;
    } else if (!extendedSelect_) {
        // Without ExtendedSelect a click toggles its entry and leaves the others alone, whatever
        // the modifiers.
        items_.SetSelected(index, !items_.Selected(index));
        anchor_ = index;
    } else if (shift) {
        // The anchor stays put, so each further Shift+click spans from the same end: with anchor
        // 3, clicks on 8 and then 5 select 3 to 8, then 3 to 5. Ctrl adds the range to what is
        // selected already.
        const std::int32_t from = anchor_ >= 0 ? anchor_ : index;
        if (control)
            items_.SelectAllRange(from, index, true);
        else
            items_.SelectOnly(from, index);
        anchor_ = from;
    } else if (control) {
        items_.SetSelected(index, !items_.Selected(index));
        anchor_ = index;
    } else {
        items_.SelectOnly(index, index);
        anchor_ = index;
    }
    itemIndex_ = index;
    ScrollIntoView(index);
    EnsureLayout();
    viewport()->update();
    // Comes last, so that an override sees the new selection, current entry and scroll position.
    SelectionMoved();
}

void TCustomListBox::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return QAbstractScrollArea::mousePressEvent(event);
    const std::int32_t index = ItemAt(event->position().toPoint());
    if (index >= 0) Click(index, event->modifiers());
    event->accept();
}

void TCustomListBox::mouseMoveEvent(QMouseEvent* event) {
    // Dragging with the button held stretches the selection from the anchor.
    if (!(event->buttons() & Qt::LeftButton) || (event->modifiers() & Qt::ControlModifier)) return;
    const std::int32_t index = ItemAt(event->position().toPoint());
    // Staying within a row changes nothing, and a pointer outside the viewport gives -1, so
    // dragging past the edge does not scroll.
    if (index < 0 || index == itemIndex_) return;
    // With MultiSelect but no ExtendedSelect dragging does nothing, since Click would toggle each
    // entry it crossed.
    if (multiSelect_ && extendedSelect_)
        Click(index, Qt::ShiftModifier);
    else if (!multiSelect_)
        Click(index, Qt::NoModifier);
}

void TCustomListBox::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return QAbstractScrollArea::mouseDoubleClickEvent(event);
    // The second click of the pair acts as a click does (Ctrl toggles the entry again),
    // then the double click is told.
    const std::int32_t index = ItemAt(event->position().toPoint());
    if (index >= 0) Click(index, event->modifiers());
    event->accept();
    emit DblClick();
}

void TCustomListBox::MoveCurrent(std::int32_t index, Qt::KeyboardModifiers modifiers) {
    if (items_.Count() == 0) return;
    // Callers may pass a row outside the list: Up on entry 0 asks for -1 and stays at 0. The
    // bounds are valid only because an empty list has returned already.
    index = std::clamp<std::int32_t>(index, 0, items_.Count() - 1);
    if (multiSelect_ && extendedSelect_ && (modifiers & Qt::ControlModifier) && !(modifiers & Qt::ShiftModifier)) {
        itemIndex_ = index;  // Ctrl moves the focus mark alone
        ScrollIntoView(index);
        EnsureLayout();
        viewport()->update();
        SelectionMoved();
        return;
    }
    // Here the keys move the mark alone, since Click would toggle each entry passed; Space does
    // the toggling.
    if (multiSelect_ && !extendedSelect_) {
        itemIndex_ = index;
        ScrollIntoView(index);
        viewport()->update();
        SelectionMoved();
        return;
    }
    // Ctrl is dropped, so Ctrl+Shift with an arrow replaces the selection by the range instead of
    // adding to it.
    Click(index, modifiers & Qt::ShiftModifier);
}

void TCustomListBox::keyPressEvent(QKeyEvent* event) {
    const std::int32_t current = std::max<std::int32_t>(itemIndex_, 0);
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    switch (event->key()) {
    case Qt::Key_Up: MoveCurrent(itemIndex_ < 0 ? 0 : current - 1, modifiers); break;
    case Qt::Key_Down: MoveCurrent(itemIndex_ < 0 ? 0 : current + 1, modifiers); break;
    // A page is one less than the full rows, from the top row to the last full one: with 7, Page
    // Down goes from 10 to 16.
    case Qt::Key_PageUp: MoveCurrent(current - FullRows() + 1, modifiers); break;
    case Qt::Key_PageDown: MoveCurrent(current + FullRows() - 1, modifiers); break;
    case Qt::Key_Home: MoveCurrent(0, modifiers); break;
    case Qt::Key_End: MoveCurrent(items_.Count() - 1, modifiers); break;
    case Qt::Key_Space:
        if (itemIndex_ >= 0) Click(itemIndex_, multiSelect_ && !extendedSelect_ ? Qt::NoModifier : modifiers);
        break;
    default: QAbstractScrollArea::keyPressEvent(event); return;
    }
    event->accept();
}

void TCustomListBox::focusInEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusInEvent(event);
    viewport()->update();
}

void TCustomListBox::focusOutEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusOutEvent(event);
    viewport()->update();
}

}  // namespace orv
