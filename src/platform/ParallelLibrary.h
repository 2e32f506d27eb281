// The parallel-port library: "inpout32.so" or "libinpout32.so", looked for
// on the system's library search path, then in the interpreter's folder and
// its ../lib/tolvane, never in the current folder.
#pragma once

namespace plat {

// The loaded library's handle, or nullptr when none was found.
void* LoadParallelLibrary();

} // namespace plat
