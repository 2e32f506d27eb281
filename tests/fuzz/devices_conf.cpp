// The user's device settings as the serial ports and the MIDI output read
// them: the bytes are devices.conf. Every setting read is one trimmed line's
// value: no line feed, no blank at either end.
#include "support/FuzzSupport.h"

#include "platform/DevicesConf.h"

#include <QDir>

namespace {

QString Conf()
{
    return fuzz::Path("config/tolvane/devices.conf");
}

void Setting(const QString& key)
{
    const QString v = plat::DeviceSetting(key);
    fuzz::Check(!v.contains(u'\n'), "a setting holds a line feed");
    fuzz::Check(v == v.trimmed(), "a setting is not trimmed");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::Start();
    QDir().mkpath(fuzz::Path("config/tolvane"));
    qputenv("XDG_CONFIG_HOME", fuzz::Path("config").toLocal8Bit());
    for (const char* key : {"TOLVANE_MIDI", "TOLVANE_COM1", "TOLVANE_COM10"})
        qunsetenv(key);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = fuzz::Bytes(data, size);
    fuzz::WriteFile(Conf(), bytes);
    for (const char* key : {"MIDI", "COM1", "com10"})
        Setting(QString::fromLatin1(key));
    // The key of the file's first setting, as it is written.
    const qsizetype egal = bytes.indexOf('=');
    if (egal > 0)
        Setting(QString::fromUtf8(bytes.left(egal)).section(u'\n', -1).trimmed());
    return 0;
}
