// What the sales window offers the parts that later subsystems add to it.
//
// An extension never sees the window's class: it is given a context, an
// interface that names what it may read (racetrack, game, prices, the
// configuration values, the controls of the frames the window keeps for
// it) and what it may ask (register its procedures, choose a price again,
// keep the ticket just sold). The cash part gets ContextoCaja, the exotic
// frames ContextoExoticas, the pick frame ContextoPicks; the window
// implements all three. A change in the window breaks only what a context
// promises, and a test can hand a frame a fake context of its own.
#pragma once

#include "core/Monto.h"
#include "tickets/ConfiguracionVenta.h"

#include <QString>

#include <array>
#include <functional>
#include <vector>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QFrame;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QWidget;

// One column of a selection grid: box b stands for horse b + 1.
constexpr int CasillasPorColumna = 22;
using ColumnaCasillas = std::array<QCheckBox*, CasillasPorColumna>;

// The unit price a clerk chose (a Label_Factor click) for a game, handed
// to that game's frame.
struct PrecioElegido {
    int tipojuego = 0;  // TipoJuego of the frame
    Monto precio;       // the price chosen
};

// A game frame that a later subsystem adds (exacta, trifecta, superfecta,
// picks): the games it serves and how it computes the amount of the ticket
// being built for a chosen unit price. The window keeps the amount it hands
// back as the ticket's amount.
struct MarcoJuegoVenta {
    std::vector<int> juegos;
    std::function<Monto(const PrecioElegido&)> calcularMonto;
};

// The cash procedures of the window that later subsystems add: the day
// summary (given the configuration values the window read for it) and the
// cancelling of a ticket. Each registration sets only the procedures it
// brings.
struct CajaVenta {
    std::function<void(const ConfiguracionVenta&)> totalizarDia;
    std::function<void()> anularBoleto;
};

// What every context gives.
class ContextoVenta {
public:
    virtual ~ContextoVenta() = default;
    // The window: the parent of the part's objects and of its message boxes.
    virtual QWidget& ventana() = 0;
    // The configuration values of the sale: as last read (the load, the
    // timer or an action), or read again now (one statement).
    virtual ConfiguracionVenta ConfiguracionActual() const = 0;
    virtual ConfiguracionVenta LeerConfiguracion() = 0;
};

// The cash part (cashing, day summary, day lists). The window shows and
// hides the frames (F8 and "Cobrar", F6 and "Reporte", F7, "Boletos"); the
// part fills them.
class ContextoCaja : public virtual ContextoVenta {
public:
    // "COBRAR UN BOLETO" and its code box, which takes the focus when the
    // frame shows.
    virtual QGroupBox* marcoCobro() = 0;
    virtual QLineEdit* codigoCobro() = 0;
    // "RESUMEN DE VENTAS DEL DIA" with its date (the business date at the
    // load), its race box ("Reporte" empties it) and its exit button.
    virtual QGroupBox* marcoCuadre() = 0;
    virtual QDateEdit* fechaCuadre() = 0;
    virtual QComboBox* carreraCuadre() = 0;
    virtual QPushButton* salirCuadre() = 0;
    // "VENTAS Y PAGOS" and "RETIRADOS DEL DIA".
    virtual QGroupBox* marcoBoletos() = 0;
    virtual QGroupBox* marcoRetirados() = 0;
    // The day summary and the cancel the window's keys and buttons run.
    virtual void RegistrarCaja(CajaVenta caja) = 0;
};

// What the exotic and pick frames share.
class ContextoJuego : public virtual ContextoVenta {
public:
    // The racetrack chosen (0 and no name until one is chosen).
    virtual int idHipodromo() const = 0;
    virtual QString nombreHipodromo() const = 0;
    // The game being entered (TipoJuego).
    virtual int tipoJuego() const = 0;
    // The unit price of the ticket being built (the label chosen last).
    virtual Monto precio() const = 0;
    // The validity days read at the load (printed on tickets).
    virtual int diasValidez() const = 0;
    // The amount of the ticket being built.
    virtual Monto montoBoleto() const = 0;
    virtual void ponerMontoBoleto(Monto monto) = 0;
    // Chooses the price of Label_Factor(etiqueta) again (after a sale):
    // its price becomes the ticket's and the label turns yellow.
    virtual void elegirPrecio(int etiqueta) = 0;
    // The price labels' click recomputes the amount through the frame.
    virtual void RegistrarMarcoJuego(MarcoJuegoVenta marco) = 0;
};

// The controls of one exotic frame that the window keeps: the frame, its
// race field, its box columns and its sale button.
struct MarcoExoticaVenta {
    QFrame* marco = nullptr;
    QLineEdit* carrera = nullptr;
    std::vector<ColumnaCasillas*> columnas;
    QPushButton* vender = nullptr;
};

class ContextoExoticas : public virtual ContextoJuego {
public:
    // The frame of a game (TipoJuego::Exacta, Trifecta or Superfecta).
    virtual MarcoExoticaVenta marcoExotica(int tipojuego) = 0;
};

// The controls of the pick frame that the window keeps: the frame, the
// first-leg field, the six leg columns with their clearing buttons, and the
// sale button. The window builds the columns of the pick chosen.
struct MarcoPickVenta {
    static constexpr int Piernas = 6;
    QFrame* marco = nullptr;
    QLineEdit* primeraCarrera = nullptr;
    std::array<ColumnaCasillas*, Piernas> columnas{};
    std::array<QPushButton*, Piernas> eliminar{};
    QPushButton* vender = nullptr;
};

class ContextoPicks : public virtual ContextoJuego {
public:
    virtual MarcoPickVenta marcoPick() = 0;
};

// The parts later subsystems add: each runs on every new window once its
// controls exist and before its load, with its own context, in the order
// registered.
void RegistrarExtensionCaja(std::function<void(ContextoCaja&)> extension);
void RegistrarExtensionExoticas(std::function<void(ContextoExoticas&)> extension);
void RegistrarExtensionPicks(std::function<void(ContextoPicks&)> extension);
// Drops every registered extension (tests).
void BorrarExtensionesVenta();
