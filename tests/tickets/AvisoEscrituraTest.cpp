// How an administration action tells what became of its write: done in an
// information box (or none), not done and not known in critical boxes with
// their reason, each in the action's own words.
#include "core/AvisoEscritura.h"
#include "support/ScriptedDialogs.h"

#include <gtest/gtest.h>

namespace {

// Runs AvisarEscritura once for each outcome of a write, with scripted dialogs standing in for the
// real boxes, and checks the text, icon and title of the one box shown. A last call covers the
// outcome that shows none.
TEST(AvisoEscritura, EachOutcomeShowsItsTextIconAndReason)
{
    // The "not done" text ends in a colon and a space because the reason is joined straight to it.
    // The "not known" text has no such ending: its separator appears just when there is a reason.
    const TextosEscritura t{QStringLiteral("TITULO"), QStringLiteral("HECHO"), QStringLiteral("NO SE HIZO: "),
                            TextoDesconocido(QStringLiteral("HACERLO"), QStringLiteral("QUEDÓ HECHO"),
                                             QStringLiteral("REVISE ANTES DE HACERLO DE NUEVO"))};
    const struct {
        const char* nombre;
        Desenlace desenlace;
        const char* error;
        QString texto;
        ui::Icon icono;
    } casos[] = {
        {"done", Desenlace::Hecho, "", QStringLiteral("HECHO"), ui::Icon::Information},
        {"not done", Desenlace::NoHecho, "sin red", QStringLiteral("NO SE HIZO: sin red"), ui::Icon::Critical},
        {"not known", Desenlace::Desconocido, "sin red",
         QStringLiteral("SE PERDIÓ LA CONEXIÓN AL HACERLO Y NO SE PUDO CONFIRMAR SI QUEDÓ HECHO. REVISE ANTES DE "
                        "HACERLO DE NUEVO: sin red"),
         ui::Icon::Critical},
        {"not known, no reason", Desenlace::Desconocido, "",
         QStringLiteral("SE PERDIÓ LA CONEXIÓN AL HACERLO Y NO SE PUDO CONFIRMAR SI QUEDÓ HECHO. REVISE ANTES DE "
                        "HACERLO DE NUEVO"),
         ui::Icon::Critical},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        // Made anew in each pass, so the count below starts from zero.
        testing_support::ScriptedDialogs d;
        AvisarEscritura({c.desenlace, QString::fromUtf8(c.error)}, t);
        // An ASSERT, since messages()[0] would be out of range with no box.
        ASSERT_EQ(d.messages().size(), 1u) << d.summary().toStdString();
        EXPECT_EQ(d.messages()[0].text, c.texto);
        EXPECT_EQ(d.messages()[0].icon, c.icono);
        EXPECT_EQ(d.messages()[0].title, QStringLiteral("TITULO"));
    }
    // A title alone is not enough to open a box.
    testing_support::ScriptedDialogs d;
    AvisarEscritura({Desenlace::Hecho, QString()}, {QStringLiteral("TITULO"), QString(), QString(), QString()});
    EXPECT_TRUE(d.messages().empty()) << "done without a text shows no box";
}

}  // namespace
