#pragma once
#include <QAbstractScrollArea>

class QPainter;

#include <cstdint>

#include "platform/app/FrameTimer.h"
#include "platform/lists/NameList.h"

namespace orv {

// A list box over a TNameList: one row of ItemHeight pixels per entry, a current entry (the
// focus mark) apart from the selection, and with MultiSelect the extended selection (click
// selects one entry, Shift+click a range, Ctrl+click toggles one). Changes of the entries
// are drawn at most once a frame, so a handler that moves thousands of entries one by one
// costs no repaint per entry. Names are bytes: invalid UTF-8 is drawn as U+FFFD.
class TCustomListBox : public QAbstractScrollArea, protected TNameListObserver {
    Q_OBJECT
    Q_PROPERTY(int ItemHeight READ ItemHeight WRITE setItemHeight)
    Q_PROPERTY(bool MultiSelect READ MultiSelect WRITE setMultiSelect)
    Q_PROPERTY(bool ExtendedSelect READ ExtendedSelect WRITE setExtendedSelect)

public:
    explicit TCustomListBox(QWidget* parent = nullptr);
    ~TCustomListBox() override;

    TNameList& Items() { return items_; }
    const TNameList& Items() const { return items_; }

    int ItemHeight() const { return itemHeight_; }
    void setItemHeight(int height);
    bool MultiSelect() const { return multiSelect_; }
    void setMultiSelect(bool multiSelect);
    bool ExtendedSelect() const { return extendedSelect_; }
    void setExtendedSelect(bool extended) { extendedSelect_ = extended; }

    // The current entry, -1 when the list is empty. Setting it scrolls it into view; without
    // MultiSelect it also selects it.
    std::int32_t ItemIndex() const { return itemIndex_; }
    void SetItemIndex(std::int32_t index);
    bool Selected(std::int32_t index) const { return items_.Selected(index); }
    void SetSelected(std::int32_t index, bool selected) { items_.SetSelected(index, selected); }

    // The entry whose row holds `viewportPos`, -1 for none.
    std::int32_t ItemAt(const QPoint& viewportPos) const;
    QRect ItemRect(std::int32_t index) const;
    std::int32_t TopIndex() const;

    // Brings the scroll range and the picture up to date now rather than at the next frame.
    void EnsureLayout() { layout_.RunNow(); }

signals:
    void DblClick();

protected:
    // Called after the current entry or the selection changed.
    virtual void SelectionMoved() {}
    // Draws entry `index` into `row` over its background, with the pen of its text colour;
    // by default its name.
    virtual void PaintEntry(QPainter& painter, const QRect& row, std::int32_t index);

    void EntryInserted(std::int32_t index) override;
    void EntryDeleted(std::int32_t index) override;
    void EntriesReset() override;
    void SelectionChanged() override;

    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    void Click(std::int32_t index, Qt::KeyboardModifiers modifiers);
    void MoveCurrent(std::int32_t index, Qt::KeyboardModifiers modifiers);
    void ScheduleLayout() { layout_.Schedule(); }
    void Layout();
    void UpdateScrollBar();
    void ScrollIntoView(std::int32_t index);
    int FullRows() const;

    TNameList items_;
    int itemHeight_ = 13;
    bool multiSelect_ = false;
    bool extendedSelect_ = true;
    std::int32_t itemIndex_ = -1;
    std::int32_t anchor_ = -1;
    TFrameTimer layout_{this, [this] { Layout(); }};
};

}  // namespace orv
