/*
 * Cuts the glyph strip into equal pictures and rebuilds the button's icon from them whenever the
 * strip or its count changes.
 */
#include "platform/controls/TSpeedButton.h"

#include <QIcon>

#include <algorithm>

namespace orv {

TSpeedButton::TSpeedButton(QWidget* parent) : QToolButton(parent) {
    setFocusPolicy(Qt::NoFocus);
    setAutoRaise(true);
    setToolButtonStyle(Qt::ToolButtonIconOnly);
}

void TSpeedButton::setGlyph(const QPixmap& glyph) {
    glyph_ = glyph;
    UpdateIcon();
}

void TSpeedButton::setNumGlyphs(int count) {
    numGlyphs_ = std::clamp(count, 1, 4);
    UpdateIcon();
}

QPixmap TSpeedButton::GlyphPicture(int index) const {
    if (glyph_.isNull() || index < 0 || index >= numGlyphs_) return {};
    // Division drops odd columns: a strip 33 wide with two pictures gives 16 each, and the last
    // column is never used.
    const int width = glyph_.width() / numGlyphs_;
    // QPixmap::copy() takes an empty rectangle to mean the whole pixmap, so a strip narrower than
    // its count must stop here.
    if (width == 0) return {};
    return glyph_.copy(index * width, 0, width, glyph_.height());
}

void TSpeedButton::UpdateIcon() {
    const QPixmap normal = GlyphPicture(0);
    if (normal.isNull()) {
        setIcon(QIcon());
        return;
    }
    QIcon icon;
    icon.addPixmap(normal, QIcon::Normal);
    // With one picture Qt greys it for the disabled look.
    if (numGlyphs_ >= 2) icon.addPixmap(GlyphPicture(1), QIcon::Disabled);
    setIconSize(normal.size());
    setIcon(icon);
}

}  // namespace orv
