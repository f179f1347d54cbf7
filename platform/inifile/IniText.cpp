#include "platform/inifile/IniText.h"

#include <vector>

#include "platform/core/Ascii.h"

namespace orv::ini {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
    return s;
}

bool SameName(std::string_view a, std::string_view b) { return SameIgnoringAsciiCase(a, b); }

enum class Kind { Other, Section, Key };

// One line of the file. `content` excludes the line ending ("\n", "\r\n" or "\r", or none at
// the end of the file); for a key, `valueStart` is the offset of the value after "=" and its blanks.
struct Line {
    std::size_t start = 0;
    std::size_t contentEnd = 0;
    std::size_t end = 0;
    Kind kind = Kind::Other;
    std::string_view name;
    std::size_t valueStart = 0;
};

std::vector<Line> SplitLines(std::string_view text) {
    std::vector<Line> lines;
    std::size_t pos = 0;
    // A byte-order mark left by an editor must not hide the first section.
    if (text.substr(0, 3) == "\xEF\xBB\xBF") pos = 3;
    while (pos < text.size()) {
        Line line;
        line.start = pos;
        // A line ends at LF, CR LF or a lone CR.
        const std::size_t stop = text.find_first_of("\r\n", pos);
        line.contentEnd = (stop == std::string_view::npos) ? text.size() : stop;
        line.end = (stop == std::string_view::npos) ? text.size() : stop + 1;
        if (stop != std::string_view::npos && text[stop] == '\r' && stop + 1 < text.size() && text[stop + 1] == '\n')
            ++line.end;
        const std::string_view content = text.substr(line.start, line.contentEnd - line.start);
        const std::string_view trimmed = Trim(content);
        if (!trimmed.empty() && trimmed.front() == '[') {
            const std::size_t close = trimmed.rfind(']');
            if (close != std::string_view::npos) {
                line.kind = Kind::Section;
                line.name = Trim(trimmed.substr(1, close - 1));
            }
        } else if (!trimmed.empty() && trimmed.front() != ';') {
            const std::size_t eq = content.find('=');
            if (eq != std::string_view::npos) {
                line.kind = Kind::Key;
                line.name = Trim(content.substr(0, eq));
                std::size_t v = line.start + eq + 1;
                while (v < line.contentEnd && IsBlank(text[v])) ++v;
                line.valueStart = v;
            }
        }
        lines.push_back(line);
        pos = line.end;
    }
    return lines;
}

// Where a section's lines are: the header's index and one past its last line.
struct SectionRange {
    std::size_t header;
    std::size_t end;
};

std::optional<SectionRange> FindSection(const std::vector<Line>& lines, std::string_view section) {
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].kind != Kind::Section || !SameName(lines[i].name, section)) continue;
        std::size_t end = i + 1;
        while (end < lines.size() && lines[end].kind != Kind::Section) ++end;
        return SectionRange{i, end};
    }
    return std::nullopt;
}

std::optional<std::size_t> FindKey(const std::vector<Line>& lines, SectionRange range, std::string_view key) {
    for (std::size_t i = range.header + 1; i < range.end; ++i)
        if (lines[i].kind == Kind::Key && SameName(lines[i].name, key)) return i;
    return std::nullopt;
}

std::string_view Unquote(std::string_view value) {
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        return value.substr(1, value.size() - 2);
    return value;
}

// A value that reading would change (blanks at its ends, a pair of quotes around it) is
// written inside quotes, which reading removes again.
std::string QuoteIfNeeded(std::string_view value) {
    if (Trim(value).size() == value.size() && Unquote(value).size() == value.size()) return std::string(value);
    return "\"" + std::string(value) + "\"";
}

// The line ending that the file uses: that of its first line, or "\n".
std::string_view FileLineEnding(std::string_view text) {
    const std::size_t stop = text.find_first_of("\r\n");
    if (stop == std::string_view::npos || text[stop] == '\n') return "\n";
    return stop + 1 < text.size() && text[stop + 1] == '\n' ? "\r\n" : "\r";
}

std::string_view EndingOf(std::string_view text, const Line& line, std::string_view fallback) {
    return line.end > line.contentEnd ? text.substr(line.contentEnd, line.end - line.contentEnd) : fallback;
}

}  // namespace

std::optional<std::string> FindValue(std::string_view text, std::string_view section, std::string_view key) {
    const std::vector<Line> lines = SplitLines(text);
    const auto range = FindSection(lines, section);
    if (!range) return std::nullopt;
    const auto index = FindKey(lines, *range, key);
    if (!index) return std::nullopt;
    const Line& line = lines[*index];
    return std::string(Unquote(Trim(text.substr(line.valueStart, line.contentEnd - line.valueStart))));
}

std::string SetValue(std::string_view text, std::string_view section, std::string_view key, std::string_view value) {
    const std::vector<Line> lines = SplitLines(text);
    const std::string stored = QuoteIfNeeded(value);
    const std::string_view eol = FileLineEnding(text);
    std::string out;
    out.reserve(text.size() + section.size() + key.size() + stored.size() + 8);

    const auto range = FindSection(lines, section);
    if (!range) {
        out.append(text);
        if (!out.empty() && out.back() != '\n' && out.back() != '\r') out.append(eol);
        // A blank line before the new section, unless the file ends in one already.
        if (!lines.empty() && !Trim(text.substr(lines.back().start, lines.back().contentEnd - lines.back().start)).empty())
            out.append(eol);
        out.append("[").append(section).append("]").append(eol);
        out.append(key).append("=").append(stored).append(eol);
        return out;
    }

    if (const auto index = FindKey(lines, *range, key)) {
        const Line& line = lines[*index];
        out.append(text.substr(0, line.valueStart));
        out.append(stored);
        out.append(text.substr(line.contentEnd));
        return out;
    }

    // After the section's last key (or its header), so that blank lines and comments that
    // lead into the next section stay with it.
    std::size_t after = range->header;
    for (std::size_t i = range->header + 1; i < range->end; ++i)
        if (lines[i].kind == Kind::Key) after = i;
    const Line& line = lines[after];
    out.append(text.substr(0, line.end));
    const std::string_view ending = EndingOf(text, line, eol);
    if (line.end == line.contentEnd) out.append(ending);
    out.append(key).append("=").append(stored).append(ending);
    out.append(text.substr(line.end));
    return out;
}

bool CanStore(std::string_view section, std::string_view key, std::string_view value) {
    auto breaksLine = [](std::string_view s) { return s.find_first_of("\r\n") != std::string_view::npos; };
    if (breaksLine(section) || breaksLine(key) || breaksLine(value)) return false;
    if (Trim(section).empty() || section.find(']') != std::string_view::npos) return false;
    if (Trim(key).empty() || key.find('=') != std::string_view::npos) return false;
    const std::string_view k = Trim(key);
    return k.front() != ';' && k.front() != '[';
}

std::optional<std::int32_t> ParseInteger(std::string_view text) {
    std::size_t i = 0;
    bool negative = false;
    unsigned base = 10;
    if (text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        // "0x" is hexadecimal only as the value's first two characters: no blanks, no sign.
        base = 16;
        i = 2;
    } else {
        while (i < text.size() && IsBlank(text[i])) ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
        if (i < text.size() && text[i] == '$') {
            base = 16;
            ++i;
        }
    }
    if (i == text.size()) return std::nullopt;
    std::uint64_t magnitude = 0;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        unsigned digit;
        if (c >= '0' && c <= '9') digit = static_cast<unsigned>(c - '0');
        else if (base == 16 && c >= 'a' && c <= 'f') digit = static_cast<unsigned>(c - 'a' + 10);
        else if (base == 16 && c >= 'A' && c <= 'F') digit = static_cast<unsigned>(c - 'A' + 10);
        else return std::nullopt;
        magnitude = magnitude * base + digit;
        if (magnitude > 0xFFFFFFFFull) return std::nullopt;
    }
    if (base == 16) {
        // Hexadecimal digits give the 32 bits as they stand: $FFFFFFFF is -1.
        const auto bits = static_cast<std::uint32_t>(magnitude);
        const auto value = static_cast<std::int32_t>(bits);
        return negative ? static_cast<std::int32_t>(0u - bits) : value;
    }
    if (negative) {
        if (magnitude > 0x80000000ull) return std::nullopt;
        return static_cast<std::int32_t>(-static_cast<std::int64_t>(magnitude));
    }
    if (magnitude > 0x7FFFFFFFull) return std::nullopt;
    return static_cast<std::int32_t>(magnitude);
}

}  // namespace orv::ini
