#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QImage>

#include "platform/controls/Loadable.h"
#include "platform/drives/Drives.h"
#include "tests/platform/controls/DirectoryFixture.h"
#include "ui_LinkedForm.h"

namespace orv::test {
namespace {

// A form stored as Qt Designer data, as the programs' windows are: every property reaches
// its control and the links by name are made by FormLoaded().
class LinkedFormWidget : public QWidget, public Ui::LinkedForm {
public:
    LinkedFormWidget() {
        setupUi(this);
        FormLoaded(this);
    }
};

using LinkedForm = DirectoryFixture;

TEST_F(LinkedForm, StoredPropertiesAndLinksTakeEffectBeforeTheFormIsShown) {
    LinkedFormWidget window;
    EXPECT_FALSE(window.isVisible());

    EXPECT_EQ(window.DirLabel2->Caption(), QStringLiteral("&Drive && Directory:"));
    EXPECT_GT(window.DirLabel2->width(), 40) << "the caption is not clipped";
    EXPECT_EQ(window.DirectoryListBox1->Directory(), root);
    EXPECT_EQ(window.DirLabel1->text(),
              QFontMetrics(window.DirLabel1->font())
                  .elidedText(QString::fromStdString(root), Qt::ElideMiddle, 145));
    EXPECT_EQ(window.DirectoryListBox1->ItemHeight(), 16);
    const std::vector<TDrive> drives = ReadDrives();
    EXPECT_EQ(window.DriveComboBox3->Drive(), drives[DriveOfPath(drives, root).value()].MountPoint);
    EXPECT_EQ(window.FilterComboBox1->count(), 2);
    EXPECT_EQ(window.FilterComboBox1->Mask(), QStringLiteral("*.*"));
    EXPECT_EQ(window.StatLine->SectionText(0), QStringLiteral("Ready"));
    EXPECT_EQ(window.StopBtn->NumGlyphs(), 2);
    EXPECT_EQ(window.StopBtn->iconSize(), QSize(18, 18));
    EXPECT_EQ(window.StopBtn->GlyphPicture(1).toImage().convertToFormat(QImage::Format_ARGB32),
              QImage(QStringLiteral(":/test/TwoGlyphs.xpm")).copy(18, 0, 18, 18).convertToFormat(QImage::Format_ARGB32));

    window.DirectoryListBox1->SetDirectory("/");
    EXPECT_EQ(window.DirLabel1->text(), QStringLiteral("/"));
    EXPECT_EQ(window.DriveComboBox3->Drive(), "/");
}

}  // namespace
}  // namespace orv::test
