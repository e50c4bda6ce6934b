/*
 * Turns the outcome of a write into one message box, critical and with the reason when it failed
 * or stayed unknown.
 */
#include "core/AvisoEscritura.h"

#include "platform/ui/Dialogs.h"

QString TextoDesconocido(const QString& alHacer, const QString& quedo, const QString& revise)
{
    // One arg() call fills the three marks in a single pass, so a "%2" inside an inserted text
    // stays as it is.
    return QStringLiteral("SE PERDIÓ LA CONEXIÓN AL %1 Y NO SE PUDO CONFIRMAR SI %2. %3").arg(alHacer, quedo, revise);
}

QString ConMotivo(const QString& texto, const QString& motivo)
{
    if (motivo.isEmpty())
        return texto;
    // "NO SE GUARDÓ" and "X" give "NO SE GUARDÓ: X"; a text ending in a blank takes the reason
    // directly.
    return texto.endsWith(QLatin1Char(' ')) ? texto + motivo : texto + QStringLiteral(": ") + motivo;
}

void AvisarEscritura(const ResultadoEscritura& r, const TextosEscritura& t, QWidget* padre)
{
    switch (r.desenlace) {
    case Desenlace::Hecho:
        if (!t.hecho.isEmpty())
            ui::msgBox(t.hecho, ui::Buttons::Ok, ui::Icon::Information, t.titulo, padre);
        return;
    case Desenlace::NoHecho:
        ui::msgBox(ConMotivo(t.noHecho, r.error), ui::Buttons::Ok, ui::Icon::Critical, t.titulo, padre);
        return;
    case Desenlace::Desconocido:
        ui::msgBox(ConMotivo(t.desconocido, r.error), ui::Buttons::Ok, ui::Icon::Critical, t.titulo, padre);
        return;
    }
}
