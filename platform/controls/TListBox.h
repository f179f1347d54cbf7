#pragma once
#include "platform/controls/TCustomListBox.h"

namespace orv {

// The standard list box. With Sorted, Items().Add() puts each name at its sorted place (the
// same name may stand twice); otherwise it appends.
class TListBox : public TCustomListBox {
    Q_OBJECT
    Q_PROPERTY(bool Sorted READ Sorted WRITE setSorted)

public:
    explicit TListBox(QWidget* parent = nullptr) : TCustomListBox(parent) {}

    bool Sorted() const { return Items().Sorted(); }
    void setSorted(bool sorted) { Items().SetSorted(sorted); }
};

}  // namespace orv
