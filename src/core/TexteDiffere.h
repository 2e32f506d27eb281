// A text field copied on first read. The statement loop points it at a
// string that the statement's cached analysis keeps; the copy into the
// field is made only when something reads it, or before that string
// changes (Fixe). A reader gets the same text as with a copy made at once.
#pragma once
#include <QString>

class TTexte_Differe {
public:
    // The field's text (copied from the string it points at, on first read).
    const QString& Texte() const
    {
        if (source)
            Fixe();
        return valeur;
    }
    operator const QString&() const { return Texte(); }
    // The text it stands for, without making the copy.
    const QString& Vue() const { return source ? *source : valeur; }
    // Stands for s, which stays unchanged until the next Fixe, assignment or
    // Designe.
    void Designe(const QString& s) { source = &s; }
    // Makes the copy now: the string it points at is about to change.
    void Fixe() const
    {
        if (!source)
            return;
        // The field may hold that very string already: no copy then.
        if (valeur.constData() != source->constData() || valeur.size() != source->size() ||
            !valeur.isSharedWith(*source))
            valeur = *source;
        source = nullptr;
    }
    TTexte_Differe& operator=(const QString& t)
    {
        valeur = t;
        source = nullptr;
        return *this;
    }
    TTexte_Differe& operator=(QString&& t)
    {
        valeur = std::move(t);
        source = nullptr;
        return *this;
    }
    void clear()
    {
        valeur.clear();
        source = nullptr;
    }
    bool isEmpty() const { return Vue().isEmpty(); }
    qsizetype size() const { return Vue().size(); }

private:
    mutable QString valeur;
    mutable const QString* source = nullptr;
};
