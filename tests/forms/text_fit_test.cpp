// Every form of the suite, as the desktop's default font draws it: no control's text is
// wider than the control, and no control reaches past its parent. The forms' stored places were
// made for a narrower font; a form that shows "Recurse Subdi" fails here.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOptionButton>

#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <cstdlib>
#include <sys/stat.h>

#include "grep/GrepForms.h"
#include "grep/GrepWin.h"
#include "grep/Options.h"
#include "touch/Touchwin.h"

namespace {

// One row per form: how to make it as its program does. The other programs' forms join here.
struct FormFactory {
    const char* name;
    std::function<std::shared_ptr<QWidget>()> make;
};

std::shared_ptr<QWidget> GrepMainWindow() {
    auto forms = std::make_shared<TGrepForms>();
    return std::shared_ptr<QWidget>(forms, &forms->Main());
}

std::shared_ptr<QWidget> GrepOptions() {
    auto forms = std::make_shared<TGrepForms>();
    return std::shared_ptr<QWidget>(forms, &forms->Options());
}

std::shared_ptr<QWidget> TouchMainWindow() { return std::make_shared<TTouchForm>(); }

const FormFactory kForms[] = {
    {"TGrepForm", GrepMainWindow},
    {"TOptionsForm", GrepOptions},
    {"TTouchForm", TouchMainWindow},
};

QString Plain(QString text) {
    text.replace(QRegularExpression(QStringLiteral("&(.)")), QStringLiteral("\\1"));
    return text;
}

// The width a control's text needs, or 0 for a control whose text is not checked (edits
// and lists scroll, the status line shows data).
int NeededWidth(QWidget* control) {
    const QFontMetrics metrics = control->fontMetrics();
    if (auto* label = qobject_cast<QLabel*>(control)) {
        if (label->wordWrap() || label->text().isEmpty()) return 0;
        return label->sizeHint().width();
    }
    if (qobject_cast<QCheckBox*>(control) || qobject_cast<QRadioButton*>(control)) {
        auto* button = static_cast<QAbstractButton*>(control);
        return button->text().isEmpty() ? 0 : button->sizeHint().width();
    }
    if (auto* button = qobject_cast<QPushButton*>(control)) {
        if (button->text().isEmpty()) return 0;
        const int margin = button->style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, button);
        const int frame = button->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, button);
        const int icon = button->icon().isNull() ? 0 : button->iconSize().width() + 4;
        return metrics.horizontalAdvance(Plain(button->text())) + icon + 2 * (margin + frame);
    }
    if (auto* group = qobject_cast<QGroupBox*>(control)) {
        if (group->title().isEmpty()) return 0;
        return metrics.horizontalAdvance(Plain(group->title())) + 2 * 8;  // the title's inset and gap
    }
    return 0;
}

class TextFit : public testing::Test {
protected:
    void SetUp() override {
        // A short current directory, which the directory label shows as data.
        saved_ = QDir::currentPath();
        QDir::setCurrent(QStringLiteral("/"));
        const std::string config = std::getenv("XDG_CONFIG_HOME");
        mkdir(config.c_str(), 0700);
        std::ofstream(config + "/OrvGrep.ini") << "[Product]\nName=Orv Windows Grep\n";
    }
    void TearDown() override { QDir::setCurrent(saved_); }
    QString saved_;
};

TEST_F(TextFit, EveryControlsTextFitsItInEveryForm) {
    for (const FormFactory& factory : kForms) {
        const std::shared_ptr<QWidget> form = factory.make();
        form->show();
        QApplication::processEvents();
        int measured = 0;
        for (QWidget* control : form->findChildren<QWidget*>()) {
            if (!control->isVisible()) continue;
            const std::string where = std::string(factory.name) + "." + control->objectName().toStdString();
            if (const int needed = NeededWidth(control)) {
                EXPECT_LE(needed, control->width()) << where << " is clipped";
                ++measured;
            }
            QWidget* parent = control->parentWidget();
            if (parent && !control->objectName().isEmpty() && !control->objectName().startsWith(QStringLiteral("qt_"))) {
                EXPECT_LE(control->geometry().right(), parent->width() - 1) << where << " reaches past its parent";
            }
        }
        EXPECT_GT(measured, 0) << factory.name << ": no text was measured";
        form->hide();
    }
}

}  // namespace
