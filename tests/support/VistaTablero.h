// The auction board as a test sees it: each control found by its name, the
// way the operator finds it on screen. The window's controls stay its own;
// a control the board no longer has by that name fails the test that looks
// for it, with its name.
#pragma once

#include "support/Controles.h"

#include "auction/Form_SubastaINT_2T.h"
#include "racecontrol/Pulsable.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QObject>
#include <QPushButton>
#include <QStringList>
#include <QTimer>

#include <gtest/gtest.h>

#include <array>

namespace testing_support {

// Holds a typed pointer to each auction board control a test may read or press, so tests need no
// access to the form's own members. Vista() looks for a view already attached to the window and
// builds one when there is none. The constructor then looks the controls up by object name and
// reports the missing ones together. Tests get the view through Vista() instead of building their
// own. The pointers are taken once, in the constructor, so a control the window replaces later is
// not followed.
class VistaTablero : public VistaPorNombre {
public:
    // Taken from the form, so the row arrays below change length together with the board.
    static constexpr int N = Form_SubastaINT_2T::N;

    // The name handed to the base is the one Vista() searches for. The two literals must stay
    // equal, or each call of Vista() would find nothing and build another view.
    explicit VistaTablero(QWidget& w) : VistaPorNombre(w, QStringLiteral("VistaTableroPrueba"))
    {
        // The members' null initialisers run before this body, so what a lookup stores is not
        // overwritten by them.
        uno(Frame_principal, "Frame_principal");
        uno(Frame_OpenRace, "Frame_OpenRace");
        uno(Combo_Hipodromo, "Combo_Hipodromo");
        uno(Combo_C_hip, "Combo_C_hip");
        uno(Bton_AbriC, "Bton_AbriC");
        uno(Image4, "Image4");
        uno(Label_carrera, "Label_carrera");
        // No count is passed: the array's type gives it, two here and N for the board's rows.
        varios(Label_Barner, "Label_Barner");
        uno(Label_estado, "Label_estado");
        uno(Label_Hipodromo, "Label_Hipodromo");
        uno(Btn_Left, "Btn_Left");
        uno(Image1, "Image1");
        uno(Btn_Imprimir, "Btn_Imprimir");
        uno(Image2, "Image2");
        uno(Btn_Right, "Btn_Right");
        uno(Timer2, "Timer2");
        uno(Frame_ReporteCarrera, "Frame_ReporteCarrera");
        uno(Combo_Hipo2, "Combo_Hipo2");
        uno(DTPicker1, "DTPicker1");
        uno(Combo_Carreras, "Combo_Carreras");
        uno(Command_rpt_resumido, "Command_rpt_resumido");
        uno(Command6, "Command6");
        uno(Command7, "Command7");
        uno(Image7, "Image7");
        uno(Frame_Diario, "Frame_Diario");
        uno(DTPicker2, "DTPicker2");
        uno(Command4, "Command4");
        uno(Image3, "Image3");
        uno(Label1, "Label1");
        uno(Label2, "Label2");
        uno(Label3, "Label3");
        uno(Label4, "Label4");
        uno(Label5, "Label5");
        uno(Label6, "Label6");
        uno(Text_Pote, "Text_Pote");
        uno(text_total_t1, "text_total_t1");
        uno(text_total_t2, "text_total_t2");
        uno(Text_TotalTabla, "Text_TotalTabla");
        varios(Label_numero, "Label_numero");
        varios(Label_caballos, "Label_caballos");
        varios(Text_Tabla1, "Text_Tabla1");
        varios(Text_Mesa1, "Text_Mesa1");
        varios(Text_Tabla2, "Text_Tabla2");
        varios(Text_Mesa2, "Text_Mesa2");
        varios(Text_ETI_RET, "Text_ETI_RET");
        // These are QAction objects, which are not widgets, so they can be found as QObject
        // children but not as QWidget ones.
        uno(cpm, "cpm");
        uno(cal_menu, "cal_menu");
        uno(salirsubasta_menu, "salirsubasta_menu");
        uno(dupli_menu, "dupli_menu");
        uno(ac_menu, "ac_menu");
        uno(reporte_menu, "reporte_menu");
        uno(rpt_dia, "rpt_dia");
        // Checked after the last lookup, so one failure lists all the names gathered. ADD_FAILURE
        // does not stop the test, which goes on with this view.
        if (!faltan_.isEmpty())
            ADD_FAILURE() << "the auction board has no control named " << faltan_.join(QStringLiteral(", ")).toStdString();
    }

    QWidget* Frame_principal = nullptr;
    QFrame* Frame_OpenRace = nullptr;
    QComboBox* Combo_Hipodromo = nullptr;
    QComboBox* Combo_C_hip = nullptr;
    QPushButton* Bton_AbriC = nullptr;
    // The pointer's type counts as well as the name: a control remade as another class needs its
    // member retyped here.
    Pulsable* Image4 = nullptr;
    QLabel* Label_carrera = nullptr;
    std::array<QLabel*, 2> Label_Barner{};
    QLabel* Label_estado = nullptr;
    QLabel* Label_Hipodromo = nullptr;
    Pulsable* Btn_Left = nullptr;
    Pulsable* Image1 = nullptr;
    Pulsable* Btn_Imprimir = nullptr;
    Pulsable* Image2 = nullptr;
    Pulsable* Btn_Right = nullptr;
    QTimer* Timer2 = nullptr;
    QFrame* Frame_ReporteCarrera = nullptr;
    QComboBox* Combo_Hipo2 = nullptr;
    QDateEdit* DTPicker1 = nullptr;
    QComboBox* Combo_Carreras = nullptr;
    QPushButton* Command_rpt_resumido = nullptr;
    QPushButton* Command6 = nullptr;
    QPushButton* Command7 = nullptr;
    Pulsable* Image7 = nullptr;
    QFrame* Frame_Diario = nullptr;
    QDateEdit* DTPicker2 = nullptr;
    QPushButton* Command4 = nullptr;
    Pulsable* Image3 = nullptr;
    QLabel* Label1 = nullptr;  // "Total"
    Pulsable* Label2 = nullptr;  // "Pote": its click rounds the pot
    QLabel *Label3 = nullptr, *Label4 = nullptr, *Label5 = nullptr, *Label6 = nullptr;
    QLineEdit* Text_Pote = nullptr;
    QLineEdit* text_total_t1 = nullptr;
    QLineEdit* text_total_t2 = nullptr;
    QLineEdit* Text_TotalTabla = nullptr;
    std::array<Pulsable*, N> Label_numero{};
    std::array<QLabel*, N> Label_caballos{};
    std::array<QLineEdit*, N> Text_Tabla1{}, Text_Mesa1{}, Text_Tabla2{}, Text_Mesa2{};
    std::array<QLineEdit*, N> Text_ETI_RET{};
    QAction *cpm = nullptr, *cal_menu = nullptr, *salirsubasta_menu = nullptr, *dupli_menu = nullptr,
            *ac_menu = nullptr, *reporte_menu = nullptr, *rpt_dia = nullptr;

};

// The view of an auction board, made at its first use and kept as long as
// the window.
inline VistaTablero& Vista(const Form_SubastaINT_2T& w)
{
    // Looks right under the window and no deeper, so a view that belongs to a nested widget is not
    // taken for this window's.
    QObject* v = w.findChild<QObject*>(QStringLiteral("VistaTableroPrueba"), Qt::FindDirectChildrenOnly);
    // The object name is all that vouches for the static_cast, so no other child may carry it. The
    // const is dropped because the view's constructor takes a QWidget&, while a test may hold its
    // window as const.
    return v ? *static_cast<VistaTablero*>(v) : *new VistaTablero(const_cast<Form_SubastaINT_2T&>(w));
}

}  // namespace testing_support
