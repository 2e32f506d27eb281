// The trace file of TRACE_ON: plain text in the ANSI code page, each line
// ending in CR LF and starting with the date, "|" and the time.
#pragma once
#include <QString>
#include <cstdint>
#include <memory>

class QFile;

class TFichierTrace {
public:
    TFichierTrace();
    ~TFichierTrace();
    // Creates or empties the file. A file that cannot be opened raises the
    // platform's input/output failure (rtl::Exception).
    void Ouvre(const QString& nom);
    bool Ouvert() const;
    // Writes date "|" time, then text, then CR LF; raises on a failed write.
    void Ecrit_Ligne(const QString& texte);
    void Ferme();

private:
    std::unique_ptr<QFile> fichier;
};

// Trace_On: a trace file is open (1). Fichier_Trace: that file.
extern uint8_t Trace_On;
extern TFichierTrace Fichier_Trace;

// The prefix of every trace line: the current date, "|", the current time.
QString Prefixe_Trace();
