// The search program's pictures: sizes, colours and the disabled halves of the buttons.
#include <gtest/gtest.h>

#include <QImage>
#include <QSet>

namespace {

// Each row gives the exact size and the largest number of opaque colours allowed; both ends of the
// colour range are checked.
TEST(Pictures, SearchProgramPicturesHaveTheirSizesAndColours) {
    const struct { const char* name; QSize size; int maxColours; } cases[] = {
        {"AboutBtn.xpm", {20, 20}, 256},      {"CloseBtn.xpm", {32, 16}, 256},
        {"SearchBtn.xpm", {32, 16}, 256},     {"OptionsBtn.xpm", {32, 16}, 256},
        {"StopBtn.xpm", {36, 18}, 256},       {"PicturePlus.xpm", {12, 12}, 16},
        {"PictureMinus.xpm", {12, 12}, 16},   {"PictureOpen.xpm", {17, 17}, 16},
        {"PictureClosed.xpm", {17, 17}, 16},  {"OrvGrep.xpm", {32, 32}, 16},
        {"orvgrep.png", {32, 32}, 16},
    };
    for (const auto& c : cases) {
        const QImage image(QStringLiteral(":/grep/") + QLatin1String(c.name));
        // A missing resource or an unreadable picture gives a null image. The test ends here,
        // since the checks below would mean nothing for it.
        ASSERT_FALSE(image.isNull()) << c.name;
        EXPECT_EQ(image.size(), c.size) << c.name;
        QSet<QRgb> colours;
        // Fully opaque pixels alone are counted, so a transparent background does not use up one
        // of the 16 or 256 colours.
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (qAlpha(image.pixel(x, y)) == 255) colours.insert(image.pixel(x, y));
        EXPECT_LE(colours.size(), c.maxColours) << c.name;
        // Fewer than two colours would mean a blank or a wholly transparent picture.
        EXPECT_GE(colours.size(), 2) << c.name;
    }
    // The program icon is one picture, kept twice: as XPM for the window, PNG for the desktop.
    EXPECT_EQ(QImage(QStringLiteral(":/grep/OrvGrep.xpm")).convertToFormat(QImage::Format_ARGB32),
              QImage(QStringLiteral(":/grep/orvgrep.png")).convertToFormat(QImage::Format_ARGB32));
}

// A button picture holds two glyphs side by side, the normal look on the left and the disabled one
// on the right.
TEST(Pictures, DisabledLookDiffersFromTheNormalOne) {
    for (const char* name : {"CloseBtn.xpm", "SearchBtn.xpm", "OptionsBtn.xpm", "StopBtn.xpm"}) {
        const QImage glyph(QStringLiteral(":/grep/") + QLatin1String(name));
        // StopBtn.xpm is 36 wide, so its halves start at 0 and 18; the 32 wide ones split at 16.
        const int half = glyph.width() / 2;
        EXPECT_NE(glyph.copy(0, 0, half, glyph.height()), glyph.copy(half, 0, half, glyph.height())) << name;
    }
}

}  // namespace
