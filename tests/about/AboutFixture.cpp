/*
 * Drives the About box and its licence form for the tests, and reads back what they show. Both
 * forms are modal, so the order is the same for each: the answer is queued first, then the form is
 * opened, and the answer runs inside the form's own loop once the window is active.
 */
#include "tests/about/AboutFixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include "about/pendrel.h"
#include "tests/support/Modal.h"

namespace orv::test {

QString LabelCaption(QWidget* form, const char* name) {
    QLabel* label = form->findChild<QLabel*>(QLatin1String(name));
    // A missing label gives a text such as "<no Version>", so a comparison fails with the label's
    // name instead of crashing on null.
    return label ? label->property("Caption").toString() : QStringLiteral("<no %1>").arg(QLatin1String(name));
}

TAboutCaptions CaptionsOf(QWidget* box) {
    auto* license = box->findChild<QAbstractButton*>(QStringLiteral("LicenseBtn"));
    return {box->windowTitle(),           LabelCaption(box, "ProductName"), LabelCaption(box, "Version"),
            LabelCaption(box, "Copyright"), LabelCaption(box, "Comments"),
            license ? license->text() : QString()};
}

namespace {

// The answer runs once the form is the active window, as the user finds it.
std::function<void(QWidget*)> WhenActive(std::function<void(QWidget*)> answer) {
    return [answer = std::move(answer)](QWidget* form) {
        // EXPECT, not ASSERT: the answer must run even after a failure here, as it is what closes
        // the form and lets the caller go on.
        EXPECT_TRUE(QTest::qWaitForWindowActive(form)) << form->objectName().toStdString();
        answer(form);
    };
}

}  // namespace

std::int16_t ShowAboutBox(const char* product, const char* version, const char* copyright,
                          const char* comments, std::int16_t country, std::function<void(QWidget*)> answer) {
    AnswerModal(WhenActive(std::move(answer)));
    return SHOWORVABOUTBOX(product, version, copyright, comments, country);
}

void OpenLicense(QWidget* box, std::function<void(QWidget*)> answer) {
    // The licence form is shown before its modal loop runs, so the queued answer finds it.
    AnswerModal(WhenActive(std::move(answer)));
    QTest::mouseClick(box->findChild<QAbstractButton*>(QStringLiteral("LicenseBtn")), Qt::LeftButton);
}

int LibraryWidgets() {
    int count = 0;
    for (QWidget* widget : QApplication::allWidgets()) {
        // Child widgets count through their top-level window, so one open box adds its labels and
        // buttons too; only zero has a fixed meaning.
        const QString name = widget->window()->objectName();
        if (name == QLatin1String("OrvAboutBox") || name.startsWith(QLatin1String("LicenseBox"))) ++count;
    }
    return count;
}

}  // namespace orv::test
