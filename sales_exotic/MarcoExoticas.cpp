#include "sales_exotic/MarcoExoticas.h"

#include "core/ConfImpresora.h"
#include "core/ModuloDatos.h"
#include "core/Numeros.h"
#include "core/Sesion.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Twips.h"
#include "sales/EtiquetaClic.h"
#include "sales/ImpresionTicket.h"
#include "sales/SeleccionVenta.h"
#include "sales/VentaWPS.h"
#include "sales_exotic/LineasExotica.h"
#include "sales_exotic/RegistroExoticas.h"
#include "sales_exotic/VentaExotica.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace exoticas;

namespace {

QFont fuente(double puntos, bool negrita = true)
{
    return ui::designFont(QStringLiteral("MS Sans Serif"), puntos, negrita);
}

QPushButton* boton(QWidget* padre, const QString& nombre, const QString& texto, int l, int t, int w, int h)
{
    auto* b = new QPushButton(texto, padre);
    b->setObjectName(nombre);
    ui::placeTwips(b, l, t, w, h);
    b->setFocusPolicy(Qt::TabFocus);
    b->setFont(fuente(8.25));
    return b;
}

QLabel* etiqueta(QWidget* padre, const QString& texto, int l, int t, int w, int h)
{
    auto* e = new QLabel(texto, padre);
    ui::placeTwips(e, l, t, w, h);
    e->setFont(fuente(8.25));
    ui::setForeColor(e, ColorVenta::Blanco);
    return e;
}

QLineEdit* caja(QWidget* padre, const QString& nombre, const QString& texto, int l, int t, int w, int h)
{
    auto* c = new QLineEdit(texto, padre);
    c->setObjectName(nombre);
    ui::placeTwips(c, l, t, w, h);
    c->setAlignment(Qt::AlignCenter);
    c->setFont(fuente(9.75));
    return c;
}

}  // namespace

std::function<QTime()>& RelojImpresionExacta()
{
    static std::function<QTime()> reloj = [] { return QTime::currentTime(); };
    return reloj;
}

MarcoExoticas::MarcoExoticas(Form_Venta& w) : QObject(&w), w_(w)
{
    struct Nombres {
        const char *cantidad, *mas, *menos, *monto, *combinar, *eliminar;
    } nombres[3] = {
        {"Text_CanExacta", "Command2", "Command3", "Text_ME", "Btn_Combinar", "bt_Eliminar"},
        {"Text_CantidadTF", "Btn_IncrementarTF", "Btn_RestarTF", "Text_MontoTF", "Btn_CombinarTF", "bt_EliminarTF"},
        {"Text_CantidadSF", "Btn_IncrementarSF", "Btn_RestarSF", "Text_MontoSF", "Btn_CombinarSF", "bt_EliminarSF"},
    };
    QFrame* frames[3] = {w.Frame_Exacta, w.Frame_Trifecta, w.Frame_Superfecta};
    QPushButton* vender[3] = {w.Bt_ImprimirExacta, w.Bton_ProcesarTrifecta, w.Bton_ProcesarSF};
    const auto ce = w.ColumnasExacta();
    const auto ct = w.ColumnasTrifecta();
    const auto cs = w.ColumnasSuperfecta();
    for (int k = 0; k < 3; ++k) {
        Controles& c = marcos[k];
        const Nombres& n = nombres[k];
        c.juego = JuegoDeTipo(k + 1);
        c.marco = frames[k];
        c.carrera = w.Text_datos_V1[5 + k];
        c.vender = vender[k];
        c.primeraEtiqueta = 2 * k;
        if (k == 0)
            c.columnas.assign(ce.begin(), ce.end());
        else if (k == 1)
            c.columnas.assign(ct.begin(), ct.end());
        else
            c.columnas.assign(cs.begin(), cs.end());

        QFrame* m = c.marco;
        // One Eliminar above each column, like the pick frame's.
        for (std::size_t p = 0; p < c.columnas.size(); ++p) {
            QPushButton* e = boton(m, QStringLiteral("%1(%2)").arg(QString::fromLatin1(n.eliminar)).arg(p),
                                   QStringLiteral("X"), 1680 + static_cast<int>(p) * 1080, 60, 855, 315);
            e->setToolTip(QStringLiteral("Eliminar"));
            c.eliminar.push_back(e);
            connect(e, &QPushButton::clicked, this, [this, &c, p] { Eliminar_Click(c, static_cast<int>(p)); });
        }
        etiqueta(m, QStringLiteral("Cantidad"), 6000, 405, 2200, 255);
        c.cantidad = caja(m, QString::fromLatin1(n.cantidad), QStringLiteral("1"), 6000, 720, 1200, 405);
        c.menos = boton(m, QString::fromLatin1(n.menos), QStringLiteral("-"), 7260, 720, 450, 405);
        c.mas = boton(m, QString::fromLatin1(n.mas), QStringLiteral("+"), 7750, 720, 450, 405);
        etiqueta(m, QStringLiteral("Monto"), 6000, 1260, 2200, 255);
        c.monto = caja(m, QString::fromLatin1(n.monto), QStringLiteral("$0,00"), 6000, 1560, 2200, 405);
        c.monto->setReadOnly(true);
        c.combinar = boton(m, QString::fromLatin1(n.combinar), QStringLiteral("Combinar"), 6000, 2160, 2200, 495);

        connect(c.mas, &QPushButton::clicked, this, [this, &c] { Mas_Click(c); });
        connect(c.menos, &QPushButton::clicked, this, [this, &c] { Menos_Click(c); });
        connect(c.combinar, &QPushButton::clicked, this, [this, &c] { Combinar_Click(c); });
        connect(c.vender, &QPushButton::clicked, this, [this, &c] { Vender_Click(c); });
        // A typed quantity shows its amount at once, as the buttons do, so
        // the amount shown is never stale.
        connect(c.cantidad, &QLineEdit::textChanged, this, [this, &c] { Calcular(c); });
        for (Form_Venta::Columna* col : c.columnas)
            for (QCheckBox* casilla : *col)
                connect(casilla, &QCheckBox::toggled, this, [this, &c, casilla] { Casilla_Click(c, casilla); });
    }

    // The price labels' click recomputes the amount of their frame.
    w.RegistrarMarcoJuego(MarcoJuegoVenta{{TipoJuego::Exacta, TipoJuego::Trifecta, TipoJuego::Superfecta},
                                          [this](const PrecioElegido& p) {
                                              Controles& c = de(p.tipojuego);
                                              Calcular(c);
                                              const exoticas::Grilla g = GrillaDe(c);
                                              return MontoMostrado(g, Val(c.cantidad->text()), w_.factoractual)
                                                  .value_or(Monto());
                                          }});
}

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
    ui::setBackColor(casilla, casilla->isChecked() ? ColorVenta::Amarillo : ColorVenta::Plata);
    Calcular(c);
}

void MarcoExoticas::Calcular(Controles& c)
{
    const std::optional<Monto> m = MontoMostrado(GrillaDe(c), Val(c.cantidad->text()), w_.factoractual);
    c.monto->setText(m ? m->formato() : TotalFueraDeRango);
}

void MarcoExoticas::Combinar_Click(Controles& c)
{
    const ResultadoCombinar r = Combinar(*c.juego, GrillaDe(c));
    if (r.rechazo) {
        ui::msgBox(r.rechazo->mensaje, ui::Buttons::Ok, ui::Icon::Critical, r.rechazo->titulo, &w_);
        return;
    }
    for (std::size_t p = 1; p < c.columnas.size(); ++p) {
        for (QCheckBox* casilla : *c.columnas[p])
            casilla->setChecked(false);
        for (QCheckBox* casilla : *c.columnas[p])
            if (casilla->isEnabled())
                ui::setBackColor(casilla, ColorVenta::Plata);
    }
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
    for (QCheckBox* casilla : *c.columnas[columna])
        casilla->setChecked(false);
    for (QCheckBox* casilla : *c.columnas[columna])
        if (casilla->isEnabled())
            ui::setBackColor(casilla, ColorVenta::Plata);
}

void MarcoExoticas::Mas_Click(Controles& c)
{
    if (const std::optional<QString> t = CantidadMas(Val(c.cantidad->text())))
        c.cantidad->setText(*t);
    Calcular(c);
}

void MarcoExoticas::Menos_Click(Controles& c)
{
    if (const std::optional<QString> t = CantidadMenos(Val(c.cantidad->text())))
        c.cantidad->setText(*t);
    Calcular(c);
}

void MarcoExoticas::Reiniciar(Controles& c)
{
    for (int i = 0; i < NumCasillas; ++i)
        for (Form_Venta::Columna* col : c.columnas)
            (*col)[i]->setChecked(false);
    for (int i = 0; i < NumCasillas; ++i)
        for (Form_Venta::Columna* col : c.columnas)
            if ((*col)[i]->isEnabled())
                ui::setBackColor((*col)[i], ColorVenta::Plata);
    c.cantidad->setText(QStringLiteral("1"));
    w_.factoractual = w_.Factor(c.primeraEtiqueta);
    ui::setBackColor(w_.Label_Factor[c.primeraEtiqueta], ColorVenta::Amarillo);
    Calcular(c);
}

void MarcoExoticas::Vender_Click(Controles& c)
{
    using namespace MensajesVentaWPS;
    const Juego& j = *c.juego;
    LecturaExotica l;
    l.carrera = Val(c.carrera->text());
    l.cantidad = Val(c.cantidad->text());
    l.precio = w_.factoractual;
    l.grilla = GrillaDe(c);
    VendedorExotico v;
    v.id_usuario = id_usuario_actual.toLongLong();
    v.id_ch = id_ch_actual;
    v.idhipodromo = w_.idhipodromo;

    const VentaHechaExotica venta = VenderExotica(conexion_central, j, l, v);
    if (venta.montoboleto)
        w_.montoboleto = *venta.montoboleto;
    const BoletoExotico& boleto = venta.boleto;
    switch (venta.estado) {
    case VentaHechaExotica::Estado::Rechazado:
        // The grid, the fields, the price and the focus stay as they were.
        ui::msgBox(venta.rechazo->mensaje, ui::Buttons::Ok, ui::Icon::Critical, venta.rechazo->titulo, &w_);
        return;
    case VentaHechaExotica::Estado::Fallido:
        // Nothing of the ticket was stored: the clerk may sell it again.
        ui::msgBox(Conexion, ui::Buttons::Ok, ui::Icon::Critical, TituloConexion, &w_);
        return;
    case VentaHechaExotica::Estado::Desconocido:
        // It may be stored: the frame is cleared so that a second click does
        // not sell it again, and the clerk looks the code up.
        Reiniciar(c);
        ui::msgBox(BoletoSinConfirmar(boleto.codigo.texto), ui::Buttons::Ok, ui::Icon::Critical, TituloConexion, &w_);
        return;
    case VentaHechaExotica::Estado::Vendido:
        break;
    }

    w_.numeroboleto = boleto.numero;
    w_.Textonurecuperado = boleto.codigo.texto;
    const ClavesSelloVenta claves =
        ClavesVenta(boleto.codigo.texto, j.id_juego, boleto.monto, venta.datos.carrera, venta.datos.id_ch);
    w_.clavellave1 = claves.llave1;
    w_.clavellave2 = claves.llave2;
    w_.clavellave5 = claves.llave5;

    QString error;
    bool impreso = true;
    if (imprimir_ticket == 1) {
        const ConfiguracionVenta& conf = venta.servidor.conf;
        DatosImpresionExotica d;
        d.juego = &j;
        d.fecha = conf.fecha;
        d.hora = j.posiciones == 2 ? RelojImpresionExacta()() : conf.hora;
        d.codigo = boleto.codigo.texto;
        d.nombrehipodromo = w_.nombrehipodromo;
        d.carrera = l.carrera;
        d.factor = l.precio;
        d.jugada = venta.datos.jugada;
        d.apuestas = boleto.aptas;
        d.cantidad = venta.datos.cantidad;
        d.monto = boleto.monto;
        d.dias = w_.diasvalidez;
        d.impresion_datos = conf.impresion_datos;
        d.empresa = conf.empresa;
        d.rif = conf.rif;
        d.nombre_empresa_ch = nombre_empresa_ch;
        d.rif_empresa_ch = rif_empresa_ch;
        d.direccion_empresa_ch = direccion_empresa_ch;
        d.telefono_empresa_ch = telefono_empresa_ch;
        d.nombre_ch = nombre_ch_actual;
        d.nombre_usuario = nombre_usuario_actual;
        try {
            impreso = ImprimirBoleto(LineasBoletoExotica(d), &error);
        } catch (const std::exception& e) {
            impreso = false;
            error = QString::fromUtf8(e.what());
        }
    }
    // The ticket is stored: the frame is ready for the next one whatever
    // the printer did.
    Reiniciar(c);
    if (!impreso)
        ui::msgBox(BoletoNoImpreso(boleto.codigo.texto, error), ui::Buttons::Ok, ui::Icon::Exclamation, TituloImpresion,
                   &w_);
}
