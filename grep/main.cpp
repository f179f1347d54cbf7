#include "grep/GrepForms.h"
#include "grep/GrepWin.h"
#include "platform/app/Application.h"
#include "platform/dirsearch/OpenFileLimit.h"

int main(int argc, char** argv) {
    // A deep walk keeps one directory open per level.
    orv::RaiseOpenFileLimit();
    orv::TApplication application(argc, argv);
    QGuiApplication::setDesktopFileName(QStringLiteral("orvgrep"));

    TGrepForms forms;
    forms.Main().show();
    return orv::TApplication::exec();
}
