#pragma once

namespace orv {

enum TCursor : int { crDefault = 0, crHourGlass = -11 };

// The screen's cursor. Code without widgets (the directory walker) sets it here; the
// application layer installs the backend that shows it. Setting crDefault removes every
// override: it does not go back to whatever cursor was set before.
class TScreen {
public:
    using Backend = void (*)(TCursor);
    static void SetCursor(TCursor cursor);
    static TCursor Cursor();
    static void SetBackend(Backend backend);
};

}  // namespace orv
