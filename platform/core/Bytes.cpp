#include "platform/core/Bytes.h"

namespace orv {

QString Shown(std::string_view bytes) { return QString::fromUtf8(bytes.data(), qsizetype(bytes.size())); }

std::string Bytes(const QString& text) { return text.toUtf8().toStdString(); }

}  // namespace orv
