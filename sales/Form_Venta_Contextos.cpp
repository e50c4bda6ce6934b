// The contexts the sales window hands its extensions (sales/ContextoVenta.h):
// each one answers from the window's own values and controls.
#include "sales/Form_Venta.h"

#include "platform/ui/Twips.h"
#include "sales/EtiquetaClic.h"
#include "sales/SeleccionVenta.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QGroupBox>
#include <QLineEdit>
#include <QObject>
#include <QPushButton>

namespace {

// The registered extensions in their order, each calling its own kind with
// its context.
using ExtensionVenta = std::function<void(ContextoCaja&, ContextoExoticas&, ContextoPicks&)>;

// The list is a function-local static, built on the first call, so a registration made while other
// static objects are still being initialised already finds it ready. The three registration
// functions, BorrarExtensionesVenta and agregarExtensiones all work on this one list.
std::vector<ExtensionVenta>& extensiones()
{
    static std::vector<ExtensionVenta> e;
    return e;
}

}  // namespace

// Wraps the extension in a callable that takes all three contexts and passes on only its own. With
// that common shape the three kinds share one list, and the order of registration holds across
// kinds, not just within one.
void RegistrarExtensionCaja(std::function<void(ContextoCaja&)> extension)
{
    extensiones().push_back([e = std::move(extension)](ContextoCaja& c, ContextoExoticas&, ContextoPicks&) { e(c); });
}

void RegistrarExtensionExoticas(std::function<void(ContextoExoticas&)> extension)
{
    extensiones().push_back([e = std::move(extension)](ContextoCaja&, ContextoExoticas& c, ContextoPicks&) { e(c); });
}

void RegistrarExtensionPicks(std::function<void(ContextoPicks&)> extension)
{
    extensiones().push_back([e = std::move(extension)](ContextoCaja&, ContextoExoticas&, ContextoPicks& c) { e(c); });
}

// Affects only windows that call agregarExtensiones afterwards; what an extension already did to
// an open window stays.
void BorrarExtensionesVenta() { extensiones().clear(); }

// One object plays all three context roles for a window. It keeps a reference and no copies of the
// window's values, so a getter called later, for example from an extension's click handler,
// returns the value of that moment and not the one at registration.
class Form_Venta::Contextos final : public QObject, public ContextoCaja, public ContextoExoticas, public ContextoPicks {
public:
    explicit Contextos(Form_Venta& w) : w_(w) {}

    // ContextoVenta
    QWidget& ventana() override { return w_; }
    ConfiguracionVenta ConfiguracionActual() const override { return w_.ConfiguracionActual(); }
    ConfiguracionVenta LeerConfiguracion() override { return w_.LeerConfiguracion(); }

    // ContextoCaja
    QGroupBox* marcoCobro() override { return w_.Frame_CobroBoleto; }
    QLineEdit* codigoCobro() override { return w_.Text_boletoCobro; }
    QGroupBox* marcoCuadre() override { return w_.Frame_CuadreFinal; }
    QDateEdit* fechaCuadre() override { return w_.DTPicker1; }
    QComboBox* carreraCuadre() override { return w_.Combo_Carrera; }
    QPushButton* salirCuadre() override { return w_.Btn_SalirCuadre; }
    QGroupBox* marcoBoletos() override { return w_.Frame_Boletos; }
    QGroupBox* marcoRetirados() override { return w_.Frame_Retirado; }
    void RegistrarCaja(CajaVenta caja) override { w_.RegistrarCaja(std::move(caja)); }

    // ContextoJuego
    int idHipodromo() const override { return w_.idhipodromo; }
    QString nombreHipodromo() const override { return w_.nombrehipodromo; }
    int tipoJuego() const override { return w_.tipojuego; }
    Monto precio() const override { return w_.factoractual; }
    int diasValidez() const override { return w_.diasvalidez; }
    Monto montoBoleto() const override { return w_.montoboleto; }
    // Writes straight into the window's member, so the window and the other extensions read the
    // new amount on their next call.
    void ponerMontoBoleto(Monto monto) override { w_.montoboleto = monto; }
    void elegirPrecio(int etiqueta) override
    {
        // An index outside the price labels is ignored and the current price stays. The negative
        // test comes first because the index is used directly on the next lines.
        if (etiqueta < 0 || etiqueta >= static_cast<int>(w_.Label_Factor.size()))
            return;
        w_.factoractual = w_.Factor(etiqueta);
        ui::setBackColor(w_.Label_Factor[etiqueta], ColorVenta::Amarillo);
    }
    void RegistrarMarcoJuego(MarcoJuegoVenta marco) override { w_.RegistrarMarcoJuego(std::move(marco)); }

    // ContextoExoticas
    MarcoExoticaVenta marcoExotica(int tipojuego) override
    {
        // For a game other than the three below, this default-built frame is returned as it is, so
        // a caller has to expect one that was not filled in.
        MarcoExoticaVenta m;
        switch (tipojuego) {
        case TipoJuego::Exacta: {
            const auto c = w_.ColumnasExacta();
            // The columns are copied out of the local c, which ends with this case. The first-race
            // field differs by game: entry field 5 here, 6 for the trifecta and 7 for the
            // superfecta.
            m = {w_.Frame_Exacta, w_.Text_datos_V1[5], {c.begin(), c.end()}, w_.Bt_ImprimirExacta};
            break;
        }
        case TipoJuego::Trifecta: {
            const auto c = w_.ColumnasTrifecta();
            m = {w_.Frame_Trifecta, w_.Text_datos_V1[6], {c.begin(), c.end()}, w_.Bton_ProcesarTrifecta};
            break;
        }
        case TipoJuego::Superfecta: {
            const auto c = w_.ColumnasSuperfecta();
            m = {w_.Frame_Superfecta, w_.Text_datos_V1[7], {c.begin(), c.end()}, w_.Bton_ProcesarSF};
            break;
        }
        default:
            break;
        }
        return m;
    }

    // ContextoPicks
    MarcoPickVenta marcoPick() override
    {
        MarcoPickVenta m;
        m.marco = w_.Frame_Pick6;
        // Field 8 is the first-leg field: Enter in it runs ComprobarPrimeraPierna, which checks
        // the pick and fills field 9 with the last leg.
        m.primeraCarrera = w_.Text_datos_V1[8];
        m.columnas = w_.ColumnasPick();
        m.eliminar = w_.bt_EliminarPS;
        m.vender = w_.Bton_ProcesarPS;
        return m;
    }

private:
    Form_Venta& w_;
};

void Form_Venta::agregarExtensiones()
{
    // Created without a parent on purpose; it joins the window's children only after the loop, and
    // the order matters for destruction.
    contextos_ = new Contextos(*this);
    // Extensions run in registration order. The same object is passed three times, each time
    // converted to the interface that parameter asks for.
    for (const ExtensionVenta& e : extensiones())
        e(*contextos_, *contextos_, *contextos_);
    // Made a child last, the contexts outlive every part that holds them
    // when the window deletes its children.
    contextos_->setParent(this);
}

// Takes a copy of the window's sale values that PonerValores can put back. The two functions list
// the same members, so a value added to one must be added to the other or it is lost on the way.
Form_Venta::Valores Form_Venta::ValoresActuales() const
{
    Valores v;
    v.idhipodromo = idhipodromo;
    v.nombrehipodromo = nombrehipodromo;
    v.tipojuego = tipojuego;
    v.factoractual = factoractual;
    v.diasvalidez = diasvalidez;
    v.cantcabexacta = cantcabexacta;
    v.cantcabtrifecta = cantcabtrifecta;
    v.cantcabsuper = cantcabsuper;
    // Counts from 1, with the entry field's index plus one: 3 stands for Text_datos_V1[2].
    v.campoactual = campoactual;
    v.cantcaballos = cantcaballos;
    v.nombrecaballo = nombrecaballo;
    v.retiradocaballo = retiradocaballo;
    v.montoboleto = montoboleto;
    return v;
}

// Sets the members only. Texts, colours and enabled states of the controls are not refreshed here,
// so a caller that needs them to match must update them itself.
void Form_Venta::PonerValores(const Valores& v)
{
    idhipodromo = v.idhipodromo;
    nombrehipodromo = v.nombrehipodromo;
    tipojuego = v.tipojuego;
    factoractual = v.factoractual;
    diasvalidez = v.diasvalidez;
    cantcabexacta = v.cantcabexacta;
    cantcabtrifecta = v.cantcabtrifecta;
    cantcabsuper = v.cantcabsuper;
    campoactual = v.campoactual;
    cantcaballos = v.cantcaballos;
    nombrecaballo = v.nombrecaballo;
    retiradocaballo = v.retiradocaballo;
    montoboleto = v.montoboleto;
}
