/*
 * Remembers the current cursor and forwards each change to the backend; installing a backend does
 * not send it the cursor already set.
 */
#include "platform/core/Screen.h"

namespace orv {
namespace {
TCursor currentCursor = crDefault;
TScreen::Backend backend = nullptr;
}  // namespace

void TScreen::SetCursor(TCursor cursor) {
    currentCursor = cursor;
    if (backend) backend(cursor);
}

TCursor TScreen::Cursor() { return currentCursor; }

void TScreen::SetBackend(Backend newBackend) { backend = newBackend; }

}  // namespace orv
