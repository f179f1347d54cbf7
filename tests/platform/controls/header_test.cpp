#include <gtest/gtest.h>

#include <QImage>
#include <QPalette>

#include "platform/controls/THeader.h"
#include "platform/core/Exception.h"

namespace orv {
namespace {

TEST(Header, SectionTextsAndTheirIndexes) {
    THeader header;
    EXPECT_EQ(header.Sections(), QStringList{QString()});
    header.setSections({QStringLiteral("banner")});
    EXPECT_EQ(header.SectionText(0), QStringLiteral("banner"));
    header.SetSectionText(0, QStringLiteral("Searching : /tmp/x"));
    EXPECT_EQ(header.SectionText(0), QStringLiteral("Searching : /tmp/x"));
    for (int bad : {-1, 1, 7}) {
        EXPECT_THROW(header.SetSectionText(bad, QStringLiteral("x")), Exception) << bad;
        EXPECT_THROW(header.SectionText(bad), Exception) << bad;
    }
    EXPECT_EQ(header.Sections(), QStringList{QStringLiteral("Searching : /tmp/x")});
}

TEST(Header, OneSectionSpansTheWidthWithItsTextThreePixelsInAndCentred) {
    THeader header;
    header.resize(431, 26);
    EXPECT_EQ(header.SectionRect(0), header.contentsRect());

    QPalette palette = header.palette();
    palette.setColor(QPalette::WindowText, Qt::red);
    header.setPalette(palette);
    header.SetSectionText(0, QStringLiteral("IIII"));
    const QImage image = header.grab().toImage();

    int left = image.width(), top = image.height(), bottom = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.red() > 150 && c.green() < 100 && c.blue() < 100) {
                left = std::min(left, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    ASSERT_GE(bottom, 0) << "no text drawn";
    EXPECT_GE(left, 3);
    EXPECT_LE(left, 5);  // the glyph's own side bearing
    EXPECT_LE(std::abs((top + bottom) - (image.height() - 1)), 3) << top << ".." << bottom;
}

TEST(Header, SeveralSectionsShareTheWidthAndTheLastTakesTheRest) {
    THeader header;
    header.setSections({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
    header.resize(100, 20);
    const QRect area = header.contentsRect();
    EXPECT_EQ(header.SectionRect(0).left(), area.left());
    EXPECT_EQ(header.SectionRect(1).left(), header.SectionRect(0).right() + 1);
    EXPECT_EQ(header.SectionRect(2).right(), area.right());
}

}  // namespace
}  // namespace orv
