// Where the serial ports COM1 to COM10 are: TOLVANE_COMn=<device>, else
// COMn=<device> in devices.conf (platform/DevicesConf.h), else COM1-4 are
// /dev/ttyS0-3, COM5-7 /dev/ttyUSB0-2 and COM8-10 /dev/ttyACM0-2.
#pragma once
#include <QString>

namespace plat {

// The device of COMn; empty for a number without one.
QString ComDevice(int n);

} // namespace plat
