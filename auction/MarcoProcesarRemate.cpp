/*
 * Puts a button and two help pictures into the administration window and runs the auction
 * settlement from what the results panel holds. A press reads the panel's boxes, turns the
 * racetrack and centre names into keys through LeerClavesProcesoRemate, and passes the request to
 * ProcesarRemateCentros, whose result decides the message shown. The boxes belong to the results
 * panel, so that panel must exist first and must outlive this object. Checks that fail end the
 * press before the settlement is called.
 */
#include "auction/MarcoProcesarRemate.h"

#include "auction/LiquidacionCarrera.h"
#include "auction/Remates.h"
#include "core/ModuloDatos.h"
#include "core/Numeros.h"
#include "platform/ui/Dialogs.h"
#include "racecontrol/ContextoAdmin.h"
#include "racecontrol/Pulsable.h"
#include "results/MarcoResultados.h"
#include "results/Resultados.h"

#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QLineEdit>
#include <QComboBox>
#include <QPushButton>
#include <QStyle>

#include <optional>

namespace {

// Index into the panel's Text_Datos. The same box places the first help picture, supplies the
// auction winner and receives the winner used after a settlement.
constexpr int CasillaGanadorRemate = 21;

void Critico(const QString& texto)
{
    ui::msgBox(texto, ui::Buttons::Ok, ui::Icon::Critical, TituloValidacionDatos);
}

// A help picture: a blue disc with a white question mark, drawn here.
Pulsable* imagenAyuda(QWidget* padre, const QString& nombre, int l, int t, int lado)
{
    QPixmap dibujo(lado, lado);
    // A new pixmap has undefined contents; without this fill the corners outside the disc could
    // show garbage.
    dibujo.fill(Qt::transparent);
    QPainter p(&dibujo);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x10, 0x3A, 0x8C), 1));
    p.setBrush(QColor(0x1E, 0x5A, 0xC8));
    // The half-pixel inset keeps the one-pixel outline inside the pixmap: with lado 30 the circle
    // runs from 0.5 to 29.5.
    p.drawEllipse(QRectF(0.5, 0.5, lado - 1.0, lado - 1.0));
    QFont f = padre->font();
    f.setBold(true);
    // Multiplying before dividing matters in integers: lado 30 gives 20, while 2 / 3 taken first
    // would give 0.
    f.setPixelSize(lado * 2 / 3);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(QRect(0, 0, lado, lado), Qt::AlignCenter, QStringLiteral("?"));
    // Painting has to finish before the pixmap is handed to the widget, since a painter must not
    // stay active on a pixmap that is being copied.
    p.end();
    auto* i = new Pulsable(padre);
    i->setObjectName(nombre);
    i->setGeometry(l, t, lado, lado);
    i->setPixmap(dibujo);
    i->setCursor(Qt::PointingHandCursor);
    i->setToolTip(QStringLiteral("Ayuda"));
    return i;
}

void Ayuda(const QString& texto, QWidget* padre)
{
    ui::msgBox(texto, ui::Buttons::Ok, ui::Icon::Information, MarcoProcesarRemate::TituloAyuda, padre);
}

// A race or horse box of the panel, read as the results panel reads it
// (a whole number; an empty box is 0). Nothing, with the user told the
// entry's `mensaje` and why, when it holds no whole number: "1.9" is never
// taken for horse 1.
std::optional<int> Numero(const QLineEdit* t, const QString& mensaje, const QString& que)
{
    // LeerNumeroCasilla gives back an error or else leaves the number in n. The error is shown
    // here, so callers just return when they get nothing.
    int n = 0;
    if (const auto r = LeerNumeroCasilla(t->text(), mensaje, que, n)) {
        Critico(r->mensaje);
        return std::nullopt;
    }
    return n;
}

}  // namespace

MarcoProcesarRemate::MarcoProcesarRemate(ContextoAdmin& c, MarcoResultados& panel)
    : QObject(&c.ventana()), c_(c), panel_(panel)
{
    // De looks for exactly this name among the window's direct children, so the name and the
    // parent given above must both stay as they are.
    setObjectName(QStringLiteral("MarcoProcesarRemate"));
    Btn_ProcesarRemate = new QPushButton(c.marcoProcesar());
    Btn_ProcesarRemate->setObjectName(QStringLiteral("Btn_ProcesarRemate"));
    Btn_ProcesarRemate->setGeometry(ColumnaBotones::Izquierda + 20, ColumnaBotones::ProcesarRemate, 56, 44);
    Btn_ProcesarRemate->setIcon(Btn_ProcesarRemate->style()->standardIcon(QStyle::SP_BrowserReload));
    auto* rotulo = new QLabel(QStringLiteral("Procesar Remate"), c.marcoProcesar());
    rotulo->setAlignment(Qt::AlignCenter);
    rotulo->setGeometry(ColumnaBotones::Izquierda + 2, ColumnaBotones::ProcesarRemate + 46, ColumnaBotones::AnchoRotulo,
                        20);
    connect(Btn_ProcesarRemate, &QPushButton::clicked, this, [this] { Btn_ProcesarRemate_Click(); });

    // Beside the auction winner's box; on the cash balance page, right of
    // its "Procesar".
    const QRect caja = panel.Text_Datos[CasillaGanadorRemate]->geometry();
    // QRect::right() is the last column inside the box, so + 8 leaves seven free pixels: a box at
    // 100 of width 50 ends at 149 and the picture starts at 157. The position is taken once, here,
    // and does not follow a box moved later.
    Image1 = imagenAyuda(c.marcoProcesar(), QStringLiteral("Image1"), caja.right() + 8, caja.top(), caja.height());
    Image2 = imagenAyuda(c.pagina(PaginaAdmin::Cuadre), QStringLiteral("Image2"), 420, 28, 30);
    connect(Image1, &Pulsable::clicked, this, [this] { Image1_Click(); });
    connect(Image2, &Pulsable::clicked, this, [this] { Image2_Click(); });
}

void MarcoProcesarRemate::Image1_Click() { Ayuda(AyudaGanador, &c_.ventana()); }
void MarcoProcesarRemate::Image2_Click() { Ayuda(AyudaMontoRemate, &c_.ventana()); }

MarcoProcesarRemate* MarcoProcesarRemate::De(const QWidget& ventana)
{
    return ventana.findChild<MarcoProcesarRemate*>(QStringLiteral("MarcoProcesarRemate"), Qt::FindDirectChildrenOnly);
}

void MarcoProcesarRemate::Btn_ProcesarRemate_Click()
{
    try {
        const auto& d = panel_.Text_Datos;
        ProcesoRemate p;
        const auto carrera = Numero(d[0], TextosResultados::SinCarrera, TextosResultados::ElNumeroCarrera);
        if (!carrera)
            return;
        p.carrera.carrera = *carrera;
        // An empty box reads as 0, so this also catches a race number that was never typed.
        if (p.carrera.carrera == 0)
            return Critico(QStringLiteral("DEBE COLOCAR UN NUMERO DE CARRERA"));
        const ClavesProcesoRemate claves = LeerClavesProcesoRemate(
            conexion_central, panel_.Combo_Hipodromo->currentText(), panel_.Combo_Hipicos->currentText());
        p.carrera.fecha = claves.fecha;
        if (!claves.id_hipodromo)
            return Critico(QStringLiteral("DEBE SELECCIONAR UN HIPODROMO"));
        p.carrera.id_hipodromo = *claves.id_hipodromo;
        const QString centro = panel_.Combo_Hipicos->currentText();
        if (!centro.isEmpty() && centro != QLatin1String("TODOS")) {
            if (!claves.id_ch)
                return Critico(QStringLiteral("DEBE SELECCIONAR UN HIPICO O COLOCAR LA PALABRA TODOS"));
            p.id_ch = *claves.id_ch;
        }
        // The auction winner as the result entry reads it: box 21, else box 1.
        const auto caballo = [&](int casilla) {
            return Numero(d[casilla], MensajeCaballoValido, TextosResultados::ElCaballo);
        };
        // The three boxes are read before any is tested, so a user with several bad entries gets a
        // message for each in one press.
        const auto remate = caballo(CasillaGanadorRemate);
        const auto ganador = caballo(1);
        const auto segundo = caballo(5);
        if (!remate || !ganador || !segundo)
            return;
        // With 4 in box 21 and 7 in box 1 the winner is 4; with box 21 empty or 0 it is 7.
        p.ganador = *remate != 0 ? *remate : *ganador;
        p.segundo = *segundo;

        const ResultadoProcesoRemate r = ProcesarRemateCentros(conexion_central, p);
        if (r.escritura.desenlace != Desenlace::Hecho)
            return AvisarEscritura(r.escritura, TextosProcesoRemate);
        using Estado = ResultadoProcesoRemate::Estado;
        if (r.estado == Estado::CaballoInvalido)
            return Critico(MensajeCaballoValido);
        // Nothing was settled. The omitted centres tell a refusal, listed with its reasons, from a
        // race that simply has no rows.
        if (r.estado == Estado::SinFilas || r.filas == 0) {
            if (!r.omitidos.isEmpty()) {
                // Refused: nothing changed, and the boxes keep what they hold.
                ui::msgBox(QStringLiteral("NO SE LIQUIDO NINGUN CENTRO, NO SE CAMBIO NADA:\n") +
                               r.omitidos.join(QLatin1Char('\n')),
                           ui::Buttons::Ok, ui::Icon::Critical, TextosProcesoRemate.titulo);
                return;
            }
            ui::msgBox(QStringLiteral("No se encontro Ningun registro"), ui::Buttons::Ok, ui::Icon::Information,
                       QStringLiteral(" Busqueda "));
            return;
        }
        // Works on a copy, so the centres left out of this run are added to this message alone and
        // not to the shared texts.
        TextosEscritura textos = TextosProcesoRemate;
        if (!r.omitidos.isEmpty())
            textos.hecho += QStringLiteral("\nCENTROS NO LIQUIDADOS:\n") + r.omitidos.join(QLatin1Char('\n'));
        AvisarEscritura(r.escritura, textos);
        // Shows the winner actually used, also when it came from box 1. From then on box 21 is
        // filled and takes precedence at the next press.
        d[CasillaGanadorRemate]->setText(QString::number(p.ganador));
        d[2]->setFocus();
    } catch (const db::DbError& e) {
        ui::msgBox(e.message(), ui::Buttons::Ok, ui::Icon::Critical, QStringLiteral("Modificacion del Ganador"));
    }
}

void RegistrarProcesarRemate()
{
    // A window without a results panel gets no button. The new object needs no owner here, because
    // its constructor makes it a child of the window.
    RegistrarExtensionAdmin([](ContextoAdmin& c) {
        if (MarcoResultados* panel = MarcoResultados::De(c.ventana()))
            new MarcoProcesarRemate(c, *panel);
    });
}
