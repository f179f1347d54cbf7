#include <gtest/gtest.h>

#include <QApplication>
#include <QContextMenuEvent>
#include <QImage>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <memory>
#include <string>

#include "platform/core/Exception.h"
#include "platform/outline/TOutline.h"
#include "tests/support/Modal.h"

namespace {

using orv::TOutline;

constexpr int kRow = 16;  // ItemHeight

QPixmap Solid(int size, QColor colour) {
    QPixmap picture(size, size);
    picture.fill(colour);
    return picture;
}

// A window holding the tree and the popup menu it names, driven through the window system's
// event path (so double clicks and context menus arrive as they do for a user).
class OutlineView : public testing::Test {
protected:
    void SetUp() override {
        window_ = std::make_unique<QWidget>();
        window_->resize(320, 240);
        outline_ = new TOutline(window_.get());
        outline_->setObjectName("Outline1");
        outline_->setGeometry(8, 8, 300, 200);
        outline_->setItemHeight(kRow);
        popup_ = new QMenu(window_.get());
        popup_->setObjectName("OutlinePopup");
        popup_->addAction("&View");
        outline_->setPopupMenu("OutlinePopup");
        QObject::connect(outline_, &TOutline::Click, [this] { ++clicks_; });
        QObject::connect(outline_, &TOutline::DblClick, [this] {
            ++doubleClicks_;
            selectedInHandler_ = outline_->SelectedItem();
            expandedInHandler_ = selectedInHandler_ != 0 && outline_->Expanded(selectedInHandler_);
        });
        window_->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
    }

    void TearDown() override {
        if (QWidget* open = QApplication::activePopupWidget()) open->close();
        window_.reset();
    }

    // F1 (L1, L2), F2 (L3), F3: indexes 1..6; collapsed rows are F1, F2, F3.
    void Fill() {
        orv::TOutlineSink& sink = *outline_;
        const std::int32_t f1 = sink.Add("F1");
        sink.AddChild(f1, "L1");
        sink.AddChild(f1, "L2");
        const std::int32_t f2 = sink.Add("F2");
        sink.AddChild(f2, "L3");
        sink.Add("F3");
        QApplication::processEvents();
    }

    // A point in row `row` of the viewport, `x` pixels from its left, in window coordinates.
    QPoint At(int row, int x = 100) const {
        return outline_->viewport()->mapTo(window_.get(), QPoint(x, row * kRow + kRow / 2));
    }
    QWindow* Handle() const { return window_->windowHandle(); }
    void Click(QPoint at, Qt::MouseButton button = Qt::LeftButton) {
        QTest::mouseClick(Handle(), button, {}, at);
    }
    void Key(int key) { QTest::keyClick(outline_, static_cast<Qt::Key>(key)); }

    std::unique_ptr<QWidget> window_;
    TOutline* outline_ = nullptr;
    QMenu* popup_ = nullptr;
    int clicks_ = 0;
    int doubleClicks_ = 0;
    std::int32_t selectedInHandler_ = -1;
    bool expandedInHandler_ = false;
};

TEST_F(OutlineView, PressSelectsAndItsReleaseClicks) {
    Fill();
    QTest::mousePress(Handle(), Qt::LeftButton, {}, At(1));
    EXPECT_EQ(outline_->SelectedItem(), 4) << "F2";
    EXPECT_EQ(clicks_, 0) << "Click comes with the release";
    QTest::mouseRelease(Handle(), Qt::LeftButton, {}, At(1));
    EXPECT_EQ(clicks_, 1);

    // In the leftmost column: selects, and nothing toggles by itself.
    Click(At(0, 5));
    EXPECT_EQ(outline_->SelectedItem(), 1);
    EXPECT_EQ(clicks_, 2);
    EXPECT_FALSE(outline_->Expanded(1));

    // Below the last row: nothing new selected, but still a Click (the handler decides).
    Click(At(6));
    EXPECT_EQ(outline_->SelectedItem(), 1);
    EXPECT_EQ(clicks_, 3);
}

TEST_F(OutlineView, KeysMoveTheSelectionAndClick) {
    for (int i = 1; i <= 40; ++i) outline_->Add("item " + std::to_string(i));
    QApplication::processEvents();
    outline_->setFocus();
    const int page = outline_->viewport()->height() / kRow - 1;
    ASSERT_GT(page, 1);
    EXPECT_EQ(outline_->SelectedItem(), 1) << "the first item added is the selected one";
    struct Step { int key; std::int32_t selected; int clicks; };
    const Step steps[] = {
        {Qt::Key_Down, 2, 1},
        {Qt::Key_Up, 1, 2},
        {Qt::Key_Up, 1, 2},    // at the top: no move, no Click
        {Qt::Key_End, 40, 3},
        {Qt::Key_Down, 40, 3},
        {Qt::Key_PageUp, 40 - page, 4},
        {Qt::Key_Home, 1, 5},
        {Qt::Key_PageDown, 1 + page, 6},
        {Qt::Key_PageDown, 1 + 2 * page, 7},
    };
    for (const Step& step : steps) {
        Key(step.key);
        EXPECT_EQ(outline_->SelectedItem(), step.selected) << "key " << step.key;
        EXPECT_EQ(clicks_, step.clicks) << "key " << step.key;
        const QRect row = outline_->ItemRect(outline_->SelectedItem());
        EXPECT_TRUE(outline_->viewport()->rect().contains(row)) << "scrolled into view";
    }
}

TEST_F(OutlineView, DoubleClickRunsTheHandlerThenTogglesTheCurrentItem) {
    Fill();
    QTest::mouseDClick(Handle(), Qt::LeftButton, {}, At(0));
    EXPECT_EQ(doubleClicks_, 1);
    EXPECT_EQ(clicks_, 1) << "only the first release clicks";
    EXPECT_EQ(selectedInHandler_, 1);
    EXPECT_FALSE(expandedInHandler_) << "the toggle comes after the handler";
    EXPECT_TRUE(outline_->Expanded(1));

    // Below the last row (F1 L1 L2 F2 F3 are shown now): the current item toggles back.
    QTest::mouseDClick(Handle(), Qt::LeftButton, {}, At(7));
    EXPECT_EQ(doubleClicks_, 2);
    EXPECT_EQ(selectedInHandler_, 1);
    EXPECT_EQ(outline_->SelectedItem(), 1);
    EXPECT_FALSE(outline_->Expanded(1));
}

TEST_F(OutlineView, SecondPressOfADoubleClickSelectsNothing) {
    Fill();
    Click(At(0));  // F1
    // The second press lands on F2's row, as a double click may straddle two rows.
    QWidget* viewport = outline_->viewport();
    const QPoint second(100, kRow + 2);
    QMouseEvent press(QEvent::MouseButtonDblClick, second, viewport->mapToGlobal(second),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, second, viewport->mapToGlobal(second),
                        Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &release);
    EXPECT_EQ(outline_->SelectedItem(), 1);
    EXPECT_EQ(selectedInHandler_, 1);
    EXPECT_TRUE(outline_->Expanded(1));
    EXPECT_FALSE(outline_->Expanded(4));
    EXPECT_EQ(clicks_, 1);
}

TEST_F(OutlineView, DoubleClickWithoutItemsOrAfterAFailedHandler) {
    // Empty tree: the handler runs, nothing is toggled.
    QTest::mouseDClick(Handle(), Qt::LeftButton, {}, At(0));
    EXPECT_EQ(doubleClicks_, 1);
    EXPECT_EQ(selectedInHandler_, 0);

    // A handler that fails: its error is shown and the tree does not toggle.
    Fill();
    Click(At(0));
    QObject::connect(outline_, &TOutline::DblClick, [] { throw orv::Exception("Handler failed"); });
    const QString text = orv::test::ModalTextAfter(
        [&] { QTest::mouseDClick(Handle(), Qt::LeftButton, {}, At(0)); });
    EXPECT_EQ(text, "Handler failed.");
    EXPECT_FALSE(outline_->Expanded(1));
}

TEST_F(OutlineView, RightClickOpensThePopupAtThePointerAndKeepsTheSelection) {
    Fill();
    Click(At(0));
    ASSERT_EQ(clicks_, 1);
    const QPoint at = At(2, 60);
    Click(at, Qt::RightButton);
    EXPECT_EQ(QApplication::activePopupWidget(), popup_);
    EXPECT_EQ(popup_->pos(), window_->mapToGlobal(at));
    EXPECT_EQ(outline_->SelectedItem(), 1);
    EXPECT_EQ(clicks_, 1);
    popup_->close();

    // Straight to the widget, with no context menu event from the window after it: the press
    // alone opens it.
    QTest::mouseClick(outline_->viewport(), Qt::RightButton, {}, QPoint(60, 2 * kRow + 8));
    EXPECT_EQ(QApplication::activePopupWidget(), popup_);
    popup_->close();
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);

    // From the keyboard (the menu key): beside the selected item.
    QContextMenuEvent fromKeyboard(QContextMenuEvent::Keyboard, QPoint(0, 0), QPoint(0, 0));
    QApplication::sendEvent(outline_->viewport(), &fromKeyboard);
    EXPECT_EQ(QApplication::activePopupWidget(), popup_);
    EXPECT_EQ(popup_->pos(), outline_->viewport()->mapToGlobal(outline_->ItemRect(1).bottomLeft()));
    popup_->close();

    // A name that finds no menu opens nothing.
    outline_->setPopupMenu("NoSuchMenu");
    Click(at, Qt::RightButton);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_EQ(outline_->SelectedItem(), 1);
}

// The view catches up with the model on its own, a little later (at most a frame); what it
// shows is waited for, not timed.
TEST_F(OutlineView, AppendedItemsShowAndScrollWithoutFurtherCalls) {
    const int fullRows = outline_->viewport()->height() / kRow;
    QScrollBar* vertical = outline_->verticalScrollBar();
    QScrollBar* horizontal = outline_->horizontalScrollBar();
    orv::TOutlineSink& sink = *outline_;
    for (int i = 1; i <= 100; ++i) sink.Add("file " + std::to_string(i));
    EXPECT_TRUE(QTest::qWaitFor([&] { return vertical->maximum() == 100 - fullRows; }))
        << vertical->maximum();
    EXPECT_EQ(outline_->ItemAt(QPoint(50, 1)), 1);
    EXPECT_EQ(horizontal->maximum(), 0);

    // A row wider than the viewport can be scrolled to its end.
    sink.AddChild(100, std::string(200, 'W'));
    outline_->Expand(100);
    const int wide = 16 + 2 * kRow + QFontMetrics(outline_->font()).horizontalAdvance(QString(200, 'W'));
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return horizontal->maximum() + outline_->viewport()->width() >= wide; }))
        << horizontal->maximum();
    // Collapsing it takes the wide row out of the range again.
    outline_->Collapse(100);
    EXPECT_TRUE(QTest::qWaitFor([&] { return horizontal->maximum() == 0; }));

    outline_->SetSelectedItem(100);
    EXPECT_TRUE(QTest::qWaitFor([&] { return vertical->value() == 100 - fullRows; }))
        << "scrolled to the item: " << vertical->value();
    EXPECT_TRUE(outline_->viewport()->rect().contains(outline_->ItemRect(100)));
    outline_->Clear();
    EXPECT_EQ(outline_->ItemCount(), 0);
    EXPECT_EQ(outline_->SelectedItem(), 0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return vertical->maximum() == 0; }));
}

TEST_F(OutlineView, SelectionFollowsInsertsAndCollapses) {
    Fill();
    outline_->SetSelectedItem(4);  // F2
    outline_->AddChild(1, "L2b");  // goes in before F2
    EXPECT_EQ(outline_->SelectedItem(), 5);
    EXPECT_EQ(outline_->Text(5), "F2");

    outline_->Expand(1);
    outline_->SetSelectedItem(3);  // L2
    outline_->Collapse(1);
    EXPECT_EQ(outline_->SelectedItem(), 1) << "a hidden selection moves to the collapsed item";

    outline_->SetSelectedItem(0);
    EXPECT_EQ(outline_->SelectedItem(), 0);
    for (const std::int32_t bad : {-1, 8, 100}) {
        EXPECT_THROW(outline_->SetSelectedItem(bad), orv::Exception) << bad;
        EXPECT_THROW(outline_->Level(bad), orv::Exception) << bad;
    }
    EXPECT_THROW(outline_->Text(0), orv::Exception);
    EXPECT_THROW(outline_->Toggle(0), orv::Exception);
}

TEST_F(OutlineView, DrawsPicturesIndentedByLevelAndTheSelection) {
    const QColor plus(255, 0, 0), minus(0, 255, 0), open(0, 0, 255), closed(255, 255, 0);
    outline_->setPicturePlus(Solid(12, plus));
    outline_->setPictureMinus(Solid(12, minus));
    outline_->setPictureOpen(Solid(17, open));
    outline_->setPictureClosed(Solid(17, closed));
    Fill();
    outline_->Expand(1);
    outline_->SetSelectedItem(4);  // F2, row 3
    QApplication::processEvents();
    const QImage image = outline_->viewport()->grab().toImage();
    const QColor base = outline_->palette().color(QPalette::Base);
    const QColor highlight = outline_->palette().color(QPalette::Highlight);
    auto pixel = [&](int x, int row, int dy = 8) { return image.pixelColor(x, row * kRow + dy); };

    // Pictures are stretched to the whole 16 x 16 cell.
    EXPECT_EQ(pixel(0, 0, 0), minus) << "expanded F1: minus in the first column";
    EXPECT_EQ(pixel(15, 0, 15), minus);
    EXPECT_EQ(pixel(16, 0, 0), open);
    EXPECT_EQ(pixel(31, 0, 15), open);
    EXPECT_EQ(pixel(8, 1), base) << "L1 is indented one column";
    EXPECT_EQ(pixel(24, 1), base) << "a leaf has no plus or minus";
    EXPECT_NE(pixel(35, 1), base) << "the leaf picture (its outline)";
    EXPECT_EQ(pixel(8, 3), plus) << "collapsed F2";
    EXPECT_EQ(pixel(24, 3), closed);
    EXPECT_EQ(pixel(8, 4), base) << "F3 has no children";
    EXPECT_NE(pixel(19, 4), base);
    EXPECT_EQ(pixel(34, 3), highlight) << "the selected item's text is highlighted";
    EXPECT_EQ(pixel(34, 4), base);
}

}  // namespace
