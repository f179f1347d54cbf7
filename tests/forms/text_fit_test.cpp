// Every form of the suite, as the desktop's default font draws it: no control's text is wider
// than the room the style gives it, no text runs into a control beside it, and no control
// reaches past its parent. The forms' stored places were made for a narrower font; a form
// that shows "Recurse Subdi", or "Predefined File Types:" running into "File Filter:", fails
// here. Labels that show data (ShowsData: the caller's texts in the About box, a path) may
// clip, but run into no other control either.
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
#include <QStyleOptionGroupBox>
#include <QTest>

#include <fstream>
#include <functional>
#include <string>

#include <cstdlib>
#include <sys/stat.h>

#include "grep/GrepForms.h"
#include "grep/GrepWin.h"
#include "grep/Options.h"
#include "tests/about/AboutFixture.h"
#include "touch/Touchwin.h"

namespace {

using Inspect = std::function<void(QWidget* form)>;

// One row per form: brings the form up as its program does and hands it to `inspect` while
// it is shown.
struct FormVisit {
    const char* name;
    std::function<void(const Inspect&)> visit;
};

void WhileShown(QWidget* form, const Inspect& inspect) {
    form->show();
    QApplication::processEvents();
    inspect(form);
    form->hide();
}

void Click(QWidget* form, const char* button) {
    QTest::mouseClick(form->findChild<QAbstractButton*>(QLatin1String(button)), Qt::LeftButton);
}

// The library's forms exist only inside its call: they are looked at while its modal loop
// waits for the answer.
void AboutBox(std::int16_t country, const Inspect& inspect) {
    orv::test::ShowAboutBox("Orv Windows Grep", "2.6", "", "", country, [&](QWidget* box) {
        inspect(box);
        Click(box, "OkBtn");
    });
}

void LicenseBox(std::int16_t country, const Inspect& inspect) {
    orv::test::ShowAboutBox("Orv Windows Grep", "2.6", "", "", country, [&](QWidget* box) {
        orv::test::OpenLicense(box, [&](QWidget* license) {
            inspect(license);
            Click(license, "OkBtn");
        });
        Click(box, "OkBtn");
    });
}

const FormVisit kForms[] = {
    {"TGrepForm", [](const Inspect& inspect) { TGrepForms forms; WhileShown(&forms.Main(), inspect); }},
    {"TOptionsForm", [](const Inspect& inspect) { TGrepForms forms; WhileShown(&forms.Options(), inspect); }},
    {"TTouchForm", [](const Inspect& inspect) { TTouchForm form; WhileShown(&form, inspect); }},
    {"TOrvAboutBox", [](const Inspect& inspect) { AboutBox(0, inspect); }},
    {"TOrvAboutBox (Italian)", [](const Inspect& inspect) { AboutBox(39, inspect); }},
    {"TLicenseBoxEng", [](const Inspect& inspect) { LicenseBox(0, inspect); }},
    {"TLicenseBoxIta", [](const Inspect& inspect) { LicenseBox(39, inspect); }},
};

QString Plain(QString text) {
    text.replace(QRegularExpression(QStringLiteral("&(.)")), QStringLiteral("\\1"));
    return text;
}

struct TextRoom {
    int needed = 0;  // 0: the control has no text of its own that must fit
    int room = 0;
};

// What the control's text needs and the room its style draws it in. Edits and lists scroll,
// pictures and the status line show data: they are not measured.
TextRoom TextRoomOf(QWidget* control) {
    if (auto* label = qobject_cast<QLabel*>(control)) {
        if (label->wordWrap() || label->text().isEmpty()) return {};
        return {label->sizeHint().width(), label->width()};
    }
    if (qobject_cast<QCheckBox*>(control) || qobject_cast<QRadioButton*>(control)) {
        auto* button = static_cast<QAbstractButton*>(control);
        if (button->text().isEmpty()) return {};
        return {button->sizeHint().width(), button->width()};
    }
    if (auto* button = qobject_cast<QPushButton*>(control)) {
        if (button->text().isEmpty()) return {};
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        option.icon = button->icon();
        option.iconSize = button->iconSize();
        if (button->autoDefault()) option.features |= QStyleOptionButton::AutoDefaultButton;
        if (button->isDefault()) option.features |= QStyleOptionButton::DefaultButton;
        const QRect contents = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
        const int icon = button->icon().isNull() ? 0 : button->iconSize().width() + 4;  // the style's gap
        return {button->fontMetrics().horizontalAdvance(Plain(button->text())) + icon, contents.width()};
    }
    if (auto* group = qobject_cast<QGroupBox*>(control)) {
        if (group->title().isEmpty()) return {};
        QStyleOptionGroupBox option;
        option.initFrom(group);
        option.text = group->title();
        option.textAlignment = group->alignment();
        option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
        const QRect title =
            group->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, group);
        // The title keeps the same inset on the right as on the left.
        return {title.right() + 1 + title.left(), group->width()};
    }
    return {};
}

bool Named(const QWidget* control) {
    return !control->objectName().isEmpty() && !control->objectName().startsWith(QStringLiteral("qt_"));
}

// The controls beside `control` in its parent that its place overlaps, or, for a label, that
// stand to its right on its line no more than a blank away: "Recurse" and "Expression" one
// blank apart read as one caption. A control that encloses it (a bevel drawn behind it)
// or that it encloses does not count.
QStringList RunInto(QWidget* control) {
    QStringList overlapped;
    const QRect own = control->geometry();
    QRect reach = own;
    if (qobject_cast<QLabel*>(control)) reach.adjust(0, 0, control->fontMetrics().horizontalAdvance(QLatin1Char(' ')) + 1, 0);
    for (QWidget* sibling : control->parentWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (sibling == control || sibling->isWindow() || !sibling->isVisible()) continue;
        const QRect place = sibling->geometry();
        if (place.contains(own) || own.contains(place)) continue;
        if (own.intersects(place) || (place.x() > own.x() && reach.intersects(place)))
            overlapped << sibling->objectName();
    }
    return overlapped;
}

class TextFit : public testing::Test {
protected:
    void SetUp() override {
        const std::string config = std::getenv("XDG_CONFIG_HOME");
        mkdir(config.c_str(), 0700);
        // A long current directory, which the directory labels show shortened to their lists.
        saved_ = QDir::currentPath();
        const QString deep = QString::fromStdString(config) +
                             QStringLiteral("/a directory with a long name/and another one below it");
        ASSERT_TRUE(QDir().mkpath(deep));
        QDir::setCurrent(deep);
        std::ofstream(config + "/OrvGrep.ini") << "[Product]\nName=Orv Windows Grep\n";
    }
    void TearDown() override { QDir::setCurrent(saved_); }
    QString saved_;
};

TEST_F(TextFit, EveryTextFitsItsControlAndRunsIntoNoOtherInEveryForm) {
    for (const FormVisit& form : kForms) {
        int measured = 0;
        form.visit([&](QWidget* shown) {
            for (QWidget* control : shown->findChildren<QWidget*>()) {
                if (!control->isVisible() || control->isWindow() || !Named(control)) continue;
                const std::string where = std::string(form.name) + "." + control->objectName().toStdString();
                EXPECT_LE(control->geometry().right(), control->parentWidget()->width() - 1)
                    << where << " reaches past its parent";
                const TextRoom text = TextRoomOf(control);
                if (text.needed == 0) continue;
                ++measured;
                if (!control->property("ShowsData").toBool()) {
                    EXPECT_LE(text.needed, text.room) << where << " is clipped";
                }
                const QStringList runInto = RunInto(control);
                EXPECT_TRUE(runInto.isEmpty()) << where << " runs into " << runInto.join(QStringLiteral(", ")).toStdString();
            }
        });
        EXPECT_GT(measured, 0) << form.name << ": no text was measured";
    }
}

}  // namespace
