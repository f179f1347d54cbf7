// Preloaded into the plain C program as its user: when the library's Qt application starts
// it answers each About box in turn, first with OK and then with the window's close, and
// writes what the box showed to stderr. The program itself knows nothing of Qt.
#include <QApplication>
#include <QCoreApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include <cstdio>

namespace {

int answered = 0;
QPointer<QWidget> lastBox;

void Answer() {
    QWidget* box = QApplication::activeModalWidget();
    if (!box || box == lastBox) {
        QTimer::singleShot(10, Answer);
        return;
    }
    lastBox = box;
    QLabel* product = box->findChild<QLabel*>(QStringLiteral("ProductName"));
    std::fprintf(stderr, "shown: %s|%s\n", qPrintable(box->windowTitle()),
                 qPrintable(product ? product->property("Caption").toString() : QStringLiteral("?")));
    if (answered++ == 0)
        box->findChild<QPushButton*>(QStringLiteral("OkBtn"))->click();
    else
        box->close();
    QTimer::singleShot(10, Answer);
}

void Start() { QTimer::singleShot(0, Answer); }

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(Start)
