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

// The cancellation after the checks: confirmation when asked, the
// transaction, and its one message. True when cancelled.
bool anular(const db::ConnectionPtr& conexion, ModoAnulacion modo, const QString& texto, const QString& motivo,
            bool forzada, bool confirmar)
{
    try {
        const PreparacionAnulacion p =
            PrepararAnulacion(conexion, modo, texto, id_ch_actual, id_usuario_actual, forzada);
        if (p.rechazo) {
            critico(*p.rechazo);
            return false;
        }
        if (confirmar && ui::msgBox(TextoConfirmacion(p.boleto), ui::Buttons::YesNo, ui::Icon::Question,
                                    TituloConfirmar) != ui::Answer::Yes) {
            critico(NoSeAnulo);
            return false;
        }
        const ResultadoAnulacion r = EjecutarAnulacion(conexion, modo, p.boleto, motivo, id_usuario_actual, forzada);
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
    anular(conexion, ModoAnulacion::Taquilla, codigo, motivo, false, true);
}

void AnularPorCodigo(const db::ConnectionPtr& conexion)
{
    const QString codigo = ui::inputBox(PideCodigo, TituloCodigo);
    QString motivo = ui::maskedInputBox(PideMotivo + codigo, TituloMotivo);
    const bool forzada = CodigoForzado(motivo, Ajustes().codigo_anulacion1);
    if (forzada)
        motivo = MotivoForzado;
    if (!motivoValido(motivo))
        return;
    anular(conexion, ModoAnulacion::AdminCodigo, codigo, motivo, forzada, true);
}

bool AnularPorNumero(const db::ConnectionPtr& conexion, const QString& textoBoleto)
{
    const QString numero = QString::number(NumeroDeFila(textoBoleto));
    QString motivo = ui::maskedInputBox(PideMotivo + numero, TituloMotivo);
    if (!motivoValido(motivo))
        return false;
    const bool forzada = CodigoForzado(motivo, Ajustes().codigo_anulacion2);
    if (forzada)
        motivo = MotivoForzado;
    return anular(conexion, ModoAnulacion::AdminNumero, numero, motivo, forzada, false);
}
