#pragma once
#include <string>

namespace orv {

// Results of ShellExecute: above 32 the program was started; 32 or below says why not.
inline constexpr int kShellStarted = 33;
inline constexpr int kShellGeneralFailure = 0;
inline constexpr int kShellFileNotFound = 2;
inline constexpr int kShellPathNotFound = 3;
inline constexpr int kShellAccessDenied = 5;
inline constexpr int kShellOutOfMemory = 8;
inline constexpr int kShellBadFormat = 11;
inline constexpr int kShellNoAssociation = 31;  // "Notepad.exe": the desktop has no text viewer

// Starts `Program` (looked up in the absolute entries of PATH unless it holds a "/") with `Parameters` as its one
// argument (none when empty), bytes unchanged and never seen by a shell, in `WorkingDir` (the
// caller's directory when empty). Returns at once; the program runs on its own with default
// signal handling, an empty signal mask and the soft open-file limit that this program started
// with, and is reaped when it exits. "Notepad.exe" (any
// case) that is not on PATH stands for the desktop's text viewer: the desktop's default
// application for text/plain gets the parameters as a file, whatever that file's own type.
// `ShowCmd` is accepted for the callers' sake; the desktop places the new window itself.
// When it fails, `Failure` (if given) receives why, naming the program and the system's reason:
// "Cannot start "vi": No such file or directory".
int ShellExecute(const std::string& Program, const std::string& Parameters, const std::string& WorkingDir,
                 int ShowCmd, std::string* Failure = nullptr);

}  // namespace orv
