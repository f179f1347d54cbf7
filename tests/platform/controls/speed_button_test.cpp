#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include "platform/controls/TSpeedButton.h"

namespace orv {
namespace {

// A glyph of two 16 x 16 pictures: red, then blue.
QPixmap RedThenBlue() {
    QPixmap glyph(32, 16);
    QPainter painter(&glyph);
    painter.fillRect(0, 0, 16, 16, Qt::red);
    painter.fillRect(16, 0, 16, 16, Qt::blue);
    return glyph;
}

struct Colours {
    bool red = false, blue = false;
};

Colours ColoursOn(QWidget& widget) {
    const QImage image = widget.grab().toImage();
    Colours found;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            found.red |= c.red() > 200 && c.green() < 60 && c.blue() < 60;
            found.blue |= c.blue() > 200 && c.red() < 60 && c.green() < 60;
        }
    return found;
}

TEST(SpeedButton, ShowsTheSecondPictureWhileDisabled) {
    TSpeedButton button;
    button.resize(25, 25);
    button.setGlyph(RedThenBlue());
    button.setNumGlyphs(2);
    EXPECT_EQ(button.iconSize(), QSize(16, 16));

    Colours enabled = ColoursOn(button);
    EXPECT_TRUE(enabled.red);
    EXPECT_FALSE(enabled.blue);

    button.setEnabled(false);
    Colours disabled = ColoursOn(button);
    EXPECT_FALSE(disabled.red);
    EXPECT_TRUE(disabled.blue);
}

TEST(SpeedButton, OnePictureIsGreyedByQtWhenDisabled) {
    TSpeedButton button;
    button.resize(25, 25);
    button.setNumGlyphs(1);
    QPixmap red(16, 16);
    red.fill(Qt::red);
    button.setGlyph(red);
    button.setEnabled(false);
    const Colours disabled = ColoursOn(button);
    EXPECT_FALSE(disabled.red);
    EXPECT_FALSE(disabled.blue);
}

TEST(SpeedButton, GlyphIsCutIntoItsPictures) {
    TSpeedButton button;
    button.setNumGlyphs(2);
    button.setGlyph(RedThenBlue());
    EXPECT_EQ(button.GlyphPicture(1).toImage().pixelColor(3, 3), QColor(Qt::blue));
    EXPECT_TRUE(button.GlyphPicture(2).isNull());
    button.setNumGlyphs(9);
    EXPECT_EQ(button.NumGlyphs(), 4);
    button.setNumGlyphs(0);
    EXPECT_EQ(button.NumGlyphs(), 1);
    EXPECT_EQ(button.GlyphPicture(0).size(), QSize(32, 16));
}

TEST(SpeedButton, ClickRunsItWithoutTakingTheFocus) {
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* edit = new QLineEdit;
    auto* button = new TSpeedButton;
    button->setGlyph(RedThenBlue());
    button->setNumGlyphs(2);
    layout->addWidget(edit);
    layout->addWidget(button);
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    edit->setFocus();
    QSignalSpy clicked(button, &QToolButton::clicked);

    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(clicked.count(), 1);
    EXPECT_TRUE(edit->hasFocus());
    EXPECT_EQ(button->focusPolicy(), Qt::NoFocus);
    QTest::keyClick(edit, Qt::Key_Tab);
    EXPECT_FALSE(button->hasFocus());
}

}  // namespace
}  // namespace orv
