#include <gtest/gtest.h>

#include <QTest>

#include <unistd.h>

#include <string>
#include <vector>

#include "platform/controls/TDriveComboBox.h"
#include "tests/platform/controls/ComboChoice.h"
#include "tests/platform/controls/DirectoryFixture.h"
#include "tests/support/Modal.h"

namespace orv::test {
namespace {

// Two more "drives" inside the temporary tree: a removable one at a/ and a network share at
// b/, beside the real "/".
class DriveCombo : public DirectoryFixture {
protected:
    void SetUp() override {
        DirectoryFixture::SetUp();
        temp.MakeDir("a/x");
        temp.MakeDir("b/y");
        driveA = root + "/a";
        driveB = root + "/b";
        drives = {{"/", TDriveKind::Fixed, "ext4", "/dev/sda1"},
                  {driveA, TDriveKind::Removable, "vfat", "/dev/sdb1"},
                  {driveB, TDriveKind::Network, "nfs4", "server:/b"}};
    }

    // The form with the drive list "DriveComboBox3" linked to the directory list, started in
    // `start`.
    void MakeDriveForm(const std::string& start) {
        ASSERT_EQ(chdir(start.c_str()), 0);
        MakeForm([this](QWidget* parent) {
            combo = new TDriveComboBox(parent);
            combo->setObjectName(QStringLiteral("DriveComboBox3"));
            combo->setGeometry(8, 24, 145, 19);
            combo->SetDriveSource([this] { return drives; });
            combo->setDirList(QStringLiteral("DirectoryListBox1"));
        });
        ShowForm();
    }

    void Choose(const std::string& mountPoint) {
        for (std::size_t i = 0; i < drives.size(); ++i)
            if (drives[i].MountPoint == mountPoint) return ChooseComboEntry(*combo, static_cast<int>(i));
        FAIL() << "no drive " << mountPoint;
    }

    std::vector<TDrive> drives;
    std::string driveA, driveB;
    TDriveComboBox* combo = nullptr;
};

TEST_F(DriveCombo, ListsEachDriveByItsMountPointWithAKindIcon) {
    MakeDriveForm(root + "/a/x");
    ASSERT_EQ(combo->count(), 3);
    EXPECT_EQ(combo->itemText(0), QStringLiteral("/"));
    EXPECT_EQ(combo->itemText(2), QString::fromStdString(driveB));
    for (int i = 0; i < combo->count(); ++i) EXPECT_FALSE(combo->itemIcon(i).isNull()) << i;
    EXPECT_FALSE(combo->isEditable());
    EXPECT_EQ(combo->Drive(), driveA);  // the drive of the start directory
}

TEST_F(DriveCombo, ChoosingADriveGoesToItsCurrentDirectory) {
    MakeDriveForm(root + "/a/x");

    // Never used: its root.
    Choose(driveB);
    EXPECT_EQ(list->Directory(), driveB);
    EXPECT_EQ(WorkingDirectory(), driveB);
    EXPECT_EQ(combo->Drive(), driveB);
    EXPECT_EQ(label->text(), QString::fromStdString(driveB));

    DoubleClickRow(RowOf(driveB + "/y"));
    ASSERT_EQ(list->Directory(), driveB + "/y");

    // The start directory is the current one of its drive; then the one last used.
    Choose(driveA);
    EXPECT_EQ(list->Directory(), root + "/a/x");
    EXPECT_EQ(combo->Drive(), driveA);
    Choose(driveB);
    EXPECT_EQ(list->Directory(), driveB + "/y");
    EXPECT_EQ(WorkingDirectory(), driveB + "/y");

    Choose("/");
    EXPECT_EQ(list->Directory(), "/");
    EXPECT_EQ(combo->Drive(), "/");
}

TEST_F(DriveCombo, FollowsTheDirectoryList) {
    MakeDriveForm(root + "/a/x");
    // Up out of drive a into the temporary root, which lies on "/".
    DoubleClickRow(RowOf(root));
    EXPECT_EQ(combo->Drive(), "/");
    DoubleClickRow(RowOf(driveB));
    EXPECT_EQ(combo->Drive(), driveB);
    EXPECT_EQ(combo->DriveDirectory("/"), root);
}

TEST_F(DriveCombo, LastDirectoryGoneMeansTheDrivesRoot) {
    MakeDriveForm(root + "/b/y");
    Choose(driveA);
    ASSERT_EQ(list->Directory(), driveA);
    ASSERT_EQ(rmdir((driveB + "/y").c_str()), 0);
    Choose(driveB);
    EXPECT_EQ(list->Directory(), driveB);
    EXPECT_EQ(combo->Drive(), driveB);
}

TEST_F(DriveCombo, DriveThatCannotBeEnteredShowsTheErrorBoxAndStaysOnTheList) {
    MakeDriveForm(root + "/a/x");
    // The share's mount point is now a regular file: refused for root too.
    ASSERT_EQ(rmdir((driveB + "/y").c_str()), 0);
    ASSERT_EQ(rmdir(driveB.c_str()), 0);
    temp.Write("b", "gone");
    const QString message = ModalTextAfter([&] { Choose(driveB); });
    EXPECT_TRUE(message.contains(QString::fromStdString(driveB))) << message.toStdString();
    EXPECT_EQ(list->Directory(), root + "/a/x");
    EXPECT_EQ(WorkingDirectory(), root + "/a/x");
    EXPECT_EQ(combo->Drive(), driveA);
}

TEST_F(DriveCombo, DroppingTheListDownReadsTheDrivesAgain) {
    MakeDriveForm(root + "/a/x");
    drives.push_back({root + "/c", TDriveKind::CdRom, "iso9660", "/dev/sr0"});
    temp.MakeDir("c");
    combo->showPopup();
    EXPECT_EQ(combo->count(), 4);
    EXPECT_EQ(combo->Drive(), driveA);
    combo->hidePopup();
}

}  // namespace
}  // namespace orv::test
