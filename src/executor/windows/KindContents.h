// What FILE_LOAD, FILE_ADD and FILE_SAVE do with each kind of window object:
// one row per kind that has a content, in Kinds.cpp's manner. A kind of
// lines gives its lines and takes new ones; any kind may load or save
// itself instead. A kind without a row, or without the member a command
// needs, is not served by it (error 50).
#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>

class QImage;
class QObject;

struct TContenuGenre {
    int32_t kind;
    // The lines (or items) of the object, and setting them: replaced, or
    // appended after the existing ones (FILE_ADD).
    QStringList (*lignes)(QObject* objet) = nullptr;
    void (*poseLignes)(QObject* objet, const QStringList& lignes, bool ajout) = nullptr;
    // FILE_ADD serves the kind (its lines are appended).
    bool ajout = false;
    // Loading and saving of its own (a picture, rich text, a document):
    // 0, or the error number to raise (99, 140; 105 for saving). name is
    // the name as the program gave it (for the media lookup).
    int32_t (*charge)(QObject* objet, const QString& nom) = nullptr;
    int32_t (*sauve)(QObject* objet, const QString& nom) = nullptr;
};

// The row of a kind, nullptr when it has none.
const TContenuGenre* Contenu_Genre(int32_t kind);

// Shared by the rows: the text of a file for FILE_LOAD and FILE_ADD, from
// the media resource of that name (decoded by its byte-order mark) or else
// from the file, read as UTF-8; false when neither can be read.
bool Lit_Texte_Media(const QString& nom, QString& texte);
// Lines written as a text file: UTF-8 with a byte-order mark, every line
// followed by CR LF. False when the file cannot be written (a read-only
// file is not replaced).
bool Ecrit_Lignes(const QString& nom, const QStringList& lignes);
// Writes bytes to the file of that name through a temporary file; false
// when refused (a read-only file included).
bool Ecrit_Fichier(const QString& nom, const QByteArray& octets);
// The bytes of a BMP file of 24 bits per pixel.
QByteArray En_BMP(const QImage& image);
