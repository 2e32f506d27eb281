// The device settings of the user: an environment variable TOLVANE_<KEY>
// first, else a line KEY=VALUE of $XDG_CONFIG_HOME/tolvane/devices.conf
// (~/.config when XDG_CONFIG_HOME is not set). Keys are compared without
// regard to case; '#' starts a comment line.
#pragma once
#include <QString>

namespace plat {

// The setting of key ("COM3", "MIDI"); empty when none is given.
QString DeviceSetting(const QString& key);

} // namespace plat
