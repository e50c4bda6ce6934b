// The ticket search of the administration's tab "B0LETOS" (Frame4): the
// game, status and horse boxes of the filter bar, "Buscar" and "Imprimir",
// the lower grid DataGrid_Tickets2, the four totals boxes and the count of
// tickets listed. The centre, window and race boxes and the upper grid
// DataGrid_Tickets are the cashier's (BoletosAdmin). Added to every
// administration window by RegistrarBusquedaBoletos, after the cashier.
//
// A search: the configuration row, the window's user when a window is
// named, then one list (two for "TODOS"); at most four statements for any
// number of tickets. The totals are summed from the listed rows. The page
// changes only when every statement succeeded; a failure is said in a
// critical box and the page stays as it was.
#pragma once

#include "platform/ui/RefreshedList.h"
#include "ticketsearch/ListadosBoletos.h"

#include <QObject>

#include <array>
#include <optional>

class BoletosAdmin;
class ContextoAdmin;
class QWidget;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
namespace ui {
class DataGrid;
}

class BusquedaBoletos : public QObject {
    Q_OBJECT
public:
    explicit BusquedaBoletos(ContextoAdmin& c);
    static BusquedaBoletos* De(const QWidget& ventana);

    QComboBox* Combo_Juegos = nullptr;  // "JUEGO": the games of juegos, then "TODOS"
    QComboBox* Combo7 = nullptr;        // "TIPO DE BOLETO"
    QComboBox* Combo9 = nullptr;        // "CABALLO"
    QPushButton* BtonBuscarBOletos = nullptr;
    QPushButton* BtonImprimirBoletos = nullptr;  // "Imprimir": shown or hidden by a search; its click does nothing
    ui::DataGrid* DataGrid_Tickets2 = nullptr;
    std::array<QLineEdit*, 4> Text_datos2{};  // 0 VENTA, 1 PAGADO, 2 SALDO, 3 POR PAGAR
    QLabel* Label_Boletos = nullptr;           // "BOLETOS: n"

    // Reads the game list again, keeping the game shown.
    void Combo_Juegos_GotFocus();
    void BtonBuscarBOletos_Click();

    inline static const QString MensajeSinTaquilla =
        QStringLiteral("El usuario no esta asignado a ningún centro hípico");
    inline static const QString TituloSinTaquilla = QStringLiteral("Verifique y pruebe nuevamente");
    inline static const QString MensajeSinRegistros = QStringLiteral("No se encontro Ningun registro");
    inline static const QString TituloSinRegistros = QStringLiteral(" Busqueda ");
    inline static const QString MensajeFallo = QStringLiteral("NO SE PUDO COMPLETAR LA BUSQUEDA: ");

private:
    std::optional<ui::ListItems> ListaJuegos();
    // The bar's filters; nothing when the window named is no user of the
    // centre (its message shown).
    std::optional<busqueda::FiltrosBoletos> LeerFiltrosBoletos();
    void MostrarTotales(const busqueda::TotalesBoletos& t);
    void ComprobarResultadoBoletos(qlonglong filas);

    ContextoAdmin& c_;
    BoletosAdmin& b_;
};

void RegistrarBusquedaBoletos();
