/*
 * Connects the pick frame's widgets to the pick sale. Ticks, a changed quantity and a changed
 * price all end in CalcularPKS, which reads the boxes afresh through Grilla, stores the amount in
 * the shared context and shows it. The sale button gathers the same inputs into a LecturaPick,
 * runs VenderPick and passes the outcome to AtenderVenta, with Reiniciar as a callback. No count
 * or price is kept here between events, so the boxes, the quantity field and the context are the
 * only state.
 */
#include "sales_picks/MarcoPicks.h"

#include "core/Ajustes.h"
#include "core/ModuloDatos.h"
#include "core/Numeros.h"
#include "core/Sesion.h"
#include "platform/ui/Twips.h"
#include "sales/SeleccionVenta.h"
#include "tickets/MensajesVenta.h"
#include "sales/ControlesVenta.h"
#include "sales_exotic/ControlesMarco.h"
#include "sales_exotic/Exoticas.h"
#include "sales_picks/RegistroPicks.h"
#include "sales_picks/VentaPick.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <cmath>

using namespace marcos;

namespace {
// Label_Factor of the pick frame's first price.
constexpr int PrimeraEtiquetaPick = 6;
}  // namespace

// The sales window is the QObject parent and deletes this object, so whoever creates it need not
// keep the pointer. The context is held by reference and must live as long as the handlers can
// run.
MarcoPicks::MarcoPicks(ContextoPicks& contexto) : QObject(&contexto.ventana()), ctx_(contexto)
{
    const MarcoPickVenta shell = ctx_.marcoPick();
    QFrame* m = shell.marco;
    Label17 = Etiqueta(m, QStringLiteral("Cantidad"), 8400, 1560, 1335, 255);
    Label17->setObjectName(QStringLiteral("Label17"));
    Text_CantidadPS = Caja(m, QStringLiteral("Text_CantidadPS"), QStringLiteral("1"), 8400, 1830, 1335, 375);
    Btn_RestarPS =
        controles_venta::boton(m, QStringLiteral("Btn_RestarPS"), QStringLiteral("-"), 8400, 2250, 645, 345, 8.25);
    Btn_IncrementarPS =
        controles_venta::boton(m, QStringLiteral("Btn_IncrementarPS"), QStringLiteral("+"), 9090, 2250, 645, 345, 8.25);
    // Wider than the column of prices, so that no amount is cut.
    Text_MontoPKS = Caja(m, QStringLiteral("Text_MontoPKS"), QStringLiteral("$0,00"), 8040, 2700, 1875, 405);
    Text_MontoPKS->setReadOnly(true);
    Label16_2 = Etiqueta(m, QStringLiteral("Seleccione los Caballos para la Apuesta"), 120, 2580, 1140, 1200);
    Label16_2->setObjectName(QStringLiteral("Label16(2)"));
    Label16_2->setWordWrap(true);
    Label16_2->setAlignment(Qt::AlignCenter);

    connect(Btn_IncrementarPS, &QPushButton::clicked, this, &MarcoPicks::Btn_IncrementarPS_Click);
    connect(Btn_RestarPS, &QPushButton::clicked, this, &MarcoPicks::Btn_RestarPS_Click);
    connect(shell.vender, &QPushButton::clicked, this, &MarcoPicks::Bton_ProcesarPS_Click);
    // A typed quantity shows its amount at once, as the buttons do.
    connect(Text_CantidadPS, &QLineEdit::textChanged, this, &MarcoPicks::CalcularPKS);
    // The column index is captured by value because the lambda runs long after the loop has ended.
    for (int c = 0; c < picks::MaxPiernas; ++c)
        connect(shell.eliminar[c], &QPushButton::clicked, this, [this, c] { bt_EliminarPS_Click(c); });
    // toggled, unlike clicked, is also emitted when code changes a box, not just when the clerk
    // does.
    for (ColumnaCasillas* col : shell.columnas)
        for (QCheckBox* casilla : *col)
            connect(casilla, &QCheckBox::toggled, this, [this, casilla] { Check_PS_Click(casilla); });

    // The price labels of the pick frame recompute its amount.
    const std::vector<int> juegos{TipoJuego::Pick2, TipoJuego::Pick2 + 1, TipoJuego::Pick2 + 2, TipoJuego::Pick2 + 3,
                                  TipoJuego::Pick6};
    // The chosen price passed in is ignored, since CalcularPKS takes the price from the context.
    // It has to run before montoBoleto is read, or the amount returned would belong to the
    // previous price.
    ctx_.RegistrarMarcoJuego(MarcoJuegoVenta{juegos, [this](const PrecioElegido&) {
        CalcularPKS();
        return ctx_.montoBoleto();
    }});
}

picks::GrillaPick MarcoPicks::Grilla() const
{
    picks::GrillaPick g;
    // A game that is not a pick has 0 legs here and is raised to 2, so the grid stays within its
    // range; a pick 4 keeps its 4.
    g.piernas = std::max(PiernasPick(ctx_.tipoJuego()), picks::MinPiernas);
    const std::array<ColumnaCasillas*, MarcoPickVenta::Piernas> cols = ctx_.marcoPick().columnas;
    // All six columns are copied whatever the game; the leg count set above decides which ones
    // enter the calculation. CasillasPorColumna must not exceed the grid's row size.
    for (int k = 0; k < picks::MaxPiernas; ++k)
        for (int i = 0; i < CasillasPorColumna; ++i)
            g.marcada[k][i] = (*cols[k])[i]->isChecked();
    return g;
}

void MarcoPicks::Check_PS_Click(QCheckBox* casilla)
{
    ColorCasilla(casilla);
    CalcularPKS();
}

void MarcoPicks::CalcularPKS()
{
    const std::optional<Monto> m = picks::MontoPick(Grilla(), exoticas::LeerCantidadCampo(Text_CantidadPS->text()), ctx_.precio());
    // While another game is being entered, the context's amount belongs to that game: it is shown
    // here but not replaced by a pick amount.
    if (PiernasPick(ctx_.tipoJuego()) == 0) {
        Text_MontoPKS->setText(ctx_.montoBoleto().formato());
        return;
    }
    // Without a result the context keeps its earlier amount. The sale does not rely on it, as
    // VenderPick calculates from the boxes, quantity and price.
    if (m)
        ctx_.ponerMontoBoleto(*m);
    // An empty result has two causes, told apart by reading the quantity again: NaN shows
    // TotalNoValido, anything else TotalFueraDeRango.
    Text_MontoPKS->setText(m                                                              ? m->formato()
                           : std::isnan(exoticas::LeerCantidadCampo(Text_CantidadPS->text())) ? TotalNoValido
                                                                                              : TotalFueraDeRango);
}

void MarcoPicks::Btn_IncrementarPS_Click()
{
    // A changed text already recalculates through textChanged; the direct call below also covers a
    // press that leaves the text as it was.
    CambiarCantidad(Text_CantidadPS, true);
    CalcularPKS();
}

void MarcoPicks::Btn_RestarPS_Click()
{
    CambiarCantidad(Text_CantidadPS, false);
    CalcularPKS();
}

void MarcoPicks::bt_EliminarPS_Click(int indice)
{
    if (indice < 0 || indice >= picks::MaxPiernas)
        return;
    DesmarcarColumnas({ctx_.marcoPick().columnas[indice]});
}

void MarcoPicks::Reiniciar()
{
    const std::array<ColumnaCasillas*, MarcoPickVenta::Piernas> cols = ctx_.marcoPick().columnas;
    // All six columns are cleared, not just the legs of the current game, so a pick 3 leaves no
    // tick behind for a later pick 6.
    DesmarcarColumnas({cols.begin(), cols.end()});
    PrimerPrecio(ctx_, Text_CantidadPS, PrimeraEtiquetaPick);
    // The next ticket starts at the first leg, as the frame opened.
    ctx_.marcoPick().primeraCarrera->setFocus(Qt::OtherFocusReason);
}

void MarcoPicks::Bton_ProcesarPS_Click()
{
    const exoticas::Juego* j = picks::JuegoPickDeTipo(ctx_.tipoJuego());
    if (!j)
        return;
    picks::LecturaPick l;
    l.carrera = exoticas::LeerCarreraCampo(ctx_.marcoPick().primeraCarrera->text());
    l.cantidad = exoticas::LeerCantidadCampo(Text_CantidadPS->text());
    l.precio = ctx_.precio();
    l.grilla = Grilla();
    exoticas::VendedorExotico v;
    v.id_usuario = id_usuario_actual.toLongLong();
    v.id_ch = id_ch_actual;
    v.idhipodromo = ctx_.idHipodromo();
    // A ticket of thousands of rows takes a noticeable moment when the
    // server is busy: the clerk sees the wait.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // VenderPick reports failures in its result instead of throwing, so the cursor is restored on
    // those paths too. Each override needs its own restore.
    const exoticas::VentaHechaExotica venta =
        picks::VenderPick(conexion_central, *j, l, v, Ajustes().max_combinaciones_pick);
    QApplication::restoreOverrideCursor();
    // The first pair of parentheses fetches the clock, the second reads it, so the printing time
    // is taken after the sale has returned.
    AtenderVenta(ctx_, venta, l.carrera, RelojImpresionPick()(), [this] { Reiniciar(); });
}
