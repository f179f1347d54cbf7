// The About component a main window holds: its values reach the About box, an empty Product
// takes the application title once, and Execute tells OK from every other close.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QTest>

#include <string>

#include "about/AboutDlg.h"
#include "platform/app/Application.h"
#include "tests/about/AboutFixture.h"
#include "tests/support/Modal.h"

namespace orv::test {
namespace {

// Runs Execute with `answer` queued for the About box.
bool Execute(TOrvAboutDlg& dialog, std::function<void(QWidget*)> answer) {
    // The answer has to be queued first, because Execute returns only after the box is closed;
    // queued afterwards, it would come too late to close it.
    AnswerModal(std::move(answer));
    return dialog.Execute();
}

// One dialog runs twice. The first run finds Product empty and stores the application title in it;
// the second must show that stored text, although the title has changed in between.
TEST(AboutComponent, EmptyProductTakesTheTitleOnceAndKeepsIt) {
    TApplication::SetTitle(QStringLiteral("Orv Windows Test"));
    TOrvAboutDlg dialog;
    dialog.setVersion(QStringLiteral("2.3"));
    TAboutCaptions shown[2];
    for (TAboutCaptions& captions : shown) {
        Execute(dialog, [&](QWidget* box) {
            // Copied while the box is still open; the comparisons further down work on this copy
            // alone.
            captions = CaptionsOf(box);
            box->close();
        });
        EXPECT_EQ(dialog.Product(), QStringLiteral("Orv Windows Test"));
        TApplication::SetTitle(QStringLiteral("Another title"));  // not read again
    }
    for (const TAboutCaptions& captions : shown) {
        EXPECT_EQ(captions.product, QStringLiteral("Orv Windows Test"));
        EXPECT_EQ(captions.title, QStringLiteral("About Orv Windows Test"));
        EXPECT_EQ(captions.version, QStringLiteral("Version 2.3"));
        EXPECT_TRUE(captions.comments.contains(QStringLiteral("&License")));  // the library's default
    }
}

TEST(AboutComponent, ValuesReachTheBoxWhole) {
    // 253 one-byte letters and é, which takes two bytes in UTF-8: 254 characters but 255 bytes.
    // With one more x the product has 256 bytes, and the x must be gone from the box.
    const QString longest = QString(253, QLatin1Char('p')) + QChar(0xE9);  // 255 bytes
    // Country 65575 is 65536 + 39: wrapped to 16 bits it would turn into 39 and give "Versione 9",
    // so that row tells clamping or refusing from wrapping.
    const struct {
        QString product, shown;
        int country;
        const char* version;
    } cases[] = {
        {longest, longest, 0, "Version 9"},
        {longest + QLatin1Char('x'), longest, 0, "Version 9"},   // a short string keeps 255 bytes
        {QStringLiteral("P"), QStringLiteral("P"), 39, "Versione 9"},
        {QStringLiteral("P"), QStringLiteral("P"), 65575, "Version 9"},  // kept 16-bit, not wrapped onto 39
    };
    for (const auto& c : cases) {
        // A new dialog for each row, so that no value is left over from the row before.
        TOrvAboutDlg dialog;
        dialog.setProduct(c.product);
        dialog.setVersion(QStringLiteral("9"));
        dialog.setCopyright(QStringLiteral("© Someone"));
        dialog.setComments(QStringLiteral("Said & done"));
        dialog.setCountry(c.country);
        TAboutCaptions captions;
        Execute(dialog, [&](QWidget* box) {
            captions = CaptionsOf(box);
            box->close();
        });
        EXPECT_EQ(captions.product, c.shown) << c.country;
        EXPECT_EQ(captions.version, QString::fromUtf8(c.version)) << c.country;
        EXPECT_EQ(captions.copyright, QStringLiteral("Copyright © Someone"));
        EXPECT_EQ(captions.comments, QStringLiteral("Said & done"));
    }
}

TEST(AboutComponent, ExecuteIsTrueOnlyForOk) {
    TOrvAboutDlg dialog;
    // With Product set, a title left behind by another test plays no part.
    dialog.setProduct(QStringLiteral("P"));
    EXPECT_TRUE(Execute(dialog, [](QWidget* box) {
        QTest::mouseClick(box->findChild<QAbstractButton*>(QStringLiteral("OkBtn")), Qt::LeftButton);
    }));
    EXPECT_FALSE(Execute(dialog, [](QWidget* box) { box->close(); }));
}

}  // namespace
}  // namespace orv::test
