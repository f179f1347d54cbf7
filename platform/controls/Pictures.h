#pragma once
#include <QIcon>

#include "platform/drives/Drives.h"

namespace orv {

// The controls' own pictures, 16 x 16.
QIcon DriveIcon(TDriveKind kind);
QIcon FolderIcon(bool open);

}  // namespace orv
