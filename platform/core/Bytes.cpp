/*
 * Converts between UTF-8 bytes and QString; bytes shown as U+FFFD do not come back as they were.
 */
#include "platform/core/Bytes.h"

namespace orv {

QString Shown(std::string_view bytes) { return QString::fromUtf8(bytes.data(), qsizetype(bytes.size())); }

QString ShownOnOneLine(std::string_view bytes) {
    QString text = Shown(bytes);
    // Replaced one for one: "a\r\nb" gets two blanks.
    for (QChar& c : text)
        if (c == u'\n' || c == u'\r' || c == QChar::LineSeparator || c == QChar::ParagraphSeparator) c = u' ';
    return text;
}

std::string Bytes(const QString& text) { return text.toUtf8().toStdString(); }

}  // namespace orv
