// The sales window as a test sees it: each control found by its name, the
// way a clerk finds it on screen. The window's members stay its own; a
// control the window no longer has by that name fails the test that looks
// for it, with its name.
#pragma once

#include "support/Controles.h"

#include "sales/EtiquetaClic.h"
#include "sales/Form_Venta.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QObject>
#include <QPushButton>
#include <QStringList>
#include <QTimer>

#include <gtest/gtest.h>

#include <array>

namespace testing_support {

// Gives tests typed pointers to the controls of the sales window, single ones and indexed groups,
// all looked up by object name when the view is built. A test calls Vista() with the window, which
// returns the view already attached to it or builds the first one. The Columnas functions gather
// the check columns of a bet grid so a test can walk them by position, and CambiarValores edits
// the window's values rather than its controls. As the pointers are taken once, a control created
// after the first Vista() call is not picked up.
class VistaVenta : public VistaPorNombre {
public:
    using Columna = Form_Venta::Columna;

    // The literal must match the one Vista() searches for, and differ from the auction board's:
    // both views are cast from QObject by name alone.
    explicit VistaVenta(QWidget& w) : VistaPorNombre(w, QStringLiteral("VistaVentaPrueba"))
    {
        uno(Cliente, "Cliente");
        uno(Frame_principal, "Frame_principal");
        uno(Label_Barner, "Label_Barner");
        uno(Frame1, "Frame1");
        // An array of one, so it goes through the indexed lookup like the larger groups and a test
        // writes Label1[0], not Label1.
        varios(Label1, "Label1");
        varios(Bton_Hipodromos, "Bton_Hipodromos");
        uno(Frame_Caballos, "Frame_Caballos");
        // The indexes of this group have gaps, so its four labels are looked up one by one instead
        // of through varios, which is given the whole array. Index 7, for example, asks for the
        // object named "Label3(7)" and stores it in Label3[7], so a test uses the same number as
        // the object name.
        for (int i : {3, 4, 7, 8})
            Label3[i] = buscar<QLabel>(QStringLiteral("Label3(%1)").arg(i));
        varios(Label_numero, "Label_numero");
        uno(Label_mp, "Label_mp");
        varios(Label_nu, "Label_nu");
        varios(Label_caballo_mostrar, "Label_caballo_mostrar");
        uno(Frame_wps, "Frame_wps");
        uno(Combo_Hipodromo, "Combo_Hipodromo");
        varios(Label2, "Label2");
        varios(Text_datos_V1, "Text_datos_V1");
        uno(Label_caballo, "Label_caballo");
        uno(Label_Retirado, "Label_Retirado");
        uno(Label_Monto, "Label_Monto");
        uno(Boton_procesar, "Boton_procesar");
        uno(Command4, "Command4");
        uno(Frame_bton_Numericos, "Frame_bton_Numericos");
        varios(Bton_numerico, "Bton_numerico");
        uno(Bton_Ok, "Bton_Ok");
        uno(Bton_Limpiar, "Bton_Limpiar");
        uno(boton_cobrar, "boton_cobrar");
        uno(boton_cuadrefinal, "boton_cuadrefinal");
        uno(Command1, "Command1");
        uno(Boton_Buscar, "Boton_Buscar");
        uno(Btn_AnularBoletos, "Btn_AnularBoletos");
        uno(boton_salir, "boton_salir");
        varios(Bton_Juegos, "Bton_Juegos");
        uno(Frame_Exacta, "Frame_Exacta");
        uno(Frame_Trifecta, "Frame_Trifecta");
        uno(Frame_Superfecta, "Frame_Superfecta");
        // One array of checks for each finishing position: two for the exacta, three for the
        // trifecta and four for the superfecta. The digit at the end of the name counts positions
        // from 1, while the arrays returned by the Columnas functions count from 0.
        varios(Check_CE1, "Check_CE1");
        varios(Check_CE2, "Check_CE2");
        varios(Check_CT1, "Check_CT1");
        varios(Check_CT2, "Check_CT2");
        varios(Check_CT3, "Check_CT3");
        varios(Check_CSF1, "Check_CSF1");
        varios(Check_CSF2, "Check_CSF2");
        varios(Check_CSF3, "Check_CSF3");
        varios(Check_CSF4, "Check_CSF4");
        varios(Label_Factor, "Label_Factor");
        uno(Bt_ImprimirExacta, "Bt_ImprimirExacta");
        uno(Bton_ProcesarTrifecta, "Bton_ProcesarTrifecta");
        uno(Bton_ProcesarSF, "Bton_ProcesarSF");
        uno(Btn_SalirExacta, "Btn_SalirExacta");
        uno(Btn_SalirTrifecta, "Btn_SalirTrifecta");
        uno(Btn_SalirSF, "Btn_SalirSF");
        uno(Frame_Pick6, "Frame_Pick6");
        uno(Label_Pick, "Label_Pick");
        varios(bt_EliminarPS, "bt_EliminarPS");
        varios(Label_CAB, "Label_CAB");
        // Here the final digit is the leg, from 1 to 6, not a finishing position.
        varios(Check_PS1, "Check_PS1");
        varios(Check_PS2, "Check_PS2");
        varios(Check_PS3, "Check_PS3");
        varios(Check_PS4, "Check_PS4");
        varios(Check_PS5, "Check_PS5");
        varios(Check_PS6, "Check_PS6");
        uno(Bton_ProcesarPS, "Bton_ProcesarPS");
        uno(Btn_SalirPS, "Btn_SalirPS");
        uno(Frame_CobroBoleto, "Frame_CobroBoleto");
        uno(Text_boletoCobro, "Text_boletoCobro");
        uno(Btn_SalirCobro, "Btn_SalirCobro");
        uno(Frame_CuadreFinal, "Frame_CuadreFinal");
        uno(DTPicker1, "DTPicker1");
        uno(Combo_Carrera, "Combo_Carrera");
        uno(Btn_SalirCuadre, "Btn_SalirCuadre");
        uno(Frame_Retirado, "Frame_Retirado");
        uno(Btn_SalirRetirado, "Btn_SalirRetirado");
        uno(Frame_Boletos, "Frame_Boletos");
        uno(Btn_SalirBoletos, "Btn_SalirBoletos");
        uno(Label_administrador, "Label_administrador");
        uno(Label_tecnico, "Label_tecnico");
        uno(Timer1, "Timer1");
        // The menu itself is a QMenu, a widget; the entries after it are QAction objects, which
        // are not. Their members' types differ for that reason.
        uno(menu_opciones, "menu_opciones");
        uno(nv_menu_opciones, "nv_menu_opciones");
        uno(cobrar_menu_opciones, "cobrar_menu_opciones");
        uno(ret_menu, "ret_menu");
        uno(anular_menu, "anular_menu");
        uno(tpt_menu_opciones, "tpt_menu_opciones");
        uno(bbmenuanu, "bbmenuanu");
        uno(linea, "linea");
        uno(smenu, "smenu");
        // Reported once, after all the lookups, so a form with several renamed controls shows them
        // in a single failure. A constructor cannot return a result, and ADD_FAILURE lets it
        // finish, so the caller still receives a view.
        if (!faltan_.isEmpty())
            ADD_FAILURE() << "the sales window has no control named " << faltan_.join(QStringLiteral(", ")).toStdString();
    }

    QWidget* Cliente = nullptr;
    QFrame* Frame_principal = nullptr;
    QLabel* Label_Barner = nullptr;
    QGroupBox* Frame1 = nullptr;
    std::array<QLabel*, 1> Label1{};
    // Sized by the form's own constant, as are the race and horse labels, so these groups follow
    // the form when it grows. Groups with a plain number, such as Label2 or Bton_numerico, have to
    // be resized here by hand.
    std::array<QPushButton*, Form_Venta::NumHipodromos> Bton_Hipodromos{};
    QFrame* Frame_Caballos = nullptr;
    // Nine slots so that index 8 exists. Slots 0, 1, 2, 5 and 6 are not looked up and stay null,
    // so a loop over the whole array must skip them.
    std::array<QLabel*, 9> Label3{};  // 3 "Nº ", 4 "Caballo", 7 "CAR.", 8 "MTP:"
    std::array<EtiquetaClic*, Form_Venta::NumCarreras> Label_numero{};
    QLabel* Label_mp = nullptr;
    std::array<QLabel*, Form_Venta::NumCaballos> Label_nu{};
    std::array<QLabel*, Form_Venta::NumCaballos> Label_caballo_mostrar{};
    QFrame* Frame_wps = nullptr;
    QComboBox* Combo_Hipodromo = nullptr;
    std::array<QLabel*, 5> Label2{};
    std::array<QLineEdit*, 10> Text_datos_V1{};
    QLabel* Label_caballo = nullptr;
    QLabel* Label_Retirado = nullptr;
    QLabel* Label_Monto = nullptr;
    QPushButton* Boton_procesar = nullptr;
    QPushButton* Command4 = nullptr;
    QFrame* Frame_bton_Numericos = nullptr;
    std::array<QPushButton*, 10> Bton_numerico{};
    QPushButton* Bton_Ok = nullptr;
    QPushButton* Bton_Limpiar = nullptr;
    QPushButton* boton_cobrar = nullptr;
    QPushButton* boton_cuadrefinal = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Boton_Buscar = nullptr;
    QPushButton* Btn_AnularBoletos = nullptr;
    QPushButton* boton_salir = nullptr;
    std::array<QPushButton*, 10> Bton_Juegos{};
    QFrame* Frame_Exacta = nullptr;
    QFrame* Frame_Trifecta = nullptr;
    QFrame* Frame_Superfecta = nullptr;
    // The form's own column type, so a test's index into a column has the same range as in the
    // form.
    Columna Check_CE1{}, Check_CE2{};
    Columna Check_CT1{}, Check_CT2{}, Check_CT3{};
    Columna Check_CSF1{}, Check_CSF2{}, Check_CSF3{}, Check_CSF4{};
    std::array<EtiquetaClic*, 8> Label_Factor{};
    QPushButton* Bt_ImprimirExacta = nullptr;
    QPushButton* Bton_ProcesarTrifecta = nullptr;
    QPushButton* Bton_ProcesarSF = nullptr;
    QPushButton* Btn_SalirExacta = nullptr;
    QPushButton* Btn_SalirTrifecta = nullptr;
    QPushButton* Btn_SalirSF = nullptr;
    QFrame* Frame_Pick6 = nullptr;
    QLabel* Label_Pick = nullptr;
    std::array<QPushButton*, 6> bt_EliminarPS{};
    std::array<QLabel*, 6> Label_CAB{};
    Columna Check_PS1{}, Check_PS2{}, Check_PS3{}, Check_PS4{}, Check_PS5{}, Check_PS6{};
    QPushButton* Bton_ProcesarPS = nullptr;
    QPushButton* Btn_SalirPS = nullptr;
    QGroupBox* Frame_CobroBoleto = nullptr;
    QLineEdit* Text_boletoCobro = nullptr;
    QPushButton* Btn_SalirCobro = nullptr;
    QGroupBox* Frame_CuadreFinal = nullptr;
    QDateEdit* DTPicker1 = nullptr;
    QComboBox* Combo_Carrera = nullptr;
    QPushButton* Btn_SalirCuadre = nullptr;
    QGroupBox* Frame_Retirado = nullptr;
    QPushButton* Btn_SalirRetirado = nullptr;
    QGroupBox* Frame_Boletos = nullptr;
    QPushButton* Btn_SalirBoletos = nullptr;
    QLabel* Label_administrador = nullptr;
    QLabel* Label_tecnico = nullptr;
    QTimer* Timer1 = nullptr;
    QMenu* menu_opciones = nullptr;
    QAction* nv_menu_opciones = nullptr;
    QAction* cobrar_menu_opciones = nullptr;
    QAction* ret_menu = nullptr;
    QAction* anular_menu = nullptr;
    QAction* tpt_menu_opciones = nullptr;
    QAction* bbmenuanu = nullptr;
    QAction* linea = nullptr;
    QAction* smenu = nullptr;

    // The columns of each grid, by position or leg.
    std::array<Columna*, 6> ColumnasPick() { return {&Check_PS1, &Check_PS2, &Check_PS3, &Check_PS4, &Check_PS5, &Check_PS6}; }
    // The result holds pointers to this view's own columns, not copies of them, so it can be used
    // as long as the view lives. Position 0 is first place: ColumnasTrifecta()[1] is the address
    // of Check_CT2. The array's size is the number of positions, so a loop over it needs no
    // separate count.
    std::array<Columna*, 2> ColumnasExacta() { return {&Check_CE1, &Check_CE2}; }
    std::array<Columna*, 3> ColumnasTrifecta() { return {&Check_CT1, &Check_CT2, &Check_CT3}; }
    std::array<Columna*, 4> ColumnasSuperfecta() { return {&Check_CSF1, &Check_CSF2, &Check_CSF3, &Check_CSF4}; }

};

// The view of a sales window, made at its first use and kept as long as
// the window.
inline VistaVenta& Vista(const QWidget& w)
{
    // This overload takes any QWidget, so a Form_Venta reaches it through its base class. Where
    // the auction view's header is included too, the static type decides: a board held as a plain
    // QWidget& would land here and be given a sales view.
    QObject* v = w.findChild<QObject*>(QStringLiteral("VistaVentaPrueba"), Qt::FindDirectChildrenOnly);
    // A hit is cast on the strength of its name alone. On a miss the constructor runs all the
    // lookups, so their cost and any failure about missing controls fall on the first call for a
    // window.
    return v ? *static_cast<VistaVenta*>(v) : *new VistaVenta(const_cast<QWidget&>(w));
}

// Changes some of the window's values, the others kept as they stand (the
// shell's tests that start from a given state).
template <class Cambio>
void CambiarValores(Form_Venta& w, Cambio cambio)
{
    // A full copy of the current values is read first, so the fields that cambio leaves alone go
    // back as they were.
    Form_Venta::Valores v = w.ValoresActuales();
    // The change must take its argument by reference; taken by value, it would edit a second copy
    // and the window would get its old values back. If it throws, the window has not been given
    // anything yet.
    cambio(v);
    // The whole set is put back in one call, so the window does not pass through a half-changed
    // state. Anything cambio did to the window directly may be overwritten here.
    w.PonerValores(v);
}

}  // namespace testing_support
