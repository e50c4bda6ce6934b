/*
 * Shows the general settings in a window and writes them back when the user saves. The table
 * kCampos drives the work: the constructor builds the boxes and captions from it, Form_Load fills
 * them from AbrirConfiguracionGeneral, and the save handler reads them back by the same rows. The
 * constructor loads nothing, so Form_Load has to run before the boxes show stored values. Saving
 * checks all the rows before its single write, and closing brings the main menu back.
 */
#include "core/Form_ConfiguracionGeneral.h"

#include "core/AvisoEscritura.h"
#include "core/ConfiguracionGeneral.h"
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

namespace {

// The amount columns' type: DECIMAL(12,2).
constexpr int PrecisionMontos = 12;

// Text_datos(k): its caption and the value it shows and saves, one of
// three kinds. A whole number (LeerEntero), the empty box the column's
// zero: "1,5" or "6x" is refused, never stored as 1 or 6. An amount with
// two decimals (the winner's value and the unit prices), typed as a
// decimal: "1.500" (a grouping or a decimal?) is refused. A text, as typed.
struct Campo {
    // N(0) belongs to the date, so the rows of the table use 1 to 12, each once; a repeated index
    // would lose the pointer to a label.
    int caption;  // index of its caption N(i)
    // UTF-8 text, shown as the caption and, trimmed, used to name the field in the error messages.
    const char* texto;
    // Exactly one of these three member pointers is set in a row. The code tests entero, then
    // monto, and takes cadena without a test, so a row with none set would dereference a null
    // member pointer.
    qlonglong ConfiguracionGeneral::*entero = nullptr;
    Monto ConfiguracionGeneral::*monto = nullptr;
    QString ConfiguracionGeneral::*cadena = nullptr;
};

using C = ConfiguracionGeneral;
// The position in the table is the index of the box and its place on screen; the first number is
// only the caption's index. Moving a row therefore changes which box Text_datos(1) is, and the
// Enter key on the exit button relies on that.
const Campo kCampos[12] = {
    {9, "Duración de los Boletos ", &C::dias},
    {1, "Valor Ganador ", nullptr, &C::valor_ganador},
    {2, "Cab Max", &C::cab_max},
    {3, "Telf. Administración", nullptr, nullptr, &C::nu_administrador},
    {4, "Telf. Técnicos", nullptr, nullptr, &C::nu_tecnico},
    {5, "Min Caballos Exacta", &C::exacta_cantcab},
    {6, "Min Caballos Trifecta", &C::trifecta_cantcab},
    {7, "Min Caballos Superfecta", &C::super_cantcab},
    {8, "Factor 1", nullptr, &C::factor},
    {10, "Factor 2", nullptr, &C::factor2},
    {11, "Factor 1 PKS", nullptr, &C::factorpk1},
    {12, "Factor 2 PKS", nullptr, &C::factorpk2},
};

const QString TituloConfiguracion = QStringLiteral("Configuración del Sistema");

}  // namespace

Form_ConfiguracionGeneral::Form_ConfiguracionGeneral(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Form_ConfiguracionGeneral"));
    setWindowTitle(QStringLiteral("CONFIGURACION DEL SISTEMA"));
    // The window deletes itself once closed, so it must be created with new and no pointer to it
    // may be used afterwards.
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
        // Rows are 360 twips apart: the first box is at 840 and the last, k = 11, at 840 + 3960 =
        // 4800.
        ui::placeTwips(Text_datos[k], 240, 840 + 360 * k, 1575, 360);
        const Campo& c = kCampos[k];
        N[c.caption] = new QLabel(QString::fromUtf8(c.texto), Frame1);
        ui::placeTwips(N[c.caption], 1920, 840 + 360 * k, 4000, 360);
    }
    // Runs after the loop above because each slot of N must already hold its label.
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
    // Lets eventFilter see the exit button's keys before the button does.
    Btn_Salir->installEventFilter(this);
    connect(Btn_GuardarGeneral, &QPushButton::clicked, this, &Form_ConfiguracionGeneral::Btn_GuardarGeneral_Click);
    connect(Btn_Salir, &QPushButton::clicked, this, &Form_ConfiguracionGeneral::Btn_Salir_Click);
}

// Replaces whatever the boxes hold with the stored values, so calling it again drops edits not yet
// saved.
void Form_ConfiguracionGeneral::Form_Load()
{
    CentrarFrame(Frame_Principal);
    const ConfiguracionGeneral c = AbrirConfiguracionGeneral();
    DTPicker1->setDate(c.fecha);
    for (int k = 0; k < 12; ++k) {
        const Campo& campo = kCampos[k];
        // Amounts show as the general number text (decimal comma).
        Text_datos[k]->setText(campo.entero ? QString::number(c.*campo.entero)
                               : campo.monto ? (c.*campo.monto).textoNumero()
                                             : c.*campo.cadena);
    }
}

// Stops at the first box that fails, tells why and selects its text for retyping. The values are
// gathered in a local object, so a failure in the last row leaves the stored settings as untouched
// as one in the first.
void Form_ConfiguracionGeneral::Btn_GuardarGeneral_Click()
{
    ConfiguracionGeneral valores;
    valores.fecha = DTPicker1->date();
    for (int k = 0; k < 12; ++k) {
        const Campo& c = kCampos[k];
        const QString texto = Text_datos[k]->text();
        if (c.entero) {
            // A whole number, the empty box 0; anything else is refused with
            // why, and nothing is written.
            const NumeroTipeado n = LeerEntero(texto, 9);
            if (!n.valido()) {
                // The caption is trimmed and raised for the message: "Duración de los Boletos " is
                // named as EL CAMPO DURACIÓN DE LOS BOLETOS.
                ui::msgBox(MotivoNumero(n, QStringLiteral("EL CAMPO ") + QString::fromUtf8(c.texto).trimmed().toUpper()),
                           ui::Buttons::Ok, ui::Icon::Critical, TituloConfiguracion, this);
                Text_datos[k]->setFocus();
                Text_datos[k]->selectAll();
                return;
            }
            valores.*c.entero = n.valorEntero();
        } else if (c.monto) {
            // Read as typed, rounded to the cent once; an amount the column
            // cannot hold is no valid number either.
            const std::optional<Monto> v = texto.trimmed().isEmpty() ? std::nullopt : Monto::DeTexto(texto);
            // An empty amount is refused, unlike an empty whole number, which counts as 0. With 12
            // digits, two of them decimals, the largest amount that fits is 9999999999.99.
            if (!v || !v->cabeEn(PrecisionMontos)) {
                ui::msgBox(QStringLiteral("\"%1\" no es un número válido: escriba por ejemplo 1,5 (o 1.5).")
                               .arg(QString::fromUtf8(c.texto).trimmed()),
                           ui::Buttons::Ok, ui::Icon::Critical, TituloConfiguracion, this);
                Text_datos[k]->setFocus();
                Text_datos[k]->selectAll();
                return;
            }
            valores.*c.monto = *v;
        } else {
            // Neither trimmed nor checked: an empty box saves an empty text.
            valores.*c.cadena = texto;
        }
    }
    // The result of the write picks the message: saved, not saved, or an unknown outcome, where
    // the user is asked to look at the settings before saving again. This handler neither closes
    // the window nor reloads the boxes.
    AvisarEscritura(GuardarConfiguracionGeneral(conexion_central, valores),
                    {TituloConfiguracion, QStringLiteral("Los cambios se han realizado con exito"),
                     QStringLiteral("No se guardaron los cambios"),
                     TextoDesconocido(QStringLiteral("GUARDAR LA CONFIGURACIÓN"), QStringLiteral("QUEDÓ GUARDADA"),
                                      QStringLiteral("REVISE LA CONFIGURACIÓN ANTES DE GUARDARLA DE NUEVO"))},
                    this);
}

// Only asks to close; the menu is restored in closeEvent, so closing by the title bar does the
// same.
void Form_ConfiguracionGeneral::Btn_Salir_Click() { close(); }

// Enter on the exit button does not leave: it goes to the winner's value, Text_datos(1), with its
// text selected. Returning true keeps the key from the button, so nothing else acts on it.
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

// The main menu is restored here, while the window still exists; its deletion follows once the
// close is accepted.
void Form_ConfiguracionGeneral::closeEvent(QCloseEvent* ev)
{
    RestaurarMenuPrincipal(FormaRestauracion::Completa);
    QWidget::closeEvent(ev);
}
