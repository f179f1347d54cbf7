#include "grep/GrepWin.h"
#include "grep/Options.h"
#include "platform/app/Application.h"

int main(int argc, char** argv) {
    orv::TApplication application(argc, argv);
    orv::TApplication::SetTitle(QStringLiteral("Orv Windows Grep"));
    QGuiApplication::setDesktopFileName(QStringLiteral("orvgrep"));

    TGrepForm grepForm;
    GrepForm = &grepForm;
    TOptionsForm optionsForm(&grepForm);
    OptionsForm = &optionsForm;

    grepForm.show();
    const int result = orv::TApplication::exec();
    OptionsForm = nullptr;
    GrepForm = nullptr;
    return result;
}
