// The administration's ticket actions on the tab "B0LETOS": "Cobrar"
// (boton_cobrar) and "Retirar" (boton_retirado) on the ticket whose row
// number is in Text_boleto, and "Anular Carrera" (Command10) on the race
// number of Combo6 at the race panel's racetrack, for every centre or the
// one of Combo_Grupo2 (the filter bar Frame_botones). The bar's centre box
// carries each centre's id_ch (two centres of one name stay apart); a click
// on a centre fills the window box Combo8 with its windows. The ticket grid
// DataGrid_Tickets: a click on any cell of a win/place/show listing puts the
// row's numero into Text_boleto; any other listing fills nothing (its first
// column is another table's key). Added to every administration window by
// RegistrarCajero, after AnulacionAdmin.
#pragma once

#include <QObject>

#include <optional>

class ContextoAdmin;
class QWidget;
class QComboBox;
class QFrame;
class QLineEdit;
class QPushButton;
namespace ui {
class DataGrid;
}

class BoletosAdmin : public QObject {
    Q_OBJECT
public:
    explicit BoletosAdmin(ContextoAdmin& c);
    static BoletosAdmin* De(const QWidget& ventana);

    QPushButton* boton_cobrar = nullptr;
    QPushButton* boton_retirado = nullptr;
    QPushButton* Command10 = nullptr;  // "Anular Carrera"
    QFrame* Frame_botones = nullptr;
    QComboBox* Combo_Grupo2 = nullptr;  // "HIPICO": a centre or "TODOS"
    QComboBox* Combo8 = nullptr;        // "TAQUILLA": a window of the centre or "TODOS"
    QComboBox* Combo6 = nullptr;        // "CARRERA"
    ui::DataGrid* DataGrid_Tickets = nullptr;

    void boton_cobrar_Click();
    void boton_retirado_Click();
    void Command10_Click();
    void Combo_Grupo2_GotFocus();
    void Combo_Grupo2_Click(int indice);
    void DataGrid_Tickets_Click();

    // The centre the text of Combo_Grupo2 names: the chosen item's id_ch, or
    // the first centre of rs_centroshipicos with that name; nothing when it
    // names none.
    std::optional<int> CentroElegido() const;

private:
    ContextoAdmin& c_;
    QLineEdit* Text_boleto = nullptr;
};
