// The port functions: SERIAL_READ$ reads what a SERIAL object's last receive
// event announced, SERIAL_PORT_EXISTS tries to open a port, PARALLEL_INP
// reads a parallel-port register through the port library.
#include "core/DNoyau.h"
#include "core/DObjOS.h"
#include "evaluator/functions/ArgumentChecks.h"
#include "evaluator/functions/FunctionRegistry.h"
#include "executor/devices/Parallel.h"
#include "executor/devices/SerialKind.h"
#include "platform/serial/ComMap.h"
#include "platform/serial/SerialPort.h"

#include <QSerialPort>

namespace {

void SERIAL_READ(Appel& a)
{
    const int32_t n = a.Entier(1);
    if (!Controle_Objet_Win(a, n) || !Controle_Type_Objet_Win(a, n, {37}))
        return;
    const int32_t compte = Table_Obj_Windows[size_t(n)].Win_Cnt;
    TPortSerie* p = Port_Serie(n);
    // No announced bytes or no port object is a normal outcome: the call is replaced by an empty
    // text and no failure is set. The test also keeps a negative count away from read.
    if (compte <= 0 || !p)
        return a.Chaine(QString());
    // Latin-1 maps each byte to the character of the same code, so byte E9 becomes U+00E9 and
    // binary data keeps its length.
    a.Chaine(QString::fromLatin1(p->read(compte)));
}

void SERIAL_PORT_EXISTS(Appel& a)
{
    const int32_t n = a.Arrondi(1);
    const QString device = plat::ComDevice(n);
    // A device reported as held is answered 0 here, before the trial opening below.
    if (device.isEmpty() || TPortSerie::DeviceHeld(device))
        return a.Nombre(0);
    QSerialPort essai;
    essai.setPortName(device);
    // The trial asks for both directions, so a port that refuses to open, for instance because
    // another program has it, also gives 0.
    const bool ouvert = essai.open(QIODevice::ReadWrite);
    essai.close();
    a.Nombre(ouvert ? 1 : 0);
}

void PARALLEL_INP(Appel& a)
{
    if (!Parallel_On)
        return a.Echec(ErreurEval::PortParalleleFerme);
    const long double v = a.Reel(1);
    // Tested on the real, before rounding: 1000.4 fails although it would round to 1000. The
    // negated form also refuses a NaN.
    if (!(v >= 0 && v <= 1000))
        return a.Echec(ErreurEval::PortHorsLimites);
    a.Nombre(Parallel_Inp(a.Arrondi(1)));
}

} // namespace

const Enregistrement Fonctions_Ports[] = {
    {Regle::F_N, "PARALLEL_INP", PARALLEL_INP},
    {Regle::F_N, "SERIAL_PORT_EXISTS", SERIAL_PORT_EXISTS},
    {Regle::W_N, "SERIAL_READ$", SERIAL_READ},
    {Regle::F_N, nullptr, nullptr},
};
