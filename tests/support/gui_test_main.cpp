#include <gtest/gtest.h>

#include <QString>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>

#include "platform/app/Application.h"
#include "tests/support/TestHome.h"

namespace {

// A warning from Qt is a fault of ours (a handler renamed in code but still bound by name in a
// form only logs "No such slot"), so it fails the test that caused it; outside any test it
// fails the program. The offscreen platform's notices of what it cannot do are no fault.
const char* const kPlatformNotices[] = {
    "This plugin does not support",  // raise(), grabbing the keyboard, propagateSizeHints()...
    "propagateSizeHints",
};

QtMessageHandler previousHandler = nullptr;

bool IsPlatformNotice(const QString& message) {
    for (const char* notice : kPlatformNotices)
        if (message.contains(QLatin1String(notice))) return true;
    return false;
}

void FailOnWarning(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (previousHandler)
        previousHandler(type, context, message);
    else
        std::fprintf(stderr, "%s\n", qPrintable(message));
    if ((type == QtWarningMsg || type == QtCriticalMsg) && !IsPlatformNotice(message))
        ADD_FAILURE() << "Qt " << (type == QtWarningMsg ? "warning" : "critical message") << ": "
                      << message.toStdString();
}

}  // namespace

int main(int argc, char** argv) {
    orv::test::UsePrivateHome();
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    testing::InitGoogleTest(&argc, argv);
    previousHandler = qInstallMessageHandler(FailOnWarning);
    orv::TApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
