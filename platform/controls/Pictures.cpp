/*
 * Builds icons from XPM pictures in the program's Qt resources, picked by drive kind or folder
 * state.
 */
#include "platform/controls/Pictures.h"

#include <QString>

namespace orv {
namespace {

QIcon Picture(const char* name) {
    return QIcon(QStringLiteral(":/orv/controls/") + QLatin1String(name) + QStringLiteral(".xpm"));
}

}  // namespace

QIcon DriveIcon(TDriveKind kind) {
    switch (kind) {
        case TDriveKind::Network: return Picture("DriveNetwork");
        case TDriveKind::CdRom: return Picture("DriveCdRom");
        case TDriveKind::Ram: return Picture("DriveRam");
        case TDriveKind::Removable: return Picture("DriveRemovable");
        // Leaves the switch for the final return, which also serves a value outside the
        // enumeration.
        case TDriveKind::Fixed: break;
    }
    return Picture("DriveFixed");
}

QIcon FolderIcon(bool open) { return Picture(open ? "FolderOpen" : "FolderClosed"); }

}  // namespace orv
