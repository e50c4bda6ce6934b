// The day lists of the sales window, seen from the window's side; they only
// read the central database:
//  - "VENTAS Y PAGOS" (Frame_Boletos): the tickets the clerk sold on the
//    business date, or those of them already paid, of the win/place/show
//    table ("Directa") or of the exotic and pick table ("Exoticas"), newest
//    first, in DataGrid1;
//  - "RETIRADOS DEL DIA" (Frame_Retirado): the races of a racetrack on the
//    business date that have scratched horses, with those horses' numbers,
//    in ListView1, and the same list printed on the ticket printer.
// The shell opens and hides both frames; this part fills them. Added to
// every sales window by RegistrarCajero.
#pragma once

#include "cashier/ListasTaquilla.h"

#include <QDate>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTime>

#include <array>
#include <vector>

class ContextoCaja;
class QWidget;
class QComboBox;
class QPushButton;
class QRadioButton;
namespace ui {
class DataGrid;
class ListView;
}

class ListasVenta : public QObject {
    Q_OBJECT
public:
    explicit ListasVenta(ContextoCaja& contexto);
    // The lists of a sales window.
    static ListasVenta* De(const QWidget& ventana);

    // "VENTAS Y PAGOS"
    std::array<QRadioButton*, 2> Option1{};  // 0 "Directa", 1 "Exoticas"
    QPushButton* Command10 = nullptr;        // "Ventas"
    QPushButton* Command12 = nullptr;        // "Pagos"
    ui::DataGrid* DataGrid1 = nullptr;

    // "RETIRADOS DEL DIA"
    QComboBox* Combo_Hipodromo3 = nullptr;
    QPushButton* Command7 = nullptr;  // "Buscar"
    QPushButton* Command8 = nullptr;  // "HOJA DEL DIA"
    ui::ListView* ListView1 = nullptr;

    void Command10_Click();
    void Command12_Click();
    void Combo_Hipodromo3_GotFocus();
    void Command7_Click();
    void Command8_Click();
    void Limpiar_ListView1();

private:
    void listarBoletos(bool soloPagados);
    // The id of the racetrack the combo names exactly (0: none).
    int hipodromoElegido() const;
    ContextoCaja& ctx_;
};
