/*
 * Gives memos, source editors, combo boxes, list widgets and string list objects one common
 * interface of numbered text items. The functions find the kind by casting at run time, and an
 * object of another kind, or null, counts as having no items. Memo lines are mapped onto the
 * blocks of the text document, with different rules for source editors. The sorted state is a
 * property on the object itself: adding an item reads it to choose the place, while inserting at
 * an index does not.
 */
#include "executor/windows/ItemLists.h"

#include "core/ObjetsWindowsClasses.h"
#include "executor/windows/EditText.h"
#include "platform/SynEdit.h"

#include <QCollator>
#include <QComboBox>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

#include <algorithm>

namespace {

// Key of the dynamic property holding the sort flag; stored on the object, the flag disappears
// with it.
constexpr const char* kTrie = "tolvaneSorted";

// The document of a memo or rich memo, nullptr for other objects.
QTextDocument* Document_De(const QObject* o)
{
    if (auto* p = qobject_cast<const QPlainTextEdit*>(o))
        return p->document();
    if (auto* t = qobject_cast<const QTextEdit*>(o))
        return t->document();
    return nullptr;
}

// Leaves the memo's caret where an edit made it, as the edit control does.
void Pose_Curseur(QObject* o, const QTextCursor& c)
{
    if (auto* p = qobject_cast<QPlainTextEdit*>(o))
        p->setTextCursor(c);
    else if (auto* t = qobject_cast<QTextEdit*>(o))
        t->setTextCursor(c);
}

// A source editor's lines are its blocks, an empty last one included
// (only an empty editor has none); a memo's lines are every block but an
// empty last one.
bool Lignes_Entieres(const QObject* o) { return qobject_cast<const TSynEdit*>(o) != nullptr; }

// A block's length includes its separator, so an empty block has length 1. The text "a\nb\n" has
// three blocks: two lines in a memo, three in a source editor. An empty document still has one
// block but gives 0 for both.
int Lignes_Memo(const QObject* o, const QTextDocument* d)
{
    const int n = d->blockCount();
    if (Lignes_Entieres(o))
        return d->isEmpty() ? 0 : n;
    return d->lastBlock().length() <= 1 ? n - 1 : n;
}

// Inserts texte as line i, adding the line break on the side that keeps the other lines whole.
// Appending to a memo holding "a\n" uses i = 1, below its two blocks, and gives "a\nb\n"; with "a"
// alone, i equals the block count and the result is "a\nb".
void Insere_Ligne_Memo(QObject* o, QTextDocument* d, int i, const QString& texte)
{
    const QString s = Texte_Depuis_CRLF(texte);
    const int lignes = Lignes_Memo(o, d);
    const int blocs = d->blockCount();
    QTextCursor c(d);
    if (i < 0 || (Lignes_Entieres(o) && i > lignes))
        return;
    // The single empty block of an empty editor becomes the line itself; a break added here would
    // count as a second line.
    if (lignes == 0 && Lignes_Entieres(o)) {
        c.insertText(s);
    } else if (i < blocs) {
        c.setPosition(d->findBlockByNumber(i).position());
        c.insertText(s + u'\n');
    } else if (i == blocs) {
        const QTextBlock avant = d->findBlockByNumber(i - 1);
        // In a memo this empty last block is no line, so i already lies beyond the end.
        if (avant.length() <= 1 && !Lignes_Entieres(o))
            return;
        // The block's length counts its separator, hence the 1 taken off to stand right after its
        // text.
        c.setPosition(avant.position() + avant.length() - 1);
        c.insertText(u'\n' + s);
    } else {
        return;
    }
    // A memo's caret follows the new line, as the edit control's does; a
    // source editor's caret stays where it is.
    if (!Lignes_Entieres(o))
        Pose_Curseur(o, c);
}

// Const is cast away so that the reading functions can share this helper; they must only read
// through the result.
TStringListObjet* Liste_De(const QObject* o) { return dynamic_cast<TStringListObjet*>(const_cast<QObject*>(o)); }

// The place where texte goes in a sorted list of n items read by lire.
template <class Lire> int Place_Triee(int n, const QString& texte, Lire lire)
{
    // Binary search that needs the items already in Compare_Tri order. Equal items are passed
    // over, so a new one goes after them: "B" into "a", "b", "c" tests "b", then "c", and returns
    // 2.
    int bas = 0, haut = n;
    while (bas < haut) {
        const int m = (bas + haut) / 2;
        if (Compare_Tri(lire(m), texte) <= 0)
            bas = m + 1;
        else
            haut = m;
    }
    return bas;
}

QStringList Trie(QStringList l)
{
    // A stable sort leaves equal texts in their incoming order, the same order that adding them
    // one by one would give.
    std::stable_sort(l.begin(), l.end(), [](const QString& a, const QString& b) { return Compare_Tri(a, b) < 0; });
    return l;
}

} // namespace

int Compare_Tri(const QString& a, const QString& b)
{
    // Built once, with a fixed locale, so the order does not vary with the user's settings.
    static const QCollator collateur = [] {
        QCollator c(QLocale(QLocale::English, QLocale::UnitedStates));
        c.setCaseSensitivity(Qt::CaseInsensitive);
        return c;
    }();
    // Texts the collator holds equal are separated by a plain comparison; those differing only in
    // case still give 0.
    const int r = collateur.compare(a, b);
    return r != 0 ? r : QString::compare(a, b, Qt::CaseInsensitive);
}

bool A_Des_Elements(const QObject* o)
{
    return Document_De(o) || qobject_cast<const QComboBox*>(o) || qobject_cast<const QListWidget*>(o) || Liste_De(o);
}

bool Est_Memo(const QObject* o) { return Document_De(o) != nullptr; }

int Nombre_Elements(const QObject* o)
{
    if (const QTextDocument* d = Document_De(o))
        return Lignes_Memo(o, d);
    if (auto* b = qobject_cast<const QComboBox*>(o))
        return b->count();
    if (auto* l = qobject_cast<const QListWidget*>(o))
        return l->count();
    if (TStringListObjet* s = Liste_De(o))
        return s->Items.Count();
    return 0;
}

QString Element(const QObject* o, int i)
{
    // The limit is the line count, so a memo's empty last block is not readable as an item. It
    // also guarantees that item(i) below is not null.
    if (i < 0 || i >= Nombre_Elements(o))
        return QString();
    if (const QTextDocument* d = Document_De(o))
        return d->findBlockByNumber(i).text();
    if (auto* b = qobject_cast<const QComboBox*>(o))
        return b->itemText(i);
    if (auto* l = qobject_cast<const QListWidget*>(o))
        return l->item(i)->text();
    if (TStringListObjet* s = Liste_De(o))
        return s->Items.Get(i);
    return QString();
}

QStringList Elements(const QObject* o)
{
    if (TStringListObjet* s = Liste_De(o))
        return s->Items.ToQStringList();
    QStringList r;
    const int n = Nombre_Elements(o);
    r.reserve(n);
    for (int i = 0; i < n; ++i)
        r << Element(o, i);
    return r;
}

void Ajoute_Element(QObject* o, const QString& texte)
{
    if (QTextDocument* d = Document_De(o)) {
        // Memos ignore the sort flag: the line always goes to the end.
        Insere_Ligne_Memo(o, d, Lignes_Memo(o, d), texte);
        return;
    }
    const bool trie = Est_Trie(o);
    if (auto* b = qobject_cast<QComboBox*>(o)) {
        const int i = trie ? Place_Triee(b->count(), texte, [b](int k) { return b->itemText(k); }) : b->count();
        b->insertItem(i, texte);
    } else if (auto* l = qobject_cast<QListWidget*>(o)) {
        const int i = trie ? Place_Triee(l->count(), texte, [l](int k) { return l->item(k)->text(); }) : l->count();
        l->insertItem(i, texte);
    } else if (TStringListObjet* s = Liste_De(o)) {
        if (trie)
            s->Items.Insert(Place_Triee(s->Items.Count(), texte, [s](int k) { return s->Items.Get(k); }), texte);
        else
            s->Items.Add(texte);
    }
}

void Ajoute_Elements(QObject* o, const QStringList& textes)
{
    // Unsorted widgets take the whole list in one call; sorted ones need a search for each text,
    // so they go through the loop.
    if (auto* l = qobject_cast<QListWidget*>(o); l && !Est_Trie(o)) {
        l->addItems(textes);
        return;
    }
    if (auto* b = qobject_cast<QComboBox*>(o); b && !Est_Trie(o)) {
        b->addItems(textes);
        return;
    }
    for (const QString& t : textes)
        Ajoute_Element(o, t);
}

// Inserts at i as given without consulting the sort flag; Ajoute_Element is the one that keeps a
// sorted list in order. For the two widgets, i may equal the count, which appends.
void Insere_Element(QObject* o, int i, const QString& texte)
{
    if (QTextDocument* d = Document_De(o)) {
        Insere_Ligne_Memo(o, d, i, texte);
    } else if (auto* b = qobject_cast<QComboBox*>(o)) {
        if (i >= 0 && i <= b->count())
            b->insertItem(i, texte);
    } else if (auto* l = qobject_cast<QListWidget*>(o)) {
        if (i >= 0 && i <= l->count())
            l->insertItem(i, texte);
    } else if (TStringListObjet* s = Liste_De(o)) {
        s->Items.Insert(i, texte);
    }
}

void Supprime_Element(QObject* o, int i)
{
    if (QTextDocument* d = Document_De(o)) {
        // The bound is the block count, not the line count, so a memo's empty last block is
        // accepted too.
        if (i < 0 || i >= d->blockCount())
            return;
        const QTextBlock bloc = d->findBlockByNumber(i);
        QTextCursor c(d);
        c.setPosition(bloc.position());
        const QTextBlock suivant = bloc.next();
        // The last line of a source editor takes the break before it along.
        if (!suivant.isValid() && Lignes_Entieres(o) && i > 0)
            c.setPosition(bloc.position() - 1);
        c.setPosition(suivant.isValid() ? suivant.position() : bloc.position() + bloc.length() - 1,
                      QTextCursor::KeepAnchor);
        c.removeSelectedText();
        Pose_Curseur(o, c);
    } else if (auto* b = qobject_cast<QComboBox*>(o)) {
        if (i >= 0 && i < b->count())
            b->removeItem(i);
    } else if (auto* l = qobject_cast<QListWidget*>(o)) {
        // takeItem hands ownership to the caller, so the item must be deleted here.
        if (i >= 0 && i < l->count())
            delete l->takeItem(i);
    } else if (TStringListObjet* s = Liste_De(o)) {
        s->Items.Delete(i);
    }
}

void Vide_Elements(QObject* o)
{
    if (auto* p = qobject_cast<QPlainTextEdit*>(o))
        p->clear();
    else if (auto* t = qobject_cast<QTextEdit*>(o))
        t->clear();
    else if (auto* b = qobject_cast<QComboBox*>(o)) {
        b->clear();
        // The edit field may hold typed text that belongs to no item, so it is emptied separately.
        b->clearEditText();
    } else if (auto* l = qobject_cast<QListWidget*>(o))
        l->clear();
    else if (TStringListObjet* s = Liste_De(o))
        s->Items.Clear();
}

void Pose_Elements(QObject* o, const QStringList& textes)
{
    if (TStringListObjet* s = Liste_De(o)) {
        s->Items.Clear();
        // Sorted beforehand, the texts can simply be appended without a search for each.
        for (const QString& t : Est_Trie(o) ? Trie(textes) : textes)
            s->Items.Add(t);
        return;
    }
    if (auto* l = qobject_cast<QListWidget*>(o))
        l->clear();
    else if (auto* b = qobject_cast<QComboBox*>(o))
        b->clear();
    else
        Vide_Elements(o);
    // In a sorted widget each text still goes through the search, but lands at the end because the
    // list arrives in order.
    Ajoute_Elements(o, Est_Trie(o) ? Trie(textes) : textes);
}

int Element_Selectionne(const QObject* o)
{
    if (auto* b = qobject_cast<const QComboBox*>(o))
        return b->currentIndex();
    if (auto* l = qobject_cast<const QListWidget*>(o)) {
        const QListWidgetItem* it = l->currentItem();
        // Current and selected are separate states in a list widget; a current row that is not
        // selected gives -1.
        return it && it->isSelected() ? l->currentRow() : -1;
    }
    return -1;
}

void Selectionne_Element(QObject* o, int i)
{
    if (auto* b = qobject_cast<QComboBox*>(o)) {
        b->setCurrentIndex(i);
        // Without a selected item, the edit field must not keep showing the old text.
        if (i < 0)
            b->clearEditText();
    } else if (auto* l = qobject_cast<QListWidget*>(o)) {
        if (i < 0) {
            l->clearSelection();
            // Clearing the selection alone would leave the current row in place.
            l->setCurrentRow(-1);
        } else {
            l->setCurrentRow(i, QItemSelectionModel::ClearAndSelect);
        }
    }
}

// An object that never received the property counts as unsorted, since an invalid variant converts
// to false.
bool Est_Trie(const QObject* o) { return o && o->property(kTrie).toBool(); }

void Pose_Tri(QObject* o, bool trie)
{
    // Only the change from unsorted to sorted rebuilds the list; repeating the call keeps the
    // selection, and turning sorting off leaves the items in their present order.
    if (trie && !Est_Trie(o)) {
        // The items are put back in their sorted order: the selection goes,
        // as with the platform's sort; a combo box keeps its edit text.
        const QStringList tries = Trie(Elements(o));
        // The flag stays off during the refill, so Pose_Elements takes the prepared order without
        // sorting or searching again.
        o->setProperty(kTrie, false);
        if (qobject_cast<QComboBox*>(o)) {
            // Read before the refill, which can change the edit field, and written back after it.
            const QString edition = Texte_Controle(o);
            Pose_Elements(o, tries);
            Ecrit_Texte_Controle(o, edition);
        } else {
            Pose_Elements(o, tries);
        }
    }
    o->setProperty(kTrie, trie);
}
