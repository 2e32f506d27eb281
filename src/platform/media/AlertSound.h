// The system's alert sounds (MessageBeep): type 0, $10, $20, $30 and $40 play
// the sound theme's bell, error, question, warning and information sounds
// without waiting; another type, or a missing sound file, beeps.
#pragma once
#include <cstdint>

namespace plat {

void AlertSound(uint32_t type);

} // namespace plat
