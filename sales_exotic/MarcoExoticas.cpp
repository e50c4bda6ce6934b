/*
 * Builds the inner controls of the exacta, trifecta and superfecta frames and runs them with one
 * set of handlers that take the frame as an argument. Ticks, quantity and price feed Calcular,
 * which rewrites the amount shown. The sale button takes a snapshot of the same fields, sells
 * through VenderExotica and hands the result to AtenderVenta with Reiniciar as the reset. The
 * chosen price lives in the shared context, so it has to be set there before an amount is
 * computed.
 */
#include "sales_exotic/MarcoExoticas.h"

#include "core/ConfImpresora.h"
#include "core/ModuloDatos.h"
#include "core/Numeros.h"
#include "core/Sesion.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Twips.h"
#include "sales/EtiquetaClic.h"
#include "tickets/ImpresionTicket.h"
#include "sales/SeleccionVenta.h"
#include "tickets/MensajesVenta.h"
#include "sales/ControlesVenta.h"
#include "sales_exotic/ControlesMarco.h"
#include "sales_exotic/LineasExotica.h"
#include "sales_exotic/RegistroExoticas.h"
#include "sales_exotic/VentaExotica.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <cmath>

using namespace exoticas;

using namespace marcos;

// The function object is static, so assigning through the returned reference changes the clock for
// later exacta sales. Vender_Click calls it without a test, and an empty function would throw
// there.
std::function<QTime()>& RelojImpresionExacta()
{
    static std::function<QTime()> reloj = [] { return QTime::currentTime(); };
    return reloj;
}

// The window is the QObject parent, so it deletes this object when it is destroyed and no one else
// has to keep the pointer.
MarcoExoticas::MarcoExoticas(ContextoExoticas& contexto) : QObject(&contexto.ventana()), ctx_(contexto)
{
    // The rows follow the game order, so row k names the controls of game type k + 1.
    struct Nombres {
        const char *cantidad, *mas, *menos, *monto, *combinar, *eliminar;
    } nombres[3] = {
        {"Text_CanExacta", "Command2", "Command3", "Text_ME", "Btn_Combinar", "bt_Eliminar"},
        {"Text_CantidadTF", "Btn_IncrementarTF", "Btn_RestarTF", "Text_MontoTF", "Btn_CombinarTF", "bt_EliminarTF"},
        {"Text_CantidadSF", "Btn_IncrementarSF", "Btn_RestarSF", "Text_MontoSF", "Btn_CombinarSF", "bt_EliminarSF"},
    };
    for (int k = 0; k < 3; ++k) {
        // The handlers below capture this reference. It stays valid because marcos is a fixed
        // array inside the object, and the connections end with the object, which is their
        // context.
        Controles& c = marcos[k];
        const Nombres& n = nombres[k];
        const MarcoExoticaVenta shell = ctx_.marcoExotica(k + 1);
        c.juego = JuegoDeTipo(k + 1);
        c.marco = shell.marco;
        c.carrera = shell.carrera;
        c.vender = shell.vender;
        c.primeraEtiqueta = 2 * k;
        c.columnas = shell.columnas;

        QFrame* m = c.marco;
        // One Eliminar above each column, like the pick frame's.
        for (std::size_t p = 0; p < c.columnas.size(); ++p) {
            // The column number is part of the object name: the third exacta-style button would be
            // bt_Eliminar(2), placed at 1680 + 2 * 1080 = 3840.
            const QString nombre = QStringLiteral("%1(%2)").arg(QString::fromLatin1(n.eliminar)).arg(p);
            QPushButton* e = controles_venta::boton(m, nombre, QStringLiteral("X"), 1680 + static_cast<int>(p) * 1080,
                                                    60, 855, 315, 8.25);
            e->setToolTip(QStringLiteral("Eliminar"));
            c.eliminar.push_back(e);
            connect(e, &QPushButton::clicked, this, [this, &c, p] { Eliminar_Click(c, static_cast<int>(p)); });
        }
        Etiqueta(m, QStringLiteral("Cantidad"), 6000, 405, 2200, 255);
        c.cantidad = Caja(m, QString::fromLatin1(n.cantidad), QStringLiteral("1"), 6000, 720, 1200, 405);
        c.menos = controles_venta::boton(m, QString::fromLatin1(n.menos), QStringLiteral("-"), 7260, 720, 450, 405, 8.25);
        c.mas = controles_venta::boton(m, QString::fromLatin1(n.mas), QStringLiteral("+"), 7750, 720, 450, 405, 8.25);
        Etiqueta(m, QStringLiteral("Monto"), 6000, 1260, 2200, 255);
        c.monto = Caja(m, QString::fromLatin1(n.monto), QStringLiteral("$0,00"), 6000, 1560, 2200, 405);
        // Read-only stops typing only; Calcular still sets the text.
        c.monto->setReadOnly(true);
        c.combinar = controles_venta::boton(m, QString::fromLatin1(n.combinar), QStringLiteral("Combinar"), 6000, 2160,
                                            2200, 495, 8.25);

        connect(c.mas, &QPushButton::clicked, this, [this, &c] { Mas_Click(c); });
        connect(c.menos, &QPushButton::clicked, this, [this, &c] { Menos_Click(c); });
        connect(c.combinar, &QPushButton::clicked, this, [this, &c] { Combinar_Click(c); });
        connect(c.vender, &QPushButton::clicked, this, [this, &c] { Vender_Click(c); });
        // A typed quantity shows its amount at once, as the buttons do, so
        // the amount shown is never stale.
        connect(c.cantidad, &QLineEdit::textChanged, this, [this, &c] { Calcular(c); });
        // toggled also fires when code changes a box, so the boxes ticked by Combinar_Click are
        // coloured and counted like those the user clicks.
        for (ColumnaCasillas* col : c.columnas)
            for (QCheckBox* casilla : *col)
                connect(casilla, &QCheckBox::toggled, this, [this, &c, casilla] { Casilla_Click(c, casilla); });
    }

    // The price labels' click recomputes the amount of their frame.
    ctx_.RegistrarMarcoJuego(MarcoJuegoVenta{{TipoJuego::Exacta, TipoJuego::Trifecta, TipoJuego::Superfecta},
                                          [this](const PrecioElegido& p) {
                                              // Here p only selects the frame; the amount comes
                                              // from ctx_.precio(). The index is not checked in
                                              // de, so the types registered above must stay within
                                              // 1 to 3.
                                              Controles& c = de(p.tipojuego);
                                              Calcular(c);
                                              // The label needs the amount as a value, not as
                                              // text, so it is worked out again. Where Calcular
                                              // shows a message instead of an amount, a default
                                              // Monto is returned.
                                              const exoticas::Grilla g = GrillaDe(c);
                                              return MontoMostrado(g, LeerCantidadCampo(c.cantidad->text()), ctx_.precio())
                                                  .value_or(Monto());
                                          }});
}

// The number of positions is the number of box columns, so a frame with two columns fills rows 0
// and 1 and leaves the others as Grilla creates them.
exoticas::Grilla MarcoExoticas::GrillaDe(const Controles& c) const
{
    exoticas::Grilla g;
    g.posiciones = static_cast<int>(c.columnas.size());
    for (int p = 0; p < g.posiciones; ++p)
        for (int i = 0; i < NumCasillas; ++i)
            g.marcada[p][i] = (*c.columnas[p])[i]->isChecked();
    return g;
}

void MarcoExoticas::Casilla_Click(Controles& c, QCheckBox* casilla)
{
    ColorCasilla(casilla);
    Calcular(c);
}

// Without an amount there are two messages: a quantity that cannot be read arrives as NaN and
// shows TotalNoValido, and the remaining cases show TotalFueraDeRango. Writing to the amount box
// does not touch the quantity, so textChanged does not call this again.
void MarcoExoticas::Calcular(Controles& c)
{
    const double cantidad = LeerCantidadCampo(c.cantidad->text());
    const std::optional<Monto> m = MontoMostrado(GrillaDe(c), cantidad, ctx_.precio());
    c.monto->setText(m ? m->formato() : std::isnan(cantidad) ? TotalNoValido : TotalFueraDeRango);
}

void MarcoExoticas::Combinar_Click(Controles& c)
{
    // The result is taken from the ticks before any box changes. A refusal returns before the
    // clearing, so the user's grid stays as it was.
    const ResultadoCombinar r = Combinar(*c.juego, GrillaDe(c));
    if (r.rechazo) {
        ui::msgBox(r.rechazo->mensaje, ui::Buttons::Ok, ui::Icon::Critical, r.rechazo->titulo, &ctx_.ventana());
        return;
    }
    // The first column is left alone. The others are cleared first, since the loop below only
    // ticks boxes and would leave old ticks standing.
    for (std::size_t p = 1; p < c.columnas.size(); ++p)
        DesmarcarColumnas({c.columnas[p]});
    for (std::size_t p = 1; p < c.columnas.size(); ++p)
        for (int i = 0; i < NumCasillas; ++i)
            if (r.grilla.marcada[p][i])
                (*c.columnas[p])[i]->setChecked(true);
    Calcular(c);
}

void MarcoExoticas::Eliminar_Click(Controles& c, int columna)
{
    if (columna < 0 || columna >= static_cast<int>(c.columnas.size()))
        return;
    DesmarcarColumnas({c.columnas[columna]});
}

// The explicit Calcular covers a quantity that stays the same, when textChanged does not fire.
void MarcoExoticas::Mas_Click(Controles& c)
{
    CambiarCantidad(c.cantidad, true);
    Calcular(c);
}

void MarcoExoticas::Menos_Click(Controles& c)
{
    CambiarCantidad(c.cantidad, false);
    Calcular(c);
}

// The price and quantity are reset before Calcular, which reads both.
void MarcoExoticas::Reiniciar(Controles& c)
{
    DesmarcarColumnas(c.columnas);
    PrimerPrecio(ctx_, c.cantidad, c.primeraEtiqueta);
    Calcular(c);
    // The next ticket starts at the race, as the frame opened.
    c.carrera->setFocus(Qt::OtherFocusReason);
}

void MarcoExoticas::Vender_Click(Controles& c)
{
    // All fields are read before the sale starts, so the checks and the stored ticket work from
    // one fixed set of values.
    const Juego& j = *c.juego;
    LecturaExotica l;
    l.carrera = LeerCarreraCampo(c.carrera->text());
    l.cantidad = LeerCantidadCampo(c.cantidad->text());
    l.precio = ctx_.precio();
    l.grilla = GrillaDe(c);
    VendedorExotico v;
    // toLongLong gives 0 when the session's user id is not a number.
    v.id_usuario = id_usuario_actual.toLongLong();
    v.id_ch = id_ch_actual;
    v.idhipodromo = ctx_.idHipodromo();

    const VentaHechaExotica venta = VenderExotica(conexion_central, j, l, v);
    // A game of two positions prints the workstation clock, read after the sale returns; the
    // others print the time the server gave for the sale.
    AtenderVenta(ctx_, venta, l.carrera, j.posiciones == 2 ? RelojImpresionExacta()() : venta.servidor.conf.hora,
                 [this, &c] { Reiniciar(c); });
}
