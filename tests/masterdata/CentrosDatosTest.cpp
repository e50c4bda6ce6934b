// The betting centres without the window, against the real server: a new
// centre and its refusals, the percentages stored and read back exactly,
// a change, the deletion of a centre with its users in one transaction,
// the renaming of its group entry, and the lists.
#include "masterdata/Centros.h"
#include "support/FixtureBase.h"
#include "Escritos.h"

#include <gtest/gtest.h>

namespace {

// Runs the write and read functions for betting centres against a test database whose demo rows
// are loaded again before each test. A test fills a record, hands it to a write, and reads the
// table through its own SQL, so that the stored text is judged apart from the code that wrote it.
// ValorHecho takes the result out of a write and also demands that the write was done. Each
// refusal is paired with a look at the rows or at the count of statements, to show that nothing
// was written. Names differing only in case recur throughout, because most of the functions tell
// them apart.
const QString Trebol = QStringLiteral("EL TRÉBOL");
const QString Herradura = QStringLiteral("LA HERRADURA");

// An amount or percentage from its hundredths: P(725) is 7.25, P(-200) is -2.00 and P(1) is 0.01.
// No floating point is involved, so the expected texts can be compared exactly.
Monto P(qlonglong centesimas) { return Monto::Centimos(centesimas); }

class CentrosDatosTest : public testing_support::DatabaseFixture {
protected:
    static void SetUpTestSuite() { OpenSuiteDatabase("md_centros_datos", true); }
    // Tests here insert, change and delete rows, so each starts from fresh demo rows: centres 1
    // and 2, with 6 and 2 users. The key numbers and counts written out in the tests rest on this.
    void SetUp() override { tdb->reloadDemoRows(); }

    // A record with a value in every field, chosen so that a lost, swapped or narrowed one shows.
    // The percentages all differ, one is negative and one is a single hundredth, while the contact
    // carries outer blanks that the write has to trim.
    static FichaCentro Ficha(const QString& ch)
    {
        FichaCentro c;
        c.ch = ch;
        c.contacto = QStringLiteral(" Pedro Pérez ");
        c.telefono = QStringLiteral("0212-5550000");
        c.name_empresa = QStringLiteral("INV");
        c.rif_empresa = QStringLiteral("J-1");
        c.direccion_empresa = QStringLiteral("Calle 1");
        c.correo = QStringLiteral("a@b.c");
        c.encargado = QStringLiteral("Ana");
        c.telefono_enc = QStringLiteral("0414");
        c.grupo = QStringLiteral("GRUPO OCCIDENTE");
        c.fecha_ingreso = QDate(2030, 1, 31);
        c.por_remate = P(725);
        c.por_rematecasa = P(350);
        c.por_ch = P(1250);
        c.por_casa = P(-200);
        c.por_admin = P(1);
        c.apuesta_maxwin = 40000;
        // The largest signed 32-bit number. Together with the zero below it tries both ends of
        // what the whole-number boxes accept.
        c.apuesta_maxplace = 2147483647;
        c.apuesta_maxshow = 0;
        c.maxapagarjuegos = P(25000050);
        // Eighteen digits, more than a double holds exactly (whole numbers are exact only up to 2
        // to the power 53, about 9.0e15). A detour through floating point on the way in or out
        // would change the last digits.
        c.nu_afiliacion = 123456789012345678LL;
        c.automatica = true;
        return c;
    }
    static db::RecordsetPtr Centro(const QString& ch)
    {
        // The binary collation compares the name by its code points, so "La Herradura" is not
        // taken for "LA HERRADURA". The order by key puts the oldest row first, which the tests
        // with two centres of one name depend on.
        return rows(QStringLiteral("select * from centroshipicos where ch collate utf8mb4_bin = ? order by id_ch"), {ch});
    }
    static QString Columnas(const db::RecordsetPtr& rs, const QStringList& columnas)
    {
        // Joins the columns in the order asked for, as the server's own text, so one comparison
        // covers many fields and a failure shows them all. Decimal columns keep their two places:
        // 3.5 reads "3.50".
        QStringList t;
        for (const QString& c : columnas)
            t << rs->field(c).toString();
        return t.join(QLatin1Char('|'));
    }
    static QString Todo()
    {
        // A fingerprint for "nothing was written": the count of centres, the count of users, and
        // four columns of each centre in key order. In MySQL concat gives null if one part is null
        // and group_concat skips nulls, so a centre with a null in those columns shows in the
        // count only. A change to a user that keeps the number of users does not show.
        return rows(QStringLiteral("select concat((select count(*) from centroshipicos), '/', "
                                   "(select count(*) from usuarios), '/', (select group_concat(concat(ch, contacto, "
                                   "por_ch, id_grupo) order by id_ch) from centroshipicos))"))
            ->field(0)
            .toString();
    }
};

TEST_F(CentrosDatosTest, ANewCentreIsStoredWithEveryFieldAsGiven)
{
    ASSERT_EQ(ValorHecho(GuardarCentro(conn(), Ficha(QStringLiteral("  EL NUEVO  ")))), ResultadoCentro::Hecho);
    const auto c = Centro(QStringLiteral("EL NUEVO"));
    ASSERT_FALSE(c->eof()) << "the name is stored without its outer blanks";
    EXPECT_EQ(Columnas(c, {"contacto", "telefono", "name_empresa", "rif_empresa", "direccion_empresa", "correo",
                           "encargado", "telefono_enc", "id_grupo", "fecha_ingreso"}),
              QStringLiteral("Pedro Pérez|0212-5550000|INV|J-1|Calle 1|a@b.c|Ana|0414|2|2030-01-31"));
    EXPECT_EQ(Columnas(c, {"por_remate", "por_rematecasa", "por_ch", "por_casa", "por_admin"}),
              QStringLiteral("7.25|3.50|12.50|-2.00|0.01"));
    // The last three columns have no field of the same name in the record. With automatica set,
    // no_aut_3t and ticket_cobro are both read as 1, and bloqueo stays 0.
    EXPECT_EQ(Columnas(c, {"apuesta_maxwin", "apuesta_maxplace", "apuesta_maxshow", "maxapagarjuegos",
                           "nu_afiliacion", "no_aut_3t", "ticket_cobro", "bloqueo"}),
              QStringLiteral("40000|2147483647|0|250000.50|123456789012345678|1|1|0"));

    // Read back as the window shows it: the same values.
    const FichaCentro v = CentroDeFila(conn(), *c);
    // The expected record is built with the trimmed name, while its contact still has the blanks
    // and is trimmed in the comparison below. The group makes a round trip too: stored as key 2,
    // it must come back as its name.
    const FichaCentro f = Ficha(QStringLiteral("EL NUEVO"));
    EXPECT_EQ(v.ch, f.ch);
    EXPECT_EQ(v.contacto, f.contacto.trimmed());
    EXPECT_EQ(v.grupo, f.grupo);
    EXPECT_EQ(v.fecha_ingreso, f.fecha_ingreso);
    EXPECT_EQ(v.por_remate, f.por_remate);
    EXPECT_EQ(v.por_rematecasa, f.por_rematecasa);
    EXPECT_EQ(v.por_ch, f.por_ch);
    EXPECT_EQ(v.por_casa, f.por_casa);
    EXPECT_EQ(v.por_admin, f.por_admin);
    EXPECT_EQ(v.apuesta_maxplace, f.apuesta_maxplace);
    EXPECT_EQ(v.maxapagarjuegos, f.maxapagarjuegos);
    EXPECT_EQ(v.nu_afiliacion, f.nu_afiliacion);
    EXPECT_TRUE(v.automatica);
}

// Percentages go in as hundredths and come out as the same hundredths,
// through the DECIMAL(7,2) columns' whole range; the typed texts are read
// by the centre's reading.
TEST_F(CentrosDatosTest, PercentagesAreStoredAndReadBackExactly)
{
    // The third decimal rounds half away from zero: 0,125 gives 0.13 and -0,125 gives -0.13, but
    // 0,124 gives 0.12. Rounding comes before the range check, so 99999,9949 fits as 99999.99
    // while 99999,9950 would become 100000.00 and is refused. A dot may be the decimal mark (12.5)
    // or group thousands before a comma (1.234,5), yet 12.500 on its own is refused.
    const struct {
        const char* tecleado;
        const char* guardado;  // null: refused
    } casos[] = {
        {"12,5", "12.50"},       {"12.5", "12.50"},        {"0,5", "0.50"},        {"0,01", "0.01"},
        {"0,125", "0.13"},       {"0,124", "0.12"},        {"-0,125", "-0.13"},    {"-2", "-2.00"},
        {"", "0.00"},            {" 40 ", "40.00"},        {"33,333", nullptr},    {"99999,99", "99999.99"},
        {"-99999,99", "-99999.99"}, {"99999,9949", "99999.99"}, {"99999,9950", nullptr}, {"99999,995", nullptr}, {"100000", nullptr},
        {"1.234,5", "1234.50"},  {"12.500", nullptr},      {"12abc", nullptr},     {"1,2,3", nullptr},
        {"1,0049999999999999999", "1.00"},
    };
    int n = 0;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.tecleado);
        const std::optional<Monto> p = LeerPorcentajeCentro(QString::fromUtf8(c.tecleado));
        ASSERT_EQ(p.has_value(), c.guardado != nullptr) << (p ? p->textoSQL().toStdString() : "refused");
        if (!p)
            continue;
        // The counter gives each round its own name, since a second centre of the same name would
        // be refused as repeated and hide what is being tested.
        FichaCentro f = Ficha(QStringLiteral("PORCENTAJE %1").arg(++n));
        f.por_ch = *p;
        // The same percentage goes into two columns, which lets one expected text serve for both:
        // arg fills every %1 in "%1|%1" with the same value.
        f.por_admin = *p;
        ASSERT_EQ(ValorHecho(GuardarCentro(conn(), f)), ResultadoCentro::Hecho);
        const auto fila = Centro(f.ch);
        EXPECT_EQ(Columnas(fila, {"por_ch", "por_admin"}),
                  QStringLiteral("%1|%1").arg(QString::fromLatin1(c.guardado)));
        EXPECT_EQ(CentroDeFila(conn(), *fila).por_ch, *p);
    }
}

TEST_F(CentrosDatosTest, RefusalsOfANewCentreWriteNothing)
{
    const struct {
        const char* que;
        QString nombre;
        ResultadoCentro resultado;
    } casos[] = {
        {"a name taken", Herradura, ResultadoCentro::NombreRepetido},
        {"a name taken, with blanks", QStringLiteral("  LA HERRADURA "), ResultadoCentro::NombreRepetido},
        {"the name in other letters", QStringLiteral("La Herradura"), ResultadoCentro::Hecho},
        {"no name", QString(), ResultadoCentro::FaltaNombre},
        {"blanks only", QStringLiteral("   "), ResultadoCentro::FaltaNombre},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.que);
        // One case does store a centre, so the rows are loaded again for each round, and the two
        // extra groups go in afterwards.
        tdb->reloadDemoRows();
        // Group 2 of the demo rows, group 7 and group 8 now read alike except for case. A new
        // centre must get 7: the last exact match, not the first (2) and not the one in small
        // letters (8).
        exec(QStringLiteral("insert into grupos (id_grupo, nombre) values (7, 'GRUPO OCCIDENTE'), (8, 'grupo occidente')"));
        const QString antes = Todo();
        EXPECT_EQ(ValorHecho(GuardarCentro(conn(), Ficha(c.nombre))), c.resultado);
        if (c.resultado != ResultadoCentro::Hecho) {
            EXPECT_EQ(Todo(), antes);
            continue;
        }
        // A further centre; its group is the last one of exactly that name.
        EXPECT_EQ(count(QStringLiteral("select count(*) from centroshipicos")), 3);
        EXPECT_EQ(Centro(c.nombre)->field(QStringLiteral("id_grupo")).toInt(), 7);
    }
    // A centre with an empty name makes an empty name a repeated one.
    exec(QStringLiteral("insert into centroshipicos (ch) values ('')"));
    // The search for a name already taken comes before the test for a missing one. Once a centre
    // with an empty name exists, an empty name is therefore reported as repeated and no longer as
    // missing.
    EXPECT_EQ(ValorHecho(GuardarCentro(conn(), Ficha(QString()))), ResultadoCentro::NombreRepetido);
    // A group name that no group has exactly: no group.
    FichaCentro f = Ficha(QStringLiteral("SIN GRUPO"));
    f.grupo = QStringLiteral("TODOS");
    ASSERT_EQ(ValorHecho(GuardarCentro(conn(), f)), ResultadoCentro::Hecho);
    EXPECT_EQ(Centro(f.ch)->field(QStringLiteral("id_grupo")).toInt(), 0);
}

TEST_F(CentrosDatosTest, AChangeReachesTheFirstCentreOfExactlyThatName)
{
    // A second group of the same name, to show that a change picks the first one, key 2. A new
    // centre picks the last.
    exec(QStringLiteral("insert into grupos (id_grupo, nombre) values (7, 'GRUPO OCCIDENTE')"));
    exec(QStringLiteral("insert into centroshipicos (ch, contacto) values ('LA HERRADURA', 'segunda')"));
    const struct {
        const char* que;
        QString nombre;
        ResultadoCentro resultado;
    } casos[] = {
        {"the name", Herradura, ResultadoCentro::Hecho},
        {"the name with blanks", QStringLiteral(" LA HERRADURA "), ResultadoCentro::Hecho},
        {"the name in other letters", QStringLiteral("la herradura"), ResultadoCentro::NoExiste},
        {"a name no centre has", QStringLiteral("NINGUNO"), ResultadoCentro::NoExiste},
        {"no name", QStringLiteral("  "), ResultadoCentro::NoExiste},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.que);
        // Puts different values back before each round. Without this the second successful case
        // would write what the first had left, and would pass even if it wrote nothing.
        exec(QStringLiteral("update centroshipicos set contacto = 'Luis Ortíz', por_ch = 40, id_grupo = 2 "
                            "where id_ch = 2"));
        const QString antes = Todo();
        EXPECT_EQ(ValorHecho(ModificarCentro(conn(), Ficha(c.nombre))), c.resultado);
        if (c.resultado != ResultadoCentro::Hecho) {
            EXPECT_EQ(Todo(), antes);
            continue;
        }
        const auto h = Centro(Herradura);
        ASSERT_EQ(h->recordCount(), 2);
        // Row 2 has the new values although the name was given with blanks in one case.
        // ticket_cobro is still 0 even though the record has automatica set: unlike a new centre,
        // a change leaves that column alone.
        EXPECT_EQ(Columnas(h, {"id_ch", "contacto", "por_ch", "por_casa", "id_grupo", "ticket_cobro", "nu_afiliacion"}),
                  QStringLiteral("2|Pedro Pérez|12.50|-2.00|2|0|123456789012345678"))
            << "the group is the first of that name; the receipt flag stays";
        h->moveNext();
        EXPECT_EQ(h->field(QStringLiteral("contacto")).toString(), QStringLiteral("segunda")) << "the second centre changed";
    }
}

TEST_F(CentrosDatosTest, DeletingACentreTakesItsUsersInOneTransaction)
{
    // Gives "centre 2 / users of centre 2 / users of centre 1". The third number guards against a
    // deletion that reaches beyond its own centre.
    const auto cuenta = [] {
        return QStringLiteral("%1/%2/%3")
            .arg(count(QStringLiteral("select count(*) from centroshipicos where id_ch = 2")))
            .arg(count(QStringLiteral("select count(*) from usuarios where id_ch = 2")))
            .arg(count(QStringLiteral("select count(*) from usuarios where id_ch = 1")));
    };
    ASSERT_EQ(cuenta(), QStringLiteral("1/2/6"));
    EXPECT_EQ(ValorHecho(EliminarCentro(conn(), QStringLiteral("NINGUNO"))), ResultadoCentro::NoExiste);
    EXPECT_EQ(ValorHecho(EliminarCentro(conn(), QStringLiteral("la herradura"))), ResultadoCentro::NoExiste);
    EXPECT_EQ(ValorHecho(EliminarCentro(conn(), QStringLiteral(" LA HERRADURA"))), ResultadoCentro::NoExiste)
        << "the name is taken with its blanks";
    // The counter shows whether a statement was sent at all. An empty name has to be turned away
    // before the server is asked, not merely match no row.
    const qlonglong antes = db::statementCount();
    EXPECT_EQ(ValorHecho(EliminarCentro(conn(), QString())), ResultadoCentro::NoExiste);
    EXPECT_EQ(db::statementCount(), antes) << "an empty name went to the server";
    EXPECT_EQ(cuenta(), QStringLiteral("1/2/6"));

    // The users' deletion fails: the centre stays too.
    exec(QStringLiteral("create trigger t_usuarios_bloqueo before delete on usuarios for each row "
                        "signal sqlstate '45000' set message_text = 'borrado de usuarios bloqueado'"));
    // Reads the outcome directly, because ValorHecho would itself report a failure for a write
    // that is not done. The trigger refuses the first user row, and the rollback has to bring back
    // whatever the transaction had already removed.
    EXPECT_EQ(EliminarCentro(conn(), Herradura).escritura.desenlace, Desenlace::NoHecho);
    exec(QStringLiteral("drop trigger t_usuarios_bloqueo"));
    EXPECT_EQ(cuenta(), QStringLiteral("1/2/6")) << "the centre went without its users";

    EXPECT_EQ(ValorHecho(EliminarCentro(conn(), Herradura)), ResultadoCentro::Hecho);
    EXPECT_EQ(cuenta(), QStringLiteral("0/0/6"));
    EXPECT_EQ(ValorHecho(EliminarCentro(conn(), Herradura)), ResultadoCentro::NoExiste);
}

TEST_F(CentrosDatosTest, RenamingChangesTheFirstGroupEntryOfExactlyThatName)
{
    // Group 7 holds the same centre name as group 1, so the test can tell "the first entry" from
    // "each entry".
    exec(QStringLiteral("insert into grupos (id_grupo, nombre, ch) values (7, 'OTRO', 'EL TRÉBOL')"));
    const auto chs = [] {
        return rows(QStringLiteral("select group_concat(ch order by id_grupo separator '|') from grupos"))
            ->field(0)
            .toString();
    };
    EXPECT_EQ(ValorHecho(RenombrarGrupoDeCentro(conn(), QStringLiteral("el trébol"), QStringLiteral("X"))), 0);
    const qlonglong antes = db::statementCount();
    EXPECT_EQ(ValorHecho(RenombrarGrupoDeCentro(conn(), QString(), QStringLiteral("X"))), 0);
    EXPECT_EQ(ValorHecho(RenombrarGrupoDeCentro(conn(), Trebol, QString())), 0);
    EXPECT_EQ(db::statementCount(), antes) << "an empty name went to the server";
    EXPECT_EQ(chs(), QStringLiteral("EL TRÉBOL|LA HERRADURA|EL TRÉBOL"));
    // The value is the number of entries changed: 1 here, though two entries hold the name, and 0
    // for the calls above.
    EXPECT_EQ(ValorHecho(RenombrarGrupoDeCentro(conn(), Trebol, QStringLiteral("TRÉBOL NUEVO"))), 1);
    EXPECT_EQ(chs(), QStringLiteral("TRÉBOL NUEVO|LA HERRADURA|EL TRÉBOL"));
    EXPECT_EQ(count(QStringLiteral("select count(*) from centroshipicos where ch = ?"), {Trebol}), 1)
        << "the centre keeps its name";
}

TEST_F(CentrosDatosTest, ListsAndLookups)
{
    exec(QStringLiteral("insert into grupos (id_grupo, nombre) values (3, 'Grupo Occidente')"));
    // The contact with a percent sign shows that the search treats it as a plain character. As a
    // LIKE wildcard it would match every centre instead of TERCERO alone.
    exec(QStringLiteral("insert into centroshipicos (ch, contacto, telefono, id_grupo) values "
                        "('TERCERO', 'Rosa 100%', '0000', 2), ('CUARTO', '', '', 3)"));
    const auto nombres = [](const db::RecordsetPtr& rs) {
        QStringList t;
        for (rs->moveFirst(); !rs->eof(); rs->moveNext())
            t << rs->field(QStringLiteral("ch")).toString();
        return t.join(QLatin1Char(','));
    };
    const struct {
        const char* que;
        db::RecordsetPtr lista;
        const char* centros;
    } listas[] = {
        {"every centre", ListaCentros(conn()), "CUARTO,EL TRÉBOL,LA HERRADURA,TERCERO"},
        {"a group", CentrosDeGrupo(conn(), QStringLiteral("GRUPO OCCIDENTE")), "LA HERRADURA,TERCERO"},
        {"a group in other letters", CentrosDeGrupo(conn(), QStringLiteral("Grupo Occidente")), "CUARTO"},
        {"no such group", CentrosDeGrupo(conn(), QStringLiteral("grupo occidente")), ""},
        {"TODOS", CentrosDeGrupo(conn(), QStringLiteral("TODOS")), "CUARTO,EL TRÉBOL,LA HERRADURA,TERCERO"},
        {"a text", BuscarCentros(conn(), QStringLiteral("HERR")), "LA HERRADURA"},
        {"a text in the contact", BuscarCentros(conn(), QStringLiteral("100%")), "TERCERO"},
        {"a pattern character", BuscarCentros(conn(), QStringLiteral("%")), "TERCERO"},
        {"nothing found", BuscarCentros(conn(), QStringLiteral("ZZZ")), ""},
        {"an empty text", BuscarCentros(conn(), QString()), "EL TRÉBOL,LA HERRADURA,TERCERO,CUARTO"},
    };
    for (const auto& l : listas)
        EXPECT_EQ(nombres(l.lista), QString::fromUtf8(l.centros)) << l.que;
    EXPECT_EQ(NombresGrupos(conn()).join(QLatin1Char(',')), QStringLiteral("GRUPO CENTRAL,GRUPO OCCIDENTE,Grupo Occidente"));
    EXPECT_EQ(NombresCentros(conn()).join(QLatin1Char(',')), QStringLiteral("EL TRÉBOL,LA HERRADURA,TERCERO,CUARTO"));
    EXPECT_EQ(ClaveCentro(conn(), Herradura), std::optional<qlonglong>(2));
    // This lookup ignores case and finds centre 2, whereas a change or deletion under the same
    // spelling answers NoExiste. A key found here does not mean that those writes will accept the
    // name.
    EXPECT_EQ(ClaveCentro(conn(), QStringLiteral("la herradura")), std::optional<qlonglong>(2));
    EXPECT_EQ(ClaveCentro(conn(), QStringLiteral("NINGUNO")), std::nullopt);
    EXPECT_EQ(ClaveCentro(conn(), QString()), std::nullopt);
    EXPECT_EQ(NombreCentro(conn(), 1), Trebol);
    EXPECT_EQ(NombreCentro(conn(), 99), QString());
}

}  // namespace
