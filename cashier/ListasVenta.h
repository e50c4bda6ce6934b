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

#include "platform/db/Database.h"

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

// Which ticket table the sales and payments list shows.
enum class TablaLista { Directa, Exoticas };

// The clerk's tickets sold on `fecha`, newest first; with `soloPagados`
// only those whose status is now paid (2, 3), whenever they were paid.
// Directa: carrera, caballo, win, place, showj, hora, estatus, cobrado.
// Exoticas: carrera, jugada, monto, hora, estatus, cobrado.
db::RecordsetPtr BoletosDeTaquilla(const db::ConnectionPtr& conexion, TablaLista tabla, bool soloPagados,
                                   const QString& id_usuario, const QDate& fecha);

// A race with scratched horses: its number as stored and the horses'
// numbers joined by "," ("3,7,11").
struct RetiradosCarrera {
    QString carrera;
    QString caballos;
};

// The races of racetrack `id_hipodromo` on `fecha` that have scratched
// horses, by race and horse number: one statement (none for racetrack 0,
// which has no races).
std::vector<RetiradosCarrera> RetiradosDelDia(const db::ConnectionPtr& conexion, int id_hipodromo, const QDate& fecha);

// What the scratched-horses sheet prints.
struct DatosImpresionRetirados {
    QString centro;     // nombre_ch_actual
    QString taquilla;   // nombre_usuario_actual
    QDate fecha;        // the business date of the races listed
    QTime hora;         // the server time of the configuration read
    QString hipodromo;  // the racetrack box's text
    std::vector<RetiradosCarrera> carreras;
};

QStringList LineasRetirados(const DatosImpresionRetirados& d);

// Prints the sheet on the workstation's target, whatever the ticket print
// setting. False with the reason in *error.
bool ImprimirRetirados(const DatosImpresionRetirados& d, QString* error = nullptr);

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
