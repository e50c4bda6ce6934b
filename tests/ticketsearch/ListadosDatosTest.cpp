// The search's reads without the window, on the shared ticket day: the game
// box's texts in key order, and a listing's rows newest first under its
// filters (a filter that names nothing lists none; a horse narrows the
// exotic list through the combination tables).
#include "BusquedaComun.h"

namespace busqueda_test {
namespace {

class ListadosDatosTest : public DiaBusquedaFixture {
protected:
    // The keys a listing fetched, in its order.
    static QStringList Claves(const db::RecordsetPtr& rs)
    {
        QStringList r;
        for (int i = 0; i < rs->recordCount(); ++i)
            r << rs->at(i, 0).toString();
        return r;
    }
};

TEST_F(ListadosDatosTest, TheGamesInKeyOrder)
{
    EXPECT_EQ(NombresJuegos(conn()), (QStringList{"WPS", "EXACTA", "TRIFECTA", "SUPERFECTA", "PICK2", "PICK3", "PICK4",
                                                  "PICK5", "PICK6"}));
    exec(QStringLiteral("INSERT INTO juegos (id_juego, juego, id_tipojuego) VALUES (10, 'ANTES', 9)"));
    const QStringList conOtro = NombresJuegos(conn());
    exec(QStringLiteral("DELETE FROM juegos WHERE id_juego = 10"));
    EXPECT_EQ(conOtro.value(9), QStringLiteral("ANTES")) << "by key, not by name";
}

TEST_F(ListadosDatosTest, AListingsRowsUnderItsFilters)
{
    const auto filtros = [](auto&& cambio) {
        FiltrosBoletos f;
        f.fecha = dia->fecha;
        cambio(f);
        return f;
    };
    const auto nada = [](FiltrosBoletos&) {};
    const struct {
        const char* que;
        const ListadoBoletos* listado;
        FiltrosBoletos f;
        QStringList etiquetas;  // newest first
    } casos[] = {
        {"win/place/show", &ListadoTodosWPS(), filtros(nada), {"W6", "W5", "W4", "W3", "W2", "W1"}},
        {"exacta", ListadoDeJuego(QStringLiteral("EXACTA")), filtros(nada), {"E3", "E2", "E1"}},
        {"the day before", &ListadoTodosWPS(), filtros([](FiltrosBoletos& f) { f.fecha = dia->vispera; }), {"V1"}},
        {"a race", &ListadoTodosWPS(), filtros([](FiltrosBoletos& f) { f.carrera = 10; }), {"W6"}},
        {"a text that names nothing", &ListadoTodosWPS(), filtros([](FiltrosBoletos& f) { f.ninguno = true; }), {}},
        {"a date without tickets", ListadoDeJuego(QStringLiteral("PICK3")),
         filtros([](FiltrosBoletos& f) { f.fecha = dia->fecha.addDays(5); }), {}},
        {"every exotic and pick on horse 5", &ListadoTodosExoticas(),
         filtros([](FiltrosBoletos& f) { f.caballo = 5; }), {"P3", "P1", "S3", "S1", "E2"}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.que);
        ASSERT_NE(c.listado, nullptr);
        const qlonglong antes = db::statementCount();
        const db::RecordsetPtr rs = ListarBoletos(conn(), *c.listado, c.f);
        EXPECT_EQ(db::statementCount() - antes, 1);
        EXPECT_EQ(Claves(rs), clavesDe(c.etiquetas));
    }
}

}  // namespace
}  // namespace busqueda_test
