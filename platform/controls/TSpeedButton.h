#pragma once
#include <QPixmap>
#include <QToolButton>

namespace orv {

// A flat picture button that never takes the focus. Its Glyph holds NumGlyphs pictures of
// equal width side by side: the first is shown normally, the second (when there is one)
// while the button is disabled. Further pictures are kept in the glyph but not shown.
class TSpeedButton : public QToolButton {
    Q_OBJECT
    Q_PROPERTY(QPixmap Glyph READ Glyph WRITE setGlyph)
    Q_PROPERTY(int NumGlyphs READ NumGlyphs WRITE setNumGlyphs)

public:
    explicit TSpeedButton(QWidget* parent = nullptr);

    QPixmap Glyph() const { return glyph_; }
    void setGlyph(const QPixmap& glyph);

    int NumGlyphs() const { return numGlyphs_; }
    void setNumGlyphs(int count);  // kept within 1..4

    // Picture `index` (0-based) cut out of the glyph; null when the glyph has none.
    QPixmap GlyphPicture(int index) const;

private:
    void UpdateIcon();

    QPixmap glyph_;
    int numGlyphs_ = 1;
};

}  // namespace orv
