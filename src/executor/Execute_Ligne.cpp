// Execute_Ligne: prologue, keyword recognition, argument forms, the
// fall-through chain for statements without keyword, and dispatch.
#include "executor/Execute_Ligne.h"

#include "core/DNoyau.h"
#include "core/Error.h"
#include "core/Form1.h"
#include "evaluator/Variables.h"
#include "executor/HandlerTable.h"
#include "executor/Keywords.h"
#include "executor/flow/Assignment.h"
#include "executor/flow/Routines.h"
#include "platform/Text.h"

#include <memory>
#include <vector>

TTexte_Differe Ligne_Brute;
QString Nom_Variable_For;
int32_t Position_Then = 0;

namespace {

// The text after the first blank of the statement (empty without one).
QString Texte_Apres_Blanc(const QString& s)
{
    const qsizetype b = s.indexOf(u' ');
    return b < 0 ? QString() : s.mid(b + 1);
}

// Splits the argument text into count arguments (2 to 6); false when
// there are too few (error 24 is the caller's to raise).
bool Separe(const QString& texte, int count)
{
    Erreur_Separation = 0;
    switch (count) {
    case 2: Form1->Separe_Expression2(texte); break;
    case 3: Form1->Separe_Expression3(texte); break;
    case 4: Form1->Separe_Expression4(texte); break;
    case 5: Form1->Separe_Expression5(texte); break;
    case 6: Form1->Separe_Expression6(texte); break;
    default: break;
    }
    return !Erreur_Separation;
}

// The FOR header: variable "=" start " TO " end ["STEP " step], all taken
// from the capitals text. The error number (25, 26) or 0.
int32_t Separe_Entete_FOR()
{
    const QString& s = Form1->Ligne_A_Executer;
    const int e = rtl::Pos(QStringLiteral("="), s);
    if (e == 0)
        return 25;
    int t = rtl::Pos(QStringLiteral(" TO "), s);
    if (t == 0)
        return 26;
    t += 1;   // the "T" of "TO"
    Nom_Variable_For = rtl::Trim(rtl::Copy(s, 5, e - 5));
    Form1->Param2 = rtl::Trim(rtl::Copy(s, e + 1, t - (e + 1)));
    const int st = rtl::Pos(QStringLiteral("STEP "), s);
    if (st > 0) {
        Form1->Param3 = rtl::Copy(s, t + 3, st - (t + 3));
        Form1->Param4 = rtl::Trim(rtl::CopyFrom(s, st + 5));
    } else {
        Form1->Param4 = QStringLiteral("1");
        Form1->Param3 = rtl::CopyFrom(s, t + 2);
    }
    Form1->Param3 = rtl::Trim(Form1->Param3);
    return 0;
}

// Fills the Param fields by the keyword's form; the error number of a
// failed split (24, 25, 26) or 0.
int32_t Separe_Arguments(ArgForm form)
{
    switch (form) {
    case ArgForm::Alone:
    case ArgForm::Text:
        return 0;
    case ArgForm::Rest:
        Form1->Param1 = rtl::Trim(Texte_Apres_Blanc(Form1->Ligne_A_Executer));
        return 0;
    case ArgForm::Arg1:
        Form1->Param1 = rtl::Trim(Texte_Apres_Blanc(Ligne_Brute));
        return 0;
    case ArgForm::Arg2:
    case ArgForm::Arg3:
    case ArgForm::Arg4:
    case ArgForm::Arg5:
        return Separe(Texte_Apres_Blanc(Ligne_Brute), ArgFormCount(form)) ? 0 : 24;
    case ArgForm::For:
        return Separe_Entete_FOR();
    }
    return 0;
}

// What a statement's text alone decides: its capitals, keyword, arguments
// and the parts of an assignment. Kept per statement index and used again
// while the statement's text is the same; the statement list does not
// change while a program runs.
struct Instruction {
    QString brute;
    QString capitales;
    KeywordMatch match;
    Handler gestionnaire = nullptr;  // the keyword's handler
    bool pourFor = false;            // the FOR header form
    bool separee = false;            // a form that splits 2 to 5 arguments
    // A keyword statement that only sets the fields and calls its handler
    // (no FOR header, no split flag, no failed split, not left at once).
    bool directe = false;
    QString param[6];
    QString nomFor;
    int32_t erreur = 0;            // 24, 25 or 26: the split failed
    int egal = 0;                  // no keyword: position of the first "=", or 0
    Affectation affectation;       // the assignment's parts and kept lookups
    // The THEN part of a one-line IF, run at the same index after it.
    std::unique_ptr<Instruction> suite;
};

std::vector<Instruction> Instructions;
// Instructions.size(), kept apart for the test of every statement.
size_t nombreInstructions = 0;

// The fields that stand for parts of an analysis get their copies: one of
// those parts is about to change.
void Fixe_Champs()
{
    TForm1& f = *Form1;
    f.Ligne_A_Executer.Fixe();
    Ligne_Brute.Fixe();
    f.Param1.Fixe(); f.Param2.Fixe(); f.Param3.Fixe();
    f.Param4.Fixe(); f.Param5.Fixe(); f.Param6.Fixe();
}

// The parts of statement texts that handlers took, per statement index:
// two per statement (a one-line IF takes its condition and its THEN part).
struct Parties {
    QString source; // the Ligne_Brute they were cut from
    struct Partie { int index = 0, count = 0; QString texte; } partie[2];
    int suivante = 0;
};
std::vector<Parties> Parties_Prises;

// Analyses texte for statement index (or takes the analysis kept for it).
[[gnu::noinline]] Instruction& Analyse_Texte(int32_t index, const QString& texte_lu)
{
    // texte_lu may be a part of a kept analysis that is about to be replaced.
    const QString texte = texte_lu;
    static Instruction horsListe;
    Instruction* ins = &horsListe;
    const int32_t n = Form1->SL_Ligne_Source.Count();
    if (index >= 0 && index < n) {
        if (Instructions.size() < size_t(n)) {
            Fixe_Champs();
            Instructions.resize(size_t(n));
            nombreInstructions = Instructions.size();
        }
        ins = &Instructions[size_t(index)];
        const auto vaut = [&texte](const Instruction& i) {
            return !i.capitales.isEmpty() && (rtl::SameString(i.brute, texte) || i.brute == texte);
        };
        if (vaut(*ins))
            return *ins;
        if (ins->suite && vaut(*ins->suite))
            return *ins->suite;
        // Another text at a statement already analysed: its THEN part
        // (anything else is the statement itself, changed).
        if (!ins->capitales.isEmpty() && texte != Form1->SL_Ligne_Source.Get(index)) {
            if (!ins->suite)
                ins->suite = std::make_unique<Instruction>();
            ins = ins->suite.get();
        }
    }
    TForm1& f = *Form1;
    Fixe_Champs();
    *ins = Instruction();
    ins->brute = texte;
    ins->capitales = rtl::UpperCase(texte);
    // A statement already in capitals keeps one string for both.
    if (ins->capitales == ins->brute)
        ins->capitales = ins->brute;
    ins->match = RecogniseKeyword(ins->capitales);
    // The splitters work on the form's fields: run them there and keep what
    // they wrote.
    Ligne_Brute = ins->brute;
    f.Ligne_A_Executer = ins->capitales;
    f.Param1.clear(); f.Param2.clear(); f.Param3.clear();
    f.Param4.clear(); f.Param5.clear(); f.Param6.clear();
    if (ins->match.info) {
        ins->gestionnaire = HandlerOf(ins->match.code);
        ins->pourFor = ins->match.info->form == ArgForm::For;
        ins->separee = ArgFormCount(ins->match.info->form) >= 2;
        if (!ins->match.leaveAtOnce) {
            ins->erreur = Separe_Arguments(ins->match.info->form);
            ins->param[0] = f.Param1; ins->param[1] = f.Param2; ins->param[2] = f.Param3;
            ins->param[3] = f.Param4; ins->param[4] = f.Param5; ins->param[5] = f.Param6;
            ins->nomFor = Nom_Variable_For;
        }
        ins->directe = !ins->match.leaveAtOnce && !ins->pourFor && !ins->separee && ins->erreur == 0;
    } else {
        ins->egal = rtl::Pos(QStringLiteral("="), ins->capitales);
        if (ins->egal > 0)
            ins->affectation = Affectation(rtl::Trim(rtl::Copy(ins->capitales, 1, ins->egal - 1)),
                                           rtl::CopyFrom(ins->brute, ins->egal + 1));
    }
    return *ins;
}

// A line "NAME:" whose label has been declared does nothing.
bool Est_Ligne_Label()
{
    const QString& s = Form1->Ligne_A_Executer;
    return s.size() > 1 && s.endsWith(u':') && Form1->Controle_Label(s.left(s.size() - 1));
}

// A word declared by COMMAND: code 99999 with its arguments split by the
// declared parameter count. False when the word is not declared.
bool Essaie_Commande_Declaree()
{
    if (Nbre_Commandes <= 0)
        return false;
    const QString& s = Form1->Ligne_A_Executer;
    const qsizetype b = s.indexOf(u' ');
    const QString mot = b < 0 ? s : s.left(b);
    bool trouve = false;
    for (int32_t i = 1; i <= Nbre_Commandes; ++i) {
        if (Com_Nom[i] == mot) {
            Commande_Courante = i;
            trouve = true;
        }
    }
    if (!trouve)
        return false;
    Form1->Code_Mot_Cle = kCodeDeclaredCommand;
    // Without a blank the argument text is the whole statement.
    const QString texte = b < 0 ? Ligne_Brute.Texte() : Ligne_Brute.Texte().mid(b + 1);
    const int32_t n = Com_Nbre_Param[Commande_Courante];
    if (n == 1)
        Form1->Param1 = rtl::Trim(texte);
    else if (n >= 2 && n <= 6 && !Separe(texte, n)) {
        Erreur_Execution(24);
        return true;
    }
    if (Handler h = HandlerOf(kCodeDeclaredCommand))
        h();
    else
        Handler_Not_Built();
    return true;
}

// The chain for a statement that no keyword matched. An assignment works
// from the parts of its analysis: Ligne_Brute and the Param fields, which
// only the later steps read, are set after it (a keyword statement sets
// every Param field itself).
//
// The steps after the assignment: essaie_label false when the assignment
// ruled out a label line.
[[gnu::noinline]] void Sans_Affectation(Instruction& ins, bool essaie_label)
{
    Ligne_Brute.Designe(ins.brute);
    TForm1& f = *Form1;
    f.Param1.clear(); f.Param2.clear(); f.Param3.clear();
    f.Param4.clear(); f.Param5.clear(); f.Param6.clear();
    if (essaie_label && Est_Ligne_Label())
        return;
    switch (Essaie_Appel_SUB()) {
    case Resultat_Appel::Fait:
        return;
    case Resultat_Appel::Pas_Appel:
        if (Essaie_Appel_FNC() == Resultat_Appel::Fait)
            return;
        break;
    case Resultat_Appel::Vers_Commande_Declaree:
        break;
    }
    if (Essaie_Commande_Declaree())
        return;
    Erreur_Execution(32);
}

[[gnu::noinline]] void Sans_Mot_Cle(Instruction& ins)
{
    if (ins.egal <= 0)
        return Sans_Affectation(ins, true);
    const Resultat_Affectation r = Essaie_Affectation(ins.affectation);
    if (r != Resultat_Affectation::Faite)
        Sans_Affectation(ins, r == Resultat_Affectation::Pas_Affectation);
}

} // namespace

QString Partie_Ligne_Brute(int index, int count)
{
    const QString& brute = Ligne_Brute.Vue();
    const auto coupe = [&] { return count < 0 ? rtl::CopyFrom(brute, index) : rtl::Copy(brute, index, count); };
    const int32_t n = Form1->Num_Ligne_Source;
    if (n < 0 || n >= Form1->SL_Ligne_Source.Count())
        return coupe();
    if (Parties_Prises.size() <= size_t(n))
        Parties_Prises.resize(size_t(Form1->SL_Ligne_Source.Count()));
    Parties& p = Parties_Prises[size_t(n)];
    if (!rtl::SameString(p.source, brute)) {
        p = Parties();
        p.source = brute;
    }
    for (const Parties::Partie& q : p.partie)
        if (q.index == index && q.count == count && q.index != 0)
            return q.texte;
    Parties::Partie& q = p.partie[p.suivante];
    p.suivante = 1 - p.suivante;
    q.index = index;
    q.count = count;
    q.texte = coupe();
    return q.texte;
}

namespace {

// The keyword statement's fields and handler, with the forms that set more
// than the fields (FOR header, split flag, failed split, left at once).
[[gnu::noinline]] void Execute_Mot_Cle(Instruction& ins)
{
    TForm1& f = *Form1;
    if (ins.match.leaveAtOnce) {
        f.Param1.clear(); f.Param2.clear(); f.Param3.clear();
        f.Param4.clear(); f.Param5.clear(); f.Param6.clear();
        return;
    }
    f.Param1.Designe(ins.param[0]); f.Param2.Designe(ins.param[1]); f.Param3.Designe(ins.param[2]);
    f.Param4.Designe(ins.param[3]); f.Param5.Designe(ins.param[4]); f.Param6.Designe(ins.param[5]);
    if (ins.pourFor)
        Nom_Variable_For = ins.nomFor;
    if (ins.separee)
        Erreur_Separation = ins.erreur ? 1 : 0;
    if (ins.erreur) {
        Erreur_Execution(ins.erreur);
        return;
    }
    ins.gestionnaire();
}

// The analysis of a statement other than its own kept one (made or found).
[[gnu::noinline]] Instruction& Analyse_Autre(int32_t index, const QString& texte)
{
    if (size_t(index) < nombreInstructions) {
        Instruction& ins = Instructions[size_t(index)];
        if (rtl::SameString(ins.brute, texte) && !ins.capitales.isEmpty())
            return ins;
    }
    return Analyse_Texte(index, texte);
}

} // namespace

void Execute_Ligne()
{
    TForm1& f = *Form1;
    // Prologue: every Param field empty, or what the keyword's form split.
    // Ligne_A_Executer, Ligne_Brute and the Param fields stand for the parts
    // of the analysis and are copied when read.
    f.Mot_Cle.clear();
    f.Code_Mot_Cle = 0;
    Erreur_Dans_Evaluation = 0;
    // The common case, the statement's own text from the list again (the
    // same string), is an index check and a pointer comparison.
    const QString& texte = f.Ligne_A_Executer.Vue();
    const int32_t index = f.Num_Ligne_Source;
    Instruction* ins = nullptr;
    if (size_t(index) < nombreInstructions) {
        ins = &Instructions[size_t(index)];
        if (!rtl::SameString(ins->brute, texte) || ins->capitales.isEmpty())
            ins = nullptr;
    }
    if (!ins)
        ins = &Analyse_Autre(index, texte);
    f.Ligne_A_Executer.Designe(ins->capitales);
    f.Long = int32_t(ins->capitales.size());

    if (!ins->match.info) {
        Sans_Mot_Cle(*ins);
        return;
    }
    Ligne_Brute.Designe(ins->brute);
    f.Code_Mot_Cle = ins->match.code;
    Position_Then = ins->match.thenPos;
    if (!ins->directe) {
        Execute_Mot_Cle(*ins);
        return;
    }
    f.Param1.Designe(ins->param[0]); f.Param2.Designe(ins->param[1]); f.Param3.Designe(ins->param[2]);
    f.Param4.Designe(ins->param[3]); f.Param5.Designe(ins->param[4]); f.Param6.Designe(ins->param[5]);
    ins->gestionnaire();
}
