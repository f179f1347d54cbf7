#pragma once
#include <QString>

#include <string>
#include <string_view>

// The About box's texts and the rules by which the caller's texts become captions.
namespace pendrel {

inline constexpr short kItaly = 39;
inline constexpr char kDefaultProduct[] = "Pendrel Quendle";
inline constexpr char kCopyrightPrefix[] = "Copyright ";

struct TLanguageTexts {
    const char* captionPrefix;
    const char* versionPrefix;
    const char* licenseButton;
    const char* defaultComment;
};

// Country 39 gives the Italian texts, every other code the English ones.
const TLanguageTexts& TextsFor(short country);

// A caller's text: bytes up to its zero but never past the 256th, cut to 255 bytes (never
// inside a UTF-8 character). A null pointer is an empty text.
std::string ArgumentText(const char* text);

// A prefix and a text as one caption, cut to 255 bytes as a whole. Invalid UTF-8 shows as
// the replacement character.
QString Caption(std::string_view prefix, std::string_view text);

}  // namespace pendrel
