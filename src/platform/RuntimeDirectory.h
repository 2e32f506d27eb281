// The per-user runtime folder that Qt wants in XDG_RUNTIME_DIR.
#pragma once

namespace plat {

// Called first thing in main, before the application object. When
// XDG_RUNTIME_DIR is not set, Qt would warn on every start and fall back on
// a folder of its own; the programs use a private folder instead:
// /tmp/tolvane-runtime-<uid> (mode 0700, ours), or a fresh temporary one
// when that path is taken by something else. The window bus keeps the
// directory it has without XDG_RUNTIME_DIR (TOLVANE_BUS_DIR is set to it),
// so that every program on the bus still finds the others.
void PrepareRuntimeDirectory();

} // namespace plat
