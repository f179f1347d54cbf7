#pragma once
#include <QString>

#include <string>
#include <string_view>

namespace orv {

// The suite's texts (paths, settings, lines) are bytes, UTF-8 where they are valid; Qt's
// widgets show QStrings. These two are the one crossing between them.

// The bytes as shown: valid UTF-8 decoded, every other byte shown as U+FFFD.
QString Shown(std::string_view bytes);

// The same for a row of a list: line breaks, which a file name may hold, shown as blanks.
QString ShownOnOneLine(std::string_view bytes);

// The UTF-8 bytes of a text.
std::string Bytes(const QString& text);

}  // namespace orv
