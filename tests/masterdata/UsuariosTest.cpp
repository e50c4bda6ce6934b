// The users window against the real server: new accounts, changes with and
// without a new password, deletion, the refusals, the per-centre actions and
// what the window shows.
#include "Maestros.h"

#include "core/Claves.h"
#include "masterdata/Form_Usuarios.h"
#include "platform/ui/Focus.h"
#include "platform/ui/Twips.h"

#include <QClipboard>
#include <QComboBox>
#include <QDateEdit>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>

namespace maestros {
namespace {

// Works the real users window much as a user would: texts are put into its boxes, the toolbar and
// centre buttons are called through their click handlers, and the outcome is read in the recorded
// message boxes, the window's widgets and the usuarios table. SetUp makes a new window after the
// base fixture is ready and loads it. A ScriptedDialogs has to exist before an action that opens a
// box, since it records the message and gives the answer; clearing it between steps makes
// messages()[0] the next message.
const QString Trebol = QStringLiteral("EL TRÉBOL");
const QString Herradura = QStringLiteral("LA HERRADURA");

class UsuariosTest : public MaestrosTest {
protected:
    static void SetUpTestSuite() { OpenSuiteDatabase("md_usuarios", true); }

    // Form_Load is called by hand, as the window is not opened through the main window here.
    // RefusalsOfANewUserWriteNothing calls SetUp again in its loop, and assigning f then destroys
    // the window of the case before.
    void SetUp() override
    {
        MaestrosTest::SetUp();
        f = std::make_unique<Form_Usuarios>();
        f->Form_Load();
    }

    // setEditText accepts a text that is not in the list, which is how unknown or empty centres,
    // statuses and levels get in. The date is not set: DTPicker1 keeps what the window gave it.
    void Llenar(const QString& usuario, const QString& clave, const QString& nombre, const QString& estatus,
                const QString& centro, const QString& nivel)
    {
        f->Text_datos[0]->setText(usuario);
        f->Text_datos[1]->setText(clave);
        f->Text_datos[2]->setText(nombre);
        f->Combo_estatus->setEditText(estatus);
        f->Combo_grupo->setEditText(centro);
        f->Combo_nivel->setEditText(nivel);
    }
    // The handler is called directly once the text is set, and fills the grid with that centre's
    // users. The centre buttons need the text alone, as they read the box when clicked.
    void VerCentro(const QString& centro)
    {
        f->Combo_Carreras2->setEditText(centro);
        f->Combo_Carreras2_Click();
    }
    static db::RecordsetPtr Usuario(const QString& u)
    {
        return Filas(QStringLiteral("select * from usuarios where usuario = ? collate utf8mb4_bin"), {u});
    }
    static QString Clave(const QString& u) { return Usuario(u)->field(QStringLiteral("clave")).toString(); }

    std::unique_ptr<Form_Usuarios> f;
};

TEST_F(UsuariosTest, NewUserIsStoredWithAHashedPasswordAndAServerNumberedKey)
{
    ScriptedDialogs d;
    // The grid is put on the centre the new user will belong to, so that finding maria in it later
    // shows that saving filled it again.
    VerCentro(Herradura);
    f->Toolbar1_ButtonClick(Mantenimiento::BotonNuevo);
    Llenar(QStringLiteral("maria"), QStringLiteral("s3cr3t"), QStringLiteral("María Pérez"), QStringLiteral("Activo"),
           Herradura, NivelUsuario::Supervisor);
    f->Toolbar1_ButtonClick(Mantenimiento::BotonGuardar);

    ASSERT_EQ(d.messages().size(), 1u) << d.summary().toStdString();
    EXPECT_EQ(d.messages()[0].text, QStringLiteral("Los datos fueron almacenados satisfactoriamente"));
    EXPECT_EQ(d.messages()[0].title, QStringLiteral("Información del Sistema"));
    EXPECT_EQ(d.messages()[0].icon, ui::Icon::Information);
    const auto u = Usuario(QStringLiteral("maria"));
    ASSERT_FALSE(u->eof()) << "no row stored";
    const QString clave = u->field(QStringLiteral("clave")).toString();
    EXPECT_NE(clave, QStringLiteral("s3cr3t"));
    EXPECT_TRUE(EsHashClave(clave)) << clave.toStdString();
    EXPECT_TRUE(VerificarClave(QStringLiteral("s3cr3t"), clave));
    EXPECT_FALSE(VerificarClave(QStringLiteral("S3CR3T"), clave));
    EXPECT_EQ(u->field(QStringLiteral("estatus")).toString(), QStringLiteral("Activo"));
    EXPECT_EQ(u->field(QStringLiteral("id_ch")).toInt(), 2);
    EXPECT_EQ(u->field(QStringLiteral("nombre")).toString(), QStringLiteral("María Pérez"));
    EXPECT_EQ(u->field(QStringLiteral("nivel")).toString(), NivelUsuario::Supervisor);
    // Llenar sets no date, so this is the date the window proposes for a new user.
    EXPECT_EQ(u->field(QStringLiteral("fecha_ingreso")).toDate(), QDate::currentDate());
    EXPECT_EQ(u->field(QStringLiteral("mac")).toString(), QString());
    EXPECT_EQ(u->field(QStringLiteral("ip_pc")).toString(), QString());
    EXPECT_TRUE(u->field(QStringLiteral("hora_ingreso")).isNull());
    EXPECT_TRUE(u->field(QStringLiteral("version")).isNull());
    EXPECT_GT(u->field(QStringLiteral("id_usuario")).toLongLong(),
              Cuenta(QStringLiteral("select max(id_usuario) from usuarios where usuario <> 'maria'")));
    // The fields are emptied and stay unlocked; the grid shows the centre's
    // users, the new one among them, without the password column.
    EXPECT_EQ(f->Text_datos[0]->text(), QString());
    EXPECT_EQ(f->Text_datos[1]->text(), QString());
    EXPECT_TRUE(f->Text_datos[0]->isEnabled());
    // FilaDe gives the row whose column 0 holds the name, and -1 when there is none.
    EXPECT_GE(FilaDe(f->DataGrid_Usuarios, 0, QStringLiteral("maria")), 0);
    EXPECT_FALSE(f->DataGrid_Usuarios->recordsetModel()->columnNames().contains(QStringLiteral("clave")));
}

TEST_F(UsuariosTest, RefusalsOfANewUserWriteNothing)
{
    // The kinds of refusal differ in text and title, and only missing data colours fields. "empty
    // level" lists no yellow field because the loop below looks at just three widgets and
    // Combo_nivel is not one of them.
    struct Caso {
        const char* que;
        QString usuario, clave, estatus, centro, nivel;
        QString mensaje, titulo;
        std::vector<int> amarillos;  // 0, 1: Text_datos; 2: Combo_estatus
    } casos[] = {
        {"unknown centre", "nuevo", "x", "Activo", "NO EXISTE", "Taquilla", Form_Usuarios::MensajeCentroInvalido,
         QStringLiteral("VALIDACIÓN DE DATOS"), {}},
        {"empty centre", "nuevo", "x", "Activo", "", "Taquilla", Form_Usuarios::MensajeCentroInvalido,
         QStringLiteral("VALIDACIÓN DE DATOS"), {}},
        {"name taken", "gerente", "x", "Activo", Trebol, "Taquilla", Form_Usuarios::MensajeUsuarioExiste,
         QStringLiteral("Información"), {}},
        {"name taken in another letter case", "GERENTE", "x", "Activo", Trebol, "Taquilla",
         Form_Usuarios::MensajeUsuarioExiste, QStringLiteral("Información"), {}},
        {"empty name and password", "", "", "Activo", Trebol, "Taquilla", Mantenimiento::MensajeRequeridos,
         QStringLiteral("Informacion del Sistema"), {0, 1}},
        {"empty status", "nuevo", "x", "", Trebol, "Taquilla", Mantenimiento::MensajeRequeridos,
         QStringLiteral("Informacion del Sistema"), {2}},
        {"empty level", "nuevo", "x", "Activo", Trebol, "", Mantenimiento::MensajeRequeridos,
         QStringLiteral("Informacion del Sistema"), {}},
    };
    for (const auto& c : casos) {
        // A new window for each case, so that yellow left by one refusal cannot be taken for that
        // of the next.
        SetUp();
        ScriptedDialogs d;
        f->Toolbar1_ButtonClick(Mantenimiento::BotonNuevo);
        Llenar(c.usuario, c.clave, QStringLiteral("Alguien"), c.estatus, c.centro, c.nivel);
        f->Toolbar1_ButtonClick(Mantenimiento::BotonGuardar);
        ASSERT_EQ(d.messages().size(), 1u) << c.que << ": " << d.summary().toStdString();
        EXPECT_EQ(d.messages()[0].text, c.mensaje) << c.que;
        EXPECT_EQ(d.messages()[0].title, c.titulo) << c.que;
        EXPECT_EQ(d.messages()[0].icon, ui::Icon::Critical) << c.que;
        EXPECT_EQ(Cuenta(QStringLiteral("select count(*) from usuarios")), 8) << c.que;
        EXPECT_EQ(f->Text_datos[0]->text(), c.usuario) << c.que << ": the fields keep what was typed";
        // Same order as the numbers in amarillos: 0 and 1 are the name and password boxes, 2 is
        // the status list.
        QWidget* campos[3] = {f->Text_datos[0], f->Text_datos[1], f->Combo_estatus};
        for (int i = 0; i < 3; ++i) {
            // Compared both ways: a listed field must be yellow and an unlisted one must not. For
            // "empty name and password", with {0, 1}, fields 0 and 1 expect true and field 2
            // expects false.
            const bool esperado = std::find(c.amarillos.begin(), c.amarillos.end(), i) != c.amarillos.end();
            EXPECT_EQ(campos[i]->palette().color(QPalette::Base) == ui::colorBgr(Mantenimiento::ColorRequerido),
                      esperado)
                << c.que << ": field " << i;
        }
        EXPECT_TRUE(f->BotonActivo(Mantenimiento::BotonGuardar)) << c.que;
    }
    // The hashed password of the existing user is untouched.
    EXPECT_TRUE(VerificarClave(QStringLiteral("1234"), Clave(QStringLiteral("gerente"))));
}

TEST_F(UsuariosTest, ShownUserKeepsThePasswordBoxEmptyAndChangeKeepsOrReplacesTheHash)
{
    ScriptedDialogs d;
    VerCentro(Trebol);
    // isVisible is true only for a widget whose window is shown, so the checks on DTPicker1 and
    // Label1[8] need this.
    Mostrar(f.get());
    const int fila = FilaDe(f->DataGrid_Usuarios, 0, QStringLiteral("taquilla1"));
    ASSERT_GE(fila, 0);
    ClicFila(f->DataGrid_Usuarios, fila);
    ASSERT_EQ(f->Text_datos[0]->text(), QStringLiteral("taquilla1"));
    EXPECT_EQ(f->Text_datos[1]->text(), QString()) << "a stored password must never reach the box";
    EXPECT_EQ(f->Text_datos[1]->echoMode(), QLineEdit::Password);
    EXPECT_EQ(f->Text_datos[2]->text(), QStringLiteral("Teresa Taquilla"));
    EXPECT_EQ(f->Combo_grupo->currentText(), Trebol);
    EXPECT_EQ(f->Combo_nivel->currentText(), NivelUsuario::Taquilla);
    EXPECT_EQ(f->Combo_estatus->currentText(), QStringLiteral("Activo"));
    EXPECT_TRUE(f->DTPicker1->isVisible());
    EXPECT_TRUE(f->Label1[8]->isVisible());
    // Kept to compare to the letter: hashing the same password again would use another salt, so an
    // equal text proves that the column was left alone.
    const QString antes = Clave(QStringLiteral("taquilla1"));

    // Change without a password: the stored hash stays.
    f->Text_datos[2]->setText(QStringLiteral("Teresa Cambiada"));
    f->Combo_grupo->setEditText(Herradura);
    f->Combo_nivel->setEditText(NivelUsuario::Gerente);
    f->Combo_estatus->setEditText(QStringLiteral("Baja"));
    // A leap day other than today's date; finding it in the row shows that the picked date was
    // written.
    f->DTPicker1->setDate(QDate(2024, 2, 29));
    f->Toolbar1_ButtonClick(Mantenimiento::BotonModificar);
    ASSERT_EQ(d.messages().size(), 1u) << d.summary().toStdString();
    EXPECT_EQ(d.messages()[0].text, QStringLiteral("Los datos fueron Modificados satisfactoriamente"));
    EXPECT_EQ(d.messages()[0].title, QStringLiteral("Información del Sistema"));
    auto u = Usuario(QStringLiteral("taquilla1"));
    EXPECT_EQ(u->field(QStringLiteral("clave")).toString(), antes);
    EXPECT_EQ(u->field(QStringLiteral("nombre")).toString(), QStringLiteral("Teresa Cambiada"));
    EXPECT_EQ(u->field(QStringLiteral("id_ch")).toInt(), 2);
    EXPECT_EQ(u->field(QStringLiteral("nivel")).toString(), NivelUsuario::Gerente);
    EXPECT_EQ(u->field(QStringLiteral("estatus")).toString(), QStringLiteral("Baja"));
    EXPECT_EQ(u->field(QStringLiteral("fecha_ingreso")).toDate(), QDate(2024, 2, 29));
    EXPECT_FALSE(f->DTPicker1->isVisible());
    EXPECT_EQ(f->Text_datos[0]->text(), QString());
    // The same pattern that GridClickOnADeletedUserShowsNothing expects: the toolbar as it stands
    // when no user is shown.
    EXPECT_EQ(EstadoBarra(*f), QStringLiteral("1001001"));

    // Change with a new password: stored hashed. The browse list is still
    // the user clicked in the grid.
    d.clear();
    f->boton_first_Click();
    ASSERT_EQ(f->Text_datos[0]->text(), QStringLiteral("taquilla1"));
    EXPECT_EQ(f->Text_datos[1]->text(), QString());
    f->Text_datos[1]->setText(QStringLiteral("nueva99"));
    f->Toolbar1_ButtonClick(Mantenimiento::BotonModificar);
    ASSERT_EQ(d.messages().size(), 1u) << d.summary().toStdString();
    EXPECT_EQ(d.messages()[0].text, QStringLiteral("Los datos fueron Modificados satisfactoriamente"));
    const QString despues = Clave(QStringLiteral("taquilla1"));
    EXPECT_NE(despues, QStringLiteral("nueva99"));
    EXPECT_TRUE(VerificarClave(QStringLiteral("nueva99"), despues));
    EXPECT_FALSE(VerificarClave(QStringLiteral("1234"), despues));
}

TEST_F(UsuariosTest, ChangeAndDeleteSaySoWhenNoUserHasTheName)
{
    ScriptedDialogs d;
    // Shows an existing user first, which puts the window in the state where Modificar and
    // Eliminar can be used; the name is then typed over.
    f->boton_first_Click();
    f->Text_datos[0]->setText(QStringLiteral("fantasma"));
    f->Text_datos[2]->setText(QStringLiteral("Otro Nombre"));
    f->Toolbar1_ButtonClick(Mantenimiento::BotonModificar);
    ASSERT_EQ(d.messages().size(), 1u) << d.summary().toStdString();
    EXPECT_EQ(d.messages()[0].text, Form_Usuarios::MensajeNoExiste);
    EXPECT_EQ(f->Text_datos[0]->text(), QStringLiteral("fantasma")) << "the fields stay as typed";
    EXPECT_TRUE(f->BotonActivo(Mantenimiento::BotonModificar));

    d.clear();
    f->Toolbar1_ButtonClick(Mantenimiento::BotonEliminar);
    // No answer was scripted, and the second message shows that the deletion went ahead:
    // ScriptedDialogs answers Yes when not told otherwise. The question comes before the missing
    // user is noticed.
    ASSERT_EQ(d.messages().size(), 2u) << d.summary().toStdString();
    EXPECT_EQ(d.messages()[0].text, QStringLiteral(" ¿Esta usted seguro de querer borrar este registro?"));
    EXPECT_EQ(d.messages()[0].title, QStringLiteral("confirmar"));
    EXPECT_EQ(d.messages()[0].buttons, ui::Buttons::YesNo);
    EXPECT_EQ(d.messages()[1].text, Form_Usuarios::MensajeNoExiste);
    EXPECT_EQ(Cuenta(QStringLiteral("select count(*) from usuarios")), 8);
    // The person's name typed for fantasma must not have landed on the user who was shown before.
    EXPECT_EQ(Cuenta(QStringLiteral("select count(*) from usuarios where nombre = 'Otro Nombre'")), 0);

    // With the name box emptied nothing is addressed either.
    d.clear();
    f->Text_datos[0]->clear();
    f->Toolbar1_ButtonClick(Mantenimiento::BotonModificar);
    ASSERT_EQ(d.messages().size(), 1u);
    EXPECT_EQ(d.messages()[0].text, Form_Usuarios::MensajeNoExiste);
}

TEST_F(UsuariosTest, DeleteRemovesTheUserShownOnlyAfterYes)
{
    ScriptedDialogs d;
    // socio belongs to this centre, so his row is in the grid beforehand, and the -1 expected at
    // the end means that the grid was filled again.
    VerCentro(Herradura);
    f->boton_last_Click();
    ASSERT_EQ(f->Text_datos[0]->text(), QStringLiteral("socio"));
    // Scripts a No for the next question; the row and the name box must then be as before.
    d.answer(ui::Answer::No);
    f->Toolbar1_ButtonClick(Mantenimiento::BotonEliminar);
    EXPECT_EQ(Cuenta(QStringLiteral("select count(*) from usuarios where usuario = 'socio'")), 1);
    EXPECT_EQ(f->Text_datos[0]->text(), QStringLiteral("socio"));

    d.clear();
    // With the script cleared the question is answered Yes, and messages() holds the question and
    // then the result.
    f->Toolbar1_ButtonClick(Mantenimiento::BotonEliminar);
    ASSERT_EQ(d.messages().size(), 2u) << d.summary().toStdString();
    EXPECT_EQ(d.messages()[1].text, QStringLiteral("El Registro fue Eliminado Satisfactoriamente"));
    EXPECT_EQ(d.messages()[1].title, QStringLiteral("Información del Sistema"));
    EXPECT_EQ(Cuenta(QStringLiteral("select count(*) from usuarios where usuario = 'socio'")), 0);
    EXPECT_EQ(Cuenta(QStringLiteral("select count(*) from usuarios")), 7);
    EXPECT_EQ(FilaDe(f->DataGrid_Usuarios, 0, QStringLiteral("socio")), -1);
    EXPECT_EQ(f->Text_datos[0]->text(), QString());
}

TEST_F(UsuariosTest, CentreButtonsSuspendActivateAndReleaseEveryUserOfTheCentre)
{
    ScriptedDialogs d;
    // Gives all users a mac and an ip_pc, so that Command3 has something to clear in centre 1 and
    // something to leave alone in centre 2.
    tdb->conn()->execute(QStringLiteral("update usuarios set mac = 'AA:BB:CC:DD:EE:FF', ip_pc = 'x'"));
    VerCentro(Trebol);
    EXPECT_EQ(f->DataGrid_Usuarios->rows(), 6) << "every user of the centre, of every level";

    // Column 0 lists the different statuses of a centre, column 1 its different mac/ip_pc pairs. A
    // single value means that all its users agree; one missed by a suspension would show as
    // "Activo,Baja".
    const auto estados = [](int ch) {
        return Filas(QStringLiteral("select group_concat(distinct estatus order by estatus), "
                                    "group_concat(distinct concat(mac, '/', ip_pc)) from usuarios where id_ch = ?"),
                     {ch});
    };
    // Command1 suspends, Command2 activates and Command3 releases, on the centre that VerCentro
    // left in Combo_Carreras2. The activation has to follow the suspension, as the closing check
    // expects no user at all with the status Baja.
    f->Command1_Click();
    EXPECT_EQ(estados(1)->field(0).toString(), QStringLiteral("Baja")) << "the administrator's own account too";
    EXPECT_EQ(estados(2)->field(0).toString(), QStringLiteral("Activo"));
    EXPECT_EQ(f->DataGrid_Usuarios->cellText(0, 1), QStringLiteral("Baja")) << "the grid is filled again";
    f->Command2_Click();
    EXPECT_EQ(estados(1)->field(0).toString(), QStringLiteral("Activo"));
    f->Command3_Click();
    // Two empty texts joined by the slash: mac and ip_pc are emptied, not set to NULL, which would
    // make concat give NULL.
    EXPECT_EQ(estados(1)->field(1).toString(), QStringLiteral("/"));
    EXPECT_EQ(estados(2)->field(1).toString(), QStringLiteral("AA:BB:CC:DD:EE:FF/x"));
    EXPECT_TRUE(d.messages().empty()) << d.summary().toStdString();

    // An empty or unknown centre changes nothing and shows an empty grid.
    f->Combo_Carreras2->setEditText(QStringLiteral("NINGUNO"));
    f->Command1_Click();
    EXPECT_EQ(f->DataGrid_Usuarios->rows(), 0);
    EXPECT_EQ(Cuenta(QStringLiteral("select count(*) from usuarios where estatus = 'Baja'")), 0);
}

TEST_F(UsuariosTest, BrowseListLevelListsAndCentreLists)
{
    ScriptedDialogs d;
    // The administrator: everyone but the hidden administrator, his level list.
    QStringList vistos;
    f->boton_first_Click();
    // The name is read before each move. recordCount, 7 here, sets the number of readings, and
    // where the move after the last user leads is not looked at.
    for (int i = 0; i < f->rs_lista->recordCount(); ++i, f->boton_next_Click())
        vistos << f->Text_datos[0]->text();
    EXPECT_EQ(vistos.join(QLatin1Char(',')),
              QStringLiteral("admin,gerente,supervisor,taquilla1,taquilla2,subasta,socio"));
    QStringList niveles;
    for (int i = 0; i < f->Combo_nivel->count(); ++i)
        niveles << f->Combo_nivel->itemText(i);
    EXPECT_EQ(niveles.join(QLatin1Char(',')), QStringLiteral("Administrador,Gerente,Taquilla,Subasta,Supervisor"));

    // The hidden administrator: the design list, and his own account.
    Sesion(NivelUsuario::AdministradorOculto);
    // A second window, loaded after the session has changed; f was loaded under the
    // administrator's.
    Form_Usuarios o;
    o.Form_Load();
    niveles.clear();
    for (int i = 0; i < o.Combo_nivel->count(); ++i)
        niveles << o.Combo_nivel->itemText(i);
    EXPECT_EQ(niveles.join(QLatin1Char(',')), QStringLiteral("Taquilla,Subasta,Gerente,Supervisor,Administrador"));
    o.boton_first_Click();
    EXPECT_EQ(o.Text_datos[0]->text(), QStringLiteral("oculto"));

    // The centre lists fill when they get the focus, keeping their text.
    Mostrar(f.get());
    f->Combo_grupo->setEditText(QStringLiteral("CENTRO"));
    f->Toolbar1_ButtonClick(Mantenimiento::BotonNuevo);
    f->Combo_grupo->setEditText(QStringLiteral("CENTRO"));
    f->Combo_grupo->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(f->Combo_grupo->count(), 2);
    EXPECT_EQ(f->Combo_grupo->currentText(), QStringLiteral("CENTRO"));
    EXPECT_EQ(f->Combo_grupo->palette().color(QPalette::Base), ui::colorBgr(ui::FocusYellow));
}

TEST_F(UsuariosTest, LongStoredValuesAreShownAndWrittenBackWhole)
{
    ScriptedDialogs d;
    // "Carlos Administrador" is longer than the 15 characters the name box
    // lets one type.
    f->boton_first_Click();
    ASSERT_EQ(f->Text_datos[0]->text(), QStringLiteral("admin"));
    EXPECT_EQ(f->Text_datos[2]->text(), QStringLiteral("Carlos Administrador"));
    // Nothing was edited, so what is shown is written back. A box that cut at 15 characters would
    // have stored "Carlos Administ".
    f->Toolbar1_ButtonClick(Mantenimiento::BotonModificar);
    EXPECT_EQ(Usuario(QStringLiteral("admin"))->field(QStringLiteral("nombre")).toString(),
              QStringLiteral("Carlos Administrador"));
    // Typing stops at the limit.
    Mostrar(f.get());
    f->Toolbar1_ButtonClick(Mantenimiento::BotonNuevo);
    QTest::keyClicks(f->Text_datos[1], QStringLiteral("1234567890"));
    EXPECT_EQ(f->Text_datos[1]->text(), QStringLiteral("12345678"));
}

TEST_F(UsuariosTest, PastingStopsAtTheLimitOfTheBox)
{
    ScriptedDialogs d;
    Mostrar(f.get());
    f->Toolbar1_ButtonClick(Mantenimiento::BotonNuevo);
    // The limits are 8 for the password, 10 for the user name and 15 for the name. Ctrl+V pastes
    // what fits: "abc" leaves room for 5, giving "abc12345", and a full box with 2 of its 8
    // characters selected takes the "XY" of "XYZ". The line's own paste is all or nothing: "Ana"
    // and 13 digits make 16, so the text stays "Ana".
    const struct {
        const char* que;
        int caja;
        QString antes;
        int inicioSeleccion, largoSeleccion;  // -1: no selection, cursor at the end
        QString pegado;
        bool conTeclas;  // Ctrl+V; else the line's own paste (context menu)
        QString despues;
    } casos[] = {
        {"password, empty box", 1, "", -1, 0, "1234567890", true, "12345678"},
        {"password, after 3 letters", 1, "abc", -1, 0, "1234567890", true, "abc12345"},
        {"password, full box with 2 selected", 1, "abcdefgh", 6, 2, "XYZ", true, "abcdefXY"},
        {"password, fits", 1, "ab", -1, 0, "123456", true, "ab123456"},
        {"user name, full box", 0, "abcdefghij", -1, 0, "k", true, "abcdefghij"},
        {"name, context menu paste past the limit", 2, "Ana", -1, 0, "1234567890123", false, "Ana"},
        {"name, context menu paste that fits", 2, "Ana", -1, 0, " Pérez", false, "Ana Pérez"},
    };
    for (const auto& c : casos) {
        QLineEdit* caja = f->Text_datos[c.caja];
        caja->setText(c.antes);
        caja->setFocus();
        // Placed last, because setText clears a selection and setFocus may change it.
        if (c.inicioSeleccion >= 0)
            caja->setSelection(c.inicioSeleccion, c.largoSeleccion);
        else
            caja->end(false);
        QGuiApplication::clipboard()->setText(c.pegado);
        // The two ways of pasting take different paths: the key arrives as an event at the box,
        // whereas paste() is called on the line edit directly.
        if (c.conTeclas)
            QTest::keyClick(caja, Qt::Key_V, Qt::ControlModifier);
        else
            caja->paste();
        EXPECT_EQ(caja->text(), c.despues) << c.que;
    }
    // A stored name longer than the limit stays whole.
    f->boton_first_Click();
    ASSERT_EQ(f->Text_datos[2]->text(), QStringLiteral("Carlos Administrador"));
    f->Text_datos[2]->setFocus();
    f->Text_datos[2]->end(false);
    QGuiApplication::clipboard()->setText(QStringLiteral("X"));
    // The 20 characters are already beyond the limit of 15: the pasted X finds no room, and the
    // excess is not cut away.
    QTest::keyClick(f->Text_datos[2], Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(f->Text_datos[2]->text(), QStringLiteral("Carlos Administrador"));
}

TEST_F(UsuariosTest, GridClickOnADeletedUserShowsNothing)
{
    ScriptedDialogs d;
    VerCentro(Herradura);
    Mostrar(f.get());
    // Deleted in the table once the grid is filled, as another workstation might do. The grid
    // still has the row, which the click below needs.
    tdb->conn()->execute(QStringLiteral("delete from usuarios where usuario = 'socio'"));
    const int fila = FilaDe(f->DataGrid_Usuarios, 0, QStringLiteral("socio"));
    ASSERT_GE(fila, 0);
    ClicFila(f->DataGrid_Usuarios, fila);
    EXPECT_EQ(f->Text_datos[0]->text(), QString());
    // The click replaced the browse list with the users of that name, of whom there are none now.
    EXPECT_EQ(f->rs_lista->recordCount(), 0);
    EXPECT_EQ(EstadoBarra(*f), QStringLiteral("1001001"));
    f->boton_next_Click();  // nothing to move within
    EXPECT_EQ(f->Text_datos[0]->text(), QString());
    EXPECT_TRUE(d.messages().empty()) << d.summary().toStdString();
}

}  // namespace
}  // namespace maestros
