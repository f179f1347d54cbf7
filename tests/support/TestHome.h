#pragma once

namespace orv::test {
// Points HOME, XDG_CONFIG_HOME and XDG_RUNTIME_DIR into a fresh temporary directory, so that
// no test reads or writes the user's own files. Called by both test mains before anything else.
void UsePrivateHome();
}  // namespace orv::test
