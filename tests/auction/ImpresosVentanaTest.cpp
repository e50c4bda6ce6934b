// The auction window's printouts as the operator starts them, printed to a
// file: the board's print button, the frame "REPORTE POR CARRERA" (its
// racetrack box, race list, short and full reports and buyer tickets), the
// frame "REPORTE DIARIO"; and the administration's "Procesar Remate" from
// the results panel.
#include "ProcesarRematePanel.h"
#include "TableroComun.h"

#include "auction/ImpresosRemate.h"
#include "auction/MarcoProcesarRemate.h"
#include "core/ConfImpresora.h"
#include "racecontrol/Form_Admin_Win.h"
#include "results/MarcoResultados.h"
#include "results/RegistroResultados.h"
#include "support/Files.h"
#include "support/MousePick.h"
#include "racecontrol/Pulsable.h"
#include "support/Controles.h"

#include <QDateEdit>
#include <QFile>
#include <QFrame>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace remates_prueba;

namespace {

Monto U(qlonglong unidades)
{
    return Monto::Unidades(unidades);
}

// The business date: Preparar writes it to configuracion, the frames start from it, and "another
// day" in the tests is counted from it.
const QDate kDia(2024, 5, 17);
const QString kCentroLargo = QStringLiteral("HÍPICO EL TREBOL");
// A second racetrack beside the board's own one. SetUp deletes its races by this id, so races a
// test puts there do not reach the next test.
constexpr int kOtroHipodromo = 8;
const QString kOtroNombre = QStringLiteral("OTRO VALLE");
constexpr int kCarrera = 3;

// Race 3 of the golden printouts: horses 1, 2, 3, 5, 6 at 10 %, pot 100,
// 3 invalidated, 5 scratched, 6 the winner.
const std::vector<CaballoPujas>& kCaballos = kCaballosRemate;

// Reads the expected bytes of a printout from the golden files of the "auction" folder.
// Comparisons are byte for byte, control codes included.
QByteArray Golden(const char* nombre)
{
    return testing_support::readGolden("auction", nombre);
}

// Writes the bytes as hexadecimal pairs with a space between, so that a failed comparison also
// shows control codes that would not be visible as text.
std::string Bytes(const QByteArray& b)
{
    return b.toHex(' ').toStdString();
}

// Turns the printer into a file. Each test gets its own temporary folder, the global port points
// at a file in it, and the printouts' clock stands still, so what a click prints can be compared
// with a golden file. The bids are written with a false house share of 77, which tells a share
// stored by the click from one left alone. The globals changed here are shared by the whole
// program, so TearDown puts the port, the printing switch and the clock back.
class ImpresosVentanaTest : public TableroFixture {
protected:
    // Takes the place of the base fixture's suite setup, so that each suite names its own
    // database: "au_impresos" here, "au_procesar" in the derived fixture.
    static void SetUpTestSuite() { Preparar("au_impresos"); }
    static void Preparar(const char* base)
    {
        OpenSuiteDatabase(base, true);
        testing_support::insertRacetrack(conn(), kHipodromo, kNombreHipodromo);
        testing_support::insertRacetrack(conn(), kOtroHipodromo, kOtroNombre);
        exec(QStringLiteral("update configuracion set fecha = ?"), {kDia});
    }
    // Race 1 (horses 1, 2) of the board's racetrack and race 5 of the other.
    static void CarrerasDeDosHipodromos()
    {
        Carrera(conn(), 1, {1, 2});
        // Only the fields that matter are set; the rest keep the defaults of RaceRow.
        testing_support::RaceRow otra;
        otra.carrera = 5;
        otra.nu_caballo = 1;
        otra.caballo = QStringLiteral("OTRO");
        otra.id_hipodromo = kOtroHipodromo;
        testing_support::insertRaceRow(conn(), otra);
    }
    void SetUp() override
    {
        // Called in place of TableroFixture::SetUp, because the window must come last, once the
        // globals, the clock and race 3 are ready.
        PrepararOperador();
        exec(QStringLiteral("delete from carreras where id_hipodromo = ?"), {kOtroHipodromo});
        nombre_ch_actual = kCentroLargo;
        ASSERT_TRUE(dir_.isValid());
        // The old port and switch are kept before they are overwritten; TearDown needs them.
        puerto_anterior_ = puerto_impresion;
        imprimir_anterior_ = imprimir_ticket;
        puerto_impresion = Salida();
        imprimir_ticket = 1;
        // A fixed time of day, 14:05:09, so that a printed hour is the same in every run.
        RelojImpresos = [] { return QTime(14, 5, 9); };
        Carrera(conn(), kCarrera, {1, 2, 3, 5, 6}, true, {5});
        w = Ventana();
    }
    // The globals go back first, then the base fixture does its own cleaning. The clock returns to
    // the system's time, not to a saved function.
    void TearDown() override
    {
        puerto_impresion = puerto_anterior_;
        imprimir_ticket = imprimir_anterior_;
        RelojImpresos = [] { return QTime::currentTime(); };
        TableroFixture::TearDown();
    }

    // The centre's rows of race 3 as the golden printouts hold them (made
    // by the board's load when it is open, else inserted).
    static void Pujas(int id_ch = 1)
    {
        // Rows are inserted only when the centre has none for this race, so the method can be
        // called before or after the board has opened it without doubling them. The updates below
        // then set the same values either way.
        if (count(QStringLiteral("select count(*) from carreras_remate where id_ch = ? and carrera = ?"),
                  {id_ch, kCarrera}) == 0)
            CargarRemate(conn(), kHipodromo, kCarrera, id_ch, U(10));
        // Every horse gets the same pot, percentage and winner, since these belong to the race and
        // are repeated in each row. The 77 in monto_casa is a marker: a print that stores the
        // share turns it into 1850.00, one that stores nothing leaves 77.00.
        for (const auto& c : kCaballos)
            exec(QStringLiteral("update carreras_remate set tabla1 = ?, mesa1 = ?, tabla2 = ?, mesa2 = ?, "
                                "invalidado = ?, retirado = ?, pote = 100, porcentaje = 10, win = 6, monto_casa = 77 "
                                "where id_ch = ? and carrera = ? and nu_caballo = ?"),
                 {U(c.t1).param(), QString::fromUtf8(c.m1), U(c.t2).param(), QString::fromUtf8(c.m2), c.inv ? 1 : 0,
                  c.ret ? 1 : 0, id_ch, kCarrera, c.nu});
    }
    // The different house shares in the race's rows, joined by commas. A single figure such as
    // "1850.00" means that all rows agree; if only some had been updated, both 77.00 and 1850.00
    // would appear. No rows give an empty text.
    static QString MontosCasa(int id_ch = 1)
    {
        return scalar(QStringLiteral("select group_concat(distinct monto_casa) from carreras_remate "
                                     "where id_ch = ? and carrera = ?"),
                      {id_ch, kCarrera})
            .toString();
    }
    QString Salida() const { return dir_.filePath(QStringLiteral("salida.prn")); }
    // Gives "<missing>" when there is no file, which is how the tests tell that nothing was
    // printed from an empty printout.
    QByteArray Impreso() const { return testing_support::readFile(Salida()); }
    // Called before a click, so that the file found afterwards can only come from that click.
    void Borrar() const { QFile::remove(Salida()); }
    // The frame's race: racetrack, date and race text.
    void Elegir(const QString& hipodromo, const QDate& fecha = kDia, const QString& carrera = QStringLiteral("03"))
    {
        // The frame is opened first and its boxes are filled afterwards, as an operator would do.
        // The texts are set as if typed, not picked from the lists, so a name no list offers, such
        // as "NO EXISTE", can be tried too. The default race "03" has a leading zero and must
        // still find race 3.
        w->reporte_menu_Click();
        Vista(*w).Combo_Hipo2->setEditText(hipodromo);
        Vista(*w).DTPicker1->setDate(fecha);
        Vista(*w).Combo_Carreras->setEditText(carrera);
    }

    QTemporaryDir dir_;
    QString puerto_anterior_;
    int imprimir_anterior_ = 0;
};

TEST_F(ImpresosVentanaTest, TheBoardsPrintButtonStoresTheShareAndPrintsTheGoldenReport)
{
    // The board is opened before the bids are written, so the report has to show what the database
    // holds at the click and not what the cells held when the race was loaded.
    Abrir(kCarrera);
    Pujas();
    Borrar();
    w->Btn_Imprimir_Click();
    const QByteArray esperado = Golden("reporte_remate.prn");
    EXPECT_EQ(Impreso(), esperado) << "\nexpected " << Bytes(esperado) << "\nsaw      " << Bytes(Impreso());
    EXPECT_EQ(MontosCasa(), QStringLiteral("1850.00"));
    EXPECT_TRUE(d.messages().empty()) << d.summary().toStdString();

    // Printing off: the share is stored all the same and the user told so.
    exec(QStringLiteral("update carreras_remate set monto_casa = 77"));
    // 0 turns printing off. The share was set back to 77 just above, so the 1850.00 found below is
    // stored by this second click and not left from the first.
    imprimir_ticket = 0;
    Borrar();
    w->Btn_Imprimir_Click();
    EXPECT_EQ(Impreso(), QByteArray("<missing>"));
    EXPECT_EQ(MontosCasa(), QStringLiteral("1850.00"));
    // The first click left no message, so this one belongs to the second. It writes the share with
    // a thousands point, 1.850, where the database has 1850.00.
    ASSERT_EQ(d.messages().size(), 1u);
    EXPECT_TRUE(d.messages()[0].text.contains(QStringLiteral("1.850"))) << d.summary().toStdString();
}

TEST_F(ImpresosVentanaTest, TheFramesRacetrackBoxOffersTodaysRacetracksAndTheirRaces)
{
    CarrerasDeDosHipodromos();
    w->reporte_menu_Click();
    EXPECT_TRUE(Vista(*w).Frame_ReporteCarrera->isVisible());
    EXPECT_EQ(Vista(*w).Combo_Carreras->count(), ListaCarrerasFija().size()) << "the fixed list until a racetrack is chosen";
    // The racetrack box fills its list when it takes the focus; the handler is called directly
    // here.
    w->Combo_Hipo2_GotFocus();
    QStringList hipodromos;
    for (int i = 0; i < Vista(*w).Combo_Hipo2->count(); ++i)
        hipodromos << Vista(*w).Combo_Hipo2->itemText(i);
    // Only the two racetracks of the test are looked for, so others the day may offer do not
    // matter.
    EXPECT_TRUE(hipodromos.contains(kNombreHipodromo) && hipodromos.contains(kOtroNombre)) << hipodromos.join(',').toStdString();

    // Race 3 comes from SetUp and races 1 and 5 from CarrerasDeDosHipodromos. The cases run on one
    // open frame, so each list must replace the one before: the unknown name has to empty it and
    // not leave the 5.
    const struct {
        QString hipodromo;
        QStringList carreras;
    } casos[] = {
        {kNombreHipodromo, {QStringLiteral("1"), QStringLiteral("3")}},
        {kOtroNombre, {QStringLiteral("5")}},
        {QStringLiteral("NO EXISTE"), {}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.hipodromo.toStdString());
        Vista(*w).Combo_Hipo2->setEditText(c.hipodromo);
        // Setting the text does not count as picking an entry, so the handler that lists the races
        // is called by hand.
        w->Combo_Hipo2_Click();
        QStringList vistas;
        for (int i = 0; i < Vista(*w).Combo_Carreras->count(); ++i)
            vistas << Vista(*w).Combo_Carreras->itemText(i);
        EXPECT_EQ(vistas, c.carreras);
    }
    // The auction date stays the business date, even after a name that matches no racetrack.
    EXPECT_EQ(w->tablero().valores().fecharemate, QStringLiteral("2024-05-17"));
    w->Image7_Click();
    EXPECT_FALSE(Vista(*w).Frame_ReporteCarrera->isVisible());
}

// The frame's buttons report the race of the racetrack its own box names,
// whatever the board shows or the open-race frame holds.
TEST_F(ImpresosVentanaTest, TheFramesButtonsPrintTheRaceOfTheirOwnRacetrack)
{
    // Race 3 exists on both racetracks on purpose. If a button took the racetrack from the board
    // or from the open-race frame, it would report the horse "OTRO" and the comparison would fail.
    Pujas();
    // The same race number on another racetrack, on the board.
    testing_support::RaceRow otra;
    otra.carrera = kCarrera;
    otra.caballo = QStringLiteral("OTRO");
    otra.id_hipodromo = kOtroHipodromo;
    testing_support::insertRaceRow(conn(), otra);
    Vista(*w).Combo_Hipodromo->setEditText(kOtroNombre);
    Vista(*w).Combo_C_hip->setEditText(QString::number(kCarrera));
    w->Bton_AbriC_Click();
    Vista(*w).Timer2->stop();
    // Makes sure that the board really holds the other racetrack; otherwise the prints below would
    // prove nothing.
    ASSERT_EQ(w->tablero().valores().idhipodromoremate, kOtroHipodromo);
    Elegir(kNombreHipodromo);

    const QByteArray tablero = Golden("reporte_remate.prn");
    // The frame's full report differs from the board's only in its title, so it is derived from
    // the same golden file. The two control bytes after the title are part of the search, which
    // keeps the change to text that ends right there.
    QByteArray completo = tablero;
    completo.replace("REPORTE REMATE\x1b\x19", "REPORTE REMATE TG\x1b\x19");
    // The short report is the full one without the block of each horse. All five blocks must be
    // found, those of the invalidated horse 3 and the scratched horse 5 included.
    QByteArray resumido = completo;
    for (const auto& c : kCaballos) {
        // Both %1 take the same number, so horse 3 gives "CABALLO : (3)CABALLO 3" with its control
        // bytes and line end.
        const QByteArray cab = QStringLiteral("CABALLO : (%1)CABALLO %1\x1b\x19\r\n").arg(c.nu).toLatin1();
        const int desde = resumido.indexOf(cab);
        ASSERT_GE(desde, 0) << cab.toStdString();
        int hasta = desde;
        // A block is three lines. Each turn moves past one line end, first that of the heading and
        // then those of the two lines below it, and the whole stretch is removed.
        for (int k = 0; k < 3; ++k)
            hasta = resumido.indexOf("\r\n", hasta) + 2;
        resumido.remove(desde, hasta - desde);
    }
    const struct {
        const char* boton;
        std::function<void()> clic;
        QByteArray esperado;
    } casos[] = {
        {"Completo", [&] { w->Command6_Click(); }, completo},
        {"Resumido", [&] { w->Command_rpt_resumido_Click(); }, resumido},
        {"Tickets", [&] { w->Command7_Click(); }, Golden("boletos_remate.prn")},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.boton);
        // The marker is set again before each button, because the ones that print a report may
        // store the share.
        exec(QStringLiteral("update carreras_remate set monto_casa = 77"));
        Borrar();
        c.clic();
        EXPECT_EQ(Impreso(), c.esperado) << "\nexpected " << Bytes(c.esperado) << "\nsaw      " << Bytes(Impreso());
        EXPECT_TRUE(d.messages().empty()) << d.summary().toStdString();
    }
    // This looks only at what the last case left, so "Tickets" must stay the last of the list.
    EXPECT_EQ(MontosCasa(), QStringLiteral("77.00")) << "the tickets store nothing";
}

TEST_F(ImpresosVentanaTest, AFrameRaceOfNoRacetrackOrWithoutRowsPrintsAndStoresNothing)
{
    Pujas();
    // Two kinds of refusal: a name that is no racetrack is answered before looking for rows, while
    // a good racetrack with no rows for that day and race is told that nothing was found. The
    // other racetrack has no race 3 here, as SetUp deleted its races.
    const struct {
        const char* que;
        QString hipodromo;
        QDate fecha;
        QString carrera;
        QString mensaje;
    } casos[] = {
        {"no racetrack", QStringLiteral("NO EXISTE"), kDia, QStringLiteral("03"), QStringLiteral("DEBE SELECCIONAR UN HIPODROMO")},
        {"the box empty", QString(), kDia, QStringLiteral("03"), QStringLiteral("DEBE SELECCIONAR UN HIPODROMO")},
        {"another racetrack", kOtroNombre, kDia, QStringLiteral("03"), QStringLiteral("No se encontro Ningun registro")},
        {"another day", kNombreHipodromo, kDia.addDays(-1), QStringLiteral("03"),
         QStringLiteral("No se encontro Ningun registro")},
        {"another race", kNombreHipodromo, kDia, QStringLiteral("4"), QStringLiteral("No se encontro Ningun registro")},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.que);
        Elegir(c.hipodromo, c.fecha, c.carrera);
        // The three buttons must refuse alike, so every case is tried on each of them. Messages
        // and file are cleared before each click, which makes the single message that button's
        // own.
        for (auto* boton : {Vista(*w).Command6, Vista(*w).Command_rpt_resumido, Vista(*w).Command7}) {
            SCOPED_TRACE(boton->text().toStdString());
            d.clear();
            Borrar();
            boton->click();
            EXPECT_EQ(Impreso(), QByteArray("<missing>"));
            ASSERT_EQ(d.messages().size(), 1u) << d.summary().toStdString();
            EXPECT_EQ(d.messages()[0].text, c.mensaje);
        }
    }
    // Nothing sets the marker again in the loops, so one look at the end covers all fifteen
    // clicks.
    EXPECT_EQ(MontosCasa(), QStringLiteral("77.00"));
}

TEST_F(ImpresosVentanaTest, TheDailyFramePrintsTheGoldenReportOfItsDate)
{
    Pujas();
    // Race 1 with one bid, race 2 without bids, and another centre's rows.
    for (int carrera : {1, 2}) {
        Carrera(conn(), carrera, {1, 2});
        CargarRemate(conn(), kHipodromo, carrera, 1, U(10));
    }
    exec(QStringLiteral("update carreras_remate set tabla1 = 200, mesa1 = 'mesa 4' where carrera = 1 and nu_caballo = 1"));
    // Centre 2 gets the same race and bids as centre 1. If the report did not keep to the
    // operator's centre, race 3 would be counted or printed twice.
    Pujas(2);
    // Pujas leaves the marker in race 3. The share that the board's print button would store is
    // written directly, as that button is not used in this test.
    exec(QStringLiteral("update carreras_remate set monto_casa = 1850 where carrera = ? and id_ch = 1"), {kCarrera});
    w->rpt_dia_Click();
    EXPECT_TRUE(Vista(*w).Frame_Diario->isVisible());
    EXPECT_EQ(Vista(*w).DTPicker2->date(), kDia) << "the business date at load";
    Borrar();
    Vista(*w).Command4->click();
    const QByteArray esperado = Golden("rpt_remate_final.prn");
    EXPECT_EQ(Impreso(), esperado) << "\nexpected " << Bytes(esperado) << "\nsaw      " << Bytes(Impreso());
    EXPECT_TRUE(d.messages().empty()) << d.summary().toStdString();

    // Another date: nothing to print, nothing said.
    Vista(*w).DTPicker2->setDate(kDia.addDays(1));
    // Without this the first report would still be there and "<missing>" could not show that
    // nothing was printed.
    Borrar();
    Vista(*w).Command4->click();
    EXPECT_EQ(Impreso(), QByteArray("<missing>"));
    // Unlike the frame by race, which answers "No se encontro Ningun registro", the daily one
    // stays silent when its date has no rows.
    EXPECT_TRUE(d.messages().empty()) << d.summary().toStdString();
    w->Image3_Click();
    EXPECT_FALSE(Vista(*w).Frame_Diario->isVisible());
}

// ------------------------------------------------------ the administration

class ProcesarRemateVentanaTest : public ImpresosVentanaTest, public PanelProcesarRemate {
protected:
    // The registered extensions are shared by the whole process, so those of an earlier suite are
    // cleared before the two needed here are added. This is done before any test of the suite
    // opens the administration's window.
    static void SetUpTestSuite()
    {
        Preparar("au_procesar");
        BorrarExtensionesAdmin();
        RegistrarResultados();
        RegistrarProcesarRemate();
    }
    static void TearDownTestSuite()
    {
        BorrarExtensionesAdmin();
        ImpresosVentanaTest::TearDownTestSuite();
    }
    // The base fixture makes race 3, then both centres get its rows, and the panel opens last.
    // Winner 2 and share 77 give the known start "1:77.00/2,2:77.00/2", from which any write
    // shows.
    void SetUp() override
    {
        ImpresosVentanaTest::SetUp();
        Pujas(1);
        Pujas(2);
        exec(QStringLiteral("update carreras_remate set win = 2"));
        ASSERT_TRUE(AbrirProcesarRemate());
    }
    void TearDown() override
    {
        // The administration's window goes first, while what the base fixture takes down is still
        // there.
        admin.reset();
        ImpresosVentanaTest::TearDown();
    }
    // Fills the panel's boxes by their index: 0 the race, 1 the winner, 5 the second, 21 the
    // auction's own winner. Left out, the last argument empties box 21, so a horse from an earlier
    // run does not stay there.
    void Casillas(const QString& carrera, const QString& hipodromo, const QString& ganador, const QString& segundo,
                  const QString& centro, const QString& ganadorRemate = QString())
    {
        panel->Text_Datos[0]->setText(carrera);
        panel->Combo_Hipodromo->setEditText(hipodromo);
        panel->Text_Datos[1]->setText(ganador);
        panel->Text_Datos[5]->setText(segundo);
        panel->Text_Datos[21]->setText(ganadorRemate);
        panel->Combo_Hipicos->setEditText(centro);
    }
    // One entry per centre, as centre:share/winner, when all its rows agree, for example
    // "1:1850.00/6,2:1850.00/6". A centre whose rows differ would show more than one entry. The
    // order by centre keeps the text comparable.
    static QString Estado()
    {
        return scalar(QStringLiteral("select group_concat(distinct concat(id_ch, ':', monto_casa, '/', win) "
                                     "order by id_ch) from carreras_remate where carrera = ?"),
                      {kCarrera})
            .toString();
    }
};

TEST_F(ProcesarRemateVentanaTest, TheButtonChecksItsBoxesInOrderBeforeAnyWrite)
{
    // The state is taken once and compared after every case, so a write by any refused click would
    // show in that case.
    const QString antes = Estado();
    // Every row but the last spoils a single box, so its message names the check that stopped it.
    // The last also leaves the centre empty, and still it is the scratched horse that is reported.
    // Texts that are not whole numbers add a second line that quotes what was typed.
    const struct {
        const char* que;
        QString carrera, hipodromo, ganador, segundo, centro;
        QString mensaje;
    } casos[] = {
        {"no race", "", kNombreHipodromo, "6", "1", "TODOS", "DEBE COLOCAR UN NUMERO DE CARRERA"},
        {"a race that is a letter", "A3", kNombreHipodromo, "6", "1", "TODOS",
         "DEBE COLOCAR UN NUMERO DE CARRERA\nEL NUMERO DE CARRERA \"A3\" NO ES UN NUMERO: ESCRIBA SOLO CIFRAS"},
        {"a race with a fraction", "3.5", kNombreHipodromo, "6", "1", "TODOS",
         "DEBE COLOCAR UN NUMERO DE CARRERA\nEL NUMERO DE CARRERA \"3.5\" DEBE SER UN NUMERO ENTERO, SIN COMA NI "
         "DECIMALES"},
        // Read as their leading number these were horse 6 and 1, both running.
        {"a winner with a fraction", "3", kNombreHipodromo, "6.9", "1", "TODOS",
         "DEBE COLOCAR UN Nº CABALLO VALIDO\nEL CABALLO \"6.9\" DEBE SER UN NUMERO ENTERO, SIN COMA NI DECIMALES"},
        {"a second with a comma", "3", kNombreHipodromo, "6", "1,9", "TODOS",
         "DEBE COLOCAR UN Nº CABALLO VALIDO\nEL CABALLO \"1,9\" DEBE SER UN NUMERO ENTERO, SIN COMA NI DECIMALES"},
        {"TODOS as racetrack", "3", "TODOS", "6", "1", "TODOS", "DEBE SELECCIONAR UN HIPODROMO"},
        {"no centre of that name", "3", kNombreHipodromo, "6", "1", "NINGUNO",
         "DEBE SELECCIONAR UN HIPICO O COLOCAR LA PALABRA TODOS"},
        {"a horse not in the race", "3", kNombreHipodromo, "4", "1", "TODOS", "DEBE COLOCAR UN Nº CABALLO VALIDO"},
        {"a scratched horse", "3", kNombreHipodromo, "5", "1", "", "DEBE COLOCAR UN Nº CABALLO VALIDO"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.que);
        d.clear();
        Casillas(c.carrera, c.hipodromo, c.ganador, c.segundo, c.centro);
        procesar->Btn_ProcesarRemate->click();
        ASSERT_EQ(d.messages().size(), 1u) << d.summary().toStdString();
        EXPECT_EQ(d.messages()[0].text, c.mensaje);
        EXPECT_EQ(d.messages()[0].title, QStringLiteral("VALIDACIÓN DE DATOS"));
        EXPECT_EQ(Estado(), antes);
        // A run that succeeds fills box 21, so an empty box shows that the refusal came before
        // that step.
        EXPECT_EQ(panel->Text_Datos[21]->text(), QString());
    }
}

TEST_F(ProcesarRemateVentanaTest, TheAuctionWinnerIsBox21ElseBox1AndEveryCentreIsSettled)
{
    const struct {
        const char* que;
        QString ganador, ganadorRemate;
        QString estado;
    } casos[] = {
        {"box 1 only: 6 wins", "6", "", "1:1850.00/6,2:1850.00/6"},
        {"box 21 before box 1: 2 wins, mesa 4 bought both tandas", "6", "2", "1:0.00/2,2:0.00/2"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.que);
        d.clear();
        Casillas(QStringLiteral("3"), kNombreHipodromo, c.ganador, QStringLiteral("1"), QStringLiteral("TODOS"),
                 c.ganadorRemate);
        // Read before the click, since box 6 must show the same afterwards.
        const QString dividendo = panel->Text_Datos[6]->text();
        procesar->Btn_ProcesarRemate->click();
        ASSERT_EQ(d.messages().size(), 1u) << d.summary().toStdString();
        EXPECT_EQ(d.messages()[0].text, QStringLiteral("Los Cambios fueron hechos Exitosamente "));
        EXPECT_EQ(d.messages()[0].title, QStringLiteral("Modificacion del Ganador"));
        EXPECT_EQ(Estado(), c.estado);
        // After the run box 21 shows the horse that was used: 6 taken over from box 1 in the first
        // case, its own 2 in the second.
        EXPECT_EQ(panel->Text_Datos[21]->text(), c.ganadorRemate.isEmpty() ? c.ganador : c.ganadorRemate);
        EXPECT_EQ(panel->Text_Datos[6]->text(), dividendo) << "the dividend box keeps its figure";
    }
}

// The two help pictures: Image1 beside the auction winner's box of the
// results panel, Image2 on the page "CUADRE DE CAJA", each answering a
// click with its text.
TEST_F(ProcesarRemateVentanaTest, TheHelpPicturesSayWhatTheirBoxesAreFor)
{
    ASSERT_NE(procesar->Image1, nullptr);
    ASSERT_NE(procesar->Image2, nullptr);
    // Each picture must sit in the right container, not just exist: one in the results panel's
    // frame, the other on the page of the cash balance.
    EXPECT_EQ(procesar->Image1->parentWidget(), admin->contexto().marcoProcesar());
    EXPECT_EQ(procesar->Image2->parentWidget(), admin->contexto().pagina(PaginaAdmin::Cuadre));
    EXPECT_FALSE(procesar->Image1->pixmap().isNull());
    EXPECT_FALSE(procesar->Image2->pixmap().isNull());
    // Beside the box, clear of it.
    const QRect caja = panel->Text_Datos[21]->geometry();
    EXPECT_FALSE(procesar->Image1->geometry().intersects(caja));
    // The centres may differ by at most 3 pixels in height, which puts the picture on the same
    // line as the box.
    EXPECT_LT(std::abs(procesar->Image1->geometry().center().y() - caja.center().y()), 4);
    const QString antes = Estado();
    const struct {
        Pulsable* imagen;
        QString texto;
    } casos[] = {
        {procesar->Image1, QStringLiteral("Para cuando el ganador del remate sea diferente al ganador oficial")},
        {procesar->Image2,
         QStringLiteral("Aqui se coloca el monto del remate, cuando queda para la casa la mitad en un Empate")},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.imagen->objectName().toStdString());
        d.clear();
        QTest::mouseClick(c.imagen, Qt::LeftButton);
        ASSERT_EQ(d.messages().size(), 1u) << d.summary().toStdString();
        EXPECT_EQ(d.messages()[0].text, c.texto);
        EXPECT_EQ(d.messages()[0].title, QStringLiteral("Ayuda del Sistema"));
        EXPECT_EQ(d.messages()[0].icon, ui::Icon::Information);
    }
    // Asking for help must not touch the auction's rows.
    EXPECT_EQ(Estado(), antes);
}

// The racetrack boxes of "Abrir Carrera" and of "REPORTE POR CARRERA": a
// racetrack picked with the mouse stays chosen and lists its races.
TEST_F(ImpresosVentanaTest, ARacetrackPickedWithTheMouseStaysAndListsItsRaces)
{
    CarrerasDeDosHipodromos();
    conn()->execute(QStringLiteral("update carreras set venta_rm = 1 where id_hipodromo = ?"), {kOtroHipodromo});
    w->resize(1366, 768);

    w->ac_menu_Click();
    // The pick is made with mouse events, so it passes through the box's own focus and selection
    // handling, which setting the text in the other tests does not.
    ASSERT_TRUE(testing_support::pickWithMouse(Vista(*w).Combo_Hipodromo, kOtroNombre));
    EXPECT_EQ(Vista(*w).Combo_Hipodromo->currentText(), kOtroNombre);
    // Just race 5: the races 1 and 3 of the first racetrack must not be listed. The count is
    // asserted so that entry 0 is read only if it exists.
    ASSERT_EQ(Vista(*w).Combo_C_hip->count(), 1);
    EXPECT_EQ(Vista(*w).Combo_C_hip->itemText(0), QStringLiteral("5"));
    // The first box is closed before the next is opened, because an open one keeps clicks from the
    // rest of the window.
    w->Image4_Click();

    w->reporte_menu_Click();
    // This box refills its list when it takes the focus, so the name is checked after the pick to
    // see that the refill did not lose it.
    ASSERT_TRUE(testing_support::pickWithMouse(Vista(*w).Combo_Hipo2, kOtroNombre));
    EXPECT_EQ(Vista(*w).Combo_Hipo2->currentText(), kOtroNombre);
    ASSERT_EQ(Vista(*w).Combo_Carreras->count(), 1);
    EXPECT_EQ(Vista(*w).Combo_Carreras->itemText(0), QStringLiteral("5"));
    EXPECT_TRUE(d.messages().empty()) << d.summary().toStdString();
}

}  // namespace
