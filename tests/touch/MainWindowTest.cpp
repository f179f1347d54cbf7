// The time-stamp program's window as a user meets it: its stored controls, size and layout,
// the clock, Set Time, the spin fields and the ways to close it.
#include <QApplication>
#include <QLabel>
#include <QLayout>
#include <QMenuBar>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <functional>

#include "platform/app/Application.h"
#include "platform/core/Clock.h"
#include "platform/regional/Regional.h"
#include "tests/support/Modal.h"
#include "tests/touch/TouchFixture.h"

namespace orv::test {
namespace {

using MainWindow = TouchWindowTest;

void ResizeOuter(TTouchForm* form, int width, int height) {
    form->resize(width - TForm::kFrameWidth, form->height());
    form->setHeight(height);
    QApplication::processEvents();
}

TEST_F(MainWindow, StartsWithTheStoredState) {
    EXPECT_EQ(form()->windowTitle(), QStringLiteral("Orv Touch"));
    EXPECT_EQ(form()->Width(), 502);
    EXPECT_EQ(form()->Height(), 334);
    EXPECT_EQ(form()->Left(), 278);
    EXPECT_EQ(form()->Top(), 146);
    EXPECT_FALSE(form()->TouchBtn->isEnabled());
    EXPECT_FALSE(form()->StopBtn->isEnabled());
    EXPECT_EQ(form()->HourSpinEdit->Text(), QStringLiteral("23"));
    EXPECT_EQ(form()->MinuteSpinEdit->Text(), QStringLiteral("0"));
    EXPECT_EQ(form()->SecSpinEdit->Text(), QStringLiteral("0"));
    EXPECT_EQ(form()->SelectedListBox->Items().Count(), 0);
    EXPECT_TRUE(form()->SelectedListBox->Sorted());
    EXPECT_TRUE(form()->SelectedListBox->MultiSelect());
    EXPECT_TRUE(form()->FileListBox->MultiSelect());
    EXPECT_EQ(form()->FileListBox->ItemHeight(), 13);
    EXPECT_EQ(form()->SelectedListBox->ItemHeight(), 13);
    EXPECT_EQ(form()->FileEdit->text(), QStringLiteral("*.*"));
    EXPECT_EQ(form()->FileListBox->Directory(), dir_->Path());
    EXPECT_EQ(form()->DirectoryListBox->Directory(), dir_->Path());
    EXPECT_EQ(form()->Header->SectionText(0), QString());
    EXPECT_EQ(form()->Timer1->Interval(), 1000);
    EXPECT_TRUE(form()->Timer1->Enabled());
    for (QWidget* hidden : std::initializer_list<QWidget*>{form()->Timer1}) {
        EXPECT_FALSE(hidden->isVisible());
        EXPECT_EQ(hidden->focusPolicy(), Qt::NoFocus);
        EXPECT_EQ(form()->ClientArea->layout()->indexOf(hidden), -1);
    }

    const char* filters[] = {"All files (*.*)", "Pascal sources (*.PAS)", "Pascal includes (*.INC)",
                             "Project files (*.DPR)", "C sources (*.C)", "C++ sources (*.CPP)", "C includes (*.H)",
                             "Executables (*.EXE)", "DLLs (*.DLL)", "Kits (*.EXE;*.DLL)"};
    const char* masks[] = {"*.*", "*.PAS", "*.INC", "*.DPR", "*.C", "*.CPP", "*.H", "*.EXE", "*.DLL", "*.EXE;*.DLL"};
    ASSERT_EQ(form()->FilterComboBox->count(), 10);
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(form()->FilterComboBox->itemText(i), QString::fromLatin1(filters[i]));
        form()->FilterComboBox->setCurrentIndex(i);
        EXPECT_EQ(form()->FilterComboBox->Mask(), QString::fromLatin1(masks[i]));
    }
}

TEST_F(MainWindow, ControlsHaveTheirHintsAndPictures) {
    const struct { QWidget* control; const char* hint; int glyphs; } controls[] = {
        {form()->AboutBtn, "Info about OrvTouch", 1},
        {form()->CloseBtn, "Close application", 2},
        {form()->SetCurrentTimeBtn, "Set Time Stamp to current Time", 2},
        {form()->StopBtn, "", 2},
        {form()->TouchBtn, "Set TimeStamp for Target Files", 2},
        {form()->AddFileBtn, "Move selected files to Target File List", 2},
        {form()->AddAllBtn, "Move all files to Target File List", 2},
        {form()->RemoveFileBtn, "Remove selected file from Target File List", 2},
        {form()->RemoveAllBtn, "Remove all files from Target File List", 2},
        {form()->DriveComboBox, "Select Disk Drive", 0},
        {form()->DirectoryListBox, "Select directory", 0},
        {form()->FilterComboBox, "Predefined file types", 0},
        {form()->FileEdit, "Search File Mask", 0},
        {form()->FileListBox, "Selectable files", 0},
        {form()->HourSpinEdit, "Hour for Time Stamp (Version)", 0},
        {form()->MinuteSpinEdit, "Minutes for Time Stamp (Release)", 0},
        {form()->SecSpinEdit, "Seconds for Time Stamp (Build)", 0},
        {form()->SelectedListBox, "Current Target File List", 0},
    };
    for (const auto& c : controls) {
        EXPECT_EQ(c.control->toolTip(), QString::fromLatin1(c.hint)) << c.control->objectName().toStdString();
        if (auto* button = qobject_cast<TSpeedButton*>(c.control)) {
            EXPECT_EQ(button->NumGlyphs(), c.glyphs) << c.control->objectName().toStdString();
            for (int picture = 0; picture < c.glyphs; ++picture)
                EXPECT_FALSE(button->GlyphPicture(picture).isNull()) << c.control->objectName().toStdString();
            EXPECT_EQ(button->focusPolicy(), Qt::NoFocus);
        }
    }
}

TEST_F(MainWindow, MenusHoldTheirCommandsWithoutShortcuts) {
    const struct { QMenu* menu; const char* title; std::vector<const char*> items; } menus[] = {
        {form()->FileMenu, "&File", {"&Close"}},
        {form()->ControlMenu, "&Control", {"&Touch !", "&Set Time"}},
        {form()->HelpMenu, "&Help", {"&About..."}},
    };
    for (const auto& m : menus) {
        EXPECT_EQ(m.menu->title(), QString::fromLatin1(m.title));
        ASSERT_EQ(m.menu->actions().size(), qsizetype(m.items.size()));
        for (std::size_t i = 0; i < m.items.size(); ++i) {
            QAction* item = m.menu->actions()[qsizetype(i)];
            EXPECT_EQ(item->text(), QString::fromLatin1(m.items[i]));
            EXPECT_TRUE(item->shortcut().isEmpty());
            EXPECT_TRUE(item->statusTip().isEmpty());
        }
    }
}

// With the desktop's own font every caption fits its control.
TEST_F(MainWindow, EveryCaptionFits) {
    for (TLabel* label : form()->findChildren<TLabel*>()) {
        if (label == form()->DirLabel) continue;
        EXPECT_GE(label->width(), label->sizeHint().width()) << label->objectName().toStdString();
        EXPECT_GE(label->height(), label->sizeHint().height()) << label->objectName().toStdString();
        EXPECT_LE(label->geometry().right(), label->parentWidget()->contentsRect().right())
            << label->objectName().toStdString();
    }
    for (QComboBox* combo : {static_cast<QComboBox*>(form()->FilterComboBox), static_cast<QComboBox*>(form()->DriveComboBox)})
        EXPECT_GE(combo->height(), QFontMetrics(combo->font()).height()) << combo->objectName().toStdString();
    for (TSpinEdit* spin : {form()->HourSpinEdit, form()->MinuteSpinEdit, form()->SecSpinEdit})
        EXPECT_GE(spin->Edit()->width(), QFontMetrics(spin->font()).horizontalAdvance(QStringLiteral("59")) + 4);
}

TEST_F(MainWindow, ResizeKeepsTheDesignedSizeAndGrowsTheLists) {
    // At the designed size.
    EXPECT_EQ(form()->ListPanel->size(), QSize(152, 233));
    EXPECT_EQ(form()->SelectedListBox->geometry(), QRect(8, 88, 136, 137));
    EXPECT_EQ(form()->FileListBox->geometry(), QRect(160, 88, 145, 137));
    EXPECT_EQ(form()->DirectoryListBox->geometry(), QRect(8, 88, 145, 137));
    const struct { int width, height, expectedWidth, expectedHeight; } cases[] = {
        {400, 400, 502, 400}, {300, 200, 502, 334}, {600, 300, 600, 334}, {602, 384, 602, 384}, {502, 334, 502, 334},
    };
    for (const auto& c : cases) {
        ResizeOuter(form(), c.width, c.height);
        EXPECT_EQ(form()->Width(), c.expectedWidth) << c.width << "x" << c.height;
        EXPECT_EQ(form()->Height(), c.expectedHeight) << c.width << "x" << c.height;
        const int grownWidth = c.expectedWidth - 502, grownHeight = c.expectedHeight - 334;
        EXPECT_EQ(form()->SelectedListBox->geometry(), QRect(8, 88, 136 + grownWidth, 137 + grownHeight));
        EXPECT_EQ(form()->FileListBox->geometry(), QRect(160, 88, 145, 137 + grownHeight));
        EXPECT_EQ(form()->DirectoryListBox->geometry(), QRect(8, 88, 145, 137 + grownHeight));
        EXPECT_EQ(form()->DirPanel->width(), 313);
    }
}

TEST_F(MainWindow, TabOrderIsTheStoredOne) {
    form()->DirectoryListBox->setFocus();
    QWidget* expected[] = {form()->FileListBox, form()->DriveComboBox, form()->FilterComboBox, form()->FileEdit,
                           form()->SelectedListBox, form()->SecSpinEdit->Edit(), form()->MinuteSpinEdit->Edit(),
                           form()->HourSpinEdit->Edit(), form()->DirectoryListBox};
    for (QWidget* next : expected) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), next) << next->objectName().toStdString();
    }
}

TEST_F(MainWindow, LabelLettersMoveNoFocus) {
    form()->FileEdit->setFocus();
    for (Qt::Key key : {Qt::Key_R, Qt::Key_D, Qt::Key_T, Qt::Key_S, Qt::Key_G}) {
        QTest::keyClick(form(), key, Qt::AltModifier);
        EXPECT_EQ(QApplication::focusWidget(), form()->FileEdit) << char(key);
    }
}

TEST_F(MainWindow, ClockShowsTheLongTimeAfterTheFirstSecond) {
    EXPECT_EQ(form()->Header->SectionText(0), QString());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !form()->Header->SectionText(0).isEmpty(); }, 5000));
    // The C locale's clock: 12-hour, no leading zero, "am" or "pm" after it.
    const QString shown = form()->Header->SectionText(0);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^(1[0-2]|[1-9]):[0-5][0-9]:[0-5][0-9] (am|pm)$")).match(shown).hasMatch())
        << shown.toStdString();

    const struct { TFormatSettings settings; int h, m, s; const char* expected; } formats[] = {
        {TFormatSettings{}, 14, 5, 9, "2:05:09 pm"},
        {TFormatSettings{}, 0, 0, 0, "12:00:00 am"},
        {TFormatSettings{"dd.mm.yyyy", '.', ':', false, true, "", ""}, 14, 5, 9, "14:05:09"},
        {TFormatSettings{"dd.mm.yyyy", '.', ':', false, true, "", ""}, 7, 0, 3, "07:00:03"},
    };
    for (const auto& f : formats)
        EXPECT_EQ(FormatLongTime(f.settings, f.h, f.m, f.s), f.expected);
}

TEST_F(MainWindow, SetTimeTakesTheClocksTime) {
    SetClockSource([] {
        TLocalTime t;
        t.tm.tm_year = 95;
        t.tm.tm_mon = 11;
        t.tm.tm_mday = 26;
        t.tm.tm_hour = 14;
        t.tm.tm_min = 7;
        t.tm.tm_sec = 33;
        t.millisecond = 450;
        return t;
    });
    QTest::mouseClick(form()->SetCurrentTimeBtn, Qt::LeftButton);
    EXPECT_EQ(form()->HourSpinEdit->Value(), 14);
    EXPECT_EQ(form()->MinuteSpinEdit->Value(), 7);
    EXPECT_EQ(form()->SecSpinEdit->Value(), 33);
    form()->HourSpinEdit->setValue(1);
    form()->ControlSetTimeItem->trigger();
    EXPECT_EQ(form()->HourSpinEdit->Text(), QStringLiteral("14"));
    SetClockSource(nullptr);
}

// Keys step within the range; a typed number stays as typed until the focus moves on to
// another control, which brings it into range.
TEST_F(MainWindow, SpinFieldsStepAndClampOnLeaving) {
    const struct { TSpinEdit* field; const char* typed; Qt::Key key; const char* shown; int value; const char* afterLeaving; } cases[] = {
        {form()->HourSpinEdit, "23", Qt::Key_Up, "23", 23, "23"},
        {form()->HourSpinEdit, "22", Qt::Key_Up, "23", 23, "23"},
        {form()->MinuteSpinEdit, "0", Qt::Key_Down, "0", 0, "0"},
        {form()->MinuteSpinEdit, "30", Qt::Key_unknown, "30", 30, "30"},
        {form()->MinuteSpinEdit, "75", Qt::Key_unknown, "75", 75, "59"},
        {form()->SecSpinEdit, "-5", Qt::Key_unknown, "-5", -5, "0"},
        {form()->SecSpinEdit, "", Qt::Key_unknown, "", 0, ""},
        {form()->SecSpinEdit, "-", Qt::Key_unknown, "-", 0, "-"},
        {form()->HourSpinEdit, "99999999999", Qt::Key_unknown, "99999999999", 0, "99999999999"},
        {form()->HourSpinEdit, "75", Qt::Key_Down, "23", 23, "23"},
    };
    for (const auto& c : cases) {
        c.field->Edit()->setFocus();
        c.field->Edit()->selectAll();
        QTest::keyClick(c.field->Edit(), Qt::Key_Delete);
        QTest::keyClicks(c.field->Edit(), QString::fromLatin1(c.typed));
        if (c.key != Qt::Key_unknown) QTest::keyClick(c.field->Edit(), c.key);
        EXPECT_EQ(c.field->Text(), QString::fromLatin1(c.shown)) << c.typed;
        EXPECT_EQ(c.field->Value(), c.value) << c.typed;
        form()->FileEdit->setFocus(Qt::TabFocusReason);
        EXPECT_EQ(c.field->Text(), QString::fromLatin1(c.afterLeaving)) << c.typed;
    }
    // The buttons step too, and stop at the ends.
    form()->SecSpinEdit->setValue(58);
    QTest::mouseClick(form()->SecSpinEdit->UpButton(), Qt::LeftButton);
    QTest::mouseClick(form()->SecSpinEdit->UpButton(), Qt::LeftButton);
    EXPECT_EQ(form()->SecSpinEdit->Value(), 59);
    form()->SecSpinEdit->setValue(-7);
    EXPECT_EQ(form()->SecSpinEdit->Value(), 0);
    QTest::mouseClick(form()->SecSpinEdit->DownButton(), Qt::LeftButton);
    EXPECT_EQ(form()->SecSpinEdit->Value(), 0);
}

TEST_F(MainWindow, OpeningAMenuLeavesATypedHourAsTyped) {
    const std::function<void()> openers[] = {
        [&] {
            QMenuBar* bar = form()->MainMenu1;
            QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->actionGeometry(form()->ControlMenu->menuAction()).center());
        },
        [&] { QTest::keyClick(form()->HourSpinEdit->Edit(), Qt::Key_C, Qt::AltModifier); },
    };
    for (const auto& open : openers) {
        QApplication::setActiveWindow(form());
        form()->HourSpinEdit->Edit()->setFocus();
        form()->HourSpinEdit->Edit()->setText(QStringLiteral("24"));
        open();
        EXPECT_TRUE(QTest::qWaitFor([&] { return form()->ControlMenu->isVisible(); }));
        EXPECT_EQ(form()->HourSpinEdit->Text(), QStringLiteral("24"));
        EXPECT_EQ(form()->HourSpinEdit->Value(), 24);
        form()->ControlMenu->close();
        QApplication::processEvents();
        EXPECT_EQ(form()->HourSpinEdit->Value(), 24);
    }
}

// The About button and "&About..." show the suite's About box with this program's values.
TEST_F(MainWindow, AboutShowsTheProgramsValues) {
    EXPECT_EQ(form()->OrvAboutDlg->Product(), QStringLiteral("Orv Windows Touch"));
    EXPECT_EQ(form()->OrvAboutDlg->Version(), QStringLiteral("2.3"));
    EXPECT_EQ(form()->OrvAboutDlg->Copyright(), QStringLiteral("\u00A9 1996 Ambrel Kostivan"));
    EXPECT_EQ(form()->OrvAboutDlg->Comments(), QString());
    EXPECT_EQ(form()->OrvAboutDlg->Country(), 0);
    EXPECT_FALSE(form()->OrvAboutDlg->isVisible());
    EXPECT_EQ(form()->OrvAboutDlg->focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(form()->ClientArea->layout()->indexOf(form()->OrvAboutDlg), -1);
    const std::function<void()> openers[] = {
        [&] { QTest::mouseClick(form()->AboutBtn, Qt::LeftButton); },
        [&] { form()->HelpAboutItem->trigger(); },
    };
    for (const auto& open : openers) {
        QStringList shown;
        AnswerModal([&](QWidget* box) {
            for (QLabel* label : box->findChildren<QLabel*>()) shown << label->text();
            box->close();
        });
        open();
        EXPECT_TRUE(shown.join(QLatin1Char('|')).contains(QStringLiteral("Orv Windows Touch"))) << shown.join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(shown.join(QLatin1Char('|')).contains(QStringLiteral("2.3")));
    }
}

TEST_F(MainWindow, EveryCloseEndsTheProgramWithCodeZero) {
    const std::function<void(TTouchForm*)> closers[] = {
        [](TTouchForm* f) { QTest::mouseClick(f->CloseBtn, Qt::LeftButton); },
        [](TTouchForm* f) { f->FileCloseItem->trigger(); },
        [](TTouchForm* f) { f->windowHandle()->close(); },  // what the window manager sends
    };
    for (const auto& closeWindow : closers) {
        if (!form()) OpenWindow();
        TTouchForm* window = form();
        QTimer::singleShot(0, window, [&closeWindow, window] { closeWindow(window); });
        EXPECT_EQ(QApplication::exec(), 0);
        EXPECT_FALSE(window->isVisible());
        form_.reset();
    }
}

}  // namespace
}  // namespace orv::test
