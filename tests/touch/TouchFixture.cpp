#include "tests/touch/TouchFixture.h"

#include <QApplication>
#include <QTest>

#include <unistd.h>

#include "platform/app/Application.h"
#include "platform/regional/Regional.h"

namespace orv::test {

void TouchWindowTest::SetUp() {
    LoadFormatSettings();
    TApplication::SetTitle(QStringLiteral("Orv Windows Touch"));
    dir_ = std::make_unique<TempDir>();
    ASSERT_EQ(chdir(dir_->Path().c_str()), 0);
    OpenWindow();
}

void TouchWindowTest::OpenWindow() {
    form_ = std::make_unique<TTouchForm>();
    TouchForm = form_.get();
    form_->show();
    QApplication::setActiveWindow(form_.get());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form_.get()));
    TApplication::ProcessMessages();
}

void TouchWindowTest::TearDown() {
    form_.reset();
    TouchForm = nullptr;
    if (chdir("/") != 0) ADD_FAILURE() << "cannot leave the test directory";
    dir_.reset();
}

std::vector<std::string> TouchWindowTest::Names(const TNameList& list) {
    std::vector<std::string> names;
    for (std::int32_t i = 0; i < list.Count(); ++i) names.emplace_back(list.Text(i));
    return names;
}

void TouchWindowTest::MakeFiles(const std::vector<std::string>& names) {
    for (const std::string& name : names) dir_->Write(name, "content of " + name + "\n");
    form()->FileListBox->Update();
}

void TouchWindowTest::ClickEntry(TCustomListBox* list, std::int32_t index, Qt::KeyboardModifiers modifiers) {
    list->EnsureLayout();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, modifiers, list->ItemRect(index).center());
}

void TouchWindowTest::DoubleClickEntry(TCustomListBox* list, std::int32_t index, Qt::KeyboardModifiers modifiers) {
    list->EnsureLayout();
    const QPoint at = index >= 0 ? list->ItemRect(index).center() : QPoint(4, list->viewport()->height() - 2);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, modifiers, at);
}

}  // namespace orv::test
