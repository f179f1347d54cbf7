/*
 * Runs the search program; the forms, declared after the application object, are destroyed before
 * it.
 */
#include "grep/GrepForms.h"
#include "grep/GrepWin.h"
#include "platform/app/Application.h"

int main(int argc, char** argv) {
    orv::TApplication application(argc, argv);
    QGuiApplication::setDesktopFileName(QStringLiteral("orvgrep"));

    TGrepForms forms;
    forms.Main().show();
    return orv::TApplication::exec();
}
