#pragma once
#include <QWidget>

namespace orv {

// The forms' stored places were made for a narrower font than the desktop's. FitTexts makes
// every fixed text of `form` fit its control, growing the control rather than clipping it:
// - a button (check boxes and radio buttons included), a group box or a fixed-size label
//   whose text needs more width grows to the right by what it lacks;
// - a label that sizes itself to its text (a TLabel with AutoSize) keeps a gap to the
//   control that stands to its right on its line;
// - where a control grows or a label comes too close, the controls that begin at or right of
//   that edge move right along with it, the controls that reach across the edge grow, and the
//   parent grows where the row would come closer to its right side than the margin its
//   children keep; so on up to the window, whose minimum width follows (a window with a
//   dialog border keeps a fixed size, the new one). A parent placed by a layout asks the
//   layout for the width instead.
// Word-wrapped labels fit by wrapping; edits, lists and pictures are left alone; so is a
// control whose property "ShowsData" is true (a label whose text the program writes: a
// caller's text in a place of fixed size clips there by design, a path is shortened by the
// list that writes it), and such a control does not grow as one that reaches across an edge.
// TForm and TModalForm call it when they are shown.
void FitTexts(QWidget* form);

}  // namespace orv
