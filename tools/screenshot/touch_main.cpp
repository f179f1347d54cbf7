// Makes the README's picture of the time-stamp program's window: a demo directory with a
// few files, two of them in the target list, drawn under the offscreen platform.
#include <QDir>
#include <QFile>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/app/Application.h"
#include "platform/regional/Regional.h"
#include "touch/Touchwin.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT.png\n", argv[0]);
        return 2;
    }
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    const QString demo = QDir::tempPath() + QStringLiteral("/orvtouch-demo");
    QDir(demo).removeRecursively();
    QDir().mkpath(demo + QStringLiteral("/sources"));
    for (const char* name : {"MAIN.PAS", "README.TXT", "TOUCH.DPR", "UNIT1.PAS", "notes.txt", "setup.exe"}) {
        QFile file(demo + QLatin1Char('/') + QLatin1String(name));
        if (file.open(QIODevice::WriteOnly)) file.write("demo\n");
    }

    orv::TApplication application(argc, argv);
    orv::LoadFormatSettings();
    orv::TApplication::SetTitle(QStringLiteral("Orv Windows Touch"));
    TTouchForm touchForm;
    TouchForm = &touchForm;
    touchForm.show();
    touchForm.DirectoryListBox->SetDirectory(demo.toStdString());
    touchForm.FileListBox->Items().SetSelected(1, true);
    touchForm.FileListBox->Items().SetSelected(3, true);
    touchForm.AddFileBtnClick();
    touchForm.Timer1Timer();
    orv::TApplication::ProcessMessages();
    touchForm.FileListBox->EnsureLayout();
    touchForm.SelectedListBox->EnsureLayout();
    orv::TApplication::ProcessMessages();

    const bool saved = touchForm.grab().save(QString::fromLocal8Bit(argv[1]));
    TouchForm = nullptr;
    return saved ? 0 : 1;
}
