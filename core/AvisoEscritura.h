// How an administration action tells the user what became of a write whose
// reply can be lost (EscribirVerificando): done, not done, or not known.
// Every such action words the three answers the same way and shows them
// through this one function.
#pragma once

#include "core/EscrituraVerificada.h"

#include <QString>

class QWidget;

struct TextosEscritura {
    QString titulo;
    QString hecho;        // information box; empty: no box
    QString noHecho;      // critical box, followed by the reason
    QString desconocido;  // critical box, followed by the reason
};

// The "not known" text: "SE PERDIÓ LA CONEXIÓN AL <alHacer> Y NO SE PUDO
// CONFIRMAR SI <quedo>. <revise>". alHacer names the action ("COBRAR EL
// BOLETO"), quedo what it leaves ("QUEDÓ COBRADO"), revise what to look at
// before doing it again ("REVISE EL BOLETO ANTES DE COBRARLO DE NUEVO").
QString TextoDesconocido(const QString& alHacer, const QString& quedo, const QString& revise);

// The reason that follows a critical text: blank-separated, nothing when
// there is none.
QString ConMotivo(const QString& texto, const QString& motivo);

// Shows the box of the outcome: the information box of `hecho` (none when
// it is empty), or the critical box of `noHecho` or `desconocido` with the
// reason.
void AvisarEscritura(const ResultadoEscritura& r, const TextosEscritura& t, QWidget* padre = nullptr);
