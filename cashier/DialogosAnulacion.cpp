#include "cashier/DialogosAnulacion.h"

#include "cashier/Anulacion.h"
#include "core/Ajustes.h"
#include "core/Numeros.h"
#include "core/Sesion.h"
#include "platform/ui/Dialogs.h"

namespace {

using namespace TextosAnulacion;

void critico(const QString& texto, const QString& titulo = TituloAdministracion)
{
    ui::msgBox(texto, ui::Buttons::Ok, ui::Icon::Critical, titulo);
}

// The reason's own checks: present, and short enough to be kept.
bool motivoValido(const QString& motivo)
{
    if (motivo.isEmpty()) {
        critico(SinMotivo, TituloVerificacion);
        return false;
    }
    if (motivo.size() > MaxLargoMotivo) {
        critico(MotivoLargo, TituloVerificacion);
        return false;
    }
    return true;
}

// A refusal for a processed race that the button's override code lifts:
// the code, in a masked box, checked against the setting (its hash) under
// the guard, whose count is kept on `conexion`. True when it was right;
// otherwise its message has been shown. The guard fails closed: when its
// row cannot be read nothing is asked, and a wrong code that cannot be
// counted blocks this workstation for the block's minutes.
bool autorizarForzada(const db::ConnectionPtr& conexion, const QString& ajuste)
{
    if (ajuste.isEmpty()) {
        critico(Procesada);
        return false;
    }
    try {
        if (const qint64 minutos = BloqueoAnulacionForzada.consultar(conexion, RelojAnulacionForzada())) {
            critico(ForzadaBloqueada.arg(minutos));
            return false;
        }
    } catch (const std::exception& e) {
        AnotarFallaBloqueo("the override codes' guard could not be read", BloqueoAnulacionForzada.clave(), e);
        critico(BloqueoSinBase);
        return false;
    }
    const QString codigo = ui::maskedInputBox(PideCodigoForzado, TituloCodigoForzado);
    if (codigo.isEmpty()) {
        critico(Procesada);
        return false;
    }
    if (CodigoForzado(codigo, ajuste)) {
        try {
            BloqueoAnulacionForzada.registrarAcierto(conexion);
        } catch (const std::exception& e) {
            // The count stays as it was; the cancellation tells its own
            // outcome.
            AnotarFallaBloqueo("a right override code was not recorded", BloqueoAnulacionForzada.clave(), e);
        }
        return true;
    }
    try {
        if (BloqueoAnulacionForzada.registrarFallo(conexion, RelojAnulacionForzada()))
            critico(CodigoErradoBloquea.arg(BloqueoClave::Intentos).arg(BloqueoClave::Minutos));
        else
            critico(CodigoErrado);
    } catch (const FalloSinConfirmar& e) {
        AnotarFallaBloqueo("a wrong override code may not have been counted", BloqueoAnulacionForzada.clave(), e);
        critico(CodigoErradoSinConfirmar.arg(BloqueoClave::Minutos));
    } catch (const std::exception& e) {
        AnotarFallaBloqueo("a wrong override code was not counted", BloqueoAnulacionForzada.clave(), e);
        critico(CodigoErradoSinRegistro.arg(BloqueoClave::Minutos));
    }
    return false;
}

// The cancellation after the reason's checks: the look-up, the override
// code when the race is processed and the mode takes one (ajusteForzado:
// the button's setting), confirmation when asked, the transaction, and its
// one message. True when cancelled.
bool anular(const db::ConnectionPtr& conexion, ModoAnulacion modo, const QString& texto, const QString& motivo,
            const QString& ajusteForzado, bool confirmar)
{
    try {
        PreparacionAnulacion p = PrepararAnulacion(conexion, modo, texto, id_ch_actual, id_usuario_actual, false);
        bool forzada = false;
        if (p.rechazo && *p.rechazo == Procesada && modo != ModoAnulacion::Taquilla) {
            if (!autorizarForzada(conexion, ajusteForzado))
                return false;
            // Forcing lifts only the processed race: a paid ticket is
            // refused before it.
            forzada = true;
            p.rechazo.reset();
        }
        if (p.rechazo) {
            critico(*p.rechazo);
            return false;
        }
        if (confirmar && ui::msgBox(TextoConfirmacion(p.boleto), ui::Buttons::YesNo, ui::Icon::Question,
                                    TituloConfirmar) != ui::Answer::Yes) {
            critico(NoSeAnulo);
            return false;
        }
        const ResultadoAnulacion r = EjecutarAnulacion(conexion, modo, p.boleto, forzada ? MotivoForzado : motivo,
                                                       id_usuario_actual, forzada);
        switch (r.desenlace) {
        case DesenlaceAnulacion::Anulado:
            ui::msgBox(Exito, ui::Buttons::Ok, ui::Icon::Information, TituloAdministracion);
            return true;
        case DesenlaceAnulacion::Rechazado:
            critico(r.mensaje);
            return false;
        case DesenlaceAnulacion::Fallido:
            critico(Fallo + r.mensaje);
            return false;
        case DesenlaceAnulacion::Desconocido:
            critico(Desconocido);
            return false;
        }
    } catch (const std::exception& e) {
        critico(Fallo + QString::fromUtf8(e.what()));
    }
    return false;
}

}  // namespace

void Qanularboleto(const db::ConnectionPtr& conexion)
{
    const QString codigo = ui::inputBox(PideCodigo, TituloCodigo);
    const QString motivo = ui::inputBox(PideMotivo + codigo, TituloMotivo);
    if (!motivoValido(motivo))
        return;
    anular(conexion, ModoAnulacion::Taquilla, codigo, motivo, QString(), true);
}

void AnularPorCodigo(const db::ConnectionPtr& conexion)
{
    const QString codigo = ui::inputBox(PideCodigo, TituloCodigo);
    const QString motivo = ui::inputBox(PideMotivo + codigo, TituloMotivo);
    if (!motivoValido(motivo))
        return;
    anular(conexion, ModoAnulacion::AdminCodigo, codigo, motivo, Ajustes().codigo_anulacion1, true);
}

bool AnularPorNumero(const db::ConnectionPtr& conexion, const QString& textoBoleto)
{
    // A text that holds no whole number is refused with the reason before
    // anything is asked.
    const NumeroTipeado leido = LeerEntero(textoBoleto, 15);
    if (!leido.valido()) {
        critico(MotivoNumero(leido, QStringLiteral("EL NUMERO DEL BOLETO")), TituloValidacionDatos);
        return false;
    }
    const QString numero = QString::number(NumeroDeFila(textoBoleto));
    const QString motivo = ui::inputBox(PideMotivo + numero, TituloMotivo);
    if (!motivoValido(motivo))
        return false;
    return anular(conexion, ModoAnulacion::AdminNumero, numero, motivo, Ajustes().codigo_anulacion2, false);
}
