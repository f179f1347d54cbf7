/*
 * Holds the box's fixed texts in two languages and turns C strings into captions. ArgumentText
 * bounds each argument on its way in; Caption cuts once more, because a prefix makes the text
 * longer.
 */
#include "about/AboutTexts.h"

#include <cstring>

#include "platform/core/Bytes.h"
#include "platform/core/ShortString.h"

namespace pendrel {
namespace {

constexpr TLanguageTexts kEnglish = {
    "About ", "Version ", "&License",
    "Freeware of the Pendrel Quendle line: press &License to read its terms of use."};
constexpr TLanguageTexts kItalian = {
    "Info su ", "Versione ", "&Licenza",
    "Freeware della linea Pendrel Quendle: premi &Licenza per leggerne le condizioni d’uso."};

// A caller's buffer holds 255 bytes and the terminating zero.
constexpr std::size_t kArgumentBytes = 256;

}  // namespace

const TLanguageTexts& TextsFor(short country) { return country == kItaly ? kItalian : kEnglish; }

std::string ArgumentText(const char* text) {
    if (!text) return {};
    const std::string_view read(text, strnlen(text, kArgumentBytes));
    return std::string(orv::CutUtf8(read));
}

QString Caption(std::string_view prefix, std::string_view text) {
    const std::string whole = std::string(prefix) + std::string(text);
    return orv::Shown(orv::CutUtf8(whole));
}

}  // namespace pendrel
