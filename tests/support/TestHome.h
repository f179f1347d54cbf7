#pragma once

namespace orv::test {
// Points HOME and XDG_CONFIG_HOME at a fresh temporary directory, so that no test reads or
// writes the user's own files. Called by both test mains before anything else.
void UsePrivateHome();
}  // namespace orv::test
