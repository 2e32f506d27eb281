/*
 * Flattens the interpreter's own tables into one list of documented names, so that the reference
 * follows what the interpreter really knows. build() goes through the keyword rows, then the
 * function rules, then the system variables, sharing one set of names already seen, and adds
 * #INCLUDE last; when a name comes up twice, its first row wins. DocumentedNames() runs it once
 * and keeps the result. The other lookups stand apart from that list: a family by its key, a type
 * line, and the text of an error.
 */
#include "ReferenceTables.h"

#include "core/Error.h"
#include "evaluator/SystemVariables.h"
#include "evaluator/functions/FunctionRules.h"
#include "executor/Keywords.h"

#include <QHash>
#include <QSet>

namespace ref {

namespace {

struct GroupRow {
    KeywordGroup group;
    const char* en;
    const char* fr;
};
// Searched by group, so the order of the rows has no effect. A group without a row here shows as
// "?" in the reference. The texts are UTF-8 and have to be read with fromUtf8.
const GroupRow kGroups[] = {
    {KeywordGroup::Flow, "Program flow", "Déroulement du programme"},
    {KeywordGroup::Variables, "Variables", "Variables"},
    {KeywordGroup::WindowObjects, "Window objects", "Objets fenêtre"},
    {KeywordGroup::SourceEditor, "Source editor", "Éditeur de source"},
    {KeywordGroup::PrintInput, "Print and input", "Affichage et saisie"},
    {KeywordGroup::Events, "Events", "Événements"},
    {KeywordGroup::Layout, "Layout", "Disposition"},
    {KeywordGroup::Dll, "DLL", "DLL"},
    {KeywordGroup::TextFonts, "Text and fonts", "Textes et polices"},
    {KeywordGroup::Archives, "Archives", "Archives"},
    {KeywordGroup::Memory, "Memory", "Mémoire"},
    {KeywordGroup::System, "System", "Système"},
    {KeywordGroup::StateAppearance, "State and appearance", "État et apparence"},
    {KeywordGroup::Grid, "Grids", "Grilles"},
    {KeywordGroup::Scene3D, "3D scenes", "Scènes 3D"},
    {KeywordGroup::SoundMidi, "Sound and MIDI", "Son et MIDI"},
    {KeywordGroup::Ports, "Ports", "Ports"},
    {KeywordGroup::Excel, "Excel", "Excel"},
    {KeywordGroup::Files, "Files", "Fichiers"},
    {KeywordGroup::Drawing2D, "Drawing", "Dessin"},
    {KeywordGroup::Sprites, "Sprites", "Sprites"},
    {KeywordGroup::PictureAdjust, "Picture adjustments", "Retouche d'image"},
};

// The function families of src/evaluator/functions/INDEX.md.
const FamilyName kFamilies[] = {
    {"mathematics", "Mathematics", "Mathématiques"},
    {"numbers", "Numbers of several numbers", "Calculs sur plusieurs nombres"},
    {"texts", "Texts", "Textes"},
    {"window-objects", "Window objects", "Objets fenêtre"},
    {"control-values", "Control values", "Valeurs des contrôles"},
    {"objects3d", "3D objects", "Objets 3D"},
    {"objects3d-sprites", "3D objects and sprites", "Objets 3D et sprites"},
    {"sprites", "Sprites", "Sprites"},
    {"disks-dialogs", "Disks, message boxes, text measures", "Disques, boîtes de message, mesures de texte"},
    {"files-system", "Files, ports, memory, system", "Fichiers, ports, mémoire, système"},
    {"dll", "DLL calls and addresses", "Appels de DLL et adresses"},
    {"excel", "Excel reading", "Lecture Excel"},
    {"dialogs-tests", "Input dialog and test functions", "Boîte de saisie et fonctions de test"},
};

const char* groupName(KeywordGroup g, bool french)
{
    for (const GroupRow& r : kGroups)
        if (r.group == g)
            return french ? r.fr : r.en;
    return "?";
}

// "F(T,N)" has two arguments.
int shapeCount(const char* shape)
{
    const QString s = QString::fromLatin1(shape);
    // "()" is tested first because it has no comma and would otherwise count as one argument, as
    // "F(N)" rightly does.
    return s.contains(QStringLiteral("()")) ? 0 : int(s.count(QLatin1Char(','))) + 1;
}

QList<DocumentedName> build()
{
    QList<DocumentedName> out;
    // Counted before the main loop, which must know at a keyword's first row whether more rows
    // follow.
    QHash<QString, int> keywordRows;
    for (int i = 0; i < KeywordRowCount(); ++i)
        ++keywordRows[QString::fromLatin1(KeywordRows()[i].keyword)];
    QSet<QString> seen;
    for (int i = 0; i < KeywordRowCount(); ++i) {
        const KeywordInfo& k = KeywordRows()[i];
        DocumentedName d;
        d.name = QString::fromLatin1(k.keyword);
        // Later rows of a keyword are skipped, so its group is that of its first row.
        if (seen.contains(d.name))
            continue;
        seen.insert(d.name);
        d.kind = NameKind::Command;
        // A count of 0 alone is ambiguous: Alone really takes nothing, while for another form it
        // means that there is no fixed list.
        const bool fixed = k.form == ArgForm::Alone || ArgFormCount(k.form) > 0;
        d.fixedArguments = fixed && keywordRows.value(d.name) == 1;
        // A keyword with two rows gets -1 even if each row has a fixed form, since no single count
        // describes both.
        d.count = d.fixedArguments ? ArgFormCount(k.form) : -1;
        d.groupEn = QString::fromUtf8(groupName(k.group, false));
        d.groupFr = QString::fromUtf8(groupName(k.group, true));
        out << d;
    }
    int n = 0;
    const Nom_De_Regle* noms = Noms_Des_Regles(n);
    for (int i = 0; i < n; ++i) {
        DocumentedName d;
        // The "()" also keeps a function apart from a keyword of the same spelling in seen.
        d.name = QString::fromLatin1(noms[i].nom) + QStringLiteral("()");
        if (seen.contains(d.name))
            continue;
        seen.insert(d.name);
        d.kind = NameKind::Function;
        // The groups stay empty here; the count is that of the first rule listed under the name.
        d.count = shapeCount(Motif_De_Regle(noms[i].regle));
        d.fixedArguments = true;
        out << d;
    }
    // The codes run from 1 up to and including Code_ADR_VARTAB; a variable with a higher code
    // would not be listed.
    for (int32_t c = 1; c <= Code_ADR_VARTAB; ++c) {
        DocumentedName d;
        d.name = Nom_Variable_Systeme(c);
        d.kind = NameKind::SystemVariable;
        d.count = 0;
        d.fixedArguments = true;
        d.groupEn = QStringLiteral("System variables");
        d.groupFr = QStringLiteral("Variables système");
        if (!seen.contains(d.name)) {
            seen.insert(d.name);
            out << d;
        }
    }
    // fixedArguments stays false, so the count of 1 is not presented as a fixed list.
    DocumentedName include;
    include.name = QStringLiteral("#INCLUDE");
    include.kind = NameKind::Directive;
    include.count = 1;
    include.groupEn = QStringLiteral("Builder");
    include.groupFr = QStringLiteral("Générateur d'exécutables");
    out << include;
    return out;
}

} // namespace

const QList<DocumentedName>& DocumentedNames()
{
    // Built at the first call; the reference handed out stays valid until the program ends.
    static const QList<DocumentedName> names = build();
    return names;
}

const FamilyName* FindFamily(const QString& key)
{
    // The match is exact, case included. The pointer leads into the static table, so the caller
    // does not own it.
    for (const FamilyName& f : kFamilies)
        if (key == QLatin1String(f.key))
            return &f;
    return nullptr;
}

QString TypeLine(NameKind kind, bool french)
{
    switch (kind) {
    case NameKind::Command: return french ? QStringLiteral("Type: Commande") : QStringLiteral("Type: Command");
    case NameKind::Function: return french ? QStringLiteral("Type: Fonction") : QStringLiteral("Type: Function");
    case NameKind::SystemVariable:
        return french ? QStringLiteral("Type: Variable système") : QStringLiteral("Type: System variable");
    case NameKind::Directive: return QStringLiteral("Type: Directive");
    }
    return QString();
}

QString ErrorText(bool structural, int number, bool french)
{
    const Texte_Erreur* row = structural ? Ligne_Erreur_Structure(number) : Ligne_Erreur_Execution(number);
    if (!row)
        return QString();
    QString t = QString::fromUtf8(french ? row->francais : row->anglais);
    // Done before trimming, which would take the last space and keep " : " from matching. "Text :
    // " becomes "Text".
    if (t.endsWith(QLatin1String(" : ")))
        t.chop(3);
    return t.trimmed();
}

} // namespace ref
