// The SERIAL objects' commands: SERIAL_PORT, SERIAL_BAUDRATE,
// SERIAL_DATABITS, SERIAL_PARITY, SERIAL_STOPBITS, SERIAL_OPEN,
// SERIAL_CLOSE, SERIAL_WRITE. Failures of the port itself are exceptions
// that reach the handler of unexpected exceptions.
#include "executor/devices/SerialKind.h"

#include "core/DObjOS.h"
#include "core/Error.h"
#include "core/Events.h"
#include "core/Form1.h"
#include "core/MainWindow.h"
#include "core/ObjetsWindows.h"
#include "executor/Common.h"
#include "executor/HandlerTable.h"
#include "platform/serial/SerialPort.h"

#include <QCoreApplication>

// The widget argument is ignored. The port becomes a child of the main window, or of the
// application object when there is no window, and Qt deletes it with that parent.
QObject* Fabrique_Serie(QWidget*)
{
    QObject* proprietaire = Form1 && Form1->Window ? static_cast<QObject*>(Form1->Window)
                                                   : static_cast<QObject*>(QCoreApplication::instance());
    return new TPortSerie(proprietaire);
}

// The cast is unchecked, so objet must be a TPortSerie. The port is also the context of the
// connection, which therefore ends with it. ClasseEvents is tested at each reception, not once at
// connection time.
void Apres_Serie(QObject* objet, int32_t)
{
    auto* port = static_cast<TPortSerie*>(objet);
    QObject::connect(port, &TPortSerie::received, port, [port](int count) {
        if (ClasseEvents)
            ClasseEvents->Receive(port, count);
    });
}

// The bounds are tested before the number reaches Not_Object_Win or indexes the table. An object
// of another class also gives nullptr.
TPortSerie* Port_Serie(int32_t n)
{
    if (n < 1 || n >= int32_t(Table_Obj_Windows.size()) || Not_Object_Win(n))
        return nullptr;
    return qobject_cast<TPortSerie*>(Table_Obj_Windows[size_t(n)].Win_Int);
}

namespace {

constexpr int32_t kSerie = 37;

// The serial object of Param1 with the number of Param2 (48) evaluated in
// between; genreDAbord as Arg_Objet_Du_Genre.
TPortSerie* Objet_Et_Valeur(long double& valeur, bool genreDAbord = false)
{
    TForm1& f = *Form1;
    int32_t n = 0;
    // This step is handed to Arg_Objet_Du_Genre and fills the caller's valeur through the
    // reference. The callers test the returned port before they use the value.
    auto entre = [&] { return Arg_Nombre(f.Param2, 48, valeur); };
    return Arg_Objet_Du_Genre(f.Param1, kSerie, n, entre, genreDAbord) ? Port_Serie(n) : nullptr;
}

// A setting: the rounded value is one of the accepted ones, else erreur.
template <size_t N>
bool Accepte(int32_t v, const int32_t (&valeurs)[N], int32_t erreur)
{
    // The match is exact, with no nearest choice: for the baud rate, 9600 is accepted while 9601
    // raises error 169.
    for (int32_t a : valeurs)
        if (a == v)
            return true;
    Erreur_Execution(erreur);
    return false;
}

void Cmd_SERIAL_PORT()
{
    long double v = 0;
    TPortSerie* p = Objet_Et_Valeur(v);
    static constexpr int32_t kPorts[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    if (p && Accepte(Arrondi(v), kPorts, 168))
        p->setPortNumber(Arrondi(v));
}

void Cmd_SERIAL_BAUDRATE()
{
    long double v = 0;
    TPortSerie* p = Objet_Et_Valeur(v);
    static constexpr int32_t kDebits[] = {110, 300, 600, 1200, 2400, 4800, 9600, 14400, 19200, 38400, 56000, 57600, 115200};
    if (p && Accepte(Arrondi(v), kDebits, 169))
        p->setBaudRate(Arrondi(v));
}

void Cmd_SERIAL_DATABITS()
{
    long double v = 0;
    // The one setting that passes true for genreDAbord; the others keep the default order of
    // checks.
    TPortSerie* p = Objet_Et_Valeur(v, true);
    static constexpr int32_t kBits[] = {5, 6, 7, 8};
    if (p && Accepte(Arrondi(v), kBits, 170))
        p->setDataBits(Arrondi(v));
}

void Cmd_SERIAL_PARITY()
{
    long double v = 0;
    TPortSerie* p = Objet_Et_Valeur(v);
    static constexpr int32_t kParites[] = {0, 1, 2};
    if (p && Accepte(Arrondi(v), kParites, 167))
        p->setParity(Arrondi(v));
}

void Cmd_SERIAL_STOPBITS()
{
    long double v = 0;
    TPortSerie* p = Objet_Et_Valeur(v);
    if (!p)
        return;
    // One and a half must be recognised before rounding, which would turn it into a whole number.
    // The narrow window absorbs inexact values: 1.5 is taken here, while 1.4 goes on to round to 1
    // and 1.6 to 2.
    if (v >= 1.499L && v <= 1.501L) {
        p->setStopBits(TPortSerie::TArret::UnEtDemi);
        return;
    }
    static constexpr int32_t kArrets[] = {1, 2};
    // Once Accepte has passed, only 1 and 2 remain, so whatever is not 1 means two stop bits.
    if (Accepte(Arrondi(v), kArrets, 171))
        p->setStopBits(Arrondi(v) == 1 ? TPortSerie::TArret::Un : TPortSerie::TArret::Deux);
}

// Shared by the commands that take no value, so nothing is evaluated between the checks. With
// nullptr the caller simply does nothing more.
TPortSerie* Objet_Seul()
{
    int32_t n = 0;
    return Arg_Objet_Du_Genre(Form1->Param1, kSerie, n) ? Port_Serie(n) : nullptr;
}

void Cmd_SERIAL_OPEN()
{
    if (TPortSerie* p = Objet_Seul())
        p->open();
}

void Cmd_SERIAL_CLOSE()
{
    if (TPortSerie* p = Objet_Seul())
        p->close();
}

void Cmd_SERIAL_WRITE()
{
    TForm1& f = *Form1;
    QString texte;
    int32_t n = 0;
    // The text is evaluated as the step in between, and a failure there ends the command before
    // anything is written.
    auto entre = [&] { return Arg_Chaine(f.Param2, ERR_CHAINE, texte); };
    if (!Arg_Objet_Du_Genre(f.Param1, kSerie, n, entre))
        return;
    // One byte per character: the low eight bits of its code.
    QByteArray octets(texte.size(), '\0');
    // The euro sign, code 20AC in hexadecimal, goes out as the byte AC. The loop runs over UTF-16
    // units, so a character stored as a surrogate pair sends two bytes.
    for (qsizetype i = 0; i < texte.size(); ++i)
        octets[i] = char(texte[i].unicode() & 0xFF);
    // The port is looked up only now, after the text has been evaluated, so no pointer is held
    // across that evaluation.
    if (TPortSerie* p = Port_Serie(n))
        p->write(octets);
}

const HandlerRow kRows[] = {
    {11037, Cmd_SERIAL_PORT},     {15014, Cmd_SERIAL_BAUDRATE}, {15026, Cmd_SERIAL_DATABITS},
    {13030, Cmd_SERIAL_PARITY},   {15027, Cmd_SERIAL_STOPBITS}, {11038, Cmd_SERIAL_OPEN},
    {12021, Cmd_SERIAL_CLOSE},    {12034, Cmd_SERIAL_WRITE},
};

} // namespace

TV_REGISTER_HANDLERS(Serial, kRows)
