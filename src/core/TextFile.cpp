/*
 * Reads or writes one text file, converting between its bytes and QString block by block. An
 * opening method sets the direction and changes the object only once the open has succeeded.
 * Reading goes through Remplit, which decodes the next block into tampon when pos has reached its
 * end; Lit_Ligne, Lit_Caracteres and Fin share that position, so their calls can be mixed. Writing
 * collects encoded bytes in sortie, which go to the file once they fill a block, or at Ferme.
 */
#include "core/TextFile.h"
#include "platform/Encoding.h"
#include "platform/RtlErrors.h"
#include <QFileInfo>

namespace {

constexpr qint64 kBloc = 64 * 1024;
// The longest text one read gives: a longer one is refused as the platform
// refuses what memory cannot hold.
constexpr int64_t kTexteMax = int64_t(1) << 28;

[[noreturn]] void Echec_ES(int code)
{
    throw rtl::Exception(QStringLiteral("Erreur E/S %1").arg(code));
}

[[noreturn]] void Trop_Long()
{
    throw rtl::Exception(QStringLiteral("Mémoire insuffisante"));
}

bool Fichier_Ordinaire(const QString& chemin)
{
    return !chemin.isEmpty() && !QFileInfo(chemin).isDir();
}

} // namespace

TFichierTexte::~TFichierTexte()
{
    // An exception leaving a destructor would end the program, so a failed last write goes
    // unreported here; calling Ferme first reports it.
    try {
        Ferme();
    } catch (...) {
    }
}

bool TFichierTexte::Ouvre_Lecture(const QString& chemin)
{
    if (!Fichier_Ordinaire(chemin))
        return false;
    auto f = std::make_unique<QFile>(chemin);
    if (!f->open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return false;
    fichier = std::move(f);
    lecture = true;
    tampon.clear();
    pos = 0;
    finFichier = false;
    // The byte-order mark chooses the decoding; its bytes are not text.
    QByteArray debut = fichier->read(kBloc);
    QStringDecoder::Encoding enc = QStringDecoder::System;
    int marque = 0;
    if (debut.startsWith("\xEF\xBB\xBF")) {
        enc = QStringDecoder::Utf8;
        marque = 3;
    } else if (debut.startsWith("\xFF\xFE")) {
        enc = QStringDecoder::Utf16LE;
        marque = 2;
    } else if (debut.startsWith("\xFE\xFF")) {
        enc = QStringDecoder::Utf16BE;
        marque = 2;
    }
    if (marque) {
        // The decoder is kept for the whole reading because a character may be split between two
        // blocks: it holds the first bytes until the next call. The marker is already cut off, so
        // the flag lets a further U+FEFF through as text.
        decodeur = std::make_unique<QStringDecoder>(enc, QStringDecoder::Flag::ConvertInitialBom);
        tampon = (*decodeur)(QByteArrayView(debut).sliced(marque));
    } else {
        decodeur.reset();
        tampon = rtl::DecodeAnsi(debut);
    }
    finFichier = debut.size() < kBloc;
    return true;
}

bool TFichierTexte::Ouvre_Ecriture(const QString& chemin)
{
    if (!Fichier_Ordinaire(chemin))
        return false;
    auto f = std::make_unique<QFile>(chemin);
    if (!f->open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    fichier = std::move(f);
    lecture = false;
    sortie.clear();
    return true;
}

bool TFichierTexte::Ouvre_Ajout(const QString& chemin)
{
    if (!Fichier_Ordinaire(chemin))
        return false;
    auto f = std::make_unique<QFile>(chemin);
    if (!f->open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::ExistingOnly))
        return false;
    fichier = std::move(f);
    lecture = false;
    sortie.clear();
    return true;
}

void TFichierTexte::Verifie_Lecture() const
{
    // The platform's "file not open for input".
    if (!fichier)
        Echec_ES(103);
    if (!lecture)
        Echec_ES(104);
}

// Makes at least one unread character available; false at the end.
bool TFichierTexte::Remplit()
{
    // A loop, because a block may decode to no character at all, such as a last one holding only
    // part of a sequence.
    while (pos >= tampon.size()) {
        if (finFichier)
            return false;
        const QByteArray bloc = fichier->read(kBloc);
        if (bloc.isEmpty()) {
            if (fichier->error() != QFileDevice::NoError)
                Echec_ES(100);
            finFichier = true;
            return false;
        }
        tampon = decodeur ? (*decodeur)(bloc) : rtl::DecodeAnsi(bloc);
        pos = 0;
    }
    return true;
}

QString TFichierTexte::Lit_Ligne(bool passeFin)
{
    Verifie_Lecture();
    QString ligne;
    while (Remplit()) {
        qsizetype fin = pos;
        const qsizetype n = tampon.size();
        const QChar* d = tampon.constData();
        while (fin < n && d[fin] != u'\r' && d[fin] != u'\n')
            ++fin;
        if (int64_t(ligne.size()) + (fin - pos) > kTexteMax)
            Trop_Long();
        ligne.append(d + pos, fin - pos);
        pos = fin;
        if (fin < n)
            break;
    }
    // The next unread character, if any, is the line end. Remplit runs again after a CR because
    // its LF may open the next block. With "ab" CR LF "cd", pos goes from 2 to 4; without passeFin
    // it stays on the CR, and a further call returns an empty text.
    if (passeFin && Remplit()) {
        const QChar c = tampon[pos++];
        if (c == u'\r' && Remplit() && tampon[pos] == u'\n')
            ++pos;
    }
    return ligne;
}

QString TFichierTexte::Lit_Caracteres(int64_t n)
{
    Verifie_Lecture();
    if (n > kTexteMax)
        Trop_Long();
    QString r;
    r.reserve(qsizetype(n));
    while (r.size() < n && Remplit()) {
        const qsizetype k = qMin<qsizetype>(tampon.size() - pos, qsizetype(n - r.size()));
        r.append(tampon.constData() + pos, k);
        pos += k;
    }
    // With 3 characters left and n = 5, two characters of code 26 are added.
    if (r.size() < n)
        r.append(QString(qsizetype(n - r.size()), QChar(26)));
    return r;
}

bool TFichierTexte::Fin()
{
    Verifie_Lecture();
    return !Remplit();
}

void TFichierTexte::Ecrit(const QString& texte)
{
    if (!fichier || lecture)
        Echec_ES(105); // "file not open for output"
    sortie += rtl::EncodeAnsi(texte);
    if (sortie.size() >= kBloc)
        Vide_Tampon();
}

void TFichierTexte::Vide_Tampon()
{
    if (sortie.isEmpty())
        return;
    // Emptied before the write, so that Ferme or the destructor does not write a failed block
    // again.
    const QByteArray donnees = std::move(sortie);
    sortie = QByteArray();
    if (fichier->write(donnees) != donnees.size())
        Echec_ES(101);
}

void TFichierTexte::Ferme()
{
    if (!fichier)
        return;
    // The record is closed even when the last write fails.
    std::unique_ptr<QFile> f = std::move(fichier);
    if (!lecture) {
        const QByteArray donnees = std::move(sortie);
        sortie = QByteArray();
        // QFile buffers as well, so a write error may only show at flush. On a throw, f goes out
        // of scope and closes the file.
        if (f->write(donnees) != donnees.size() || !f->flush())
            Echec_ES(101);
    }
    f->close();
}
