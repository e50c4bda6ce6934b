#include "core/Form_ConfiguracionGeneral.h"

#include "core/AvisoEscritura.h"
#include "core/ModuloDatos.h"
#include "core/Monto.h"
#include "core/Numeros.h"
#include "core/Utilidades.h"
#include "core/Ventanas.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Twips.h"

#include <QCloseEvent>
#include <QDateEdit>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <cmath>

namespace {

// Entero and TextoNumero: a whole number (LeerEntero), the empty box the
// column's zero; "1,5" or "6x" is refused, never stored as 1 or 6. Monto:
// an amount with two decimals (the winner's value and the unit prices),
// typed as a decimal; "1.500" (a grouping or a decimal?) is refused. Texto:
// the text as typed.
enum class Lectura { Entero, Monto, Texto, TextoNumero };

// The amount columns' type: DECIMAL(12,2).
constexpr int PrecisionMontos = 12;

struct Campo {
    int caption;  // index of its caption N(i)
    const char* texto;
    const char* columna;
    Lectura lectura;
};

// Text_datos(k): its caption, column and reading.
const Campo kCampos[12] = {
    {9, "Duración de los Boletos ", "dias", Lectura::Entero},
    {1, "Valor Ganador ", "valor_ganador", Lectura::Monto},
    {2, "Cab Max", "cab_max", Lectura::TextoNumero},
    {3, "Telf. Administración", "nu_administrador", Lectura::Texto},
    {4, "Telf. Técnicos", "nu_tecnico", Lectura::Texto},
    {5, "Min Caballos Exacta", "exacta_cantcab", Lectura::Entero},
    {6, "Min Caballos Trifecta", "trifecta_cantcab", Lectura::Entero},
    {7, "Min Caballos Superfecta", "super_cantcab", Lectura::Entero},
    {8, "Factor 1", "factor", Lectura::Monto},
    {10, "Factor 2", "factor2", Lectura::Monto},
    {11, "Factor 1 PKS", "factorpk1", Lectura::Monto},
    {12, "Factor 2 PKS", "factorpk2", Lectura::Monto},
};

}  // namespace

Form_ConfiguracionGeneral::Form_ConfiguracionGeneral(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Form_ConfiguracionGeneral"));
    setWindowTitle(QStringLiteral("CONFIGURACION DEL SISTEMA"));
    setAttribute(Qt::WA_DeleteOnClose);
    ui::setBackColor(this, 0x00400040);
    resize(ui::twipsToPixels(11300), ui::twipsToPixels(9700));

    Frame_Principal = new QFrame(this);
    ui::placeTwips(Frame_Principal, 0, 0, 11055, 9465);
    ui::setBackColor(Frame_Principal, 0x00400040);
    Frame1 = new QFrame(Frame_Principal);
    Frame1->setFrameShape(QFrame::Box);
    ui::placeTwips(Frame1, 120, 180, 10815, 9120);
    ui::setBackColor(Frame1, 0x00400040);

    const QFont fuente = ui::designFont(QStringLiteral("Verdana"), 9.75, true);
    DTPicker1 = new QDateEdit(Frame1);
    DTPicker1->setCalendarPopup(true);
    DTPicker1->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    ui::placeTwips(DTPicker1, 240, 360, 1575, 375);
    N[0] = new QLabel(QStringLiteral("Fecha de la Jugada"), Frame1);
    ui::placeTwips(N[0], 1920, 360, 4000, 360);
    for (int k = 0; k < 12; ++k) {
        Text_datos[k] = new QLineEdit(Frame1);
        Text_datos[k]->setAlignment(Qt::AlignCenter);
        ui::placeTwips(Text_datos[k], 240, 840 + 360 * k, 1575, 360);
        const Campo& c = kCampos[k];
        N[c.caption] = new QLabel(QString::fromUtf8(c.texto), Frame1);
        ui::placeTwips(N[c.caption], 1920, 840 + 360 * k, 4000, 360);
    }
    for (QLabel* l : N) {
        l->setFont(fuente);
        ui::setForeColor(l, 0x00FFFFFF);
    }

    Btn_GuardarGeneral = new QPushButton(QStringLiteral("GUARDAR CAMBIOS"), Frame1);
    Btn_GuardarGeneral->setToolTip(QStringLiteral("Guardar Cambios en MC,TF Y General"));
    ui::placeTwips(Btn_GuardarGeneral, 1320, 8040, 2775, 735);
    Btn_Salir = new QPushButton(QStringLiteral("SALIR"), Frame1);
    Btn_Salir->setToolTip(QStringLiteral("Salir de Configuración"));
    ui::placeTwips(Btn_Salir, 6480, 8040, 2775, 735);
    for (QPushButton* b : {Btn_GuardarGeneral, Btn_Salir}) {
        ui::setBackColor(b, GrisBoton);
        b->setFont(fuente);
    }
    Btn_Salir->installEventFilter(this);
    connect(Btn_GuardarGeneral, &QPushButton::clicked, this, &Form_ConfiguracionGeneral::Btn_GuardarGeneral_Click);
    connect(Btn_Salir, &QPushButton::clicked, this, &Form_ConfiguracionGeneral::Btn_Salir_Click);
}

void Form_ConfiguracionGeneral::Form_Load()
{
    CentrarFrame(Frame_Principal);
    Abrir_Configuracion();
    const auto rs = rs_configuracion;
    DTPicker1->setDate(rs->field(QStringLiteral("fecha")).toDate());
    for (int k = 0; k < 12; ++k) {
        const db::Field f = rs->field(QString::fromLatin1(kCampos[k].columna));
        // Amounts show as the general number text (decimal comma), read
        // exactly from the stored digits.
        Text_datos[k]->setText(kCampos[k].lectura == Lectura::Monto ? Monto::DeCampo(f).textoNumero() : f.toString());
    }
}

void Form_ConfiguracionGeneral::Btn_GuardarGeneral_Click()
{
    db::Params valores;
    valores.push_back(DTPicker1->date());
    for (int k = 0; k < 12; ++k) {
        const Campo& c = kCampos[k];
        const QString texto = Text_datos[k]->text();
        switch (c.lectura) {
        case Lectura::Entero:
        case Lectura::TextoNumero: {
            // A whole number, the empty box 0; anything else is refused with
            // why, and nothing is written.
            const NumeroTipeado n = LeerEntero(texto, 9);
            if (!n.valido()) {
                ui::msgBox(MotivoNumero(n, QStringLiteral("EL CAMPO ") + QString::fromUtf8(c.texto).trimmed().toUpper()),
                           ui::Buttons::Ok, ui::Icon::Critical, QStringLiteral("Configuración del Sistema"), this);
                Text_datos[k]->setFocus();
                Text_datos[k]->selectAll();
                return;
            }
            valores.push_back(n.valorEntero());
            break;
        }
        case Lectura::Texto:
            valores.push_back(texto);
            break;
        case Lectura::Monto: {
            // Read as typed, rounded to the cent once; an amount the column
            // cannot hold is no valid number either.
            const std::optional<Monto> v = texto.trimmed().isEmpty() ? std::nullopt : Monto::DeTexto(texto);
            if (!v || !v->cabeEn(PrecisionMontos)) {
                ui::msgBox(QStringLiteral("\"%1\" no es un número válido: escriba por ejemplo 1,5 (o 1.5).")
                               .arg(QString::fromUtf8(c.texto).trimmed()),
                           ui::Buttons::Ok, ui::Icon::Critical, QStringLiteral("Configuración del Sistema"), this);
                Text_datos[k]->setFocus();
                Text_datos[k]->selectAll();
                return;
            }
            valores.push_back(v->param());
            break;
        }
        }
    }
    // After a lost reply the row is read: the change stands when it holds
    // every value written.
    const QStringList columnas = {
        QStringLiteral("fecha"),          QStringLiteral("dias"),           QStringLiteral("valor_ganador"),
        QStringLiteral("cab_max"),        QStringLiteral("nu_administrador"), QStringLiteral("nu_tecnico"),
        QStringLiteral("exacta_cantcab"), QStringLiteral("trifecta_cantcab"), QStringLiteral("super_cantcab"),
        QStringLiteral("factor"),         QStringLiteral("factor2"),        QStringLiteral("factorpk1"),
        QStringLiteral("factorpk2")};
    const ResultadoEscritura r = EscribirVerificando(
        conexion_central,
        [&] {
            Ejecutar(QStringLiteral("update configuracion set %1 = ?").arg(columnas.join(QStringLiteral(" = ?, "))),
                     valores);
        },
        [&] {
            return conexion_central
                       ->query(QStringLiteral("select count(*) from configuracion where %1 <=> ?")
                                   .arg(columnas.join(QStringLiteral(" <=> ? and "))),
                               valores)
                       ->field(0)
                       .toLongLong() > 0;
        });
    AvisarEscritura(r,
                    {QStringLiteral("Configuración del Sistema"), QStringLiteral("Los cambios se han realizado con exito"),
                     QStringLiteral("No se guardaron los cambios"),
                     TextoDesconocido(QStringLiteral("GUARDAR LA CONFIGURACIÓN"), QStringLiteral("QUEDÓ GUARDADA"),
                                      QStringLiteral("REVISE LA CONFIGURACIÓN ANTES DE GUARDARLA DE NUEVO"))},
                    this);
}

void Form_ConfiguracionGeneral::Btn_Salir_Click() { close(); }

bool Form_ConfiguracionGeneral::eventFilter(QObject* obj, QEvent* ev)
{
    if (obj == Btn_Salir && ev->type() == QEvent::KeyPress) {
        const auto* ke = static_cast<QKeyEvent*>(ev);
        if (ke->key() == Qt::Key_Return || ke->key() == Qt::Key_Enter) {
            Text_datos[1]->setFocus();
            Text_datos[1]->selectAll();
            return true;
        }
        // Any other key is the button's own: Tab moves on, Space presses it.
    }
    return QWidget::eventFilter(obj, ev);
}

void Form_ConfiguracionGeneral::closeEvent(QCloseEvent* ev)
{
    RestaurarMenuPrincipal(FormaRestauracion::Completa);
    QWidget::closeEvent(ev);
}
