// The export's About box as the caller's user meets it: what it shows for the caller's texts
// and country, how it closes, where it stands, and what happens when a step fails.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QScreen>
#include <QTest>
#include <QWindow>

#include <sys/mman.h>
#include <unistd.h>

#include <cstring>
#include <string>

#include "about/pendrel.h"
#include "tests/about/AboutFixture.h"
#include "tests/support/Modal.h"

namespace orv::test {
namespace {

// The length is passed explicitly, so the whole string is converted, even past a zero byte. Bytes
// that are not valid UTF-8 become U+FFFD.
QString Text(const std::string& bytes) { return QString::fromUtf8(bytes.data(), qsizetype(bytes.size())); }

// Each row is one call and the captions it must give. Only country 39 selects Italian; 0, 1, 44,
// -39 and 390 all give English, so neither the sign nor a leading 39 may be enough.
TEST(AboutBox, CaptionsFollowTheTextsAndTheCountry) {
    const struct {
        const char *product, *version, *copyright, *comments;
        std::int16_t country;
        const char *title, *shownProduct, *shownVersion, *shownCopyright;
        bool italian;
    } cases[] = {
        {"Orv Windows Grep", "2.6", "© 1996 A. K.", "Credits", 0, "About Orv Windows Grep", "Orv Windows Grep",
         "Version 2.6", "Copyright © 1996 A. K.", false},
        {"", "2.6", "x", "", 0, "About Pendrel Quendle", "Pendrel Quendle", "Version 2.6", "Copyright x", false},
        {"", "2.6", "x", "", 39, "Info su Pendrel Quendle", "Pendrel Quendle", "Versione 2.6", "Copyright x", true},
        {"P", "", "", "Given", 39, "Info su P", "P", "Versione ", "Copyright ", true},
        {"P", "", "", "", 0, "About P", "P", "Version ", "Copyright ", false},
        {nullptr, nullptr, nullptr, nullptr, 39, "Info su Pendrel Quendle", "Pendrel Quendle", "Versione ",
         "Copyright ", true},
        {"  Spaced  mIxEd ", " 1 ", "c", "  As Is  ", 1, "About   Spaced  mIxEd ", "  Spaced  mIxEd ", "Version  1 ",
         "Copyright c", false},
        {"P", "v", "c", "", 44, "About P", "P", "Version v", "Copyright c", false},
        {"P", "v", "c", "", -39, "About P", "P", "Version v", "Copyright c", false},
        {"P", "v", "c", "", 390, "About P", "P", "Version v", "Copyright c", false},
    };
    // Indexed by the row's `italian` flag: [0] holds the English default comment, [1] the Italian
    // one. The first row of a language without a comment fills its entry, and later ones are
    // compared with it.
    QString defaultComment[2];
    for (const auto& c : cases) {
        TAboutCaptions shown;
        QString commentsHtml;
        // The callback runs while the box is open, so everything needed from the widgets is copied
        // into locals here. The checks below run after the box has been closed and must not touch
        // it.
        const int result = ShowAboutBox(c.product, c.version, c.copyright, c.comments, c.country, [&](QWidget* box) {
            shown = CaptionsOf(box);
            commentsHtml = box->findChild<QLabel*>(QStringLiteral("Comments"))->text();
            box->close();
        });
        const std::string where = std::string(c.title) + " / " + std::to_string(c.country);
        EXPECT_EQ(result, 2) << where;
        EXPECT_EQ(shown.title, QString::fromUtf8(c.title)) << where;
        EXPECT_EQ(shown.product, QString::fromUtf8(c.shownProduct)) << where;
        EXPECT_EQ(shown.version, QString::fromUtf8(c.shownVersion)) << where;
        EXPECT_EQ(shown.copyright, QString::fromUtf8(c.shownCopyright)) << where;
        EXPECT_EQ(shown.license, c.italian ? QStringLiteral("&Licenza") : QStringLiteral("&License")) << where;
        // A comment that was given must appear unchanged, and the checks of the default text below
        // do not apply to it. Null and empty both fall through to them.
        if (c.comments && *c.comments) {
            EXPECT_EQ(shown.comments, QString::fromUtf8(c.comments)) << where;
            continue;
        }
        // The default comment names the licence button with its letter underlined.
        EXPECT_TRUE(shown.comments.contains(c.italian ? QStringLiteral("&Licenza") : QStringLiteral("&License")))
            << shown.comments.toStdString();
        // The caption marks the shortcut letter with an ampersand, but the label's own text is
        // HTML and has to underline the letter itself, so the two forms are checked separately.
        EXPECT_TRUE(commentsHtml.contains(QStringLiteral("<u>L</u>"))) << commentsHtml.toStdString();
        QString& same = defaultComment[c.italian];
        if (same.isEmpty()) same = shown.comments;
        EXPECT_EQ(shown.comments, same) << where;
    }
    // Rows of both languages leave the comment empty, so both entries are filled by now. This
    // catches one default text being used for both languages.
    EXPECT_NE(defaultComment[0], defaultComment[1]);
}

// The limit counts UTF-8 bytes, not characters, and a character that would cross it is dropped
// whole. With 254 letters and a two-byte é the text needs 256 bytes, so 254 remain; with 253
// letters it needs exactly 255 and the é stays.
TEST(AboutBox, TextsAreCutTo255BytesAndNeverInsideACharacter) {
    const std::string e = "\xC3\xA9";  // é, two bytes
    const struct {
        std::string product;
        QString shownProduct;
        // The expected size of the window title in UTF-8 bytes; 0 skips the title checks for that
        // row.
        int titleBytes;
    } cases[] = {
        {std::string(255, 'a'), Text(std::string(255, 'a')), 255},
        {std::string(300, 'b'), Text(std::string(255, 'b')), 255},
        {std::string(254, 'c') + e, Text(std::string(254, 'c')), 255},  // é would need byte 256
        {std::string(253, 'd') + e, Text(std::string(253, 'd') + e), 255},
        {"bad \xFF byte", QStringLiteral("bad \uFFFD byte"), 0},
    };
    for (const auto& c : cases) {
        TAboutCaptions shown;
        ShowAboutBox(c.product.c_str(), "", "", "", 0, [&](QWidget* box) {
            shown = CaptionsOf(box);
            box->close();
        });
        EXPECT_EQ(shown.product, c.shownProduct) << c.product.size();
        if (c.titleBytes) {
            // "About " and the name's first bytes, 255 bytes in all.
            EXPECT_EQ(shown.title.toUtf8().size(), c.titleBytes) << c.product.size();
            // The title is cut after its prefix has been added. "About " takes 6 bytes, so 249
            // bytes of the name are left: for the row of 300 letters the title holds 249 of them,
            // though the product label shows 255.
            EXPECT_TRUE(Text("About " + c.product).startsWith(shown.title)) << c.product.size();
        }
    }
}

// A text without its zero is read in its first 256 bytes and no further: the page after them
// cannot be read at all.
TEST(AboutBox, ReadsNoFurtherThan256Bytes) {
    // The protection below works on whole pages, so the layout is built from the system's page
    // size.
    const long page = sysconf(_SC_PAGESIZE);
    // Two pages in one mapping, so that the second is certain to follow the first directly.
    auto* area = static_cast<char*>(mmap(nullptr, 2 * page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0));
    ASSERT_NE(area, MAP_FAILED);
    // Without the unreadable second page a read too far would go unnoticed and the test would
    // prove nothing, so a failure here ends it.
    ASSERT_EQ(mprotect(area + page, page, PROT_NONE), 0);
    // The text ends exactly at the page border. With pages of 4096 bytes it fills offsets 3840 to
    // 4095, and reading one byte more, at 4096, stops the process.
    char* text = area + page - 256;
    // All 256 bytes are filled and no zero is written, so nothing in the text itself tells the
    // reader to stop.
    std::memset(text, 'z', 256);
    TAboutCaptions shown;
    ShowAboutBox(text, text, text, text, 0, [&](QWidget* box) {
        shown = CaptionsOf(box);
        box->close();
    });
    EXPECT_EQ(shown.product, Text(std::string(255, 'z')));
    EXPECT_EQ(shown.comments, Text(std::string(255, 'z')));
    // The prefix counts towards the 255 bytes: "Version " takes 8, which leaves 247 for the
    // caller's text. The product and the comment have no prefix and show 255.
    EXPECT_EQ(shown.version, Text("Version " + std::string(247, 'z')));
    munmap(area, 2 * page);
}

// The results are 1 for OK, by mouse or by Enter, and 2 for any close from outside. Each row opens
// a new box, so one way of closing cannot affect the next.
TEST(AboutBox, OkGivesOneAndEveryOtherCloseTwo) {
    const struct {
        const char* how;
        std::function<void(QWidget*)> close;
        int result;
    } cases[] = {
        {"click OK", [](QWidget* box) {
             QTest::mouseClick(box->findChild<QAbstractButton*>(QStringLiteral("OkBtn")), Qt::LeftButton);
         }, 1},
        {"Enter", [](QWidget* box) { QTest::keyClick(box, Qt::Key_Return); }, 1},
        {"window manager", [](QWidget* box) { box->windowHandle()->close(); }, 2},
        {"Escape, then close", [](QWidget* box) {
             // A plain QDialog would be rejected by Escape. The visibility check comes before
             // close(), so the final 2 is known to come from the close and not from the key.
             QTest::keyClick(box, Qt::Key_Escape);  // the box has no cancel button
             EXPECT_TRUE(box->isVisible());
             box->close();
         }, 2},
    };
    for (const auto& c : cases) {
        QString focused;
        const int result = ShowAboutBox("P", "1", "c", "", 0, [&](QWidget* box) {
            // Without a focused widget the name stays empty, and the comparison below fails
            // instead of a null pointer being followed.
            if (QWidget* widget = box->focusWidget()) focused = widget->objectName();
            c.close(box);
        });
        EXPECT_EQ(result, c.result) << c.how;
        EXPECT_EQ(focused, QStringLiteral("OkBtn")) << c.how;
        EXPECT_EQ(LibraryWidgets(), 0) << c.how;
    }
}

// The focus starts on OK, so the first Tab reaches the licence button. The third press shows that
// the focus goes round between these two and stops at no other control.
TEST(AboutBox, TabsBetweenItsTwoButtons) {
    QStringList order;
    ShowAboutBox("P", "1", "c", "", 0, [&](QWidget* box) {
        for (int i = 0; i < 3; ++i) {
            // The focused widget is looked up again on every pass, because each key has to go to
            // the control that the previous Tab reached.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            order << QApplication::focusWidget()->objectName();
        }
        box->close();
    });
    EXPECT_EQ(order, QStringList({"LicenseBtn", "OkBtn", "LicenseBtn"}));
}

TEST(AboutBox, StandsOverTheCallersWindowAndGivesItBack) {
    QWidget caller;
    caller.setWindowTitle(QStringLiteral("Caller"));
    caller.resize(200, 100);
    caller.show();
    QApplication::setActiveWindow(&caller);
    // The caller's window has to be active before the call, since the checks below expect the box
    // to attach itself to the active window and to hand activation back to it.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&caller));

    // These can only be seen while the box is open, so they are recorded in the callback and
    // checked after the call returns.
    bool transient = false, modal = false, centred = false;
    ShowAboutBox("P", "1", "c", "", 0, [&](QWidget* box) {
        transient = box->windowHandle()->transientParent() == caller.windowHandle();
        modal = box->isModal() && QApplication::activeModalWidget() == box &&
                box->windowModality() == Qt::ApplicationModal;
        const QPoint screen = box->screen()->availableGeometry().center();
        // The box is centred on the usable area of the screen, frame included, and not on the
        // caller's window. The two pixels allow for rounding when a width or height is even or
        // odd.
        centred = (box->frameGeometry().center() - screen).manhattanLength() <= 2;
        box->close();
    });
    EXPECT_TRUE(transient);
    EXPECT_TRUE(modal);
    EXPECT_TRUE(centred);
    // Lets the pending activation events arrive, so that the caller's window can become the active
    // one again before it is checked.
    QApplication::processEvents();
    EXPECT_EQ(QApplication::activeWindow(), &caller);
    EXPECT_EQ(LibraryWidgets(), 0);
}

// Each language opens one About box and, from it, the licence form once for each way of closing.
// This shows that the form can be opened repeatedly from the same box and that every result leaves
// the box usable.
TEST(AboutBox, LicenseButtonOpensTheFormOfTheCallsLanguage) {
    const struct {
        std::int16_t country;
        const char *form, *title, *label1, *ok, *no;
        int lines;
    } languages[] = {
        {0, "LicenseBoxEng", "License Agreement", "Pendrel Quendle License Agreement",
         "&OK, I accept the terms of license", "&No, I do not accept and I will delete all copies", 76},
        {39, "LicenseBoxIta", "Contratto di Licenza", "Contratto di licenza Pendrel Quendle",
         "&OK, accetto le condizioni di licenza", "&No, non accetto le condizioni e cancello tutte le copie", 78},
        {44, "LicenseBoxEng", "License Agreement", "Pendrel Quendle License Agreement",
         "&OK, I accept the terms of license", "&No, I do not accept and I will delete all copies", 76},
    };
    // Escape gives the same 7 as the No button, unlike in the About box, where it does nothing.
    // Closing the window gives 2, so it can be told from a refusal.
    const struct {
        const char* how;
        std::function<void(QWidget*)> close;
        int result;
    } closers[] = {
        {"OK", [](QWidget* f) { QTest::mouseClick(f->findChild<QAbstractButton*>(QStringLiteral("OkBtn")), Qt::LeftButton); }, 1},
        {"Enter", [](QWidget* f) { QTest::keyClick(f, Qt::Key_Return); }, 1},
        {"No", [](QWidget* f) { QTest::mouseClick(f->findChild<QAbstractButton*>(QStringLiteral("NoBtn")), Qt::LeftButton); }, 7},
        {"Escape", [](QWidget* f) { QTest::keyClick(f, Qt::Key_Escape); }, 7},
        {"window manager", [](QWidget* f) { f->windowHandle()->close(); }, 2},
    };
    for (const auto& language : languages) {
        ShowAboutBox("P", "1", "c", "", language.country, [&](QWidget* box) {
            for (const auto& closer : closers) {
                const std::string where = std::string(language.form) + " " + closer.how;
                // The start values differ from every expected one, so a callback that never runs
                // shows up as a failure.
                int result = -1, scrolledTo = -1, lines = 0;
                QString name, title, label1, ok, no, focused;
                OpenLicense(box, [&](QWidget* license) {
                    name = license->objectName();
                    title = license->windowTitle();
                    label1 = LabelCaption(license, "Label1");
                    ok = license->findChild<QAbstractButton*>(QStringLiteral("OkBtn"))->text();
                    no = license->findChild<QAbstractButton*>(QStringLiteral("NoBtn"))->text();
                    focused = license->focusWidget()->objectName();
                    auto* memo = license->findChild<QPlainTextEdit*>(QStringLiteral("Memo1"));
                    lines = memo->document()->blockCount();
                    scrolledTo = memo->verticalScrollBar()->value();
                    // The position is read first and only then moved to the bottom. If the form
                    // were kept and shown again, the next opening would start there instead of at
                    // 0.
                    memo->verticalScrollBar()->setValue(memo->verticalScrollBar()->maximum());
                    // Connected before the form is closed, because finished() carries the result
                    // only at that moment. The lambda refers to `result` of this pass, which
                    // outlives the form's modal run.
                    QObject::connect(static_cast<QDialog*>(license), &QDialog::finished, [&](int r) { result = r; });
                    closer.close(license);
                });
                EXPECT_EQ(name, QString::fromUtf8(language.form)) << where;
                EXPECT_EQ(title, QString::fromUtf8(language.title)) << where;
                EXPECT_EQ(label1, QString::fromUtf8(language.label1)) << where;
                EXPECT_EQ(ok, QString::fromUtf8(language.ok)) << where;
                EXPECT_EQ(no, QString::fromUtf8(language.no)) << where;
                EXPECT_EQ(focused, QStringLiteral("OkBtn")) << where;
                EXPECT_EQ(lines, language.lines) << where;
                EXPECT_EQ(scrolledTo, 0) << where;  // a fresh form, though the last one was scrolled
                EXPECT_EQ(result, closer.result) << where;
                // The About box is still there and still the modal one.
                EXPECT_TRUE(box->isVisible()) << where;
                EXPECT_EQ(QApplication::activeModalWidget(), box) << where;
                // The licence form must be gone as a child of the box, not merely hidden.
                EXPECT_EQ(box->findChildren<QDialog*>().size(), 0) << where;
            }
            box->close();
        });
        EXPECT_EQ(LibraryWidgets(), 0);
    }
}

// The agreement's contact lines are the four of the About box; the Italian text writes its
// apostrophes as ’.
TEST(AboutBox, AgreementsCarryTheMakersContactLines) {
    for (std::int16_t country : {0, 39}) {
        QStringList contact;
        QString agreement, label2;
        int label2Height = 0, label2Needs = 0;
        ShowAboutBox("P", "1", "c", "", country, [&](QWidget* box) {
            // The order matters: contact.last() below is the caption of PhoneLabel.
            for (const char* name : {"NameLabel", "AddressLabel", "ZIPLabel", "PhoneLabel"})
                contact << LabelCaption(box, name);
            OpenLicense(box, [&](QWidget* license) {
                agreement = license->findChild<QPlainTextEdit*>(QStringLiteral("Memo1"))->toPlainText();
                auto* label = license->findChild<QLabel*>(QStringLiteral("Label2"));
                label2 = label->property("Caption").toString();
                label2Height = label->height();
                // The height the wrapped text needs at the label's present width, to compare with
                // the height it really has.
                label2Needs = label->heightForWidth(label->width());
                license->close();
            });
            box->close();
        });
        EXPECT_TRUE(agreement.startsWith(QStringLiteral("PENDREL QUENDLE"))) << country;
        for (const QString& line : contact) {
            // An empty caption would reduce the search below to three spaces and a line feed,
            // which says nothing about the contact line.
            EXPECT_FALSE(line.isEmpty());
            // The line feed makes the caption run to the end of its line in the agreement, so a
            // caption that is only the beginning of a longer line does not pass.
            EXPECT_TRUE(agreement.contains(QStringLiteral("   ") + line + QLatin1Char('\n'))) << line.toStdString();
        }
        EXPECT_TRUE(contact.last().endsWith(QStringLiteral("@example.org")));
        EXPECT_FALSE(label2.isEmpty());
        if (country == 39) {
            EXPECT_FALSE(agreement.contains(QLatin1Char('\'')));
            EXPECT_TRUE(agreement.contains(QStringLiteral("l\u2019autore")));
            EXPECT_TRUE(label2.contains(QChar(0x2019)));
            EXPECT_EQ(label2Height, 39);  // the Italian label keeps its height
        } else {
            EXPECT_EQ(label2Height, label2Needs);  // the English one follows its text
        }
    }
}

// Every fixed caption fits its control (which grows, and its parent with it, where the font
// needs more room than the stored places give) and every control stays inside its parent;
// the labels that show the caller's texts keep their sizes and clip a long text.
void ExpectCaptionsFit(QWidget* form, const std::string& where, bool fixedTitle) {
    // The About box's title contains the caller's text and may be wider than the window, so only a
    // form with a title of its own is checked.
    if (fixedTitle) {
        EXPECT_LT(form->fontMetrics().horizontalAdvance(form->windowTitle()), form->width()) << where;
    }
    // The search goes through all levels, so controls inside group boxes are checked against their
    // direct parent.
    for (QWidget* control : form->findChildren<QWidget*>()) {
        // A window's geometry is not relative to its parent, and a hidden control cannot clip
        // anything the user sees.
        if (control->isWindow() || !control->isVisible()) continue;
        const std::string name = where + " " + control->objectName().toStdString();
        EXPECT_TRUE(control->parentWidget()->rect().contains(control->geometry())) << name;
        if (auto* button = qobject_cast<QAbstractButton*>(control)) {
            EXPECT_LE(button->sizeHint().width(), button->width()) << name;
        }
        if (auto* group = qobject_cast<QGroupBox*>(control)) {
            EXPECT_LE(group->minimumSizeHint().width(), group->width()) << name;
        }
        auto* label = qobject_cast<QLabel*>(control);
        // A label without the AutoSize property yields an invalid QVariant, which reads as false,
        // so it is left out. Wrapped labels are left out too, as their text fits by growing in
        // height.
        if (label && label->property("AutoSize").toBool() && !label->wordWrap()) {
            EXPECT_LE(label->sizeHint().width(), label->width()) << name;
        }
    }
}

TEST(AboutBox, FixedCaptionsFitAndTheCallersTextsClip) {
    // The longest text that is shown, made of a wide letter, so it overflows every label that
    // holds it.
    const std::string longText(255, 'W');
    for (std::int16_t country : {0, 39}) {
        const std::string where = "country " + std::to_string(country);
        QList<QSize> sizes;
        ShowAboutBox(longText.c_str(), longText.c_str(), longText.c_str(), longText.c_str(), country, [&](QWidget* box) {
            ExpectCaptionsFit(box, where, false);
            for (const char* name : {"ProductName", "Version", "Copyright", "Comments"})
                sizes << box->findChild<QLabel*>(QLatin1String(name))->size();
            OpenLicense(box, [&](QWidget* license) {
                ExpectCaptionsFit(license, where + " licence", true);
                license->close();
            });
            box->close();
        });
        // In the order of the names above. The sizes are the same in both languages, although
        // every text is far too long for its label.
        EXPECT_EQ(sizes, QList<QSize>({{143, 13}, {143, 13}, {265, 33}, {265, 39}})) << where;
    }
}

TEST(AboutBox, FailureBeforeTheModalLoopIsShownAndGivesTwo) {
    for (const char* step : {"create", "fill", "show"}) {
        // The application property names the step that is to fail; it reaches the code under test
        // without any change to the call.
        qApp->setProperty("pendrelFailAt", QString::fromLatin1(step));
        int result = -1;
        // The failure is reported in a modal message, which would hold up the test, so the call is
        // made inside the helper that returns the message's text.
        const QString message = ModalTextAfter([&] { result = SHOWORVABOUTBOX("P", "1", "c", "", 0); });
        // An invalid QVariant removes the property again. Left in place, it would make the
        // following calls fail as well.
        qApp->setProperty("pendrelFailAt", QVariant());
        EXPECT_EQ(result, 2) << step;
        EXPECT_TRUE(message.contains(QString::fromLatin1(step))) << step << ": " << message.toStdString();
        EXPECT_EQ(LibraryWidgets(), 0) << step;
    }
    // The next call works again.
    EXPECT_EQ(ShowAboutBox("P", "1", "c", "", 0, [](QWidget* box) { QTest::keyClick(box, Qt::Key_Return); }), 1);
}

TEST(AboutBox, LicenseFormThatFailsLeavesTheAboutBoxOpen) {
    QString message;
    bool stillOpen = false;
    const int result = ShowAboutBox("P", "1", "c", "", 39, [&](QWidget* box) {
        // Set only once the About box is open, so that the box itself is built normally and just
        // the licence form fails.
        qApp->setProperty("pendrelFailAt", QStringLiteral("license"));
        message = ModalTextAfter([&] {
            QTest::mouseClick(box->findChild<QAbstractButton*>(QStringLiteral("LicenseBtn")), Qt::LeftButton);
        });
        qApp->setProperty("pendrelFailAt", QVariant());
        // Recorded after the message has gone and before Enter closes the box: it must still be
        // visible and modal, with no half-built licence form left among its children.
        stillOpen = box->isVisible() && QApplication::activeModalWidget() == box &&
                    box->findChildren<QDialog*>().isEmpty();
        QTest::keyClick(box, Qt::Key_Return);
    });
    EXPECT_TRUE(message.contains(QStringLiteral("license"))) << message.toStdString();
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(result, 1);
}

// Each call fills a form of its own: nothing of the first shows in the second, and the
// licence button follows the latest call's country.
TEST(AboutBox, TwoCallsShareNothing) {
    TAboutCaptions first, second;
    QString secondLicense;
    ShowAboutBox("First", "1", "one", "Only the first", 39, [&](QWidget* box) {
        first = CaptionsOf(box);
        box->close();
    });
    // The second call differs in language and leaves all texts but the product empty, so any text
    // or country kept from the first call would show.
    ShowAboutBox("Second", "", "", "", 0, [&](QWidget* box) {
        second = CaptionsOf(box);
        OpenLicense(box, [&](QWidget* license) {
            secondLicense = license->objectName();
            license->close();
        });
        box->close();
    });
    EXPECT_EQ(first.title, QStringLiteral("Info su First"));
    EXPECT_EQ(second.title, QStringLiteral("About Second"));
    EXPECT_EQ(second.version, QStringLiteral("Version "));
    EXPECT_EQ(second.copyright, QStringLiteral("Copyright "));
    EXPECT_TRUE(second.comments.contains(QStringLiteral("&License")));
    EXPECT_EQ(second.license, QStringLiteral("&License"));
    EXPECT_EQ(secondLicense, QStringLiteral("LicenseBoxEng"));
}

}  // namespace
}  // namespace orv::test
