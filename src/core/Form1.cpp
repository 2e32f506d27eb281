// The state record and the globals of the main unit.
#include "core/Form1.h"
#include "core/EditorLink.h"

#include <array>

TForm1* Form1 = nullptr;

uint8_t Analyse_En_Cours = 0;
uint8_t Separateur_Decimal_Point = 1;
QString Reste_Ligne;
int32_t User_Event_Label = -1;
int32_t User_Event_Wparam = 0;
int32_t User_Event_Lparam = 0;

TForm1::TForm1() = default;
TForm1::~TForm1() = default;

int32_t& TForm1::NB_W(int kind)
{
    using Field = int32_t TForm1::*;
    static const std::array<Field, 50> fields = {
        nullptr,
#define TOLVANE_NB_W_FIELD(k) &TForm1::NB_W##k,
        TOLVANE_WINDOW_KINDS(TOLVANE_NB_W_FIELD)
#undef TOLVANE_NB_W_FIELD
    };
    // Kinds outside 1..49 have no capacity: they share a scratch value.
    static int32_t none = 0;
    if (kind < 1 || kind > 49) {
        none = 0;
        return none;
    }
    return this->*fields[size_t(kind)];
}

void TForm1::Send_To_Editor(const QString& Chaine)
{
    if (TEditorLink* link = EditorLink())
        link->Send(Chaine);
}
