// Makes the README's picture of the main window: a small search in a demo tree, drawn
// under the offscreen platform and saved as a PNG.
#include <QDir>
#include <QFile>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "grep/GrepForms.h"
#include "grep/GrepWin.h"
#include "platform/app/Application.h"

namespace {

void WriteFile(const QString& path, const QByteArray& content) {
    QFile file(path);
    if (file.open(QIODevice::WriteOnly)) file.write(content);
}

QString MakeDemoTree() {
    const QString root = QDir::tempPath() + QStringLiteral("/orvgrep-demo");
    QDir(root).removeRecursively();
    QDir().mkpath(root + QStringLiteral("/notes"));
    WriteFile(root + QStringLiteral("/README.TXT"),
              "Orv demo tree\r\nTODO: write the manual\r\nSee notes for more\r\n");
    WriteFile(root + QStringLiteral("/notes/plan.txt"),
              "first line\nTODO: check the filters\nmiddle line\nTODO: ship it\n");
    WriteFile(root + QStringLiteral("/notes/done.txt"), "nothing left to do here\n");
    return root;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT.png\n", argv[0]);
        return 2;
    }
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // A private settings folder, so the picture shows no welcome message and no user's defaults.
    const QString config = QDir::tempPath() + QStringLiteral("/orvgrep-demo-config");
    QDir().mkpath(config);
    WriteFile(config + QStringLiteral("/OrvGrep.ini"), "[Product]\nName=Orv Windows Grep\n");
    setenv("XDG_CONFIG_HOME", config.toLocal8Bit().constData(), 1);

    orv::TApplication application(argc, argv);
    const QString demo = MakeDemoTree();

    TGrepForms forms;
    TGrepForm& grepForm = forms.Main();
    grepForm.show();
    orv::TApplication::ProcessMessages();

    grepForm.DirectoryListBox1->SetDirectory(demo.toStdString());
    grepForm.ExpressionEdit1->setText(QStringLiteral("TODO"));
    grepForm.RecurseCheckBox->setChecked(true);
    grepForm.SearchBtnClick();
    for (std::int32_t item = 1; item <= grepForm.Outline1->ItemCount(); ++item)
        if (grepForm.Outline1->Level(item) == 1) grepForm.Outline1->Expand(item);
    grepForm.Outline1->SetSelectedItem(1);
    orv::TApplication::ProcessMessages();

    const bool saved = grepForm.grab().save(QString::fromLocal8Bit(argv[1]));
    return saved ? 0 : 1;
}
