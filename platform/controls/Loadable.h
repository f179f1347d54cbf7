#pragma once
#include <QString>
#include <QWidget>

#include "platform/core/Bytes.h"
#include "platform/core/Exception.h"

namespace orv {

// A control that links to other controls of its form by their names, as the form's stored
// description gives them. The links can only be made once every control of the form
// exists, so a form's constructor calls FormLoaded() right after setupUi().
class TLoadable {
public:
    virtual ~TLoadable() = default;
    virtual void Loaded(QWidget* form) = 0;
};

// Lets every control of `form` (the form itself included) resolve its links. Throws
// orv::Exception when a link names no control of the right kind.
void FormLoaded(QWidget* form);

// The control of kind T named `name` in `form`; throws orv::Exception when there is none.
template <class T>
T* FindLinkedControl(QWidget* form, const QString& name, const QString& linkedFrom) {
    T* control = form->findChild<T*>(name);
    if (!control)
        throw Exception("Control \"" + Bytes(linkedFrom) + "\" links to \"" +
                        Bytes(name) + "\", which is not in the form");
    return control;
}

}  // namespace orv
