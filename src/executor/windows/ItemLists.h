// The lines or items of a window object as programs see them: the lines of
// a memo or rich memo (Lines), the items of a combo box or list box
// (Items), the strings of a DLIST. Numbers count from 0 here; the commands
// and functions lower the language's numbers by one.
//
// A memo's lines follow the edit control's list of lines: an empty memo
// has none, a text ending with a line break has no empty last line, a line
// added to a text that ends without a break starts with one.
#pragma once
#include <QString>
#include <QStringList>

class QObject;

// True for the objects that hold lines or items; for those whose lines are
// the lines of a text (memos).
bool A_Des_Elements(const QObject* objet);
bool Est_Memo(const QObject* objet);

int Nombre_Elements(const QObject* objet);
// Line or item i; the empty text outside the list.
QString Element(const QObject* objet, int i);
QStringList Elements(const QObject* objet);

// Add: the new last line or item, or its sorted place while the list is
// sorted.
void Ajoute_Element(QObject* objet, const QString& texte);
void Ajoute_Elements(QObject* objet, const QStringList& textes);
// Insert and Delete at i. Controls ignore a number outside their list; a
// DLIST raises its index error (rtl::EListError).
void Insere_Element(QObject* objet, int i, const QString& texte);
void Supprime_Element(QObject* objet, int i);
// Clear: every line or item (a combo box also loses its edit text).
void Vide_Elements(QObject* objet);
// Items := textes (the list's assignment: the old items are replaced).
void Pose_Elements(QObject* objet, const QStringList& textes);

// The selected item of a combo box or list box, -1 when none; select i
// (-1: none).
int Element_Selectionne(const QObject* objet);
void Selectionne_Element(QObject* objet, int i);

// Sorted: the items are sorted now (case-insensitively, in the same order
// on every machine) and, while on, new items go to their sorted place.
void Pose_Tri(QObject* objet, bool trie);
bool Est_Trie(const QObject* objet);
// The order of two texts in sorted lists (negative, 0, positive).
int Compare_Tri(const QString& a, const QString& b);
