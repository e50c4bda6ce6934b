// The win/place/show entry of the sales window: the keys, clicks and focus
// colours of the entry fields, the keypad with "Aceptar" and "Limpiar", the
// clearing buttons, the horse lookup, the total of the amounts and the
// first-leg check of a pick.
#include "sales/Form_Venta.h"

#include "core/FiltrosTeclado.h"
#include "core/ModuloDatos.h"
#include "core/Numeros.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Focus.h"
#include "sales/ListasCarreras.h"
#include "sales/SeleccionVenta.h"
#include "sales/VentaWPS.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>

namespace {

// Hands the key presses and clicks of one entry field to the window's
// handlers, as the field's own KeyPress and Click events.
class EventosCampo : public QObject {
public:
    EventosCampo(Form_Venta* venta, QLineEdit* campo, int indice)
        : QObject(campo), venta_(venta), campo_(campo), indice_(indice)
    {
    }

protected:
    bool eventFilter(QObject*, QEvent* ev) override
    {
        if (ev->type() == QEvent::KeyPress) {
            auto* ke = static_cast<QKeyEvent*>(ev);
            const int codigo = CodigoTecla(ke);
            // Keys without a character, and Tab and Delete, are no key
            // presses of the field: they move the focus or edit as usual.
            if (codigo < 0 || codigo == 9 || codigo == 127 || ke->key() == Qt::Key_Delete)
                return false;
            const int queda = venta_->Text_datos_V1_KeyPress(indice_, codigo);
            if (queda == 0)
                return true;
            if (queda == codigo)
                return false;
            campo_->insert(TextoDeCodigo(queda));
            return true;
        }
        if (ev->type() == QEvent::MouseButtonRelease) {
            auto* me = static_cast<QMouseEvent*>(ev);
            if (me->button() == Qt::LeftButton && campo_->isEnabled() && campo_->rect().contains(me->position().toPoint()))
                venta_->Text_datos_V1_Click(indice_);
        }
        return false;
    }

private:
    Form_Venta* venta_;
    QLineEdit* campo_;
    int indice_;
};

}  // namespace

void Form_Venta::construirEntrada()
{
    for (int i = 0; i < 10; ++i) {
        QLineEdit* campo = Text_datos_V1[i];
        campo->installEventFilter(new EventosCampo(this, campo, i));
        // Installed after the field's handlers, so it sees each key first:
        // a key or paste the field does not take is refused under it.
        AplicarFiltro(campo, SoloNumeros, i == 1 ? AvisosTeclado::Caballo
                                          : i >= 2 && i <= 4 ? AvisosTeclado::MontoEntero
                                                             : AvisosTeclado::Carrera);
        // The first-leg field keeps its colour with and without the focus.
        if (i != 8)
            ui::attachFocusColors(campo, ui::FocusYellow, ui::LostWhite);
    }
    for (int d = 0; d < 10; ++d)
        connect(Bton_numerico[d], &QPushButton::clicked, this, [this, d] { Bton_numerico_Click(d); });
    connect(Bton_Ok, &QPushButton::clicked, this, &Form_Venta::Bton_Ok_Click);
    connect(Bton_Limpiar, &QPushButton::clicked, this, &Form_Venta::Bton_Limpiar_Click);
    connect(Command1, &QPushButton::clicked, this, &Form_Venta::Command1_Click);
    connect(Command4, &QPushButton::clicked, this, &Form_Venta::Command4_Click);
    connect(Boton_procesar, &QPushButton::clicked, this, &Form_Venta::Boton_procesar_Click);
    // Enter (as well as the space bar) presses the button while it has the
    // focus, as it does after Enter on the SHOW field.
    Boton_procesar->setAutoDefault(true);
}

// ---------------------------------------------------------------- keys and clicks

int Form_Venta::Text_datos_V1_KeyPress(int indice, int KeyAscii)
{
    if (indice < 0 || indice > 9)
        return KeyAscii;
    // Every field holds a whole number (race, horse, amount): digits only.
    KeyAscii = SoloNumeros(KeyAscii);
    QLineEdit* campo = Text_datos_V1[indice];
    try {
        if (KeyAscii == 13) {
            if (LeerEntero(campo->text(), CifrasCampoWPS).negativo)
                return 0;
            if (indice == 1 && !BuscarCaballo(false))
                return 0;
            if (indice >= 2 && indice <= 4) {
                Label_Monto->show();
                SumarMontosL();
            } else {
                Label_Monto->hide();
            }
            if (indice <= 3)
                ui::focusAndSelect(Text_datos_V1[indice + 1]);
            else if (indice == 4)
                enfocarProcesar();
            else if (indice == 8)
                ComprobarPrimeraPierna();
            return 0;
        }
        if (KeyAscii == 8 && campo->text().isEmpty() && indice > 0)
            ui::focusAndSelect(Text_datos_V1[indice - 1]);
    } catch (const std::exception& e) {
        avisarError(e);
        return 0;
    }
    return KeyAscii;
}

void Form_Venta::Text_datos_V1_Click(int indice)
{
    if (indice < 0 || indice > 9)
        return;
    campoactual = indice + 1;
    ui::focusAndSelect(Text_datos_V1[indice]);
}

void Form_Venta::enfocarProcesar()
{
    // A disabled button cannot take the focus: it then stays where it is.
    if (Boton_procesar->isEnabled())
        Boton_procesar->setFocus(Qt::OtherFocusReason);
}

// ---------------------------------------------------------------- keypad

void Form_Venta::Bton_numerico_Click(int digito)
{
    if (digito < 0 || digito > 9)
        return;
    // Only the win/place/show entry has a field for the keypad.
    if (tipojuego == TipoJuego::WPS)
        Vender_Ganadores_Cab(digito);
}

void Form_Venta::Vender_Ganadores_Cab(int numero)
{
    if (campoactual < 1 || campoactual > 5)
        return;
    QLineEdit* campo = Text_datos_V1[campoactual - 1];
    campo->setText(campo->text() + QString::number(numero));
    ui::focusAndSelect(campo);
}

void Form_Venta::Bton_Ok_Click()
{
    if (campoactual < 1 || campoactual > 5)
        return;
    ++campoactual;
    try {
        if (campoactual == 3 && !BuscarCaballo(true))
            return;
    } catch (const std::exception& e) {
        avisarError(e);
        return;
    }
    if (campoactual >= 2 && campoactual <= 5)
        ui::focusAndSelect(Text_datos_V1[campoactual - 1]);
    if (campoactual == 6) {
        enfocarProcesar();
        campoactual = 7;
    }
    // Past SHOW the sale runs at once; a disabled button (no horse passed
    // its lookup) is not pressed.
    if (campoactual == 7)
        Boton_procesar->click();
}

void Form_Venta::Bton_Limpiar_Click()
{
    if (tipojuego == TipoJuego::WPS && campoactual >= 1 && campoactual <= 5)
        Text_datos_V1[campoactual - 1]->clear();
}

void Form_Venta::Command1_Click()
{
    for (int i = 0; i <= 4; ++i)
        Text_datos_V1[i]->clear();
    // Nothing of the entry emptied stays under the fields.
    olvidarCaballo();
    Label_Monto->clear();
    Label_Monto->hide();
}

void Form_Venta::olvidarCaballo()
{
    // The horse looked up goes with the race it was looked up in.
    Label_caballo->clear();
    Label_Retirado->hide();
}

void Form_Venta::Command4_Click() { Command1_Click(); }

void Form_Venta::LIMPIAR()
{
    for (int i = 1; i <= 4; ++i)
        Text_datos_V1[i]->clear();
    Label_Monto->clear();
    Label_caballo->clear();
    Text_datos_V1[0]->setFocus(Qt::OtherFocusReason);
    Label_Retirado->hide();
}

void Form_Venta::SumarMontosL()
{
    Label_Monto->setText(TextoTotalWPS(Text_datos_V1[2]->text(), Text_datos_V1[3]->text(), Text_datos_V1[4]->text()));
}

// ---------------------------------------------------------------- lookups

bool Form_Venta::BuscarCaballo(bool desdeAceptar)
{
    using namespace MensajesVentaWPS;
    if (desdeAceptar)
        Abrir_Configuracion();
    nombrecaballo.clear();
    const QDate fecha = ConfiguracionActual().fecha;
    const std::optional<CaballoEntrada> caballo =
        CaballoDeEntrada(conexion_central, NumeroCarreraCampo(Text_datos_V1[0]->text()), fecha,
                         NumeroCarreraCampo(Text_datos_V1[1]->text()), idhipodromo, !desdeAceptar);
    if (!caballo) {
        ui::msgBox(CaballoNoExiste, ui::Buttons::Ok, ui::Icon::Critical, TituloValidacion, this);
        Boton_procesar->setEnabled(false);
        return false;
    }
    nombrecaballo = caballo->caballo;
    retiradocaballo = caballo->retirado;
    Label_caballo->setText(caballo->caballo);
    if (caballo->venta == 0) {
        ui::msgBox(CarreraCerrada, ui::Buttons::Ok, ui::Icon::Critical, TituloValidacion, this);
        Boton_procesar->setEnabled(false);
        return false;
    }
    Boton_procesar->setEnabled(true);
    Boton_procesar->setFocus(Qt::OtherFocusReason);
    if (retiradocaballo == 1) {
        Label_Retirado->show();
        Boton_procesar->setEnabled(false);
        ui::focusAndSelect(Text_datos_V1[1]);
        return false;
    }
    Label_Retirado->hide();
    return true;
}

void Form_Venta::ComprobarPrimeraPierna()
{
    const int piernas = PiernasPick(tipojuego);
    if (piernas == 0)
        return;
    const int primera = NumeroCarreraCampo(Text_datos_V1[8]->text());
    if (!PickAbierto(conexion_central, idhipodromo, piernas, primera)) {
        ui::msgBox(MensajesVentaWPS::PickNoHabilitado(piernas), ui::Buttons::Ok, ui::Icon::Critical,
                   MensajesVentaWPS::TituloVerifique, this);
        Text_datos_V1[9]->setText(QStringLiteral("0"));
        LimpiarCasPicks();
        casillasPicks();  // told already: no second message for its legs
        return;
    }
    Text_datos_V1[9]->setText(TextoNumero(qlonglong{primera} + piernas - 1));
    LimpiarCasPicks();
    // Every leg must be a race of the card: one that is not is refused here.
    MostraCasillasPicks();
}
