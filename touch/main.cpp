#include "platform/app/Application.h"
#include "platform/regional/Regional.h"
#include "touch/Touchwin.h"

int main(int argc, char** argv) {
    orv::TApplication application(argc, argv);
    // After the application object: its constructor has set the locale from the environment.
    orv::LoadFormatSettings();
    orv::TApplication::SetTitle(QStringLiteral("Orv Windows Touch"));
    QGuiApplication::setDesktopFileName(QStringLiteral("orvtouch"));

    TTouchForm touchForm;
    TouchForm = &touchForm;
    touchForm.show();
    orv::TApplication::exec();
    TouchForm = nullptr;
    return 0;
}
