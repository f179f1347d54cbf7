#pragma once
#include <QWidget>

namespace orv {

// A form's stored places were made for a narrower font than the desktop's: a check box, radio
// button, button, group box or fixed-size label whose text does not fit grows to fit it, and so
// do its parents, up to the window, where the control would reach past them. Call it right
// after setupUi().
void FitTexts(QWidget* form);

// The width that `control`'s own text needs, or 0 when it has none to fit (edits and lists
// scroll; a label that sizes itself or wraps fits by itself).
int TextWidthNeeded(QWidget* control);

}  // namespace orv
