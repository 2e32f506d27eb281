// Text for the clipboard, with a seam for tests and scripts.
//
//   TOLVANE_CLIPBOARD=file:PATH   the text replaces the file PATH (UTF-8)
//
// Without the seam the text goes to the system clipboard. On a platform that
// shows nothing (offscreen, minimal) there is no clipboard another program
// could read: the text goes to standard output instead.
#pragma once
#include <QString>

namespace plat {

// Puts text on the clipboard (or where the seam says). False when the file
// of the seam cannot be written.
bool PutTextOnClipboard(const QString& text);

} // namespace plat
