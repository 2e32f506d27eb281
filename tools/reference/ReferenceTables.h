// What the interpreter's tables say of each documented name: every keyword
// of the keyword table, every function of the function rules (with "()"),
// the system variables and #INCLUDE, with their type, their number of
// parameters and their group in both languages.
#pragma once
#include <QList>
#include <QString>

namespace ref {

enum class NameKind { Command, Function, SystemVariable, Directive };

struct DocumentedName {
    QString name;          // as the record's "0" line holds it
    NameKind kind = NameKind::Command;
    int count = -1;        // parameters; -1: the data give them
    // Keywords that take text, and the FOR form, have no fixed argument list
    // the syntax line could be checked against.
    bool fixedArguments = false;
    QString groupEn, groupFr; // empty for functions: their family's
};

// In the order of the tables; each name once.
const QList<DocumentedName>& DocumentedNames();

// A function family by the key the data files name it with ("mathematics").
struct FamilyName {
    const char* key;
    const char* en;
    const char* fr;
};
const FamilyName* FindFamily(const QString& key);

// "Type: ..." in English or French.
QString TypeLine(NameKind kind, bool french);

// The text of an error of the run-time or the structural table in English
// or French, its closing " : " dropped; empty when the table has no such
// number.
QString ErrorText(bool structural, int number, bool french);

} // namespace ref
