// The auction monitor of the administration window's tab "REMATE"
// (Frame8): "Buscar" opens the frame Frame9 (a modal box over the page,
// closed by its close picture or Escape), where an administrator picks a
// date and lists, across every centre, the auction races without and with
// an official winner, and the complete auction rows of a race for one
// centre or for all. The complete listing is read-only (a change in place
// would bypass the board and the settlement); with "Permitir Eliminar"
// ticked when it was listed, the Delete key deletes the selected line by
// its key after a question, and the list is read again.
#pragma once

#include "platform/db/Database.h"

#include <QDate>
#include <QObject>
#include <optional>

class ContextoAdmin;
class QWidget;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QFrame;
class QPushButton;
class Pulsable;
namespace ui {
class DataGrid;
}

class MarcoMonitorRemate : public QObject {
    Q_OBJECT
public:
    explicit MarcoMonitorRemate(ContextoAdmin& c);

    // The monitor of an administration window (null before the extension).
    static MarcoMonitorRemate* De(const QWidget& ventana);

    void Bton_BuscarRemate_Click();
    void Combo_Hipodromo3_GotFocus();
    void Combo_Hipodromo3_Click();
    void Combo11_GotFocus();
    void Bton_MonitorRemate_Click();  // "Carreras sin Confirmar"
    void Command7_Click();            // "Carreras Confirmadas"
    void Command6_Click();            // "Visualirzar Completo"
    // The Delete key on the list: deletes the selected line when allowed.
    void DataGrid1_Eliminar();
    // Whether the list's lines can be deleted now.
    bool eliminacionPermitida() const { return permitirEliminar_ && completa_.has_value(); }

    QPushButton* Bton_BuscarRemate = nullptr;
    QFrame* Frame9 = nullptr;
    Pulsable* Image_CerrarMonitor = nullptr;  // closes Frame9
    QDateEdit* DTPicker3 = nullptr;
    QComboBox* Combo11 = nullptr;
    QComboBox* Combo_Hipodromo3 = nullptr;
    QComboBox* Combo10 = nullptr;
    QPushButton* Bton_MonitorRemate = nullptr;
    QPushButton* Command7 = nullptr;
    QPushButton* Command6 = nullptr;
    QCheckBox* Check9 = nullptr;
    ui::DataGrid* DataGrid1 = nullptr;

protected:
    bool eventFilter(QObject* obj, QEvent* ev) override;

private:
    // The complete listing shown: what it was asked for.
    struct Consulta {
        QDate fecha;
        int id_hipodromo = 0;
        int carrera = 0;
        std::optional<int> id_ch;
    };
    void construir();
    void listarCarreras(bool conGanador);
    bool listarCompleta(const Consulta& c);
    void fallo(const std::exception& e);

    ContextoAdmin& c_;
    bool permitirEliminar_ = false;
    std::optional<Consulta> completa_;
};
