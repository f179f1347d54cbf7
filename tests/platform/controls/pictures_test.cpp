#include <gtest/gtest.h>

#include <QImage>
#include <QPixmap>

#include "platform/controls/Pictures.h"

namespace orv {
namespace {

TEST(Pictures, ControlsHaveAnIconForEachDriveKindAndFolder) {
    for (TDriveKind kind : {TDriveKind::Fixed, TDriveKind::Removable, TDriveKind::CdRom,
                            TDriveKind::Ram, TDriveKind::Network})
        EXPECT_FALSE(DriveIcon(kind).pixmap(16, 16).isNull()) << static_cast<int>(kind);
    EXPECT_FALSE(FolderIcon(true).pixmap(16, 16).isNull());
    EXPECT_FALSE(FolderIcon(false).pixmap(16, 16).isNull());
    EXPECT_NE(DriveIcon(TDriveKind::Fixed).pixmap(16, 16).toImage(),
              DriveIcon(TDriveKind::Network).pixmap(16, 16).toImage());
}

}  // namespace
}  // namespace orv
