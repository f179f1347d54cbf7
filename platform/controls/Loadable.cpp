/*
 * Calls Loaded() on the form itself, which findChildren() leaves out, then on its TLoadable
 * descendants.
 */
#include "platform/controls/Loadable.h"

namespace orv {

void FormLoaded(QWidget* form) {
    if (auto* self = dynamic_cast<TLoadable*>(form)) self->Loaded(form);
    for (QWidget* child : form->findChildren<QWidget*>())
        if (auto* control = dynamic_cast<TLoadable*>(child)) control->Loaded(form);
}

}  // namespace orv
