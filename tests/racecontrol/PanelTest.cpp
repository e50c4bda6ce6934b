// The race panel: which horses it shows and which rows its actions reach,
// whatever the order in which the card was entered or the gaps in its
// numbers; what a load sends; and the sale indicators.
#include "AdminComun.h"

#include <QCheckBox>
#include <QTest>

using namespace control_carreras;

namespace {

class PanelTest : public AdminFixture {};

TEST_F(PanelTest, ACardWithGapsEnteredOutOfOrderShowsAndAddressesItsOwnHorses)
{
    // Race 1 of PRUEBA NORTE: horses 5, 1 and 2, entered in that order. The
    // same race number at PRUEBA SUR has horses 1 and 2 of its own.
    const qlonglong c5 = caballo(kIdNorte, 1, 5);
    const qlonglong c1 = caballo(kIdNorte, 1, 1);
    const qlonglong c2 = caballo(kIdNorte, 1, 2);
    const qlonglong s1 = caballo(kIdSur, 1, 1);
    const qlonglong s2 = caballo(kIdSur, 1, 2);
    Form_Admin_Win& v = abrir();
    elegir(v, kNorte, QStringLiteral("01"));

    EXPECT_EQ(numeros(v), (QStringList{"5", "1", "2"})) << "rows in order of entry, each labelled with its number";
    EXPECT_EQ(ctl(v).Label_caballos[0]->text(), QStringLiteral("CABALLO 1-5"));
    EXPECT_EQ(ctl(v).Text_IdCaballo[2]->text(), QString::number(c2));

    // Row 2 shows horse 1: its lock blocks horse 1 only.
    v.Bton_Bloquear_Click(1);
    EXPECT_EQ(estado(c1), 1);
    for (const qlonglong otro : {c5, c2, s1, s2})
        EXPECT_EQ(estado(otro), 0) << "row " << otro;
    EXPECT_EQ(fondo(ctl(v).Label_numero[1]), color(ColorAdmin::Bloqueada));
    EXPECT_EQ(fondo(ctl(v).Label_numero[0]), color(ColorAdmin::Permitida));

    // Row 3 shows horse 2: its maximum reaches horse 2 only.
    ctl(v).Text_maxventa[2]->setText(QStringLiteral("250"));
    v.Text_maxventa_LostFocus(2);
    const db::RecordsetPtr rs = rows(QStringLiteral("select id_carrera, apuesta_max_win from carreras "
                                                    "where id_hipodromo in (?, ?) order by id_carrera"),
                                     {kIdNorte, kIdSur});
    for (; !rs->eof(); rs->moveNext()) {
        const qlonglong id = rs->field(QStringLiteral("id_carrera")).toLongLong();
        EXPECT_EQ(rs->field(QStringLiteral("apuesta_max_win")).toString(),
                  id == c2 ? QStringLiteral("250.00") : QStringLiteral("0.00"))
            << "row " << id;
    }
    EXPECT_TRUE(d.messages().empty()) << d.summary().toStdString();
}

TEST_F(PanelTest, ALoadSendsOnlyReadsAndASmallerRaceEmptiesTheRowsItLacks)
{
    for (int n = 1; n <= 12; ++n)
        caballo(kIdNorte, 1, n, n == 10 ? 1 : 0);
    for (int n = 1; n <= 8; ++n)
        caballo(kIdNorte, 2, n);
    Form_Admin_Win& v = abrir();
    // The program's connection may only read: any write the load tried
    // would fail and show its error.
    conexion_central->execute(QStringLiteral("SET SESSION TRANSACTION READ ONLY"));
    elegir(v, kNorte, QStringLiteral("01"));
    ASSERT_EQ(numeros(v).size(), 12);
    for (int k = 8; k < 12; ++k)
        ctl(v).Text_maxventa[k]->setText(QStringLiteral("100"));

    db::resetStatementCount();
    ctl(v).Combo_Carreras->setEditText(QStringLiteral("02"));
    EXPECT_EQ(db::statementCount(), 1) << "one read per load";
    conexion_central->execute(QStringLiteral("SET SESSION TRANSACTION READ WRITE"));
    EXPECT_TRUE(d.messages().empty()) << d.summary().toStdString();

    EXPECT_EQ(numeros(v).size(), 8);
    for (int k = 8; k < 12; ++k) {
        SCOPED_TRACE(k);
        EXPECT_TRUE(ctl(v).Label_caballos[k]->text().isEmpty());
        EXPECT_TRUE(ctl(v).Text_IdCaballo[k]->text().isEmpty());
        EXPECT_TRUE(ctl(v).Text_maxventa[k]->text().isEmpty());
        EXPECT_TRUE(ctl(v).Label_numero[k]->text().isEmpty()) << "no number of the race before";
        EXPECT_EQ(v.filaPanel(k).id_carrera, 0);
        // A lock on an emptied row reaches nothing.
        v.Bton_Bloquear_Click(k);
    }
    EXPECT_EQ(count(QStringLiteral("select count(*) from carreras where id_hipodromo=? and estado=1"), {kIdNorte}), 1)
        << "only the horse that was blocked before";
}

TEST_F(PanelTest, ARaceOfMoreThan22HorsesShows22AndSaysHowManyAreHidden)
{
    for (int n = 1; n <= 24; ++n)
        caballo(kIdNorte, 3, n);
    Form_Admin_Win& v = abrir();
    elegir(v, kNorte, QStringLiteral("3"));
    EXPECT_EQ(numeros(v).size(), 22);
    EXPECT_EQ(ctl(v).Label_numero[21]->text(), QStringLiteral("22"));
    EXPECT_EQ(v.caballosOcultos(), 2);
    EXPECT_FALSE(ctl(v).Label_ocultos->isHidden());
    EXPECT_TRUE(ctl(v).Label_ocultos->text().contains(QStringLiteral("24"))) << ctl(v).Label_ocultos->text().toStdString();

    // A race that fits hides the line again.
    caballo(kIdNorte, 4, 1);
    ctl(v).Combo_Carreras->setEditText(QStringLiteral("4"));
    EXPECT_TRUE(ctl(v).Label_ocultos->isHidden());
    EXPECT_EQ(v.caballosOcultos(), 0);
}

TEST_F(PanelTest, IndicatorsComeFromTheFirstRowAndARaceWithoutRowsLeavesThem)
{
    // The first row entered is open for Directa and Pick3; a later one differs.
    caballo(kIdNorte, 5, 1);
    caballo(kIdNorte, 5, 2, 0, 0);
    exec(QStringLiteral("update carreras set ventap3=1 where id_hipodromo=? and carrera=5 and nu_caballo=1"),
         {kIdNorte});
    Form_Admin_Win& v = abrir();
    elegir(v, kNorte, QStringLiteral("05"));
    const std::array<bool, NumProductos> esperado = {true, false, false, true, false, false, false};
    for (int i = 0; i < NumProductos; ++i)
        EXPECT_EQ(fondo(ctl(v).Frame_Abrir[i]), color(esperado[i] ? ColorAdmin::Abierta : ColorAdmin::Cerrada)) << i;

    ctl(v).Combo_Carreras->setEditText(QStringLiteral("9"));  // no such race
    EXPECT_EQ(numeros(v).size(), 0);
    for (int i = 0; i < NumProductos; ++i)
        EXPECT_EQ(fondo(ctl(v).Frame_Abrir[i]), color(esperado[i] ? ColorAdmin::Abierta : ColorAdmin::Cerrada)) << i;
}

TEST_F(PanelTest, TheSelectedRaceIsReadFromTheControlsAtEachCall)
{
    caballo(kIdSur, 12, 1);
    Form_Admin_Win& v = abrir();
    EXPECT_EQ(v.CarreraSeleccionada(), (CarreraAdmin{0, fecha, 0})) << "nothing chosen at load";
    elegir(v, kSur, QStringLiteral("1"));
    ctl(v).Combo_Carreras->setEditText(QStringLiteral("12"));
    EXPECT_EQ(v.CarreraSeleccionada(), (CarreraAdmin{12, fecha, kIdSur}));
    EXPECT_EQ(numeros(v), QStringList{"1"});
    // "TODOS" keeps the racetrack chosen before.
    ctl(v).Combo_HipodromoP->setCurrentIndex(ctl(v).Combo_HipodromoP->findText(QStringLiteral("TODOS")));
    v.Combo_HipodromoP_Click();
    EXPECT_EQ(ctl(v).idhipodromoprincipal, kIdSur);
    ctl(v).DTPicker1->setDate(fecha.addDays(1));
    EXPECT_EQ(v.CarreraSeleccionada(), (CarreraAdmin{12, fecha.addDays(1), kIdSur}));
    EXPECT_EQ(numeros(v).size(), 0) << "the date change reloads at once";
}

TEST(LeerNumeroCarrera, AWholeNumberOrNoRace)
{
    const std::vector<std::pair<QString, int>> casos = {
        {"05", 5},  {"00", 0},  {"", 0},    {"abc", 0},   {"12", 12},  {"3x", 0},
        {"3.5", 0}, {"3,5", 0}, {" 7", 7},  {"201", 201}, {"-2", 0},   {"9999999999", -1}};
    for (const auto& [texto, numero] : casos)
        EXPECT_EQ(LeerNumeroCarrera(texto), numero) << texto.toStdString();
}

// A race number typed into the race box means that race, never a longer
// number of the box's list that begins with it; "Cerrar" then closes the
// race typed.
TEST_F(PanelTest, ATypedRaceNumberLoadsThatRaceExactly)
{
    for (const int carrera : {1, 2, 10, 201})
        caballo(kIdNorte, carrera, 1);
    Form_Admin_Win& v = abrir();
    elegir(v, kNorte, QString());
    v.resize(1366, 768);
    v.show();
    v.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&v));
    const struct {
        const char* tecleado;
        int carrera;
    } casos[] = {{"1", 1}, {"2", 2}, {"10", 10}, {"201", 201}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.tecleado);
        ctl(v).Combo_Carreras->setEditText(QString());
        ctl(v).Combo_Carreras->setFocus();
        QApplication::processEvents();
        ASSERT_TRUE(ctl(v).Combo_Carreras->hasFocus());
        QTest::keyClicks(ctl(v).Combo_Carreras, QString::fromLatin1(c.tecleado));
        QApplication::processEvents();
        EXPECT_EQ(ctl(v).Combo_Carreras->currentText(), QString::fromLatin1(c.tecleado));
        EXPECT_EQ(v.CarreraSeleccionada().carrera, c.carrera);
        EXPECT_EQ(ctl(v).Label_caballos[0]->text(), QStringLiteral("CABALLO %1-1").arg(c.carrera));
    }

    // "1" and "Cerrar" on a card of ten races closes race 1 only.
    ctl(v).Combo_Carreras->setEditText(QString());
    QTest::keyClicks(ctl(v).Combo_Carreras, QStringLiteral("1"));
    ctl(v).Check1->setChecked(true);
    v.Bton_GuardarCambios2_Click();
    const auto venta = [](int carrera) {
        return count(QStringLiteral("select venta from carreras where id_hipodromo = ? and carrera = ?"),
                     {kIdNorte, carrera});
    };
    EXPECT_EQ(venta(1), 0);
    EXPECT_EQ(venta(10), 1);
    EXPECT_EQ(venta(2), 1);
}

}  // namespace
