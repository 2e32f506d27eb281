/*
 * Turns a COM number into a device path: a non-empty setting wins, otherwise the range holding the
 * number supplies prefix and offset.
 */
#include "platform/serial/ComMap.h"

#include "platform/DevicesConf.h"

namespace plat {

QString ComDevice(int n)
{
    const QString reglage = DeviceSetting(QStringLiteral("COM%1").arg(n));
    if (!reglage.isEmpty())
        return reglage;
    struct TPlage { int premier, dernier; const char* prefixe; };
    static constexpr TPlage kPlages[] = {{1, 4, "/dev/ttyS"}, {5, 7, "/dev/ttyUSB"}, {8, 10, "/dev/ttyACM"}};
    // 6 lies in 5 to 7, giving /dev/ttyUSB1.
    for (const TPlage& p : kPlages)
        if (n >= p.premier && n <= p.dernier)
            return QLatin1String(p.prefixe) + QString::number(n - p.premier);
    return {};
}

} // namespace plat
