// The trace file.
#include "core/Trace.h"
#include "platform/Encoding.h"
#include "platform/LocaleFormats.h"
#include "platform/RtlErrors.h"

#include <QDateTime>
#include <QFile>

uint8_t Trace_On = 0;
TFichierTrace Fichier_Trace;

QString Prefixe_Trace()
{
    // Read once, so that the date and the time belong to the same instant even around midnight.
    const QDateTime now = QDateTime::currentDateTime();
    return plat::DateText(now.date()) + QLatin1Char('|') + plat::TimeText(now.time());
}

TFichierTrace::TFichierTrace() = default;
// Defined here, where QFile is a complete type: unique_ptr needs that to delete it.
TFichierTrace::~TFichierTrace() = default;

void TFichierTrace::Ouvre(const QString& nom)
{
    // The previous file is closed first, so after a failed open no trace file is open.
    Ferme();
    auto f = std::make_unique<QFile>(nom);
    if (!f->open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw rtl::Exception(QStringLiteral("Erreur E/S 2"));
    fichier = std::move(f);
}

bool TFichierTrace::Ouvert() const { return fichier != nullptr; }

void TFichierTrace::Ecrit_Ligne(const QString& texte)
{
    // Writing to a closed trace file is the platform's "file not open".
    if (!fichier)
        throw rtl::Exception(QStringLiteral("Erreur E/S 103"));
    const QByteArray bytes = rtl::EncodeAnsi(Prefixe_Trace() + texte) + QByteArrayLiteral("\r\n");
    // Flushed at each line, so a failed write is raised by the call that made it and earlier lines
    // do not wait in QFile's buffer.
    if (fichier->write(bytes) != bytes.size() || !fichier->flush())
        throw rtl::Exception(QStringLiteral("Erreur E/S 101"));
}

void TFichierTrace::Ferme()
{
    if (fichier) {
        fichier->close();
        fichier.reset();
    }
}
