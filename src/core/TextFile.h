// An open text file of the numbered text-file slots: read line by line or
// character by character, or written. Reading decodes Windows-1252 unless a
// byte-order mark says UTF-8 or UTF-16 (LE, BE); a line ends at CR LF, a
// lone CR or a lone LF. Writing encodes Windows-1252 (a character the code
// page lacks becomes "?"). Both go through a buffer; written data reach the
// file at Ferme, and at the latest when the record is destroyed.
//
// Failures of the platform (writing, closing, a read on a file open for
// writing) throw rtl::Exception with the platform's input/output message:
// callers let them reach the handler of unexpected exceptions.
#pragma once
#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringDecoder>
#include <cstdint>
#include <memory>

class TFichierTexte {
public:
    TFichierTexte() = default;
    ~TFichierTexte();
    TFichierTexte(const TFichierTexte&) = delete;
    TFichierTexte& operator=(const TFichierTexte&) = delete;

    // Opens the file at chemin (a file-system path) for reading; false when
    // it cannot be (missing, a folder, no access).
    bool Ouvre_Lecture(const QString& chemin);
    // Creates or empties the file for writing; false when refused.
    bool Ouvre_Ecriture(const QString& chemin);
    // Opens an existing file for writing at its end; false when refused.
    bool Ouvre_Ajout(const QString& chemin);

    // The characters up to the next line end (or the end of the file);
    // passeFin then moves past that line end. Empty at the end of the file.
    QString Lit_Ligne(bool passeFin);
    // n characters, line ends included; those past the end are code 26.
    QString Lit_Caracteres(int64_t n);
    // No character is left to read.
    bool Fin();

    void Ecrit(const QString& texte);
    // Writes what is buffered and closes the file.
    void Ferme();

private:
    bool Remplit();
    void Verifie_Lecture() const;
    void Vide_Tampon();

    std::unique_ptr<QFile> fichier;
    bool lecture = false;
    // Reading: the decoded characters not read yet start at pos of tampon.
    std::unique_ptr<QStringDecoder> decodeur; // null: Windows-1252
    QString tampon;
    qsizetype pos = 0;
    bool finFichier = false;
    // Writing: encoded bytes waiting for the file.
    QByteArray sortie;
};
