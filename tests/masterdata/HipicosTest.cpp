// The betting-centres window against the real server: the readings of its
// number boxes, creating, changing and deleting a centre (its users go in
// the same transaction), the group and text filters, and renaming the
// centre's group entry.
#include "Maestros.h"

#include "masterdata/Form_Hipicos.h"
#include "platform/ui/Twips.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QToolBar>

#include <cmath>

namespace maestros {
namespace {

const QString Trebol = QStringLiteral("EL TRÉBOL");
const QString Herradura = QStringLiteral("LA HERRADURA");

class HipicosTest : public MaestrosTest {
protected:
    static void SetUpTestSuite() { OpenSuiteDatabase("md_hipicos", true); }

    // The base goes first, as the window reads the database when it loads. Tests also call this in
    // the middle of their own code. The new window is built before the assignment destroys the old
    // one, so pointers to the old window's boxes must not be kept across a call.
    void SetUp() override
    {
        MaestrosTest::SetUp();
        f = std::make_unique<Form_Hipicos>();
        f->Form_Load();
    }

    // Picks the centre in the grid by name. Box 0 is handed over as well, since it is where the
    // window shows the name of the chosen centre.
    void Elegir(const QString& nombre)
    {
        ElegirPorNombre(f->DataGrid1, f->Text_datos[0], nombre);
    }
    static db::RecordsetPtr Centro(const QString& nombre)
    {
        return Filas(QStringLiteral("select * from centroshipicos where ch = ?"), {nombre});
    }

    std::unique_ptr<Form_Hipicos> f;
};

// The window as its load leaves it: places, locks, toolbar, and the focus
// colours of the boxes and the group list (the two search boxes keep theirs).
TEST_F(HipicosTest, LoadLayoutLocksAndFocusColours)
{
    ScriptedDialogs d;
    Mostrar(f.get());
    const auto color = [](QWidget* w) { return w->palette().color(QPalette::Base).name(); };
    // The number is laid out as blue, green, red from the high byte down. 0x0080FFFF therefore
    // means blue 80, green FF and red FF, the light yellow "#ffff80", while white is the same in
    // either order.
    const auto bgr = [](quint32 v) { return ui::colorBgr(v).name(); };
    // Places are given in twips as left, top, width and height. Both sides of the comparison are
    // in pixels, so the expected ones go through the window's own conversion and its rounding.
    const struct {
        QWidget* w;
        QRect twips;
    } lugares[] = {
        {f->Toolbar1, {0, 0, 19020, 630}},
        {f->boton_first, {7920, 80, 555, 555}},
        {f->boton_last, {9720, 80, 555, 555}},
        {f->Text_datos[5], {2160, 2160, 4095, 820}},
        {f->Text_datos[18], {2160, 4920, 2415, 405}},
        {f->Combo_grupo, {2160, 4080, 4095, 345}},
        {f->Command2, {4800, 4560, 1455, 495}},
        {f->Text_datos[10], {240, 600, 1335, 360}},
        {f->Text_datos[13], {240, 1080, 1455, 360}},
        {f->Text_datos[17], {240, 1440, 1455, 360}},
        {f->DataGrid1, {6600, 1320, 6615, 3975}},
    };
    for (const auto& l : lugares)
        EXPECT_EQ(l.w->geometry(), ui::twipsRect(l.twips.x(), l.twips.y(), l.twips.width(), l.twips.height()))
            << l.w->objectName().toStdString();
    EXPECT_EQ(f->Frame_Principal->y(), ui::twipsToPixels(840));
    EXPECT_EQ(f->Frame_Principal->size(), ui::twipsRect(0, 0, 13455, 9615).size());
    // The toolbar's state as seven digits. It reads 1000001 after loading, 1011101 with a centre
    // shown and 1010001 after a deletion, the values the other tests compare with.
    EXPECT_EQ(EstadoBarra(*f), QStringLiteral("1000001"));
    // Boxes 0 to 8 start locked, while the number boxes 9 to 18 are open from the start. That is
    // why box 9 can take the focus below before New has been pressed.
    for (int i = 0; i < 19; ++i)
        EXPECT_EQ(f->Text_datos[i]->isEnabled(), i >= 9) << "box " << i;
    EXPECT_FALSE(f->Combo_grupo->isEnabled());
    EXPECT_TRUE(f->Check1->isEnabled());
    EXPECT_EQ(f->DTPicker1->date(), QDate::currentDate());

    // A letter typed in a number box arrives in capitals.
    f->Text_datos[9]->setFocus();
    QTest::keyClicks(f->Text_datos[9], QStringLiteral("12a"));
    EXPECT_EQ(f->Text_datos[9]->text(), QStringLiteral("12A"));
    // Lets the pending focus events run. The colour is changed in answer to them, so reading the
    // palette straight after setFocus could still give the old one.
    QApplication::processEvents();
    EXPECT_EQ(color(f->Text_datos[9]), bgr(0x0080FFFF)) << "box 9 with the focus";

    // New has to come first: the group list is locked after loading, and a disabled widget cannot
    // take the focus.
    f->Toolbar1_ButtonClick(Mantenimiento::BotonNuevo);
    // Written before the list gets the focus, because the focus is what fills it. Filling a combo
    // box can replace its text, and the check below makes sure that ESCRITO survives.
    f->Combo_grupo->setEditText(QStringLiteral("ESCRITO"));
    f->Combo_grupo->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(color(f->Text_datos[9]), bgr(0x00FFFFFF)) << "box 9 after losing the focus";
    EXPECT_EQ(color(f->Combo_grupo), bgr(0x0080FFFF)) << "the group list with the focus";
    QStringList grupos;
    for (int i = 0; i < f->Combo_grupo->count(); ++i)
        grupos << f->Combo_grupo->itemText(i);
    EXPECT_EQ(grupos.join(QLatin1Char(',')), QStringLiteral("GRUPO CENTRAL,GRUPO OCCIDENTE,TODOS"));
    EXPECT_EQ(f->Combo_grupo->currentText(), QStringLiteral("ESCRITO")) << "filling the list keeps the typed text";
    // These two colours are noted before either box gets the focus, so the test needs no fixed
    // value for them and only asks that they do not change.
    const QString antes1 = color(f->Combo1), antesTexto = color(f->Text_Grupo);
    f->Combo1->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(color(f->Combo_grupo), bgr(0x00FFFFFF)) << "the group list after losing the focus";
    EXPECT_EQ(color(f->Combo1), antes1) << "Combo1 keeps its colour";
    f->Text_Grupo->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(color(f->Text_Grupo), antesTexto) << "Text_Grupo keeps its colour";
    EXPECT_TRUE(d.messages().empty()) << d.summary().toStdString();
}

TEST_F(HipicosTest, NumberReadings)
{
    struct Caso {
        const char* texto;
        bool leido;
        double valor;
    };
    // Percentages: exact hundredths.
    const struct {
        const char* texto;
        std::optional<qlonglong> centesimas;
    } porcentajes[] = {
        {"12,5", 1250},   {"0,5", 50},       {"12.5", 1250},         {"-2", -200},           {"", 0},
        {" 40 ", 4000},   {"0,125", 13},     {"12.500", std::nullopt}, {"12abc", std::nullopt}, {"1,2,3", std::nullopt},
        {"100000", std::nullopt}, {"99999,99", 9999999}, {"-99999,99", -9999999}, {"99999,9949", 9999999}, {"99999,9950", std::nullopt},
        {"2,5050", 251},
    };
    // Expected values are in hundredths. 0,125 is 12.5 hundredths and becomes 13, and 2,5050 is
    // 250.5 and becomes 251. The ends of the range are 9999999 and -9999999, and what would round
    // beyond them is refused, not cut to the limit. An empty box counts as 0.
    for (const auto& c : porcentajes) {
        const std::optional<Monto> v = LeerPorcentajeCentro(QString::fromUtf8(c.texto));
        EXPECT_EQ(v ? std::optional<qlonglong>(v->centimos()) : std::nullopt, c.centesimas)
            << "percentage '" << c.texto << "'";
    }
    // Whole numbers: refused with the reason, never rounded.
    using F = NumeroTipeado::Falla;
    // Each refusal has its own reason, which the message to the user is made from. 2147483647 is
    // the last number accepted, and one more is MuyGrande. A dot is not read as a thousands mark
    // here, so 5.000 is NoEsEntero and not 5000. For the refused texts the third column is not
    // compared.
    const struct {
        const char* texto;
        F falla;
        qlonglong valor;
    } enteros[] = {
        {"40000", F::Ninguna, 40000},   {"", F::Ninguna, 0},         {" 32768 ", F::Ninguna, 32768},
        {"2147483647", F::Ninguna, 2147483647}, {"2.5", F::NoEsEntero, 0}, {"3.5", F::NoEsEntero, 0},
        {"150,75", F::NoEsEntero, 0},   {"5.000", F::NoEsEntero, 0}, {"-3", F::Negativo, 0},
        {"abc", F::NoEsNumero, 0},      {"3000000000", F::MuyGrande, 0}, {"2147483648", F::MuyGrande, 0},
    };
    for (const auto& c : enteros) {
        const NumeroTipeado n = LeerEnteroCentro(QString::fromUtf8(c.texto));
        EXPECT_EQ(n.falla, c.falla) << "whole number '" << c.texto << "'";
        // The number is read only from a valid result. For a refused text falla is the whole
        // answer.
        if (n.valido()) {
            EXPECT_EQ(n.valorEntero(), c.valor) << "whole number '" << c.texto << "'";
        }
    }
    // The message puts together the box's caption, the text as typed and the limit, so the user
    // sees which box is meant and why.
    EXPECT_EQ(MotivoNumero(LeerEnteroCentro(QStringLiteral("2147483648")), QStringLiteral("APUESTA MAX WIN")),
              QStringLiteral("APUESTA MAX WIN \"2147483648\" ES MAYOR QUE 2147483647"));
    // A dot groups thousands only where a comma follows: 1.500,50 is 1500.50, but 1.500 alone
    // could mean two things and is refused. Amounts go beyond the range of the percentages, so
    // 100000 is accepted here and refused there.
    const Caso montos[] = {
        {"12,5", true, 12.5}, {"100000", true, 100000}, {"1.500,50", true, 1500.5}, {"1.500", false, 0},
        {"x", false, 0},
    };
    for (const auto& c : montos) {
        const std::optional<Monto> v = LeerMontoCentro(QString::fromUtf8(c.texto));
        EXPECT_EQ(v.has_value(), c.leido) << "amount '" << c.texto << "'";
        if (c.leido && v) {
            // The double from the table is turned into hundredths by rounding, 1500.5 into 150050.
            // Cutting off instead could lose one hundredth to the binary fraction.
            EXPECT_EQ(v->centimos(), std::llround(c.valor * 100)) << "amount '" << c.texto << "'";
        }
    }
    // The affiliation is kept as a number, so leading zeros are lost: 0012 becomes 12. An empty
    // box is a valid 0, not a missing value.
    EXPECT_EQ(LeerAfiliacion(QStringLiteral("0012")).valorEntero(), 12);
    EXPECT_EQ(LeerAfiliacion(QString()).valorEntero(), 0);
    EXPECT_TRUE(LeerAfiliacion(QString()).valido());
    EXPECT_EQ(LeerAfiliacion(QStringLiteral("A12")).falla, F::NoEsNumero);
    EXPECT_EQ(LeerAfiliacion(QStringLiteral("12,7")).falla, F::NoEsEntero);
}

TEST_F(HipicosTest, TypedNumbersAreStoredAsRead)
{
    // caja is the index in Text_datos and columna the column that box feeds. Boxes 9 to 13 hold
    // percentages, 14 to 16 whole numbers, 17 an amount and 18 the affiliation, so the same text
    // may be stored by one box and refused by another: 12,5 is good in 17, while a fraction is not
    // in 14.
    const struct {
        int caja;
        const char* tecleado;
        const char* columna;
        const char* guardado;  // null: refused
    } casos[] = {
        {11, "12,5", "por_ch", "12.50"},          {11, "0,5", "por_ch", "0.50"},
        {11, "12.5", "por_ch", "12.50"},          {11, "-2", "por_ch", "-2.00"},
        {11, "", "por_ch", "0.00"},               {11, "12.500", "por_ch", nullptr},
        {11, "12abc", "por_ch", nullptr},         {9, "7,25", "por_remate", "7.25"},
        {10, "3,5", "por_rematecasa", "3.50"},    {12, "45,5", "por_casa", "45.50"},
        {13, "2,75", "por_admin", "2.75"},        {14, "2.5", "apuesta_maxwin", nullptr},
        {14, "3.5", "apuesta_maxwin", nullptr},   {14, "40000", "apuesta_maxwin", "40000"},
        {15, "150,75", "apuesta_maxplace", nullptr}, {16, "5.000", "apuesta_maxshow", nullptr},
        {16, "-3", "apuesta_maxshow", nullptr},   {14, "", "apuesta_maxwin", "0"},
        {17, "12,5", "maxapagarjuegos", "12.50"}, {17, "250000", "maxapagarjuegos", "250000.00"},
        {18, "0012", "nu_afiliacion", "12"},      {18, "A12", "nu_afiliacion", nullptr},
        {18, "12,7", "nu_afiliacion", nullptr},
    };
    for (const auto& c : casos) {
        // Every round stores under the same name, CENTRO PRUEBA. Without a new start the second
        // round would be refused for the name, whatever its number.
        SetUp();
        ScriptedDialogs d;
        Mostrar(f.get());
        f->Toolbar1_ButtonClick(Mantenimiento::BotonNuevo);
        f->Text_datos[0]->setText(QStringLiteral("CENTRO PRUEBA"));
        f->Text_datos[c.caja]->setText(QString::fromUtf8(c.tecleado));
        f->Toolbar1_ButtonClick(Mantenimiento::BotonGuardar);
        const std::string que = std::to_string(c.caja) + " '" + c.tecleado + "'";
        // One message is expected either way, the confirmation or the refusal. The assertion also
        // guards messages()[0] below, which would not exist in an empty list.
        ASSERT_EQ(d.messages().size(), 1u) << que << ": " << d.summary().toStdString();
        const auto fila = Centro(QStringLiteral("CENTRO PRUEBA"));
        if (c.guardado) {
            ASSERT_FALSE(fila->eof()) << que << ": " << d.summary().toStdString();
            EXPECT_EQ(fila->field(QString::fromLatin1(c.columna)).toString(), QString::fromLatin1(c.guardado)) << que;
        } else {
            // One unreadable number stops the whole centre. Nothing is stored with the other boxes
            // and a zero in place of the bad one.
            EXPECT_TRUE(fila->eof()) << que << ": stored although unreadable";
            EXPECT_EQ(d.messages()[0].icon, ui::Icon::Critical) << que;
            EXPECT_TRUE(f->Text_datos[c.caja]->hasFocus()) << que << ": the refused box gets the focus";
            EXPECT_EQ(f->Text_datos[c.caja]->text(), QString::fromUtf8(c.tecleado)) << que << ": keeps the text";
        }
    }
    // A whole-number box says why it refuses a fraction.
    SetUp();
    {
        // The braces end this script of dialogs before the next one is made further down, so that
        // two are never active at once.
        ScriptedDialogs d;
        Mostrar(f.get());
        f->Toolbar1_ButtonClick(Mantenimiento::BotonNuevo);
        f->Text_datos[0]->setText(QStringLiteral("CENTRO PRUEBA"));
        f->Text_datos[14]->setText(QStringLiteral("2.5"));
        f->Toolbar1_ButtonClick(Mantenimiento::BotonGuardar);
        ASSERT_EQ(d.messages().size(), 1u) << d.summary().toStdString();
        EXPECT_EQ(d.messages()[0].text,
                  QStringLiteral("APUESTA MAX WIN \"2.5\" DEBE SER UN NUMERO ENTERO, SIN COMA NI DECIMALES"));
        EXPECT_EQ(d.messages()[0].title, QStringLiteral("VALIDACIÓN DE DATOS"));
        EXPECT_TRUE(Centro(QStringLiteral("CENTRO PRUEBA"))->eof());
    }
    // The same readings on a change.
    SetUp();
    ScriptedDialogs d;
    Mostrar(f.get());
    Elegir(Herradura);
    // Two boxes are overwritten after the centre has filled them all. The other numbers go back as
    // they were shown, so they have to be readable by the same rules or the change would be
    // refused.
    f->Text_datos[11]->setText(QStringLiteral("0,5"));
    f->Text_datos[14]->setText(QStringLiteral("40000"));
    f->Toolbar1_ButtonClick(Mantenimiento::BotonModificar);
    const auto h = Centro(Herradura);
    EXPECT_EQ(h->field(QStringLiteral("por_ch")).toString(), QStringLiteral("0.50")) << d.summary().toStdString();
    EXPECT_EQ(h->field(QStringLiteral("apuesta_maxwin")).toString(), QStringLiteral("40000"));
}

TEST_F(HipicosTest, NewCentreIsStoredInCapitalsWithItsGroupAndReceipt)
{
    ScriptedDialogs d;
    Mostrar(f.get());
    f->Toolbar1_ButtonClick(Mantenimiento::BotonNuevo);
    ASSERT_TRUE(f->Text_datos[0]->hasFocus());
    // Sent key by key, as the capitals are made while typing. The blanks stay in the box and are
    // removed only on saving, which the search for "EL NUEVO" below relies on.
    QTest::keyClicks(f->Text_datos[0], QStringLiteral("  el nuevo  "));
    EXPECT_EQ(f->Text_datos[0]->text(), QStringLiteral("  EL NUEVO  "));
    // setText sends no key events, so the small letters stay. The stored contact is "Pedro":
    // saving trims the blanks but does not turn this field into capitals.
    f->Text_datos[1]->setText(QStringLiteral(" Pedro "));
    f->Text_datos[5]->setText(QStringLiteral("Calle 1"));
    f->Combo_grupo->setEditText(QStringLiteral("GRUPO OCCIDENTE"));
    f->DTPicker1->setDate(QDate(2025, 3, 9));
    f->Check1->setChecked(true);
    f->Text_datos[9]->setText(QStringLiteral("15"));
    f->Toolbar1_ButtonClick(Mantenimiento::BotonGuardar);
    ASSERT_EQ(d.messages().size(), 1u) << d.summary().toStdString();
    EXPECT_EQ(d.messages()[0].text, QStringLiteral("Los datos fueron almacenados satisfactoriamente"));
    EXPECT_EQ(d.messages()[0].title, QStringLiteral("Información del Sistema"));
    const auto c = Centro(QStringLiteral("EL NUEVO"));
    ASSERT_FALSE(c->eof());
    EXPECT_EQ(c->field(QStringLiteral("ch")).toString(), QStringLiteral("EL NUEVO"));
    EXPECT_EQ(c->field(QStringLiteral("contacto")).toString(), QStringLiteral("Pedro"));
    EXPECT_EQ(c->field(QStringLiteral("direccion_empresa")).toString(), QStringLiteral("Calle 1"));
    EXPECT_EQ(c->field(QStringLiteral("id_grupo")).toInt(), 2);
    EXPECT_EQ(c->field(QStringLiteral("ticket_cobro")).toInt(), 1);
    EXPECT_EQ(c->field(QStringLiteral("no_aut_3t")).toInt(), 1);
    EXPECT_EQ(c->field(QStringLiteral("fecha_ingreso")).toDate(), QDate(2025, 3, 9));
    EXPECT_EQ(c->field(QStringLiteral("por_remate")).toString(), QStringLiteral("15.00"));
    EXPECT_EQ(c->field(QStringLiteral("bloqueo")).toInt(), 0) << "columns the window does not edit take defaults";
    // Fields empty and locked; the centre is in the grid and the browse list.
    EXPECT_EQ(f->Text_datos[0]->text(), QString());
    EXPECT_FALSE(f->Text_datos[0]->isEnabled());
    EXPECT_FALSE(f->Check1->isChecked());
    // Column 1 of the grid holds the name, and a result of 0 or more means that the row was found.
    EXPECT_GE(FilaDe(f->DataGrid1, 1, QStringLiteral("EL NUEVO")), 0);
    // Browsing goes by name: EL NUEVO, EL TRÉBOL, LA HERRADURA. The new centre has the highest key
    // and still comes first, which shows that the list was read again and sorted after saving.
    f->boton_first_Click();
    EXPECT_EQ(f->Text_datos[0]->text(), QStringLiteral("EL NUEVO"));
    f->boton_next_Click();
    EXPECT_EQ(f->Text_datos[0]->text(), Trebol);
    f->boton_next_Click();
    EXPECT_EQ(f->Text_datos[0]->text(), Herradura);

    // A group text that names no group stores 0.
    for (const char* g : {"TODOS", "INVENTADO", ""}) {
        d.clear();
        f->Toolbar1_ButtonClick(Mantenimiento::BotonNuevo);
        // For the empty group text this gives "SIN GRUPO " with a blank at the end. The window
        // stores the name trimmed, hence nombre.trimmed() in the search below.
        const QString nombre = QStringLiteral("SIN GRUPO %1").arg(QString::fromLatin1(g));
        f->Text_datos[0]->setText(nombre);
        f->Combo_grupo->setEditText(QString::fromLatin1(g));
        f->Toolbar1_ButtonClick(Mantenimiento::BotonGuardar);
        EXPECT_EQ(Centro(nombre.trimmed())->field(QStringLiteral("id_grupo")).toInt(), 0) << g << d.summary().toStdString();
    }
}

TEST_F(HipicosTest, RefusalsOfANewCentre)
{
    // amarillo tells whether box 0 gets the colour for required fields. An empty name has it and a
    // name of blanks does not, although both give the same message: the blanks count as text for
    // the colour but not for the stored name.
    const struct {
        const char* que;
        const char* nombre;
        QString mensaje;
        QString titulo;
        bool amarillo;
    } casos[] = {
        {"same name", "LA HERRADURA", Form_Hipicos::MensajeExiste, QStringLiteral("Información"), false},
        {"empty name", "", Mantenimiento::MensajeRequeridos, QStringLiteral("Informacion del Sistema"), true},
        {"blanks only", "   ", Mantenimiento::MensajeRequeridos, QStringLiteral("Informacion del Sistema"), false},
    };
    for (const auto& c : casos) {
        SetUp();
        ScriptedDialogs d;
        f->Toolbar1_ButtonClick(Mantenimiento::BotonNuevo);
        f->Text_datos[0]->setText(QString::fromUtf8(c.nombre));
        f->Toolbar1_ButtonClick(Mantenimiento::BotonGuardar);
        ASSERT_EQ(d.messages().size(), 1u) << c.que << ": " << d.summary().toStdString();
        EXPECT_EQ(d.messages()[0].text, c.mensaje) << c.que;
        EXPECT_EQ(d.messages()[0].title, c.titulo) << c.que;
        // Just the two demo centres, so the refused one was not stored under some altered name
        // either.
        EXPECT_EQ(Cuenta(QStringLiteral("select count(*) from centroshipicos")), 2) << c.que;
        EXPECT_EQ(f->Text_datos[0]->palette().color(QPalette::Base) == ui::colorBgr(Mantenimiento::ColorRequerido),
                  c.amarillo)
            << c.que;
        // The name stays exactly as entered, blanks included, for the user to correct.
        EXPECT_EQ(f->Text_datos[0]->text(), QString::fromUtf8(c.nombre)) << c.que;
    }
}

TEST_F(HipicosTest, ShowAndChangeTheCentreNamedInTheFirstBox)
{
    ScriptedDialogs d;
    // Set before the window is shown and the centre picked. 12.5 has a fraction and 77 is not
    // zero, so neither box could pass by showing a default.
    tdb->conn()->execute(QStringLiteral("update centroshipicos set por_ch = 12.5, nu_afiliacion = 77 where id_ch = 2"));
    Mostrar(f.get());
    Elegir(Herradura);
    EXPECT_EQ(f->Text_datos[1]->text(), QStringLiteral("Luis Ortíz"));
    // The boxes show numbers in the form they are typed: a decimal comma and no needless zeros. A
    // stored 12.50 appears as 12,5 and 50000.00 as 50000.
    EXPECT_EQ(f->Text_datos[9]->text(), QStringLiteral("20"));
    EXPECT_EQ(f->Text_datos[11]->text(), QStringLiteral("12,5"));
    EXPECT_EQ(f->Text_datos[14]->text(), QStringLiteral("3000"));
    EXPECT_EQ(f->Text_datos[17]->text(), QStringLiteral("50000"));
    EXPECT_EQ(f->Text_datos[18]->text(), QStringLiteral("77"));
    EXPECT_EQ(f->Combo_grupo->currentText(), QStringLiteral("GRUPO OCCIDENTE"));
    EXPECT_EQ(f->DTPicker1->date(), QDate(2024, 3, 1));
    EXPECT_EQ(EstadoBarra(*f), QStringLiteral("1011101"));

    // Shown values written back unchanged keep their value (12,5 stays 12.5).
    f->Text_datos[1]->setText(QStringLiteral("Otro Contacto"));
    // The group is chosen by its text, and the change has to turn it back into a key: GRUPO
    // CENTRAL is stored as 1 below.
    f->Combo_grupo->setEditText(QStringLiteral("GRUPO CENTRAL"));
    f->Toolbar1_ButtonClick(Mantenimiento::BotonModificar);
    ASSERT_EQ(d.messages().size(), 1u) << d.summary().toStdString();
    EXPECT_EQ(d.messages()[0].text, QStringLiteral("Los datos fueron Modificados satisfactoriamente"));
    auto h = Centro(Herradura);
    EXPECT_EQ(h->field(QStringLiteral("contacto")).toString(), QStringLiteral("Otro Contacto"));
    // The full round trip: 12.50 in the table, "12,5" in the box, 12.50 again after the change. A
    // reading that ignored the comma would have made it 125.
    EXPECT_EQ(h->field(QStringLiteral("por_ch")).toString(), QStringLiteral("12.50"));
    EXPECT_EQ(h->field(QStringLiteral("maxapagarjuegos")).toString(), QStringLiteral("50000.00"));
    EXPECT_EQ(h->field(QStringLiteral("id_grupo")).toInt(), 1);
    EXPECT_EQ(h->field(QStringLiteral("ticket_cobro")).toInt(), 0) << "a change never touches the receipt flag";
    EXPECT_EQ(Centro(Trebol)->field(QStringLiteral("contacto")).toString(), QStringLiteral("Ana Núñez"));
    EXPECT_FALSE(f->Text_datos[0]->isEnabled());

    // Browsing shows the list as read before the change.
    f->boton_last_Click();
    EXPECT_EQ(f->Text_datos[1]->text(), QStringLiteral("Luis Ortíz"));

    // A name no centre has: nothing changes, and the window says so.
    d.clear();
    // The name in box 0 decides which centre is changed, not the row picked earlier. With a name
    // no centre has, the change must not fall back on LA HERRADURA.
    f->Text_datos[0]->setText(QStringLiteral("NO EXISTE"));
    f->Text_datos[1]->setText(QStringLiteral("Nadie"));
    f->Toolbar1_ButtonClick(Mantenimiento::BotonModificar);
    ASSERT_EQ(d.messages().size(), 1u);
    EXPECT_EQ(d.messages()[0].text, Form_Hipicos::MensajeNoExiste);
    EXPECT_EQ(Cuenta(QStringLiteral("select count(*) from centroshipicos where contacto = 'Nadie'")), 0);
}

TEST_F(HipicosTest, DeleteRemovesTheCentreAndItsUsersTogether)
{
    ScriptedDialogs d;
    Mostrar(f.get());
    Elegir(Herradura);
    // The No is queued before the click, because the question is asked and answered inside the
    // button's handler.
    d.answer(ui::Answer::No);
    f->Toolbar1_ButtonClick(Mantenimiento::BotonEliminar);
    EXPECT_EQ(Cuenta(QStringLiteral("select count(*) from centroshipicos where id_ch = 2")), 1);

    // A failure on the way leaves both the centre and its users.
    tdb->conn()->execute(QStringLiteral(
        "create trigger t_usuarios_bloqueo before delete on usuarios for each row "
        "signal sqlstate '45000' set message_text = 'borrado de usuarios bloqueado'"));
    // Clearing the script removes the recorded messages as well as the No. With no answer queued
    // the deletion goes ahead, as it also does further down.
    d.clear();
    f->Toolbar1_ButtonClick(Mantenimiento::BotonEliminar);
    tdb->conn()->execute(QStringLiteral("drop trigger t_usuarios_bloqueo"));
    // The first message is the question and the second the error. The text of the second has to
    // contain the words signalled by the server, so the user learns the actual reason.
    ASSERT_EQ(d.messages().size(), 2u) << d.summary().toStdString();
    EXPECT_EQ(d.messages()[1].icon, ui::Icon::Critical);
    EXPECT_TRUE(d.messages()[1].text.contains(QStringLiteral("bloqueado"))) << d.summary().toStdString();
    EXPECT_EQ(Cuenta(QStringLiteral("select count(*) from centroshipicos where id_ch = 2")), 1)
        << "the centre went without its users";
    EXPECT_EQ(Cuenta(QStringLiteral("select count(*) from usuarios where id_ch = 2")), 2);

    d.clear();
    // The centre is not picked again. After the failed deletion the window must still hold it, so
    // that the user can simply repeat the click.
    f->Toolbar1_ButtonClick(Mantenimiento::BotonEliminar);
    ASSERT_EQ(d.messages().size(), 2u) << d.summary().toStdString();
    EXPECT_EQ(d.messages()[1].text, QStringLiteral("El Registro fue Eliminado Satisfactoriamente"));
    EXPECT_EQ(Cuenta(QStringLiteral("select count(*) from centroshipicos where id_ch = 2")), 0);
    EXPECT_EQ(Cuenta(QStringLiteral("select count(*) from usuarios where id_ch = 2")), 0);
    // The six users of the other centre are untouched, so the deletion went by the centre's key
    // and did not empty the table.
    EXPECT_EQ(Cuenta(QStringLiteral("select count(*) from usuarios where id_ch = 1")), 6);
    EXPECT_EQ(f->DataGrid1->rows(), 1);
    EXPECT_EQ(EstadoBarra(*f), QStringLiteral("1010001"));

    // A name that no centre has: nothing happens, nothing is said.
    d.clear();
    f->Toolbar1_ButtonClick(Mantenimiento::BotonNuevo);
    f->Text_datos[0]->setText(QStringLiteral("NINGUNO"));
    f->Toolbar1_ButtonClick(Mantenimiento::BotonEliminar);
    // The one message is the question itself. It is asked before the centre is looked up, and
    // nothing follows when there is none.
    EXPECT_EQ(d.messages().size(), 1u) << d.summary().toStdString();
    EXPECT_EQ(Cuenta(QStringLiteral("select count(*) from centroshipicos")), 1);
}

TEST_F(HipicosTest, GroupAndTextFiltersAndPickingFromThem)
{
    ScriptedDialogs d;
    Mostrar(f.get());
    // Inserted after the window has been shown, so it can appear only if each filter asks the
    // server again.
    tdb->conn()->execute(QStringLiteral("insert into centroshipicos (ch, contacto, telefono, id_grupo) "
                                        "values ('TERCERO', 'Rosa Herrera', '0000', 2)"));
    f->Combo1->setFocus();
    QApplication::processEvents();
    QStringList grupos;
    for (int i = 0; i < f->Combo1->count(); ++i)
        grupos << f->Combo1->itemText(i);
    EXPECT_EQ(grupos.join(QLatin1Char(',')), QStringLiteral("GRUPO CENTRAL,GRUPO OCCIDENTE,TODOS"));

    f->Combo1->setCurrentIndex(1);
    // The handler is called by hand, so the filter runs once at a known point and the test does
    // not depend on which signal the combo box sends.
    f->Combo1_Click();
    ASSERT_EQ(f->DataGrid1->rows(), 2);
    EXPECT_EQ(f->DataGrid1->cellText(0, 1), Herradura);
    EXPECT_EQ(f->DataGrid1->cellText(1, 1), QStringLiteral("TERCERO"));
    EXPECT_EQ(f->DataGrid1->recordsetModel()->headerData(4, Qt::Horizontal).toString(), QStringLiteral(" INICIALES "));
    // Column 0 is kept in the grid but hidden, which is why the name is read from column 1
    // throughout these tests.
    EXPECT_TRUE(f->DataGrid1->isColumnHidden(0));
    ClicFila(f->DataGrid1, 1);
    EXPECT_EQ(f->Text_datos[0]->text(), QStringLiteral("TERCERO"));
    f->Combo1->setCurrentIndex(2);  // TODOS
    f->Combo1_Click();
    EXPECT_EQ(f->DataGrid1->rows(), 3);

    // A group is the one whose name is exactly the text: a group named the
    // same in other letters or without accents is another group.
    tdb->conn()->execute(QStringLiteral("insert into grupos (id_grupo, nombre) values (3, 'Grupo Occidente'), "
                                        "(4, 'GRUPO OCCIDENTÉ')"));
    tdb->conn()->execute(QStringLiteral("insert into centroshipicos (ch, id_grupo) values ('CUARTO', 3), ('QUINTO', 4)"));
    const struct {
        const char* grupo;
        const char* centros;
    } porGrupo[] = {
        {"GRUPO OCCIDENTE", "LA HERRADURA,TERCERO"},
        {"Grupo Occidente", "CUARTO"},
        {"GRUPO OCCIDENTÉ", "QUINTO"},
        {"grupo occidente", ""},
    };
    for (const auto& g : porGrupo) {
        // Written as text, since the groups added above came after the list was last filled. The
        // filter goes by the text and not by the index.
        f->Combo1->setEditText(QString::fromUtf8(g.grupo));
        f->Combo1_Click();
        QStringList centros;
        for (int r = 0; r < f->DataGrid1->rows(); ++r)
            centros << f->DataGrid1->cellText(r, 1);
        EXPECT_EQ(centros.join(QLatin1Char(',')), QString::fromUtf8(g.centros)) << g.grupo;
    }
    // Takes the two extra centres away again, because the checks below expect three centres in
    // all. Their groups may stay, as they do not appear in the grid.
    tdb->conn()->execute(QStringLiteral("delete from centroshipicos where ch in ('CUARTO', 'QUINTO')"));

    // The text search: typed letters arrive in capitals, the search finds
    // the name, contact or phone anywhere; Enter shows the first found.
    f->Text_Grupo->setFocus();
    // HERR finds LA HERRADURA by its name and TERCERO by its contact, Rosa Herrera. The typed
    // capitals match the small letters there, so this search ignores case, unlike the group filter
    // above.
    QTest::keyClicks(f->Text_Grupo, QStringLiteral("herr"));
    EXPECT_EQ(f->Text_Grupo->text(), QStringLiteral("HERR"));
    ASSERT_EQ(f->DataGrid1->rows(), 2);
    // The key of the first centre found, kept as text. Enter goes by it, and it has to be emptied
    // when a search finds nothing, or Enter would show the centre of an earlier search.
    EXPECT_EQ(f->id_encontrado, QStringLiteral("2"));
    // New clears the boxes first, so the name seen after Enter can come only from the search and
    // not from the row clicked earlier.
    f->Toolbar1_ButtonClick(Mantenimiento::BotonNuevo);
    f->Text_Grupo->setFocus();
    QTest::keyClick(f->Text_Grupo, Qt::Key_Return);
    EXPECT_EQ(f->Text_datos[0]->text(), Herradura);
    EXPECT_EQ(EstadoBarra(*f), QStringLiteral("1011101"));

    QTest::keyClicks(f->Text_Grupo, QStringLiteral("ZZZ"));
    EXPECT_EQ(f->DataGrid1->rows(), 0);
    EXPECT_EQ(f->id_encontrado, QString());
    f->Toolbar1_ButtonClick(Mantenimiento::BotonNuevo);
    QTest::keyClick(f->Text_Grupo, Qt::Key_Return);
    EXPECT_EQ(f->Text_datos[0]->text(), QString()) << "Enter after a search that found nothing";
    // Clearing the box changes its text and so starts the search again without a key being
    // pressed. An empty text filters nothing, and all three centres return.
    f->Text_Grupo->clear();
    EXPECT_EQ(f->DataGrid1->rows(), 3);
    EXPECT_TRUE(d.messages().empty()) << d.summary().toStdString();
}

TEST_F(HipicosTest, RenameChangesTheGroupEntryOnly)
{
    ScriptedDialogs d;
    Mostrar(f.get());
    Elegir(Trebol);
    // The new name is queued for the input box that follows the question. Blanks and small letters
    // are there on purpose: the entry is stored as TRÉBOL NUEVO.
    d.type(QStringLiteral("  trébol nuevo "));
    f->Command2_Click();
    ASSERT_EQ(d.messages().size(), 2u) << d.summary().toStdString();
    EXPECT_EQ(d.messages()[0].text, QStringLiteral("¿Desea cambiar el nombre de este negocio?"));
    EXPECT_EQ(d.messages()[0].title, QStringLiteral("VERIFIQUE EL PROCESO"));
    // No is the default button, so a careless Enter does not rename anything.
    EXPECT_EQ(d.messages()[0].defaultButton, std::optional<ui::Answer>(ui::Answer::No));
    EXPECT_EQ(d.inputs().at(0).prompt, QStringLiteral("ingrese el nuevo nombre"));
    EXPECT_EQ(d.messages()[1].text, QStringLiteral("Los cambios han sido hechos con éxito"));
    EXPECT_EQ(d.messages()[1].title, QStringLiteral("Actualización de Datos"));
    EXPECT_EQ(Cuenta(QStringLiteral("select count(*) from grupos where id_grupo = 1 and ch = 'TRÉBOL NUEVO'")), 1);
    EXPECT_EQ(Cuenta(QStringLiteral("select count(*) from centroshipicos where ch = ?"), {Trebol}), 1);
    // The box keeps the old name, which is still right: only the entry in grupos has changed,
    // while the centre's own row has not.
    EXPECT_EQ(f->Text_datos[0]->text(), Trebol);

    // No group holds the name now: the window says so.
    d.clear();
    d.type(QStringLiteral("OTRO"));
    // Box 0 still says EL TRÉBOL, but the entry was renamed a moment ago, so the search by the old
    // name changes no row. The second message has to report that and not a success.
    f->Command2_Click();
    ASSERT_EQ(d.messages().size(), 2u) << d.summary().toStdString();
    EXPECT_EQ(d.messages()[1].text, Form_Hipicos::MensajeGrupoNoExiste);

    // A blank new name or the answer No write nothing.
    d.clear();
    Elegir(Herradura);
    d.type(QStringLiteral("   "));
    f->Command2_Click();
    // Only the question was shown. A name of blanks is empty once trimmed, and it ends the process
    // without an error or a confirmation.
    EXPECT_EQ(d.messages().size(), 1u) << d.summary().toStdString();
    d.clear();
    d.answer(ui::Answer::No);
    d.type(QStringLiteral("NUNCA"));
    f->Command2_Click();
    // After No the input box is not opened at all, so the queued NUNCA is never asked for.
    EXPECT_TRUE(d.inputs().empty());
    EXPECT_EQ(Cuenta(QStringLiteral("select count(*) from grupos where ch = ?"), {Herradura}), 1);
}

}  // namespace
}  // namespace maestros
