// A context of the sales window's parts without the window: plain frames,
// fields, boxes and buttons on a widget of its own, values a test sets,
// and a record of what the part asked. What it holds is all a frame may
// reach of the window.
#pragma once

#include "tickets/ConfiguracionVenta.h"
#include "sales/ContextoVenta.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

#include <array>
#include <memory>
#include <optional>
#include <vector>

namespace testing_support {

// Stands in for the sales window so that one of its parts can run alone: the constructor builds
// the widgets the part asks for, the public fields feed its queries, and its registrations and
// requests land in fields the test reads back. A test sets the fields, hands the object to a part,
// then checks what was recorded or calls a registered frame's computation through montoRegistrado.
// The single window widget owns the other widgets, so pointers handed to a part are good only
// while this object lives. A QApplication must exist before one is built.
class ContextoVentaFalso final : public ContextoCaja, public ContextoExoticas, public ContextoPicks {
public:
    ContextoVentaFalso()
    {
        ventana_->resize(1200, 800);
        carrera_->setEditable(true);  // a race may be typed, as in the window
        // Slot k serves game k + 1 and gets k + 2 columns, so games 1, 2 and 3 have 2, 3 and 4.
        for (int k = 0; k < 3; ++k) {
            auto& e = exoticas_[k];
            e.marco = new QFrame(ventana_.get());
            e.carrera = new QLineEdit(e.marco);
            e.vender = new QPushButton(e.marco);
            for (int p = 0; p < k + 2; ++p)
                e.columnas.push_back(columna(e.marco));
        }
        pick_.marco = new QFrame(ventana_.get());
        pick_.primeraCarrera = new QLineEdit(pick_.marco);
        pick_.vender = new QPushButton(pick_.marco);
        for (int p = 0; p < MarcoPickVenta::Piernas; ++p) {
            pick_.columnas[p] = columna(pick_.marco);
            // Shares index p with the column above, so button and column belong to the same leg.
            pick_.eliminar[p] = new QPushButton(pick_.marco);
        }
    }

    // What the test sets.
    ConfiguracionVenta conf;
    int hipodromo = 0;
    QString nombre;
    int juego = 0;
    Monto precioActual;
    int dias = 0;
    // Both input and output: ponerMontoBoleto overwrites what the test set here, and montoBoleto
    // returns the latest value.
    Monto monto;

    // What the part asked.
    std::vector<CajaVenta> cajas;
    std::vector<MarcoJuegoVenta> marcos;
    std::vector<int> preciosElegidos;
    // Counts LeerConfiguracion calls only; ConfiguracionActual returns the same conf without
    // counting.
    int lecturas = 0;

    // ContextoVenta
    QWidget& ventana() override { return *ventana_; }
    ConfiguracionVenta ConfiguracionActual() const override { return conf; }
    ConfiguracionVenta LeerConfiguracion() override
    {
        ++lecturas;
        return conf;
    }

    // ContextoCaja
    QGroupBox* marcoCobro() override { return cobro_; }
    QLineEdit* codigoCobro() override { return codigo_; }
    QGroupBox* marcoCuadre() override { return cuadre_; }
    QDateEdit* fechaCuadre() override { return fecha_; }
    QComboBox* carreraCuadre() override { return carrera_; }
    QPushButton* salirCuadre() override { return salir_; }
    QGroupBox* marcoBoletos() override { return boletos_; }
    QGroupBox* marcoRetirados() override { return retirados_; }
    void RegistrarCaja(CajaVenta caja) override { cajas.push_back(std::move(caja)); }

    // ContextoJuego
    int idHipodromo() const override { return hipodromo; }
    QString nombreHipodromo() const override { return nombre; }
    int tipoJuego() const override { return juego; }
    Monto precio() const override { return precioActual; }
    int diasValidez() const override { return dias; }
    Monto montoBoleto() const override { return monto; }
    void ponerMontoBoleto(Monto m) override { monto = m; }
    // Records the label and leaves precioActual alone, so a test that wants precio() to follow the
    // choice must set it itself.
    void elegirPrecio(int etiqueta) override { preciosElegidos.push_back(etiqueta); }
    void RegistrarMarcoJuego(MarcoJuegoVenta marco) override { marcos.push_back(std::move(marco)); }

    // ContextoExoticas, ContextoPicks
    MarcoExoticaVenta marcoExotica(int tipojuego) override
    {
        // Game 1 maps to slot 0 and game 3 to slot 2; 0 or 4 gets a value-initialised frame
        // instead of an index out of range.
        return tipojuego >= 1 && tipojuego <= 3 ? exoticas_[tipojuego - 1] : MarcoExoticaVenta{};
    }
    MarcoPickVenta marcoPick() override { return pick_; }

    // The amount the frame registered for game `tipojuego` computes at
    // price `p` (no frame: nothing).
    std::optional<Monto> montoRegistrado(int tipojuego, Monto p)
    {
        // Frames are searched in registration order and the first that lists the game answers,
        // even if a later one lists it too. The price comes from the argument, not from
        // precioActual.
        for (const MarcoJuegoVenta& m : marcos)
            for (int j : m.juegos)
                if (j == tipojuego)
                    return m.calcularMonto(PrecioElegido{tipojuego, p});
        return std::nullopt;
    }

private:
    ColumnaCasillas* columna(QWidget* padre)
    {
        auto c = std::make_unique<ColumnaCasillas>();
        // Box b carries the number b + 1, so index 0 is labelled "1".
        for (int b = 0; b < CasillasPorColumna; ++b)
            (*c)[b] = new QCheckBox(QString::number(b + 1), padre);
        columnas_.push_back(std::move(c));
        // The array is on the heap, so this pointer stays good when columnas_ grows and moves its
        // elements.
        return columnas_.back().get();
    }

    // Must stay declared before the widgets below: members initialise in declaration order and
    // their initialisers use it as parent.
    std::unique_ptr<QWidget> ventana_ = std::make_unique<QWidget>();
    QGroupBox* cobro_ = new QGroupBox(ventana_.get());
    QLineEdit* codigo_ = new QLineEdit(cobro_);
    QGroupBox* cuadre_ = new QGroupBox(ventana_.get());
    QDateEdit* fecha_ = new QDateEdit(cuadre_);
    QComboBox* carrera_ = new QComboBox(cuadre_);
    QPushButton* salir_ = new QPushButton(cuadre_);
    QGroupBox* boletos_ = new QGroupBox(ventana_.get());
    QGroupBox* retirados_ = new QGroupBox(ventana_.get());
    std::vector<std::unique_ptr<ColumnaCasillas>> columnas_;
    std::array<MarcoExoticaVenta, 3> exoticas_;
    MarcoPickVenta pick_;
};

}  // namespace testing_support
