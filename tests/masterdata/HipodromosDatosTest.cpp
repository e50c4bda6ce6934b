// The racetracks and the caps of their classes without the window, against
// the real server: a new racetrack and its refusals in their order, a
// change, a deletion, and the caps read and written exactly.
#include "masterdata/Hipodromos.h"
#include "support/FixtureBase.h"
#include "Escritos.h"

#include <gtest/gtest.h>

namespace {

// Fixture for the functions behind the racetracks window. The suite opens one database and the
// demo rows are reloaded before each test, so a test may insert, change and delete without undoing
// it for the next one. Its helpers flatten table rows into one text, which lets a single
// comparison cover a whole row or table.
class HipodromosDatosTest : public testing_support::DatabaseFixture {
protected:
    static void SetUpTestSuite() { OpenSuiteDatabase("md_hipodromos_datos", true); }
    void SetUp() override { tdb->reloadDemoRows(); }

    // The arguments come in the order tests vary them, while the record takes the active flag
    // before the class; a new field has to keep the two orders apart.
    static FichaHipodromo Ficha(const QString& nombre, const QString& clase = QStringLiteral("NACIONAL"),
                                bool activo = true)
    {
        return {nombre, activo, clase};
    }
    // Gives the whole table as one text in key order, for example "1/LA RINCONADA/1/1|3/SANTA
    // ANITA/0/2". Comparing it before and after a call shows any added, lost or altered row.
    // concat_ws skips a NULL column, so such a row appears with one part fewer.
    static QString Todos()
    {
        return rows(QStringLiteral("select group_concat(concat_ws('/', id_hipodromo, hipodromo, estatus, id_clase) "
                                   "order by id_hipodromo separator '|') from hipodromos"))
            ->field(0)
            .toString();
    }
    // Joins the caps in the order of TopesClase::Columnas, so the part at position i belongs to
    // topes[i] of a TopesDeClase. A text comparison therefore also catches two caps stored in each
    // other's column.
    static QString Topes(int id_clase)
    {
        const auto rs = rows(QStringLiteral("select * from hipodromos_reglas where id_clase = ?"), {id_clase});
        QStringList t;
        for (const char* c : TopesClase::Columnas)
            t << rs->field(QString::fromLatin1(c)).toString();
        return t.join(QLatin1Char('|'));
    }
};

// Each case reads its own list, saves against it and then checks the result, the row the list is
// left on and the table. The cases with two faults fix the order: a missing or repeated name is
// reported before a bad class.
TEST_F(HipodromosDatosTest, ANewRacetrackIsCheckedInOrderAndStoredActive)
{
    using R = ResultadoHipodromo;
    // An empty optional means the list is read without a filter.
    const std::optional<QString> todos;
    const struct {
        const char* que;
        FichaHipodromo ficha;
        std::optional<QString> filtro;  // the list the window shows
        R resultado;
    } casos[] = {
        {"a new racetrack", Ficha(QStringLiteral("  VALENCIA  ")), todos, R::Hecho},
        {"a new racetrack given as inactive", Ficha(QStringLiteral("VALENCIA"), QStringLiteral("NACIONAL"), false), todos,
         R::Hecho},
        {"the class in other letters", Ficha(QStringLiteral("VALENCIA"), QStringLiteral("nacional")), todos, R::Hecho},
        {"a name listed", Ficha(QStringLiteral("LA RINCONADA")), todos, R::NombreRepetido},
        {"a name listed, with blanks", Ficha(QStringLiteral(" LA RINCONADA ")), todos, R::NombreRepetido},
        {"a name listed and no class", Ficha(QStringLiteral("LA RINCONADA"), QString()), todos, R::NombreRepetido},
        {"a name stored but not listed", Ficha(QStringLiteral("LA RINCONADA")), QStringLiteral("SANTA"), R::Hecho},
        {"the name in other letters", Ficha(QStringLiteral("La Rinconada")), todos, R::Hecho},
        {"no name", Ficha(QString()), todos, R::FaltaNombre},
        {"blanks only and no class", Ficha(QStringLiteral("   "), QString()), todos, R::FaltaNombre},
        {"class TODOS", Ficha(QStringLiteral("VALENCIA"), QStringLiteral("TODOS")), todos, R::ClaseInvalida},
        {"no class", Ficha(QStringLiteral("VALENCIA"), QString()), todos, R::ClaseInvalida},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.que);
        const QString antes = Todos();
        const db::RecordsetPtr lista = ListaHipodromos(conn(), c.filtro);
        // LA RINCONADA is the first row of the full list, so starting from the last one proves
        // that the name check looks from the top and not from wherever the list happens to stand.
        lista->moveLast();
        EXPECT_EQ(ValorHecho(GuardarHipodromo(conn(), c.ficha, lista)), c.resultado);
        if (c.resultado == R::NombreRepetido) {
            EXPECT_EQ(lista->field(QStringLiteral("hipodromo")).toString(), QStringLiteral("LA RINCONADA"))
                << "the list stays on the repeated racetrack";
        } else if (lista->recordCount() > 0) {
            EXPECT_EQ(lista->position(), 0) << "the list is back on its first row";
        }
        // A refusal must leave the table as it was, and there is no new row to look at.
        if (c.resultado != R::Hecho) {
            EXPECT_EQ(Todos(), antes);
            continue;
        }
        // The demo keys are 1 to 3, so a key above 3 can only be the row just stored.
        const auto h = rows(QStringLiteral("select * from hipodromos where id_hipodromo > 3"));
        ASSERT_EQ(h->recordCount(), 1);
        EXPECT_EQ(h->field(QStringLiteral("hipodromo")).toString(), c.ficha.nombre.trimmed());
        EXPECT_EQ(h->field(QStringLiteral("estatus")).toInt(), 1) << "a new racetrack is active";
        // "nacional" also ends up as class 1, so the class is found whatever its letter case. The
        // name check is stricter: "La Rinconada" is accepted beside "LA RINCONADA".
        EXPECT_EQ(h->field(QStringLiteral("id_clase")).toInt(), 1);
        // The next case expects exactly one row above key 3, so this one has to go. The key
        // counter may move on without harm.
        exec(QStringLiteral("delete from hipodromos where id_hipodromo > 3"));
    }
    // Without a list to compare with, only the other checks.
    EXPECT_EQ(ValorHecho(GuardarHipodromo(conn(), Ficha(QStringLiteral("SANTA ANITA")), nullptr)), R::Hecho);
}

// The cases run one after another on the same row with no reload between them, so their order
// matters: the refusals expect the values left by "back to active". A change stores the outer
// blanks of the name, as in " GULFSTREAM ", where a new racetrack is trimmed.
TEST_F(HipodromosDatosTest, AChangeAddressesTheRacetrackByItsKey)
{
    using R = ResultadoHipodromo;
    const struct {
        const char* que;
        // Empty when the window shows no racetrack; this is refused before the class is looked at,
        // as the case with both faults shows.
        std::optional<qlonglong> id;
        FichaHipodromo ficha;
        R resultado;
        const char* despues;  // the row of key 2 after it
    } casos[] = {
        {"a change", 2, Ficha(QStringLiteral(" GULFSTREAM "), QStringLiteral("NACIONAL"), false), R::Hecho,
         "2/ GULFSTREAM /0/1"},
        {"back to active", 2, Ficha(QStringLiteral("GULFSTREAM PARK"), QStringLiteral("INTERNACIONAL")), R::Hecho,
         "2/GULFSTREAM PARK/1/2"},
        {"no racetrack shown", std::nullopt, Ficha(QStringLiteral("X")), R::NoExiste, "2/GULFSTREAM PARK/1/2"},
        {"no racetrack shown and no class", std::nullopt, Ficha(QStringLiteral("X"), QString()), R::NoExiste,
         "2/GULFSTREAM PARK/1/2"},
        {"a racetrack gone", 99, Ficha(QStringLiteral("X")), R::NoExiste, "2/GULFSTREAM PARK/1/2"},
        {"class TODOS", 2, Ficha(QStringLiteral("X"), QStringLiteral("TODOS")), R::ClaseInvalida,
         "2/GULFSTREAM PARK/1/2"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.que);
        // Taken before the change to show that an update stays within its key.
        const QString otros = rows(QStringLiteral("select group_concat(concat_ws('/', hipodromo, estatus, id_clase)) "
                                                  "from hipodromos where id_hipodromo <> 2"))
                                  ->field(0)
                                  .toString();
        EXPECT_EQ(ValorHecho(ModificarHipodromo(conn(), c.id, c.ficha)), c.resultado);
        EXPECT_EQ(rows(QStringLiteral("select concat_ws('/', id_hipodromo, hipodromo, estatus, id_clase) from hipodromos "
                                      "where id_hipodromo = 2"))
                      ->field(0)
                      .toString(),
                  QString::fromUtf8(c.despues));
        EXPECT_EQ(rows(QStringLiteral("select group_concat(concat_ws('/', hipodromo, estatus, id_clase)) "
                                      "from hipodromos where id_hipodromo <> 2"))
                      ->field(0)
                      .toString(),
                  otros);
    }
    // The counter is read before both calls, so an unchanged value proves that a missing key is
    // refused without asking the server.
    const qlonglong antes = db::statementCount();
    EXPECT_EQ(ValorHecho(ModificarHipodromo(conn(), std::nullopt, Ficha(QStringLiteral("X")))), R::NoExiste);
    EXPECT_EQ(ValorHecho(EliminarHipodromo(conn(), std::nullopt)), R::NoExiste);
    EXPECT_EQ(db::statementCount(), antes) << "without a racetrack a statement went to the server";
}

TEST_F(HipodromosDatosTest, DeletionAndTheLists)
{
    EXPECT_TRUE(HipodromoExiste(conn(), 2));
    EXPECT_EQ(ValorHecho(EliminarHipodromo(conn(), 2)), ResultadoHipodromo::Hecho);
    EXPECT_FALSE(HipodromoExiste(conn(), 2));
    // Deleting the same key again finds no row, which is reported as a result of its own and not
    // as success.
    EXPECT_EQ(ValorHecho(EliminarHipodromo(conn(), 2)), ResultadoHipodromo::NoExiste);
    EXPECT_EQ(Todos(), QStringLiteral("1/LA RINCONADA/1/1|3/SANTA ANITA/0/2"));

    // No class has key 9, so SIN CLASE must stay out of the lists even when the filter matches its
    // name. The other name holds a percent sign to try the filter with a pattern character.
    exec(QStringLiteral("insert into hipodromos (hipodromo, estatus, id_clase) values ('SIN CLASE', 1, 9), "
                        "('100% PARK', 1, 1)"));
    const auto nombres = [](const db::RecordsetPtr& rs) {
        QStringList t;
        for (rs->moveFirst(); !rs->eof(); rs->moveNext())
            t << rs->field(QStringLiteral("hipodromo")).toString() + QLatin1Char(':') +
                     rs->field(QStringLiteral("clase")).toString();
        return t.join(QLatin1Char(','));
    };
    // The filter matches any part of the name in any letter case: "anita" finds SANTA ANITA. A
    // percent sign is plain text; taken as a pattern it would bring all three racetracks instead
    // of 100% PARK alone.
    const struct {
        std::optional<QString> filtro;
        const char* lista;
    } listas[] = {
        {std::nullopt, "LA RINCONADA:NACIONAL,SANTA ANITA:INTERNACIONAL,100% PARK:NACIONAL"},
        {QStringLiteral("anita"), "SANTA ANITA:INTERNACIONAL"},
        {QStringLiteral("%"), "100% PARK:NACIONAL"},
        {QStringLiteral("_"), ""},
        {QStringLiteral("CLASE"), ""},
    };
    for (const auto& l : listas)
        EXPECT_EQ(nombres(ListaHipodromos(conn(), l.filtro)), QString::fromUtf8(l.lista))
            << (l.filtro ? l.filtro->toStdString() : "no filter");
    EXPECT_EQ(NombresClases(conn()).join(QLatin1Char(',')), QStringLiteral("NACIONAL,INTERNACIONAL"));
}

TEST_F(HipodromosDatosTest, CapsAreReadAndWrittenExactly)
{
    const std::optional<TopesDeClase> leidos = LeerTopesClase(conn(), QStringLiteral("INTERNACIONAL"));
    ASSERT_TRUE(leidos.has_value());
    EXPECT_EQ(leidos->id_clase, 2);
    QStringList t;
    for (const Monto& m : leidos->topes)
        t << m.textoSQL();
    EXPECT_EQ(t.join(QLatin1Char('|')), Topes(2));
    for (const char* clase : {"TODOS", "", "NINGUNA"})
        EXPECT_EQ(LeerTopesClase(conn(), QString::fromLatin1(clase)), std::nullopt) << clase;

    // Every cap written in one statement, exactly; the other class untouched.
    const QString antes1 = Topes(1);
    // The copy keeps the class key read above, 2, which decides the row the save goes to.
    TopesDeClase nuevos = *leidos;
    // One text for each cap, in column order. "0,125" has three decimals and is stored as 0.13,
    // and "999999999999,99" fills the twelve whole digits a column can hold.
    const char* textos[TopesClase::Cantidad] = {"31.000,25", "0,125", "", "1,5", "999999999999,99", "7",
                                                "8",         "9",     "9500,5", "0,01", "3000"};
    for (int i = 0; i < TopesClase::Cantidad; ++i) {
        const std::optional<Monto> m = LeerTope(QString::fromUtf8(textos[i]));
        ASSERT_TRUE(m.has_value()) << textos[i];
        nuevos.topes[i] = *m;
    }
    // Counted around the save alone: a difference of 1 means the eleven caps travel together, so
    // no failure can leave a class with part of them changed.
    const qlonglong antes = db::statementCount();
    EXPECT_TRUE(ValorHecho(GuardarTopesClase(conn(), nuevos)));
    EXPECT_EQ(db::statementCount() - antes, 1);
    EXPECT_EQ(Topes(2), QStringLiteral("31000.25|0.13|0.00|1.50|999999999999.99|7.00|8.00|9.00|9500.50|0.01|3000.00"));
    EXPECT_EQ(Topes(1), antes1);
    EXPECT_EQ(LeerTopesClase(conn(), QStringLiteral("INTERNACIONAL"))->topes, nuevos.topes);

    // A class gone: nothing written, and said so.
    exec(QStringLiteral("delete from hipodromos_reglas where id_clase = 2"));
    EXPECT_FALSE(ValorHecho(GuardarTopesClase(conn(), nuevos)));
    // The row of class 1 is the one left, so the save did not insert the missing class again.
    EXPECT_EQ(count(QStringLiteral("select count(*) from hipodromos_reglas")), 1);
    EXPECT_EQ(Topes(1), antes1);
}

}  // namespace
