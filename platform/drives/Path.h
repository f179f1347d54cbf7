#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace orv {

// Path helpers on bytes. A normal path is absolute, has no empty, "." or ".." components and
// no trailing "/" except "/" itself.

// `path` made normal: a relative path is taken from `base` (itself absolute); ".." is
// resolved by name, as a shell's cd does, and stops at "/".
std::string NormalizePath(std::string_view path, std::string_view base = "/");

// Whether normal `prefix` is `path` or one of its ancestors ("/a" holds "/a/b", not "/ab").
bool IsPathPrefix(std::string_view prefix, std::string_view path);

// "/", then every ancestor of normal `path` down to `path` itself: "/a/b" gives
// {"/", "/a", "/a/b"}.
std::vector<std::string> PathChain(std::string_view path);

// The last component of normal `path`; "/" for the root.
std::string_view PathName(std::string_view path);

// `directory` and `name` joined with one "/".
std::string JoinPath(std::string_view directory, std::string_view name);

}  // namespace orv
