// SERIAL objects: the COM map, the settings tables and the order of the
// checks, and a line on a pty pair whose slave stands for COM1.
#include "unit/devices/DevicesFixture.h"

#include "core/DObjOS.h"
#include "executor/devices/SerialKind.h"
#include "platform/serial/ComMap.h"
#include "platform/serial/SerialPort.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QThread>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <unistd.h>

namespace {

using SerialTest = DevicesTest;

// The environment wins over the settings file, and the file over the defaults: COM3 is in both and
// takes the variable's value. Keys in the file ignore case and spaces around the equals sign. By
// default COM1 is ttyS0, COM5 ttyUSB0 and COM8 ttyACM0, each group counting up from there; 0 and
// 11 have no device.
TEST(ComMap, EnvironmentThenSettingsFileThenTheDefaults)
{
    QTemporaryDir config;
    ASSERT_TRUE(QDir(config.path()).mkpath("tolvane"));
    QFile f(config.filePath("tolvane/devices.conf"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("# serial adapters\ncom2 = /dev/ttyUSB7\nCOM3=/dev/ttyAMA0\n");
    f.close();
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    qputenv("TOLVANE_COM3", "/dev/pts/9");
    struct Case { int n; const char* device; } cases[] = {
        {1, "/dev/ttyS0"},   {2, "/dev/ttyUSB7"}, {3, "/dev/pts/9"},   {4, "/dev/ttyS3"},
        {5, "/dev/ttyUSB0"}, {7, "/dev/ttyUSB2"}, {8, "/dev/ttyACM0"}, {10, "/dev/ttyACM2"},
        {0, ""},             {11, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(plat::ComDevice(c.n), QString::fromLatin1(c.device)) << c.n;
    // The variables belong to the whole process and would change the ports of later tests.
    qunsetenv("TOLVANE_COM3");
    qunsetenv("XDG_CONFIG_HOME");
}

TEST_F(SerialTest, SettingsAndTheOrderOfTheChecks)
{
    // Object 2 is a button, so the table can tell an object of the wrong kind from number 9, which
    // does not exist.
    ASSERT_EQ(Run("SERIAL 1\nBUTTON 2\nEND"), "");
    TPortSerie* p = Port_Serie(1);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(Table_Obj_Windows[1].Win_Typ, 37);
    EXPECT_EQ(p->portNumber(), 1);
    EXPECT_EQ(p->baudRate(), 9600);
    EXPECT_EQ(p->dataBits(), 8);
    EXPECT_EQ(p->parity(), 0);
    EXPECT_EQ(p->stopBits(), TPortSerie::TArret::Un);
    EXPECT_FALSE(p->isOpen());
    // The cases share one object and build on each other, as a refused value must leave the last
    // accepted one. The object number is read and checked for range first, then the value is
    // evaluated, then the object is looked up: -1 with a bad value gives (47), 9 with a bad value
    // (48).
    struct Case { const char* statement; const char* error; } cases[] = {
        {"SERIAL_PORT 1, 0", "(168)"},        {"SERIAL_PORT 1, 11", "(168)"},
        {"SERIAL_PORT 1, 10", ""},            {"SERIAL_BAUDRATE 1, 9601", "(169)"},
        {"SERIAL_BAUDRATE 1, 9600.4", ""},    {"SERIAL_BAUDRATE 1, 14400", ""},
        {"SERIAL_DATABITS 1, 4", "(170)"},    {"SERIAL_DATABITS 1, 7", ""},
        {"SERIAL_PARITY 1, 3", "(167)"},      {"SERIAL_PARITY 1, 2", ""},
        {"SERIAL_STOPBITS 1, 3", "(171)"},    {"SERIAL_STOPBITS 1, 1.2", ""},
        {"SERIAL_DATABITS 9, 8", "(50)"},     {"SERIAL_PARITY 9, 0", "(51)"},
        {"SERIAL_DATABITS 9, 8 +", "(48)"},   {"SERIAL_PARITY -1, 0 +", "(47)"},
        {"SERIAL_PORT 1 +, 1", "(46)"},       {"SERIAL_PORT 10000, 1", "(47)"},
        {"SERIAL_OPEN 2", "(50)"},            {"SERIAL_OPEN 0", "(50)"},
        {"SERIAL_CLOSE 9", "(51)"},           {"SERIAL_WRITE 2, \"a\"", "(50)"},
        {"SERIAL_WRITE 9, \"a\" +", "(52)"},  {"SERIAL 1", "(62)"},
        {"SERIAL 0", "(47)"},                 {"SERIAL_CLOSE 1", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Report(c.statement), c.error) << c.statement;
    // The last accepted values: port 10, 14400 from the second rate, 7 data bits, parity 2.
    EXPECT_EQ(p->portNumber(), 10);
    EXPECT_EQ(p->baudRate(), 14400);
    EXPECT_EQ(p->dataBits(), 7);
    EXPECT_EQ(p->parity(), 2);
    EXPECT_EQ(p->stopBits(), TPortSerie::TArret::Un);
    // One and a half stop bits are recognised in a narrow band around 1.5: 1.499 and 1.501 fall in
    // it, 1.4989 does not and becomes one. Outside the band the value is rounded, so 2.4 means
    // two.
    struct Arret { const char* valeur; TPortSerie::TArret arret; } arrets[] = {
        {"1.499", TPortSerie::TArret::UnEtDemi}, {"1.501", TPortSerie::TArret::UnEtDemi},
        {"2.4", TPortSerie::TArret::Deux},       {"1.4989", TPortSerie::TArret::Un},
    };
    for (const Arret& a : arrets) {
        EXPECT_EQ(Report(QStringLiteral("SERIAL_STOPBITS 1, %1").arg(a.valeur)), "");
        EXPECT_EQ(p->stopBits(), a.arret) << a.valeur;
    }
}

// A pty pair whose slave is COM1.
class PtyTest : public DevicesTest {
protected:
    // The test keeps its own slave descriptor open as well. On Linux, reads on the master fail
    // once the last slave descriptor is closed, which would happen whenever the program closes its
    // port.
    int maitre = -1, esclave = -1;
    void SetUp() override
    {
        DevicesTest::SetUp();
        char nom[256] = {};
        ASSERT_EQ(openpty(&maitre, &esclave, nom, nullptr, nullptr), 0);
        // A new SERIAL object uses port 1, so programs reach the pty without a SERIAL_PORT
        // command.
        qputenv("TOLVANE_COM1", nom);
    }
    void TearDown() override
    {
        // The reset in the base tear-down closes the program's port first, while the pair still
        // exists.
        DevicesTest::TearDown();
        qunsetenv("TOLVANE_COM1");
        ::close(maitre);
        ::close(esclave);
    }
    // What the master side reads within ms.
    QByteArray Lit(int attendus, int ms = 5000)
    {
        QByteArray lu;
        QElapsedTimer t;
        t.start();
        // Ends when enough bytes have come or the time is up, so the result may be shorter or
        // longer than asked; callers compare the exact text. Events are processed on each turn
        // because the program's receive routine answers from the event loop, and the poll waits 20
        // ms at most.
        while (lu.size() < attendus && t.elapsed() < ms) {
            QCoreApplication::processEvents();
            pollfd p{maitre, POLLIN, 0};
            if (poll(&p, 1, 20) > 0) {
                char b[256];
                const ssize_t n = ::read(maitre, b, sizeof b);
                if (n > 0)
                    lu.append(b, int(n));
            }
        }
        return lu;
    }
    void Attends(const std::function<bool()>& fini, int ms = 5000)
    {
        QElapsedTimer t;
        t.start();
        while (!fini() && t.elapsed() < ms) {
            QCoreApplication::processEvents();
            QThread::msleep(5);
        }
    }
};

// The program sends two bytes and ends, but its port stays open. Bytes written on the master side
// then raise the receive event, whose routine reads them and sends them back between angle
// brackets.
TEST_F(PtyTest, BytesGoOutAndComeBackThroughTheReceiveEvent)
{
    ASSERT_EQ(Run("LABEL GOT\nDIM S$, N\nSERIAL 1\nON_RECEIVE 1, GOT\nSERIAL_OPEN 1\n"
                  "SERIAL_WRITE 1, \"A\" + CHR$(200)\nEND\n"
                  "GOT:\nN = N + 1\nS$ = SERIAL_READ$(1)\nSERIAL_WRITE 1, \"<\" + S$ + \">\"\nEND"),
              "");
    // CHR$(200) must leave as the single byte c8; as UTF-8 it would be two.
    EXPECT_EQ(Lit(2).toHex(' '), "41 c8");
    ASSERT_EQ(::write(maitre, "xyz", 3), 3);
    EXPECT_EQ(Lit(5), "<xyz>");
    // The three bytes were written at once and make one event, with their number in Win_Cnt.
    EXPECT_EQ(Real("N"), 1);
    EXPECT_EQ(Table_Obj_Windows[1].Win_Cnt, 3);
    EXPECT_EQ(Str("S$"), "xyz");
    EXPECT_EQ(Head(Report("S$ = SERIAL_READ$(1)")), "") << "nothing left: waits at most 1 s";
}

// The port exists while nobody holds it, gives 0 once the object has opened it, and -1 gives 0
// without an error.
TEST_F(PtyTest, APortHeldBySerialObjectIsNotFreeAndTheResetClosesIt)
{
    ASSERT_EQ(Run("DIM A, B, C\nA = SERIAL_PORT_EXISTS(1)\nSERIAL 1\nSERIAL_OPEN 1\nB = SERIAL_PORT_EXISTS(1)\n"
                  "C = SERIAL_PORT_EXISTS(-1)\nEND"),
              "");
    EXPECT_EQ(Real("A"), 1);
    EXPECT_EQ(Real("B"), 0);
    EXPECT_EQ(Real("C"), 0);
    // END had left the port open; the reset before this program closes it.
    Run("END");
    EXPECT_FALSE(TPortSerie::DeviceHeld(qEnvironmentVariable("TOLVANE_COM1")));
}

TEST_F(SerialTest, AnAbsentPortGivesZeroAndItsOpeningAnException)
{
    qputenv("TOLVANE_COM4", "/nonexistent/ttyX");
    ASSERT_EQ(Run("DIM A\nA = SERIAL_PORT_EXISTS(4)\nSERIAL 1\nSERIAL_PORT 1, 4\nEND"), "");
    EXPECT_EQ(Real("A"), 0);
    // The object itself is valid, so the checks pass, and the failure of the device comes as an
    // exception instead of a numbered report.
    EXPECT_THROW(Execute("SERIAL_OPEN 1"), rtl::Exception);
    EXPECT_THROW(Execute("SERIAL_WRITE 1, \"a\""), rtl::Exception);
    // Run again to read the message, which names the COM number and not the device path. The check
    // above already covers the case where nothing is thrown.
    try {
        Execute("SERIAL_WRITE 1, \"a\"");
    } catch (const rtl::Exception& e) {
        EXPECT_EQ(e.Message(), "COM4 is not open");
    }
    qunsetenv("TOLVANE_COM4");
}

} // namespace
