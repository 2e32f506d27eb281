// The print routine and the clearing of printed 3D text.
#include "core/PrintOutput.h"

#include "core/DObjOS.h"
#include "core/Form1.h"
#include "core/MainWindow.h"
#include "core/ObjetsWindowsClasses.h"
#include "platform/Fonts.h"
#include "platform/NumberText.h"
#include "platform/Messages.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QFontMetrics>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <cmath>

void (*Imprime_Scene3D)(const QString& Texte) = nullptr;

namespace {

// Adds an item to a combo box as a new last item only: the box's edit text
// and chosen item stay as they were (the first item added does not become
// the chosen one), and no change event is raised.
void Ajoute_Element_Combo(QComboBox& c, const QString& texte)
{
    const bool bloque = c.blockSignals(true);
    const int index = c.currentIndex();
    const QString edition = c.currentText();
    c.addItem(texte);
    if (c.currentIndex() != index) {
        c.setCurrentIndex(index);
        if (c.isEditable())
            c.setEditText(edition);
    }
    c.blockSignals(bloque);
}

QString Nombre_Journal(double v)
{
    return QString::number(v, 'g', 15);
}

// Draws texte on a backing image at the print cursor, with the font, text
// colour and brush of the surface, and shows it.
void Dessine(QImage& image, const QFont& police, const QBrush& fond, QWidget* vue,
             const QString& texte, double x, double y)
{
    if (image.isNull() || texte.isEmpty())
        return;
    // A cursor far outside every surface (or not a number) draws nothing,
    // and its pixel position is not taken as a whole number.
    constexpr double kLoin = 1e9;
    if (!(std::fabs(x) < kLoin && std::fabs(y) < kLoin))
        return;
    const int xi = int(std::nearbyint(x)), yi = int(std::nearbyint(y));
    QPainter p(&image);
    p.setFont(police);
    const QFontMetrics fm(police);
    const QRect cadre(xi, yi, fm.horizontalAdvance(texte), fm.height());
    if (fond.style() != Qt::NoBrush)
        p.fillRect(cadre, fond);
    // The text has the colour of the surface's font (its palette's text).
    p.setPen(vue ? vue->palette().color(QPalette::WindowText) : QColor(Qt::black));
    p.drawText(QPoint(xi, yi + fm.ascent()), texte);
    p.end();
    if (vue)
        vue->update(cadre);
}

// The registered object of the print target, or nullptr when the target
// no longer holds an object of its kind.
QObject* Objet_Cible(const TForm1& f)
{
    const int32_t n = f.Print_Vers_Objet;
    if (n <= 0 || n >= int32_t(Table_Obj_Windows.size()))
        return nullptr;
    const Tableau_Obj_Windows& e = Table_Obj_Windows[size_t(n)];
    if (e.Win_Num != n || e.Win_Typ != f.Print_Vers_Type_Objet)
        return nullptr;
    return e.Win_Int;
}

} // namespace

QFont Police_Impression()
{
    if (Form1 && Form1->Window)
        return Form1->Window->font();
    return plat::DefaultFont();
}

void Journal_Impression(int target, int kind, double x, double y, const QString& texte)
{
    const QByteArray chemin = qgetenv("TOLVANE_PRINT_LOG");
    if (chemin.isEmpty())
        return;
    QFile f(QString::fromLocal8Bit(chemin));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append))
        return;
    const QString ligne = QString::number(target) + u'\t' + QString::number(kind) + u'\t' +
                          Nombre_Journal(x) + u'\t' + Nombre_Journal(y) + u'\t' + texte + u'\n';
    f.write(ligne.toUtf8());
}

void TForm1::Imprime(const QString& Texte, int32_t SansRetour)
{
    QObject* objet = nullptr;
    if (Print_Vers_Objet != 0) {
        objet = Objet_Cible(*this);
        if (!objet) {
            // The target went: printing goes back to the main form.
            Print_Vers_Objet = 0;
            Print_Vers_Type_Objet = 7;
        }
    }
    Journal_Impression(Print_Vers_Objet, Print_Vers_Type_Objet, Text_X, Text_Y, Texte);

    if (Print_Vers_Objet == 0) {
        plat::ProcessPendingMessages();
        if (Window)
            Dessine(Window->Canvas(), Window->font(), Window->Brush, Window, Texte, Text_X, Text_Y);
    } else {
        switch (Print_Vers_Type_Objet) {
        case 1:
            if (Imprime_Scene3D)
                Imprime_Scene3D(Texte);
            Text_Y += Print_taille + Print_Interligne;
            return;
        case 3:
            if (auto* e = qobject_cast<QLineEdit*>(objet))
                e->setText(Texte);
            return;
        case 4:
            if (auto* m = qobject_cast<QPlainTextEdit*>(objet))
                m->appendPlainText(Texte);
            else if (auto* t = qobject_cast<QTextEdit*>(objet))
                t->append(Texte);
            return;
        case 5:
            if (auto* c = qobject_cast<QComboBox*>(objet))
                Ajoute_Element_Combo(*c, Texte);
            return;
        case 8:
            if (auto* l = qobject_cast<QListWidget*>(objet))
                l->addItem(Texte);
            return;
        case 7:
        case 9:
            plat::ProcessPendingMessages();
            // The events just processed may have deleted the target.
            objet = Objet_Cible(*this);
            if (auto* s = dynamic_cast<TSurfaceImage*>(objet))
                Dessine(s->Canvas(), s->font(), s->Brush, s, Texte, Text_X, Text_Y);
            break;
        default:
            return;
        }
    }

    if (SansRetour == 0) {
        Text_X = 0;
        Text_Y += Print_taille + Print_Interligne;
    } else {
        Text_X += QFontMetrics(Police_Impression()).horizontalAdvance(Texte);
    }
}

void TForm1::ClearPrint()
{
    std::vector<QObject*> textes, polices;
    textes.swap(ImprList);
    polices.swap(PoliceList);
    for (QObject* o : textes)
        delete o;
    for (QObject* o : polices)
        delete o;
    Impr = nullptr;
    Police = nullptr;
    Text_X = 0;
    Text_Y = 0;
}
