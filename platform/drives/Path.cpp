/*
 * Works on path text alone and never asks the file system, so links are not followed.
 * NormalizePath produces the form that PathChain and PathName take for granted; neither checks it.
 */
#include "platform/drives/Path.h"

namespace orv {

std::string NormalizePath(std::string_view path, std::string_view base) {
    std::string joined;
    if (path.empty() || path.front() != '/') {
        joined.assign(base);
        joined += '/';
    }
    joined += path;

    // Views into `joined`, which must stay unchanged until the result is built.
    std::vector<std::string_view> parts;
    std::string_view rest = joined;
    while (!rest.empty()) {
        const std::size_t slash = rest.find('/');
        const std::string_view part = rest.substr(0, slash);
        rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
        if (part.empty() || part == ".") continue;
        if (part == "..") {
            // At the root there is nothing to drop: "/a/../../b" gives "/b".
            if (!parts.empty()) parts.pop_back();
            continue;
        }
        parts.push_back(part);
    }
    if (parts.empty()) return "/";
    std::string result;
    for (const std::string_view part : parts) {
        result += '/';
        result += part;
    }
    return result;
}

bool IsPathPrefix(std::string_view prefix, std::string_view path) {
    // The root already ends in the slash that the last test looks for after the prefix, so it is
    // answered apart.
    if (prefix == "/") return !path.empty() && path.front() == '/';
    if (path.size() < prefix.size() || path.substr(0, prefix.size()) != prefix) return false;
    return path.size() == prefix.size() || path[prefix.size()] == '/';
}

std::vector<std::string> PathChain(std::string_view path) {
    std::vector<std::string> chain{"/"};
    // Starts past the root's slash. For "/" the only ancestor has size 1 and is skipped, as the
    // chain already holds it.
    for (std::size_t slash = path.find('/', 1); ; slash = path.find('/', slash + 1)) {
        const std::string_view ancestor = path.substr(0, slash);
        if (ancestor.size() > 1) chain.emplace_back(ancestor);
        if (slash == std::string_view::npos) break;
    }
    return chain;
}

std::string_view PathName(std::string_view path) {
    if (path.size() <= 1) return path;
    return path.substr(path.rfind('/') + 1);
}

std::string JoinPath(std::string_view directory, std::string_view name) {
    std::string joined(directory);
    // Keeps "/" and "a" from becoming "//a".
    if (joined.empty() || joined.back() != '/') joined += '/';
    joined += name;
    return joined;
}

}  // namespace orv
