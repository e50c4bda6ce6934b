// The sales window against a real database with the demo card: its load
// and layout, the racetrack and game selection, the race buttons and horse
// list, the menu and the frames it shows, and what closing gives back to
// the main window.
#include "core/MenuPrincipal.h"
#include "core/ModuloDatos.h"
#include "core/Sesion.h"
#include "platform/ui/Twips.h"
#include "sales/EtiquetaClic.h"
#include "sales/Form_Venta.h"
#include "sales/RegistroVenta.h"
#include "sales/SeleccionVenta.h"
#include "support/ScriptedDialogs.h"
#include "support/Colors.h"
#include "support/FixtureBase.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolBar>

#include "support/MontoPrueba.h"
#include "support/VistaVenta.h"

#include <gtest/gtest.h>

#include <memory>

using testing_support::CambiarValores;
using testing_support::Vista;

using testing_support::ScriptedDialogs;
using testing_support::TestDatabase;

namespace {

// A widget's colours as &H00BBGGRR text, so failures read like the design.
using testing_support::bgrText;
// Reads the Window role of the widget's palette, not a painted pixel, so it works on a window that
// was never shown. PictureOfTheWindowOnTheDemoCard samples real pixels instead.
QString fondo(const QWidget* w) { return bgrText(w->palette().color(QPalette::Window)); }
// The same for the WindowText role, the colour the caption is written in; a label whose text
// colour is set by other means than the palette would not be seen here.
QString letra(const QWidget* w) { return bgrText(w->palette().color(QPalette::WindowText)); }
QString bgr(quint32 v) { return bgrText(v); }

// The values are in &H00BBGGRR order, blue in the high byte and red in the low one: 0x0000FFFF has
// green FF and red FF, hence yellow, and 0x000000FF is pure red. Reading them as RRGGBB would swap
// red and blue.
const QString Amarillo = bgr(0x0000FFFF);
const QString Rojo = bgr(0x000000FF);
const QString Blanco = bgr(0x00FFFFFF);
const QString Negro = bgr(0x00000000);
const QString Plata = bgr(0x00C0C0C0);
// Background of a grid box whose number no horse of the race carries. It has the same value as the
// background of Frame1, and differs from Plata (a horse that runs) and Rojo (a scratched one).
const QString SinCaballo = bgr(0x00400040);
const QString GrisJuego = bgr(0x00E0E0E0);
// Blue FA, green E7, red C9: the light blue of a racetrack button that is not chosen. The chosen
// one turns Amarillo.
const QString FondoHipodromo = bgr(0x00FAE7C9);

// One horse row of a fixture card on the business date.
struct Fila {
    // The rows are written as positional braces, as in {2, 4, "CUATRO", 1, 1, "13:00:00"}, so the
    // order of these fields is part of every card below. Swapping retirado and venta would compile
    // and quietly change what the cards mean.
    int carrera;
    int numero;
    // Converted with fromUtf8 when inserted, so accented names work; a scratched horse's name is
    // not what the list shows, which is RETIRADO.
    const char* nombre;
    // 1 marks the horse scratched: it keeps its row and its place in the count, but its list entry
    // turns red and its grid box is disabled.
    int retirado;
    // 1 when the race is open for sale, 0 when closed. It is given per horse row, so the rows of
    // one race should agree; a race with 0 gets a red button and is passed over when the first
    // open race is looked for.
    int venta;
    // Post time as ISO text, "13:00:00", parsed by QTime::fromString; a text of another form gives
    // an invalid time.
    const char* hora;
};

// Fixture whose tests share one database for the whole suite. SetUp writes the configuration and
// the session globals anew for each test, TearDown takes the added rows out again, and the static
// helpers turn the window's widgets into plain string lists that compare and print well.
// Racetracks added by a test need an id of 10 or more, because that is what TearDown deletes by.
class VentaTest : public testing_support::DialogFixture {
protected:
    // Runs once before the first test, not before each one, so whatever a test leaves in the
    // tables is there for the next.
    static void SetUpTestSuite() { OpenSuiteDatabase("sales_venta", true); }

    void SetUp() override
    {
        tdb->useAsCentral();
        // Each price and count gets its own value so that a test can tell which column reached the
        // window: 2 and 0.5 are the ordinary unit prices, 3 and 4 those of the pick 2, and 4, 5
        // and 6 the horse counts of exacta, trifecta and superfecta. carrera = 3 is the race that
        // a new play goes to.
        exec(QStringLiteral("update configuracion_datos set fecha = CURDATE(), factor = 2, factor2 = 0.5, factorpk1 = 3, "
                            "factorpk2 = 4, carrera = 3, dias = 3, exacta_cantcab = 4, trifecta_cantcab = 5, "
                            "super_cantcab = 6"));
        // The session lives in globals that outlast a window, so they are set before each window
        // is opened. The centre's name ends up in the banner, which the load test compares.
        usuario_actual = QStringLiteral("taquilla1");
        nivel_usuario_actual = NivelUsuario::Taquilla;
        id_ch_actual = 1;
        nombre_ch_actual = QStringLiteral("EL TRÉBOL");
        // Extensions are registered globally and OptionsMenuFramesAndLaterProcedures registers
        // lambdas that refer to its own local variables. Clearing them before and after each test
        // keeps a later window from calling into variables that are gone.
        BorrarExtensionesVenta();
    }

    void TearDown() override
    {
        // Two conditions, because tests add rows in two ways: racetracks of id 10 and up on the
        // business date, and races of 2031 that also include the demo racetrack 3, which the id
        // condition alone would leave behind.
        exec(QStringLiteral("delete from carreras where id_hipodromo >= 10 or fecha <> CURDATE()"));
        exec(QStringLiteral("delete from hipodromos where id_hipodromo >= 10"));
        // Puts back the name that RenamedRacetrackNeverKeepsTheEarlierKey changes; the other tests
        // look the button up by this name.
        exec(QStringLiteral("update hipodromos set hipodromo = 'LA RINCONADA' where id_hipodromo = 1"));
        exec(QStringLiteral("update configuracion_datos set fecha = CURDATE()"));
        BorrarExtensionesVenta();
    }

    // A racetrack and its race rows on the business date.
    static void hipodromo(int id, const QString& nombre, int estatus, std::initializer_list<Fila> filas)
    {
        // The racetrack goes in before its rows, which refer to it by id. With an empty list of
        // rows only the racetrack is made, as the eighteen-race test does before it inserts its
        // own races.
        testing_support::insertRacetrack(conn(), id, nombre, estatus);
        // The rows are inserted in the order given, not sorted. A card can therefore put horse 5
        // before horse 2 to show that the window places horses by number and not by row order.
        for (const Fila& f : filas)
            testing_support::insertRaceRow(conn(), {.fecha = testing_support::BusinessDate,
                                                    .hora = QTime::fromString(QString::fromLatin1(f.hora), Qt::ISODate),
                                                    .carrera = f.carrera, .nu_caballo = f.numero,
                                                    .caballo = QString::fromUtf8(f.nombre), .id_hipodromo = id,
                                                    .retirado = f.retirado, .venta = f.venta});
    }

    // Builds the window and runs its load by a direct call, without showing it, so tests that need
    // focus or keys must call show() themselves. A failed load is recorded with the dialogs that
    // came up, and the window is still returned. The caller owns it, and it goes at the end of the
    // scope.
    std::unique_ptr<Form_Venta> abrir()
    {
        // Whatever the load reads must be in the database before this point; tests that add a
        // racetrack or change the date do so first and then open a window.
        auto w = std::make_unique<Form_Venta>();
        EXPECT_TRUE(w->Form_Load()) << d.summary().toStdString();
        return w;
    }

    // Finds a racetrack's button by its caption, since its index depends on which other racetracks
    // race that day. On the demo card LA RINCONADA is button 1 after GULFSTREAM PARK; with
    // HIPODROMO CERRADO added it becomes button 2.
    static int botonDe(const Form_Venta& w, const QString& nombre)
    {
        // isHidden() tells whether the button itself was hidden, while isVisible() would be false
        // for every button as long as the window is not shown.
        for (int i = 0; i < Form_Venta::NumHipodromos; ++i)
            if (!Vista(w).Bton_Hipodromos[i]->isHidden() && Vista(w).Bton_Hipodromos[i]->text() == nombre)
                return i;
        // The failure is recorded and the search still returns a valid index, so that the test
        // goes on to its other checks instead of indexing outside the array.
        ADD_FAILURE() << "no racetrack button " << nombre.toStdString();
        return 0;
    }

    // The captions of the buttons not hidden, in button order, so a comparison checks both which
    // racetracks are offered and their order.
    static QStringList hipodromosMostrados(const Form_Venta& w)
    {
        QStringList out;
        for (QPushButton* b : Vista(w).Bton_Hipodromos)
            if (!b->isHidden())
                out << b->text();
        return out;
    }

    // The race buttons shown: caption and colour, "2W" or "3R".
    static QStringList carrerasMostradas(const Form_Venta& w)
    {
        // The caption is read from the button rather than worked out from its position: a card of
        // races 2, 3 and 5 gives "2W", "3R", "5W" on the first three buttons. A background that is
        // neither red nor white is appended as its colour text, so that it shows in the failure
        // message.
        QStringList out;
        for (QLabel* l : Vista(w).Label_numero)
            if (!l->isHidden())
                out << l->text() + (fondo(l) == Rojo ? QStringLiteral("R") : fondo(l) == Blanco ? QStringLiteral("W")
                                                                                                  : fondo(l));
        return out;
    }

    // The horse list, one entry per row: "number:name", "" for an empty row.
    static QStringList lista(const Form_Venta& w)
    {
        // Row r belongs to horse r + 1, so a gap in the numbers is kept as an empty string: horses
        // 1, 2, 4 and 5 give four entries and an empty third one. Dropping inner gaps would hide a
        // horse listed in the wrong row.
        QStringList out;
        for (int r = 0; r < Form_Venta::NumCaballos; ++r) {
            const QString n = Vista(w).Label_nu[r]->text();
            const QString c = Vista(w).Label_caballo_mostrar[r]->text();
            // A row counts as empty when both labels are empty. A number left over without a name
            // comes out as "3:" and makes the comparison fail.
            out << (n.isEmpty() && c.isEmpty() ? QString() : n + QStringLiteral(":") + c);
        }
        // Removes the unused rows at the end, so a race of seven horses gives seven entries and a
        // cleared list gives an empty one.
        while (!out.isEmpty() && out.last().isEmpty())
            out.removeLast();
        return out;
    }

    // The time comes from the database, as the minutes to post are counted from the server's time
    // and not from this machine's clock. Tests read it before and after an action to bound the
    // moment in which the window read it.
    static QTime horaServidor()
    {
        return tdb->conn()->query(QStringLiteral("select hora from configuracion"))->field(0).toTime();
    }

    // The post time of a race of the business date (the demo's follow the
    // moment its database was made).
    static QTime horaPartida(int id_hipodromo, int carrera)
    {
        // Each horse row carries the post time of its race, so min() reduces them to one value.
        // For a race without rows the query yields null, which turns into an invalid time.
        return tdb->conn()
            ->query(QStringLiteral("select min(hora) from carreras where id_hipodromo=? and carrera=? and "
                                   "fecha=(select fecha from configuracion)"),
                    {id_hipodromo, carrera})
            ->field(0)
            .toTime();
    }

};

// Compares the freshly loaded window with its design before any choice is made: places, captions,
// colours, stacking and what starts hidden. Expected places go through the same ui::twipsRect
// conversion as a whole rectangle, so rounding to pixels cannot make a correct place differ.
TEST_F(VentaTest, LayoutAtItsDesignPlaces)
{
    auto w = abrir();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("VENTA"));
    EXPECT_EQ(fondo(Vista(*w).Cliente), bgr(0x00400040));
    EXPECT_EQ(fondo(Vista(*w).Frame_principal), Blanco);
    // The window's own size is left alone; the principal frame is what carries the design size
    // that the other places are measured in.
    EXPECT_EQ(Vista(*w).Frame_principal->size(), ui::twipsRect(0, 0, 15135, 9405).size());

    // One control with its parent and its left, top, width and height in twips. The name is
    // checked against the object name too, and for control arrays it includes the index, as in
    // "Bton_Hipodromos(4)". The game buttons do not stand in index order: number 9 is leftmost at
    // 240, and number k from 0 to 8 stands at 1680 + 1440 * k, so number 3 is at 6000.
    struct Lugar {
        const char* nombre;
        QWidget* control;
        QWidget* padre;
        int l, t, a, h;
    } lugares[] = {
        {"Label_Barner", Vista(*w).Label_Barner, Vista(*w).Frame_principal, 120, 120, 14895, 375},
        {"Frame1", Vista(*w).Frame1, Vista(*w).Frame_principal, 120, 600, 14920, 8385},
        {"Bton_Hipodromos(0)", Vista(*w).Bton_Hipodromos[0], Vista(*w).Frame1, 0, 360, 1492, 495},
        {"Bton_Hipodromos(4)", Vista(*w).Bton_Hipodromos[4], Vista(*w).Frame1, 5945, 360, 1492, 495},
        {"Bton_Hipodromos(9)", Vista(*w).Bton_Hipodromos[9], Vista(*w).Frame1, 13370, 360, 1492, 495},
        {"Bton_Hipodromos(10)", Vista(*w).Bton_Hipodromos[10], Vista(*w).Frame1, 0, 840, 1492, 495},
        {"Bton_Hipodromos(17)", Vista(*w).Bton_Hipodromos[17], Vista(*w).Frame1, 10400, 840, 1492, 495},
        {"Frame_Caballos", Vista(*w).Frame_Caballos, Vista(*w).Frame1, 0, 1440, 3480, 5775},
        {"Frame_wps", Vista(*w).Frame_wps, Vista(*w).Frame1, 3480, 1440, 6240, 5655},
        {"Frame_bton_Numericos", Vista(*w).Frame_bton_Numericos, Vista(*w).Frame1, 9720, 1440, 3855, 5775},
        {"boton_cobrar", Vista(*w).boton_cobrar, Vista(*w).Frame1, 13575, 1470, 1270, 855},
        {"boton_cuadrefinal", Vista(*w).boton_cuadrefinal, Vista(*w).Frame1, 13575, 2340, 1270, 855},
        {"Command1", Vista(*w).Command1, Vista(*w).Frame1, 13575, 3210, 1270, 855},
        {"Boton_Buscar", Vista(*w).Boton_Buscar, Vista(*w).Frame1, 13575, 4080, 1270, 855},
        {"Btn_AnularBoletos", Vista(*w).Btn_AnularBoletos, Vista(*w).Frame1, 13575, 4950, 1270, 855},
        {"boton_salir", Vista(*w).boton_salir, Vista(*w).Frame1, 13575, 5820, 1270, 855},
        {"Bton_Juegos(9)", Vista(*w).Bton_Juegos[9], Vista(*w).Frame1, 240, 7320, 1450, 855},
        {"Bton_Juegos(0)", Vista(*w).Bton_Juegos[0], Vista(*w).Frame1, 1680, 7320, 1450, 855},
        {"Bton_Juegos(3)", Vista(*w).Bton_Juegos[3], Vista(*w).Frame1, 6000, 7320, 1450, 855},
        {"Bton_Juegos(7)", Vista(*w).Bton_Juegos[7], Vista(*w).Frame1, 11760, 7320, 1450, 855},
        {"Bton_Juegos(8)", Vista(*w).Bton_Juegos[8], Vista(*w).Frame1, 13200, 7320, 1450, 855},
        {"Frame_Retirado", Vista(*w).Frame_Retirado, Vista(*w).Frame_principal, 4320, 1200, 6975, 7215},
        {"Label_administrador", Vista(*w).Label_administrador, Vista(*w).Frame_principal, 120, 9000, 5295, 255},
        {"Label_tecnico", Vista(*w).Label_tecnico, Vista(*w).Frame_principal, 9600, 9000, 5415, 255},
    };
    for (const auto& l : lugares) {
        // geometry() is relative to the parent, so the same numbers under another parent would be
        // another place on the screen; both are needed.
        EXPECT_EQ(l.control->parentWidget(), l.padre) << l.nombre;
        EXPECT_EQ(l.control->geometry(), ui::twipsRect(l.l, l.t, l.a, l.h)) << l.nombre;
        EXPECT_EQ(l.control->objectName(), QString::fromLatin1(l.nombre));
    }

    // Colours and captions of the design.
    EXPECT_EQ(fondo(Vista(*w).Label_Barner), bgr(0x00400040));
    EXPECT_EQ(letra(Vista(*w).Label_Barner), Blanco);
    EXPECT_EQ(Vista(*w).Frame1->title(), QStringLiteral("VENTA"));
    EXPECT_EQ(fondo(Vista(*w).Frame1), bgr(0x00400040));
    EXPECT_EQ(Vista(*w).Label1[0]->text(), QStringLiteral("VENTA DE GANADORES"));
    EXPECT_EQ(fondo(Vista(*w).Label1[0]), Blanco);
    EXPECT_EQ(fondo(Vista(*w).Frame_wps), bgr(0x009D730F));
    EXPECT_EQ(fondo(Vista(*w).Frame_Caballos), bgr(0x00400040));
    EXPECT_EQ(fondo(Vista(*w).Bton_Hipodromos[0]), FondoHipodromo);
    // The position in this array is the button index that Bton_Juegos_Click takes. Index 8 has no
    // caption, and index 9 is the win/place/show sale, highlighted from the start.
    const char* juegos[10] = {"Exacta", "Trifecta", "Superfecta", "Pick 2", "Pick 3", "Pick 4", "Pick 5", "Pick 6", "", "WPS"};
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(Vista(*w).Bton_Juegos[i]->text(), QString::fromLatin1(juegos[i])) << i;
        EXPECT_EQ(fondo(Vista(*w).Bton_Juegos[i]), i == 9 ? Amarillo : GrisJuego) << i;
    }
    const char* derecha[6] = {"Cobrar", "Reporte", "Limpiar", "Boletos", "Anular", "Salir"};
    QPushButton* botones[6] = {Vista(*w).boton_cobrar, Vista(*w).boton_cuadrefinal, Vista(*w).Command1, Vista(*w).Boton_Buscar, Vista(*w).Btn_AnularBoletos,
                               Vista(*w).boton_salir};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(botones[i]->text(), QString::fromLatin1(derecha[i]));
    EXPECT_EQ(Vista(*w).boton_salir->toolTip(), QStringLiteral("SALIR DEL SISTEMA"));
    EXPECT_EQ(Vista(*w).Boton_procesar->toolTip(), QStringLiteral("PROCESAR JUGADA"));
    EXPECT_EQ(Vista(*w).Command4->toolTip(), QStringLiteral("NUEVA JUGADA"));
    EXPECT_EQ(Vista(*w).Bton_Ok->text(), QStringLiteral("Aceptar"));
    EXPECT_EQ(Vista(*w).Bton_Limpiar->text(), QStringLiteral("Limpiar"));
    for (int k = 0; k < 10; ++k)
        EXPECT_EQ(Vista(*w).Bton_numerico[k]->text(), QString::number(k));
    // Fields 2, 3 and 4 accept ten characters; the others hold race or horse numbers and accept
    // two, so 99 is the highest number that can be typed.
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(Vista(*w).Text_datos_V1[i]->maxLength(), i == 2 || i == 3 || i == 4 ? 10 : 2) << i;
    // Field 9 is the last leg of a pick, worked out from the first leg and the number of legs, so
    // the clerk cannot type in it.
    EXPECT_TRUE(Vista(*w).Text_datos_V1[9]->isReadOnly());

    // The horse list's design: number colours per row, headings, minutes.
    EXPECT_EQ(Vista(*w).Label3[7]->text(), QStringLiteral("CAR."));
    EXPECT_EQ(Vista(*w).Label3[8]->text(), QStringLiteral("MTP:"));
    EXPECT_EQ(Vista(*w).Label3[3]->text(), QStringLiteral("Nº "));
    EXPECT_EQ(Vista(*w).Label3[4]->text(), QStringLiteral("Caballo"));
    EXPECT_EQ(Vista(*w).Label_mp->text(), QStringLiteral("0"));
    EXPECT_EQ(letra(Vista(*w).Label_mp), bgr(0x0080FFFF));
    for (int r = 0; r < Form_Venta::NumCaballos; ++r) {
        // Compared with the function that gives the row colours, so this ties each number label to
        // its own row's entry without repeating the colours here.
        EXPECT_EQ(fondo(Vista(*w).Label_nu[r]), bgr(ColoresFilaNumero(r).fondo)) << r;
        EXPECT_EQ(letra(Vista(*w).Label_nu[r]), bgr(ColoresFilaNumero(r).texto)) << r;
    }
    for (int k = 0; k < Form_Venta::NumCarreras; ++k) {
        // The race buttons are hidden until a racetrack is chosen, but already carry 1, 2, 3 and
        // so on; the choice then writes the races of the card over these numbers.
        EXPECT_TRUE(Vista(*w).Label_numero[k]->isHidden()) << k;
        EXPECT_EQ(Vista(*w).Label_numero[k]->text(), QString::number(k + 1)) << k;
        EXPECT_EQ(letra(Vista(*w).Label_numero[k]), bgr(0x00400040)) << k;
    }

    // Hidden at start: the game frames, the cashing and list frames, the
    // entry's labels; the game frames lie above the win/place/show frame
    // and the keypad, the cashing frames above the frame of the sale.
    for (QWidget* m : {static_cast<QWidget*>(Vista(*w).Frame_Exacta), static_cast<QWidget*>(Vista(*w).Frame_Trifecta),
                       static_cast<QWidget*>(Vista(*w).Frame_Superfecta), static_cast<QWidget*>(Vista(*w).Frame_Pick6)}) {
        EXPECT_TRUE(m->isHidden()) << m->objectName().toStdString();
        EXPECT_EQ(m->parentWidget(), Vista(*w).Frame1);
        // Qt paints sibling widgets in the order of the parent's children, so a higher index lies
        // on top. A game frame below the keypad in that order would open partly covered by it.
        EXPECT_GT(Vista(*w).Frame1->children().indexOf(m), Vista(*w).Frame1->children().indexOf(Vista(*w).Frame_wps));
        EXPECT_GT(Vista(*w).Frame1->children().indexOf(m), Vista(*w).Frame1->children().indexOf(Vista(*w).Frame_bton_Numericos));
    }
    for (QGroupBox* m : {Vista(*w).Frame_CobroBoleto, Vista(*w).Frame_CuadreFinal, Vista(*w).Frame_Retirado, Vista(*w).Frame_Boletos}) {
        EXPECT_TRUE(m->isHidden()) << m->objectName().toStdString();
        // The same rule among the children of the principal frame: these frames open over the
        // whole sale frame, so they must come after it.
        EXPECT_GT(Vista(*w).Frame_principal->children().indexOf(m), Vista(*w).Frame_principal->children().indexOf(Vista(*w).Frame1));
    }
    EXPECT_EQ(Vista(*w).Frame_CobroBoleto->title(), QStringLiteral("COBRAR UN BOLETO"));
    EXPECT_EQ(Vista(*w).Frame_CuadreFinal->title(), QStringLiteral("RESUMEN DE VENTAS DEL DIA"));
    EXPECT_EQ(Vista(*w).Frame_Retirado->title(), QStringLiteral("RETIRADOS DEL DIA"));
    EXPECT_EQ(Vista(*w).Frame_Boletos->title(), QStringLiteral("VENTAS Y PAGOS"));
    EXPECT_FALSE(Vista(*w).Frame_wps->isHidden());
    // The win/place/show frame ends where the keypad begins, and the horse
    // list where it begins: the three show whole side by side.
    EXPECT_FALSE(Vista(*w).Frame_wps->geometry().intersects(Vista(*w).Frame_bton_Numericos->geometry()));
    // QRect::right() is the last column inside the rectangle, so one more is the first free one.
    // In twips the frame ends at 3480 + 6240 = 9720, which is the left edge of the keypad.
    EXPECT_EQ(Vista(*w).Frame_wps->geometry().right() + 1, Vista(*w).Frame_bton_Numericos->x());
    EXPECT_FALSE(Vista(*w).Frame_wps->geometry().intersects(Vista(*w).Frame_Caballos->geometry()));
    // Likewise 0 + 3480 = 3480, the left edge of the win/place/show frame.
    EXPECT_EQ(Vista(*w).Frame_Caballos->geometry().right() + 1, Vista(*w).Frame_wps->x());
    EXPECT_TRUE(Vista(*w).Label_Retirado->isHidden());
    EXPECT_TRUE(Vista(*w).Label_Monto->isHidden());
    EXPECT_EQ(Vista(*w).Label_Retirado->text(), QStringLiteral("RETIRADO"));

    // Each exotic column and pick leg has 22 boxes; box b is horse b + 1.
    for (Form_Venta::Columna* c : Vista(*w).ColumnasExacta())
        for (int b = 0; b < Form_Venta::NumCaballos; ++b) {
            EXPECT_EQ((*c)[b]->parentWidget(), Vista(*w).Frame_Exacta);
            EXPECT_EQ((*c)[b]->text(), QString::number(b + 1));
        }
    // A sample of the other grids, with the last box (21, for horse 22) and the first, to check
    // that each column was built to its end and in its own frame.
    EXPECT_EQ(Vista(*w).Check_CT3[21]->parentWidget(), Vista(*w).Frame_Trifecta);
    EXPECT_EQ(Vista(*w).Check_CSF4[0]->objectName(), QStringLiteral("Check_CSF4(0)"));
    EXPECT_EQ(Vista(*w).Check_PS6[21]->parentWidget(), Vista(*w).Frame_Pick6);
    EXPECT_EQ(Vista(*w).Text_datos_V1[5]->parentWidget(), Vista(*w).Frame_Exacta);
    EXPECT_EQ(Vista(*w).Text_datos_V1[8]->parentWidget(), Vista(*w).Frame_Pick6);
    EXPECT_EQ(Vista(*w).Label_Factor[7]->parentWidget(), Vista(*w).Frame_Pick6);
}

// Checks what the load alone sets, before any click: values from the configuration written by
// SetUp, the banner and contact texts, the date and the starting state of the sale. The racetracks
// come in name order, and no race is chosen yet.
TEST_F(VentaTest, LoadReadsTheConfigurationAndTheRacetracksOfTheDay)
{
    auto w = abrir();
    EXPECT_EQ(hipodromosMostrados(*w), (QStringList{QStringLiteral("GULFSTREAM PARK"), QStringLiteral("LA RINCONADA")}));
    // The blank after the centre's name is part of the text that the window builds.
    EXPECT_EQ(Vista(*w).Label_Barner->text(), QStringLiteral("CENTRO HÍPICO EL TRÉBOL "));
    EXPECT_EQ(Vista(*w).Label_administrador->text(), QStringLiteral("Admin: 0212-5550101"));
    EXPECT_EQ(Vista(*w).Label_tecnico->text(), QStringLiteral("Técnico: 0212-5550199"));
    // Compared with the date of the database, which SetUp also used for the business date, not
    // with the date of this machine.
    EXPECT_EQ(Vista(*w).DTPicker1->date(), tdb->conn()->query(QStringLiteral("select CURDATE()"))->field(0).toDate());
    EXPECT_EQ(w->ValoresActuales().diasvalidez, 3);
    EXPECT_EQ(w->ValoresActuales().cantcabexacta, 4);
    EXPECT_EQ(w->ValoresActuales().cantcabtrifecta, 5);
    EXPECT_EQ(w->ValoresActuales().cantcabsuper, 6);
    EXPECT_EQ(w->ValoresActuales().factoractual, M(2.0));
    // Zero means that no racetrack is chosen; the game buttons refuse the exotic games and picks
    // while it is so.
    EXPECT_EQ(w->ValoresActuales().idhipodromo, 0);
    EXPECT_EQ(w->ValoresActuales().tipojuego, 0);
    EXPECT_EQ(w->ValoresActuales().campoactual, 0);
    // Unit prices with a decimal comma; the pick labels wait for the pick
    // buttons.
    for (int k = 0; k < 8; ++k) {
        // Labels come in pairs, first price on the even index and second on the odd one: k = 0
        // gives "2", k = 1 gives "0,5", and 6 and 7 belong to the picks and are still empty.
        const QString esperado = k >= 6 ? QString() : k % 2 == 0 ? QStringLiteral("2") : QStringLiteral("0,5");
        EXPECT_EQ(Vista(*w).Label_Factor[k]->text(), esperado) << "Label_Factor(" << k << ")";
        EXPECT_EQ(fondo(Vista(*w).Label_Factor[k]), k % 2 == 0 ? Amarillo : Plata) << k;
    }
    // Label 1 shows "0,5" and Factor(1) gives the amount 0.5, so the decimal comma of the label is
    // understood when the price is read back.
    EXPECT_EQ(w->Factor(1), M(0.5));
    EXPECT_TRUE(Vista(*w).Timer1->isActive());
    // The interval is in milliseconds, so the timer fires every 20 seconds.
    EXPECT_EQ(Vista(*w).Timer1->interval(), 20000);
    EXPECT_TRUE(d.messages().empty()) << d.summary().toStdString();
}

TEST_F(VentaTest, RacetrackButtonsOnlyForRacetracksOfStatusOneRacingThatDayAtMostTwenty)
{
    // 21 racetracks racing on another date, given in reverse name order,
    // and SANTA ANITA (status 0) racing that day too.
    for (int i = 21; i >= 1; --i) {
        // Ids run from 100 to 120, inside the range that TearDown deletes. The number is padded to
        // two digits, since "HIPODROMO 10" would otherwise sort before "HIPODROMO 2".
        exec(QStringLiteral("insert into hipodromos (id_hipodromo, hipodromo, estatus, id_clase) values (?, ?, 1, 1)"),
             {99 + i, QStringLiteral("HIPODROMO %1").arg(i, 2, 10, QLatin1Char('0'))});
        exec(QStringLiteral("insert into carreras (fecha, hora, carrera, caballo, nu_caballo, id_hipodromo, venta) "
                            "values ('2031-05-05', '13:00:00', 1, 'UNO', 1, ?, 1), ('2031-05-05', '13:30:00', 2, 'DOS', 1, ?, 1)"),
             {99 + i, 99 + i});
    }
    // SANTA ANITA, id 3, races on two dates: on the 5th beside the others and on the 7th alone.
    // The second date shows that its status keeps it out even when no other racetrack could take
    // the place.
    exec(QStringLiteral("insert into carreras (fecha, hora, carrera, caballo, nu_caballo, id_hipodromo, venta) "
                        "values ('2031-05-05', '13:00:00', 1, 'UNO', 1, 3, 1), ('2031-05-07', '13:00:00', 1, 'UNO', 1, 3, 1)"));

    struct Caso {
        const char* fecha;
        int botones;
        const char* primero;
        const char* ultimo;
    } casos[] = {
        {"2031-05-05", 20, "HIPODROMO 01", "HIPODROMO 20"},  // the 21st gets none; SANTA ANITA none
        {"2031-05-06", 0, nullptr, nullptr},                 // nobody races
        {"2031-05-07", 0, nullptr, nullptr},                 // only a racetrack of status 0 races
    };
    for (const auto& c : casos) {
        // The window takes its date at load, so the date is changed first and a new window opened
        // for each case.
        exec(QStringLiteral("update configuracion_datos set fecha = ?"), {QString::fromLatin1(c.fecha)});
        auto w = abrir();
        const QStringList b = hipodromosMostrados(*w);
        ASSERT_EQ(b.size(), c.botones) << c.fecha << ": " << b.join(QStringLiteral(", ")).toStdString();
        if (c.botones > 0) {
            EXPECT_EQ(b.first(), QString::fromLatin1(c.primero)) << c.fecha;
            EXPECT_EQ(b.last(), QString::fromLatin1(c.ultimo)) << c.fecha;
            for (int i = 1; i < b.size(); ++i)
                EXPECT_LT(b[i - 1], b[i]) << "name order";
            // The loop above shows that the names rise; this one fixes which name stands on which
            // button, so that a skipped racetrack is caught as well.
            for (int i = 0; i < 20; ++i)
                EXPECT_EQ(Vista(*w).Bton_Hipodromos[i]->text(), QStringLiteral("HIPODROMO %1").arg(i + 1, 2, 10, QLatin1Char('0')));
        }
        EXPECT_FALSE(b.contains(QStringLiteral("SANTA ANITA"))) << c.fecha;
    }
}

TEST_F(VentaTest, RacetrackChoiceSetsTheRaceFieldTheRaceButtonsAndTheList)
{
    // A racetrack of status 1 whose three races are all closed: it gets its button, but choosing
    // it finds no race to sell.
    hipodromo(11, QStringLiteral("HIPODROMO CERRADO"), 1,
              {{1, 1, "UNO", 0, 0, "12:00:00"}, {2, 1, "DOS", 0, 0, "12:30:00"}, {3, 1, "TRES", 0, 0, "13:00:00"}});
    struct Caso {
        const char* hipodromo;
        bool porLista;  // chosen from the racetrack list instead of its button
        int id;
        // Text of the race field after the choice, the first open race: "2" on GULFSTREAM PARK,
        // whose race 1 is closed, and empty when no race is open.
        const char* carrera;
        QStringList botones;
        const char* primerCaballo;  // list row 0
        bool mensaje;               // "No hay Ninguna Carrera activa"
        int partida;                // race whose post time the minutes count to; 0: "77" kept
    } casos[] = {
        {"LA RINCONADA", false, 1, "1", {"1W", "2W", "3W", "4W", "5W", "6W"}, "1:EL GRAN ESTELAR", false, 1},
        {"GULFSTREAM PARK", false, 2, "2", {"1R", "2W", "3W", "4W", "5W"}, "1:OCEAN BREEZE", false, 2},
        {"HIPODROMO CERRADO", false, 11, "", {"1R", "2R", "3R"}, nullptr, true, 0},
        // The list computes no minutes; the race field, unchanged at "1",
        // loads nothing either.
        {"LA RINCONADA", true, 1, "1", {"1W", "2W", "3W", "4W", "5W", "6W"}, "1:EL GRAN ESTELAR", false, 0},
        // Here the race field changes from "1" to "2", and its change loads
        // race 2 with its minutes.
        {"GULFSTREAM PARK", true, 2, "2", {"1R", "2W", "3W", "4W", "5W"}, "1:OCEAN BREEZE", false, 2},
    };
    for (const auto& c : casos) {
        const std::string n = std::string(c.hipodromo) + (c.porLista ? " (list)" : " (button)");
        d.clear();
        auto w = abrir();
        // A value the window would not come up with here: if it is still there after the choice,
        // no minutes were computed.
        Vista(*w).Label_mp->setText(QStringLiteral("77"));
        const QTime antes = horaServidor();
        if (c.porLista) {
            // Chosen by button first so that one button is yellow and the race field holds "1".
            // The list choice must then take the highlight away, and whether the race field
            // changes decides if the minutes are computed.
            w->Bton_Hipodromos_Click(botonDe(*w, QStringLiteral("LA RINCONADA")));  // highlighted first
            Vista(*w).Label_mp->setText(QStringLiteral("77"));
            // The list is empty until it gets the focus, so the handler has to run before the name
            // is searched; otherwise findText would return -1.
            w->Combo_Hipodromo_GotFocus();
            EXPECT_EQ(fondo(Vista(*w).Combo_Hipodromo), bgr(0x0080FFFF)) << n;
            const int i = Vista(*w).Combo_Hipodromo->findText(QString::fromLatin1(c.hipodromo));
            ASSERT_GE(i, 0) << n;
            Vista(*w).Combo_Hipodromo->setCurrentIndex(i);
            w->Combo_Hipodromo_Click();
        } else {
            w->Bton_Hipodromos_Click(botonDe(*w, QString::fromLatin1(c.hipodromo)));
        }
        const QTime despues = horaServidor();
        EXPECT_EQ(w->ValoresActuales().idhipodromo, c.id) << n;
        EXPECT_EQ(w->ValoresActuales().nombrehipodromo, QString::fromLatin1(c.hipodromo)) << n;
        EXPECT_EQ(Vista(*w).Combo_Hipodromo->currentText(), QString::fromLatin1(c.hipodromo)) << n;
        EXPECT_EQ(w->ValoresActuales().campoactual, 1) << n;
        EXPECT_EQ(Vista(*w).Text_datos_V1[0]->text(), QString::fromLatin1(c.carrera)) << n;
        EXPECT_EQ(carrerasMostradas(*w), c.botones) << n;
        for (int i = 0; i < Form_Venta::NumHipodromos; ++i) {
            // Only a choice by button leaves a button yellow. After a choice from the list each
            // button must be back to the plain blue, the one of the chosen racetrack included.
            const bool elegido = !c.porLista && Vista(*w).Bton_Hipodromos[i]->text() == QString::fromLatin1(c.hipodromo);
            EXPECT_EQ(fondo(Vista(*w).Bton_Hipodromos[i]), elegido ? Amarillo : FondoHipodromo) << n << " button " << i;
        }
        const QStringList l = lista(*w);
        if (c.primerCaballo) {
            EXPECT_EQ(l.value(0), QString::fromUtf8(c.primerCaballo)) << n;
        }
        else {
            EXPECT_TRUE(l.isEmpty()) << n;
        }
        if (c.mensaje) {
            ASSERT_EQ(d.messages().size(), 1u) << n << d.summary().toStdString();
            EXPECT_EQ(d.messages()[0].text, QStringLiteral("No hay Ninguna Carrera activa"));
            EXPECT_EQ(d.messages()[0].title, QStringLiteral("Verifique el Hipodromo"));
            EXPECT_EQ(d.messages()[0].icon, ui::Icon::Critical);
        } else {
            EXPECT_TRUE(d.messages().empty()) << n << ": " << d.summary().toStdString();
        }
        // Minutes to post: from the server time to the first open race's
        // post time.
        if (c.partida == 0) {
            EXPECT_EQ(Vista(*w).Label_mp->text(), QStringLiteral("77")) << n;
        } else {
            const QTime partida = horaPartida(c.id, c.partida);
            // The minute can turn between the two readings of the server time, and the window read
            // it somewhere between them, so both results are accepted.
            const QStringList posibles = {QString::number(MinutosParaPartida(antes, partida)),
                                          QString::number(MinutosParaPartida(despues, partida))};
            EXPECT_TRUE(posibles.contains(Vista(*w).Label_mp->text())) << n << ": " << Vista(*w).Label_mp->text().toStdString();
        }
    }
}

// Runs the racetrack list with real clicks and keys instead of direct handler calls. That needs a
// shown and active window, since Qt gives keyboard focus only within the active one.
TEST_F(VentaTest, RacetrackListFilledOnFocusAndChosenFromTheKeyboard)
{
    auto w = abrir();
    w->show();
    QApplication::setActiveWindow(w.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    EXPECT_EQ(Vista(*w).Combo_Hipodromo->count(), 0) << "empty until it first gets the focus";
    // The focus is put on another field first, so that the click on the list is a real change of
    // focus and its handler runs.
    Vista(*w).Text_datos_V1[1]->setFocus();
    // A click gives it the focus: the racetracks of the day, nothing chosen
    // yet, light yellow.
    QTest::mouseClick(Vista(*w).Combo_Hipodromo->lineEdit(), Qt::LeftButton);
    ASSERT_EQ(Vista(*w).Combo_Hipodromo->count(), 2);
    EXPECT_EQ(Vista(*w).Combo_Hipodromo->itemText(0), QStringLiteral("GULFSTREAM PARK"));
    EXPECT_EQ(Vista(*w).Combo_Hipodromo->itemText(1), QStringLiteral("LA RINCONADA"));
    // With nothing chosen, index -1, the first press of Down lands on row 0. With row 0 already
    // current it would go to row 1 and skip the first racetrack.
    EXPECT_EQ(Vista(*w).Combo_Hipodromo->currentIndex(), -1);
    EXPECT_EQ(fondo(Vista(*w).Combo_Hipodromo), bgr(0x0080FFFF));
    // Key Down chooses the first racetrack of the list; the focus goes to
    // the race field and the list turns white again.
    QTest::keyClick(Vista(*w).Combo_Hipodromo, Qt::Key_Down);
    EXPECT_EQ(w->ValoresActuales().nombrehipodromo, QStringLiteral("GULFSTREAM PARK"));
    EXPECT_EQ(w->ValoresActuales().idhipodromo, 2);
    EXPECT_EQ(Vista(*w).Text_datos_V1[0]->text(), QStringLiteral("2"));
    EXPECT_EQ(QApplication::focusWidget(), Vista(*w).Text_datos_V1[0]);
    EXPECT_EQ(fondo(Vista(*w).Combo_Hipodromo), Blanco);
    // Focused again after a choice: filled afresh, the chosen name still
    // shown, and Down again starts at the first racetrack.
    QTest::mouseClick(Vista(*w).Combo_Hipodromo->lineEdit(), Qt::LeftButton);
    EXPECT_EQ(Vista(*w).Combo_Hipodromo->count(), 2);
    EXPECT_EQ(Vista(*w).Combo_Hipodromo->currentText(), QStringLiteral("GULFSTREAM PARK"));
    // If the refill had left GULFSTREAM PARK current, Down would now choose LA RINCONADA, so the
    // same name again shows that the list started over.
    QTest::keyClick(Vista(*w).Combo_Hipodromo, Qt::Key_Down);
    EXPECT_EQ(w->ValoresActuales().nombrehipodromo, QStringLiteral("GULFSTREAM PARK"));
    EXPECT_TRUE(d.messages().empty()) << d.summary().toStdString();

    // Only a choice from the list chooses: neither leaving it nor Enter,
    // whatever name its text holds, runs the choice again.
    const int b = botonDe(*w, QStringLiteral("LA RINCONADA"));
    // Sets up a state that a repeated choice would visibly undo: a yellow button and an open
    // exacta frame, since choosing a racetrack hides the game frames and choosing from the list
    // clears the highlight.
    w->Bton_Hipodromos_Click(b);
    w->Bton_Juegos_Click(0);
    ASSERT_FALSE(Vista(*w).Frame_Exacta->isHidden());
    struct Caso {
        const char* n;
        const char* texto;  // typed into the list; nullptr: the name the button wrote
        bool enter;
    } casos[] = {
        {"leaving the list", nullptr, false},
        {"Enter in the list", nullptr, true},
        {"leaving after typing a racetrack's name", "GULFSTREAM PARK", false},
        {"Enter after typing a racetrack's name", "GULFSTREAM PARK", true},
    };
    for (const auto& c : casos) {
        QTest::mouseClick(Vista(*w).Combo_Hipodromo->lineEdit(), Qt::LeftButton);
        ASSERT_EQ(QApplication::focusWidget(), Vista(*w).Combo_Hipodromo) << c.n;
        if (c.texto)
            Vista(*w).Combo_Hipodromo->setEditText(QString::fromLatin1(c.texto));
        // Counted after the click, because gaining the focus refills the list from the database;
        // from here on no statement may be sent.
        const qlonglong sentencias = db::statementCount();
        if (c.enter)
            QTest::keyClick(Vista(*w).Combo_Hipodromo, Qt::Key_Return);
        // Moving to the exacta's race field takes the focus away from the list. It can receive the
        // focus only because the exacta frame is open.
        Vista(*w).Text_datos_V1[5]->setFocus();
        EXPECT_EQ(QApplication::focusWidget(), Vista(*w).Text_datos_V1[5]) << c.n;
        EXPECT_EQ(db::statementCount(), sentencias) << c.n << ": nothing read";
        EXPECT_EQ(w->ValoresActuales().idhipodromo, 1) << c.n;
        EXPECT_EQ(w->ValoresActuales().nombrehipodromo, QStringLiteral("LA RINCONADA")) << c.n;
        EXPECT_EQ(fondo(Vista(*w).Bton_Hipodromos[b]), Amarillo) << c.n;
        EXPECT_FALSE(Vista(*w).Frame_Exacta->isHidden()) << c.n;
        EXPECT_EQ(fondo(Vista(*w).Combo_Hipodromo), Blanco) << c.n;
    }
    EXPECT_TRUE(d.messages().empty()) << d.summary().toStdString();
}

// Follows one window through three racetracks. The chosen game and the horse typed survive a
// change to a racetrack with an open race, while one with no open race puts the whole sale back to
// its start.
TEST_F(VentaTest, NoOpenRaceResetsTheGameAnOpenOneKeepsIt)
{
    hipodromo(11, QStringLiteral("HIPODROMO CERRADO"), 1, {{1, 1, "UNO", 0, 0, "12:00:00"}});
    auto w = abrir();
    w->Bton_Hipodromos_Click(botonDe(*w, QStringLiteral("LA RINCONADA")));
    w->Bton_Juegos_Click(1);  // trifecta
    // The game number is the button index plus one for the exotics and picks, so button 1 is game
    // 2; win/place/show is 0.
    ASSERT_EQ(w->ValoresActuales().tipojuego, 2);
    ASSERT_FALSE(Vista(*w).Frame_Trifecta->isHidden());
    Vista(*w).Text_datos_V1[1]->setText(QStringLiteral("3"));
    // Another racetrack with an open race: frames hidden, the game stays.
    w->Bton_Hipodromos_Click(botonDe(*w, QStringLiteral("GULFSTREAM PARK")));
    EXPECT_TRUE(Vista(*w).Frame_Trifecta->isHidden());
    EXPECT_EQ(w->ValoresActuales().tipojuego, 2);
    EXPECT_EQ(fondo(Vista(*w).Bton_Juegos[1]), Amarillo);
    EXPECT_EQ(Vista(*w).Text_datos_V1[1]->text(), QStringLiteral("3"));
    // A racetrack without an open race: everything back to win/place/show.
    w->Bton_Juegos_Click(3);  // pick 2 is not open on GULFSTREAM PARK: refused
    w->Bton_Juegos_Click(0);
    ASSERT_FALSE(Vista(*w).Frame_Exacta->isHidden());
    // Drops the message of the refused pick 2, so that the count further down sees what this
    // racetrack choice says and nothing else.
    d.clear();
    w->Bton_Hipodromos_Click(botonDe(*w, QStringLiteral("HIPODROMO CERRADO")));
    EXPECT_EQ(w->ValoresActuales().tipojuego, 0);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(fondo(Vista(*w).Bton_Juegos[i]), i == 9 ? Amarillo : GrisJuego) << i;
    // Fields 0 to 8 are checked, the ones a clerk can type in.
    for (int i = 0; i <= 8; ++i)
        EXPECT_EQ(Vista(*w).Text_datos_V1[i]->text(), QString()) << i;
    EXPECT_TRUE(Vista(*w).Frame_Exacta->isHidden());
    EXPECT_TRUE(lista(*w).isEmpty());
    // Box 20 stands for horse 21. It is enabled here although no race is loaded, because the reset
    // clears the grids instead of marking which horses exist.
    EXPECT_EQ(Vista(*w).Check_CE1[20]->isEnabled(), true) << "grids cleared";
    EXPECT_EQ(fondo(Vista(*w).Check_CE1[20]), Plata);
    // A closed race still gets its button, in red, so the clerk can look at it although the sale
    // starts with none.
    EXPECT_EQ(carrerasMostradas(*w), QStringList{QStringLiteral("1R")});
    ASSERT_EQ(d.messages().size(), 1u) << d.summary().toStdString();
    EXPECT_EQ(d.messages()[0].text, QStringLiteral("No hay Ninguna Carrera activa"));
    // The racetrack stays chosen: the exacta opens with the empty race
    // field, without a message and without a race loaded.
    d.clear();
    w->Bton_Juegos_Click(0);
    EXPECT_TRUE(d.messages().empty()) << d.summary().toStdString();
    EXPECT_EQ(w->ValoresActuales().idhipodromo, 11);
    EXPECT_EQ(w->ValoresActuales().tipojuego, 1);
    EXPECT_FALSE(Vista(*w).Frame_Exacta->isHidden());
    EXPECT_EQ(Vista(*w).Text_datos_V1[5]->text(), QString());
    EXPECT_EQ(fondo(Vista(*w).Bton_Juegos[0]), Amarillo);
}

// Each row of the table opens a fresh window, clicks one game button and checks all it touches:
// message, game number, visible frame, race field, prices and highlight. A refused game must leave
// the window as the win/place/show sale, with game 0 and button 9 yellow, not half changed.
TEST_F(VentaTest, GameButtonsStateTable)
{
    struct Caso {
        int boton;
        bool hipodromo;        // LA RINCONADA chosen first
        const char* mensaje;   // nullptr: none
        int tipojuego;
        const char* marco;     // game frame shown, nullptr: none
        // Each game has its own race field: 5 exacta, 6 trifecta, 7 superfecta, 8 the first leg of
        // a pick. Without a racetrack the field is still written, with an empty text.
        int campo;             // race field written, -1 none
        const char* texto;     // its text
        // The last leg is the first leg plus the number of legs less one: a pick 2 from race 2
        // ends at 3, a pick 5 from race 2 at 6.
        const char* ultima;    // last leg field 9
        // The pick prices depend on the button: the pick 2 shows 3 and 4, the values of factorpk1
        // and factorpk2, while the picks 3 to 5 show the ordinary 2 and 0,5.
        const char* factor6;
        const char* factor7;
        // The first price of the game opened. It is 3 for the pick 2 and 2 elsewhere, also after a
        // refused game.
        double factoractual;
        int resaltado;         // highlighted game button
    } casos[] = {
        {9, true, nullptr, 0, nullptr, -1, nullptr, nullptr, "", "", 2, 9},
        {0, true, nullptr, 1, "Frame_Exacta", 5, "1", nullptr, "", "", 2, 0},
        {1, true, nullptr, 2, "Frame_Trifecta", 6, "1", nullptr, "", "", 2, 1},
        {2, true, nullptr, 3, "Frame_Superfecta", 7, "1", nullptr, "", "", 2, 2},
        {3, true, nullptr, 4, "Frame_Pick6", 8, "2", "3", "3", "4", 3, 3},
        {4, true, nullptr, 5, "Frame_Pick6", 8, "2", "4", "2", "0,5", 2, 4},
        {5, true, nullptr, 6, "Frame_Pick6", 8, "2", "5", "2", "0,5", 2, 5},
        {6, true, nullptr, 7, "Frame_Pick6", 8, "2", "6", "2", "0,5", 2, 6},
        {7, true, "NO HAY NINGUN PICK6 PARA ESTE HIPODROMO", 0, nullptr, -1, nullptr, nullptr, "", "", 2, 9},
        {8, true, nullptr, 0, nullptr, -1, nullptr, nullptr, "", "", 2, 9},
        {0, false, "DEBE SELECCIONAR UN HIPODROMO PRIMERO", 0, nullptr, 5, "", nullptr, "", "", 2, 9},
        {2, false, "DEBE SELECCIONAR UN HIPODROMO PRIMERO", 0, nullptr, 7, "", nullptr, "", "", 2, 9},
        {3, false, "DEBE SELECCIONAR UN HIPODROMO PRIMERO", 0, nullptr, 8, "", nullptr, "", "", 2, 9},
        {9, false, nullptr, 0, nullptr, -1, nullptr, nullptr, "", "", 2, 9},
    };
    for (const auto& c : casos) {
        const std::string n = "button " + std::to_string(c.boton) + (c.hipodromo ? " with racetrack" : " without");
        auto w = abrir();
        if (c.hipodromo)
            w->Bton_Hipodromos_Click(botonDe(*w, QStringLiteral("LA RINCONADA")));
        d.clear();
        CambiarValores(*w, [&](Form_Venta::Valores& valores) { valores.factoractual = M(99); });  // every click refills the prices first
        w->Bton_Juegos_Click(c.boton);

        if (c.mensaje) {
            ASSERT_EQ(d.messages().size(), 1u) << n << ": " << d.summary().toStdString();
            EXPECT_EQ(d.messages()[0].text, QString::fromLatin1(c.mensaje)) << n;
            EXPECT_EQ(d.messages()[0].title, QStringLiteral("Validación del Sistema")) << n;
            EXPECT_EQ(d.messages()[0].icon, ui::Icon::Critical) << n;
        } else {
            EXPECT_TRUE(d.messages().empty()) << n << ": " << d.summary().toStdString();
        }
        EXPECT_EQ(w->ValoresActuales().tipojuego, c.tipojuego) << n;
        EXPECT_EQ(w->ValoresActuales().factoractual, M(c.factoractual)) << n;
        for (QFrame* m : {Vista(*w).Frame_Exacta, Vista(*w).Frame_Trifecta, Vista(*w).Frame_Superfecta, Vista(*w).Frame_Pick6}) {
            const bool visto = c.marco && m->objectName() == QString::fromLatin1(c.marco);
            EXPECT_EQ(!m->isHidden(), visto) << n << ' ' << m->objectName().toStdString();
            if (visto) {
                // The game frame starts where the win/place/show frame does and reaches 3480 +
                // 9975 = 13455, so it covers the keypad too but stops short of the column of
                // buttons at 13575.
                EXPECT_EQ(m->geometry(), ui::twipsRect(3480, 1440, 9975, 5775)) << n;
            }
        }
        // One frame of the work area at a time: the sale's own frame shows
        // when no game frame does.
        EXPECT_EQ(!Vista(*w).Frame_wps->isHidden(), c.marco == nullptr) << n;
        if (c.boton == 9) {
            // Clicking WPS gives the frame a height of 5775, while right after the load it is
            // 5655, the value that the layout test expects.
            EXPECT_EQ(Vista(*w).Frame_wps->geometry(), ui::twipsRect(3480, 1440, 6240, 5775)) << n;
        }
        if (c.campo >= 0) {
            EXPECT_EQ(Vista(*w).Text_datos_V1[c.campo]->text(), QString::fromLatin1(c.texto)) << n;
        }
        if (c.ultima) {
            EXPECT_EQ(Vista(*w).Text_datos_V1[9]->text(), QString::fromLatin1(c.ultima)) << n;
            // Button 3 is the pick 2, button 6 the pick 5, so the number of legs is the index less
            // one.
            const int piernas = c.boton - 1;
            EXPECT_EQ(Vista(*w).Label_Pick->text(), QStringLiteral("PICK %1").arg(piernas)) << n;
            const auto cols = Vista(*w).ColumnasPick();
            for (int k = 0; k < 6; ++k) {
                // All picks share one frame built for six legs; the columns beyond the legs of
                // this pick are hidden, each with its label and its clear button.
                EXPECT_EQ(!Vista(*w).bt_EliminarPS[k]->isHidden(), k < piernas) << n << " leg " << k;
                EXPECT_EQ(!Vista(*w).Label_CAB[k]->isHidden(), k < piernas) << n << " leg " << k;
                EXPECT_EQ(!(*cols[k])[0]->isHidden(), k < piernas) << n << " leg " << k;
            }
        }
        EXPECT_EQ(Vista(*w).Label_Factor[6]->text(), QString::fromLatin1(c.factor6)) << n;
        EXPECT_EQ(Vista(*w).Label_Factor[7]->text(), QString::fromLatin1(c.factor7)) << n;
        for (int i = 0; i < 10; ++i)
            EXPECT_EQ(fondo(Vista(*w).Bton_Juegos[i]), i == c.resaltado ? Amarillo : GrisJuego) << n << " game button " << i;
    }

    // Trifecta, then WPS: the trifecta frame goes, the win/place/show frame
    // is in front.
    auto w = abrir();
    w->Bton_Hipodromos_Click(botonDe(*w, QStringLiteral("LA RINCONADA")));
    w->Bton_Juegos_Click(1);
    w->Bton_Juegos_Click(9);
    EXPECT_TRUE(Vista(*w).Frame_Trifecta->isHidden());
    EXPECT_EQ(w->ValoresActuales().tipojuego, 0);
    // The exacta takes the first unit price that its label shows.
    w->Bton_Juegos_Click(0);
    EXPECT_EQ(w->ValoresActuales().factoractual, M(2.0));
    // Leaving a game frame ("Salir", Escape) shows the win/place/show sale:
    // its button is the one highlighted, and the game is the sale's.
    for (int boton : {0, 1, 2, 4}) {
        // The frames left by their own exit are opened one after another in the same window, so
        // each round also shows that the one before left nothing behind.
        w->Bton_Juegos_Click(boton);
        ASSERT_EQ(fondo(Vista(*w).Bton_Juegos[boton]), Amarillo) << boton;
        const std::function<void()> salir[] = {[&] { w->Btn_SalirExacta_Click(); }, [&] { w->Btn_SalirTrifecta_Click(); },
                                               [&] { w->Btn_SalirSF_Click(); }, [&] { w->Btn_SalirPS_Click(); }};
        // The array of exits has four entries while the button indices are 0, 1, 2 and 4, so the
        // pick button 4 is mapped to entry 3.
        salir[boton == 4 ? 3 : boton]();
        EXPECT_TRUE(Vista(*w).Frame_Exacta->isHidden() && Vista(*w).Frame_Trifecta->isHidden() &&
                    Vista(*w).Frame_Superfecta->isHidden() && Vista(*w).Frame_Pick6->isHidden())
            << boton;
        EXPECT_FALSE(Vista(*w).Frame_wps->isHidden()) << boton;
        for (int i = 0; i < 10; ++i)
            EXPECT_EQ(fondo(Vista(*w).Bton_Juegos[i]), i == 9 ? Amarillo : GrisJuego) << boton << " game button " << i;
        EXPECT_EQ(w->ValoresActuales().tipojuego, 0) << boton;
        EXPECT_EQ(Vista(*w).Label1[0]->text(), QStringLiteral("VENTA DE GANADORES")) << boton;
    }
}

// Uses a card whose race and horse numbers have gaps, so that position and number differ: button 2
// shows race 5, and row 4 of the list holds horse 5. Code that mixes the two up passes on a card
// without gaps and fails here.
TEST_F(VentaTest, RaceButtonsActOnTheRaceTheyShowAndHorsesStandAtTheirNumber)
{
    // A card that starts at race 2 and skips race 4; race 3 is closed;
    // race 2 has no horse 3 and horse 4 is scratched.
    hipodromo(10, QStringLiteral("HIPODROMO DE PRUEBA"), 1,
              {{2, 1, "UNO", 0, 1, "13:00:00"},
               {2, 5, "CINCO", 0, 1, "13:00:00"},
               {2, 2, "DOS", 0, 1, "13:00:00"},
               {2, 4, "CUATRO", 1, 1, "13:00:00"},
               {3, 1, "TRES A", 0, 0, "14:00:00"},
               {3, 2, "TRES B", 0, 0, "14:00:00"},
               {5, 1, "CINCO A", 0, 1, "15:00:00"},
               {5, 2, "CINCO B", 0, 1, "15:00:00"},
               {5, 3, "CINCO C", 0, 1, "15:00:00"}});
    auto w = abrir();
    w->Bton_Hipodromos_Click(botonDe(*w, QStringLiteral("HIPODROMO DE PRUEBA")));
    EXPECT_EQ(Vista(*w).Text_datos_V1[0]->text(), QStringLiteral("2"));
    EXPECT_EQ(carrerasMostradas(*w), (QStringList{QStringLiteral("2W"), QStringLiteral("3R"), QStringLiteral("5W")}));
    // A closed race's number is written black on its red, an open one's purple on white.
    EXPECT_EQ(letra(Vista(*w).Label_numero[1]), Negro);
    EXPECT_EQ(letra(Vista(*w).Label_numero[0]), bgr(0x00400040));

    const QStringList carrera2 = {QStringLiteral("1:UNO"), QStringLiteral("2:DOS"), QString(), QStringLiteral("4:RETIRADO"),
                                  QStringLiteral("5:CINCO")};
    EXPECT_EQ(lista(*w), carrera2);
    // The rows of the race are counted, the scratched horse included: horses 1, 2, 4 and 5 make
    // four, although the list reaches to row 5.
    EXPECT_EQ(w->ValoresActuales().cantcaballos, 4);
    // The scratched horse: black on red; its number keeps its row's colour.
    EXPECT_EQ(fondo(Vista(*w).Label_caballo_mostrar[3]), Rojo);
    EXPECT_EQ(letra(Vista(*w).Label_caballo_mostrar[3]), Negro);
    EXPECT_EQ(fondo(Vista(*w).Label_nu[3]), Amarillo);
    EXPECT_EQ(fondo(Vista(*w).Label_caballo_mostrar[4]), Blanco);
    EXPECT_EQ(letra(Vista(*w).Label_caballo_mostrar[4]), Negro);
    EXPECT_TRUE(d.messages().empty()) << d.summary().toStdString();

    // Racetrack chosen (campoactual 1): the click writes the race it shows
    // and the change of the field loads it.
    w->Label_numero_Click(2);
    // Button 2 writes "5", the number it shows. Writing the field is enough to load the race,
    // because the field's change handler does it.
    EXPECT_EQ(Vista(*w).Text_datos_V1[0]->text(), QStringLiteral("5"));
    EXPECT_EQ(lista(*w), (QStringList{QStringLiteral("1:CINCO A"), QStringLiteral("2:CINCO B"), QStringLiteral("3:CINCO C")}));
    EXPECT_EQ(w->ValoresActuales().cantcaballos, 3);
    // The same button again: the field does not change, nothing is read.
    const qlonglong sentencias = db::statementCount();
    w->Label_numero_Click(2);
    EXPECT_EQ(db::statementCount(), sentencias);

    // The clerk is on another field: the click loads the race with its
    // minutes to post all the same; a closed race is listed too.
    CambiarValores(*w, [&](Form_Venta::Valores& valores) { valores.campoactual = 3; });
    // Stands in for old minutes; it must be replaced although the clerk's current field is another
    // one.
    Vista(*w).Label_mp->setText(QStringLiteral("99"));
    w->Label_numero_Click(0);
    EXPECT_EQ(Vista(*w).Text_datos_V1[0]->text(), QStringLiteral("2"));
    EXPECT_EQ(lista(*w), carrera2);
    // Worked out from the time held in the window's own configuration, the one it counted from, so
    // the result is exact and needs no allowance for a passing minute.
    EXPECT_EQ(Vista(*w).Label_mp->text(),
              QString::number(MinutosParaPartida(w->ConfiguracionActual().hora, QTime(13, 0))))
        << "not the minutes to post of race 2";
    w->Label_numero_Click(1);
    EXPECT_EQ(Vista(*w).Text_datos_V1[0]->text(), QStringLiteral("3"));
    EXPECT_EQ(lista(*w), (QStringList{QStringLiteral("1:TRES A"), QStringLiteral("2:TRES B")}));
    EXPECT_EQ(w->ValoresActuales().cantcaballos, 2);
    // The same button again: the field keeps its text (no change handler),
    // the click loads the race anew and counts its horses from 0.
    w->Label_numero_Click(1);
    EXPECT_EQ(lista(*w), (QStringList{QStringLiteral("1:TRES A"), QStringLiteral("2:TRES B")}));
    EXPECT_EQ(w->ValoresActuales().cantcaballos, 2) << "the count of the race clicked, not added to the last one";
    EXPECT_TRUE(d.messages().empty()) << d.summary().toStdString();

    // The exacta grid of race 2: each box is its horse's number.
    CambiarValores(*w, [&](Form_Venta::Valores& valores) { valores.campoactual = 1; });
    w->Label_numero_Click(0);
    w->Bton_Juegos_Click(0);
    // The exacta takes over the race of the win/place/show field, here race 2, and loads its own
    // grid from it.
    ASSERT_EQ(Vista(*w).Text_datos_V1[5]->text(), QStringLiteral("2"));
    EXPECT_EQ(w->ValoresActuales().cantcaballos, 4);
    for (Form_Venta::Columna* col : Vista(*w).ColumnasExacta())
        for (int b = 0; b < Form_Venta::NumCaballos; ++b) {
            QCheckBox* c = (*col)[b];
            const std::string n = c->objectName().toStdString();
            // Box b is horse b + 1, so boxes 0, 1 and 4 are the horses 1, 2 and 5 that run. Box 3
            // is the scratched horse 4, and box 2 as well as those from 5 on have no horse.
            if (b == 0 || b == 1 || b == 4) {
                EXPECT_TRUE(c->isEnabled()) << n;
                EXPECT_EQ(fondo(c), Plata) << n;
            } else if (b == 3) {
                EXPECT_FALSE(c->isEnabled()) << n << " (scratched)";
                EXPECT_EQ(fondo(c), Rojo) << n;
            } else {
                EXPECT_FALSE(c->isEnabled()) << n << " (no such horse)";
                EXPECT_EQ(fondo(c), SinCaballo) << n;
            }
        }
    // A race of the card that the exacta field names but the racetrack
    // lacks: message, empty list, no horses.
    d.clear();
    // The card goes from race 3 to race 5. The text alone triggers the search, without Enter, and
    // a race that is not found must also empty what the previous one left in the list and the
    // count.
    Vista(*w).Text_datos_V1[5]->setText(QStringLiteral("4"));
    ASSERT_EQ(d.messages().size(), 1u) << d.summary().toStdString();
    EXPECT_EQ(d.messages()[0].text, QStringLiteral("NO SE ENCONTRO INFORMACION SOBRE ESA CARRERA"));
    EXPECT_EQ(d.messages()[0].title, QStringLiteral("INTENTE NUEVAMENTE"));
    EXPECT_EQ(d.messages()[0].icon, ui::Icon::Critical);
    EXPECT_TRUE(lista(*w).isEmpty());
    EXPECT_EQ(w->ValoresActuales().cantcaballos, 0);
    // An emptied exacta field loads nothing while the race field has no
    // race chosen by touch.
    CambiarValores(*w, [&](Form_Venta::Valores& valores) { valores.campoactual = 2; });
    d.clear();
    Vista(*w).Text_datos_V1[5]->clear();
    EXPECT_TRUE(d.messages().empty()) << d.summary().toStdString();

    // The racetrack's card ordered by number whatever order the rows came:
    // a second choice of the racetrack keeps the same list.
    w->Bton_Juegos_Click(9);
    w->Bton_Hipodromos_Click(botonDe(*w, QStringLiteral("HIPODROMO DE PRUEBA")));
    EXPECT_EQ(lista(*w), carrera2);

    // With a pick game chosen the list keeps what it showed.
    CambiarValores(*w, [&](Form_Venta::Valores& valores) { valores.tipojuego = 4; });
    // Game 4 is the pick 2. With it set, a direct load of the horses leaves the rows alone, so the
    // list shown does not vanish.
    w->CargarCaballos();
    EXPECT_EQ(lista(*w), carrera2);
    // Clearing must also take back the colours: row 3 was red for the scratched horse and would
    // stay red under the next race's horse.
    w->LimpiarCaballos();
    EXPECT_TRUE(lista(*w).isEmpty());
    EXPECT_EQ(fondo(Vista(*w).Label_caballo_mostrar[3]), Blanco);
    EXPECT_EQ(letra(Vista(*w).Label_caballo_mostrar[3]), Negro);
}

// A long card followed by a shorter one in the same window: the first checks the limit of the race
// buttons, the second that the buttons left over are hidden again.
TEST_F(VentaTest, MoreThanFifteenRacesAndAShorterCardAfterward)
{
    static const char* const horas[18] = {"10:00:00", "10:30:00", "11:00:00", "11:30:00", "12:00:00", "12:30:00",
                                          "13:00:00", "13:30:00", "14:00:00", "14:30:00", "15:00:00", "15:30:00",
                                          "16:00:00", "16:30:00", "17:00:00", "17:30:00", "18:00:00", "18:30:00"};
    hipodromo(12, QStringLiteral("DIECIOCHO"), 1, {});
    // The races are inserted with the business date taken from the configuration. Races 1 to 3 are
    // closed, so the first open one is race 4.
    for (int r = 1; r <= 18; ++r)
        exec(QStringLiteral("insert into carreras (fecha, hora, carrera, caballo, nu_caballo, id_hipodromo, venta) "
                            "select fecha, ?, ?, 'UNO', 1, 12, ? from configuracion"),
             {QString::fromLatin1(horas[r - 1]), r, r <= 3 ? 0 : 1});
    auto w = abrir();
    w->Bton_Hipodromos_Click(botonDe(*w, QStringLiteral("DIECIOCHO")));
    QStringList esperado;
    // Eighteen races but fifteen buttons: the races 16 to 18 get none, and no message or failure
    // comes of it.
    for (int r = 1; r <= 15; ++r)
        esperado << QString::number(r) + (r <= 3 ? QStringLiteral("R") : QStringLiteral("W"));
    EXPECT_EQ(carrerasMostradas(*w), esperado);
    EXPECT_EQ(Vista(*w).Text_datos_V1[0]->text(), QStringLiteral("4"));
    w->Bton_Hipodromos_Click(botonDe(*w, QStringLiteral("GULFSTREAM PARK")));
    // GULFSTREAM PARK has five races, so buttons 5 and up, which showed races 6 to 15 a moment
    // ago, must be hidden.
    EXPECT_EQ(carrerasMostradas(*w).size(), 5);
    for (int k = 5; k < Form_Venta::NumCarreras; ++k)
        EXPECT_TRUE(Vista(*w).Label_numero[k]->isHidden()) << k;
}

// The pick grid has a column for each leg, and each column must follow the race of its own leg.
// The second half asks for a pick whose later legs are not on the card.
TEST_F(VentaTest, PickGridMarksEachLegByHorseNumber)
{
    auto w = abrir();
    w->Bton_Hipodromos_Click(botonDe(*w, QStringLiteral("LA RINCONADA")));
    w->Bton_Juegos_Click(5);  // pick 4: legs 2 to 5
    ASSERT_EQ(w->ValoresActuales().tipojuego, 6);
    ASSERT_TRUE(d.messages().empty()) << d.summary().toStdString();
    // Legs: race 2 (10 horses), 3 (7, horse 4 scratched), 4 (12), 5 (7).
    EXPECT_EQ(w->ValoresActuales().cantcaballos, 36);
    const int corredores[4] = {10, 7, 12, 7};
    const auto cols = Vista(*w).ColumnasPick();
    for (int p = 0; p < 4; ++p)
        for (int b = 0; b < Form_Venta::NumCaballos; ++b) {
            QCheckBox* c = (*cols[p])[b];
            const std::string n = c->objectName().toStdString();
            // Tested before the range of runners, because horse 4 of race 3 also lies within the
            // seven of that race.
            if (p == 1 && b == 3) {
                EXPECT_FALSE(c->isEnabled()) << n;
                EXPECT_EQ(fondo(c), Rojo) << n;
            } else if (b < corredores[p]) {
                EXPECT_TRUE(c->isEnabled()) << n;
                EXPECT_EQ(fondo(c), Plata) << n;
            } else {
                EXPECT_FALSE(c->isEnabled()) << n;
                EXPECT_EQ(fondo(c), SinCaballo) << n;
            }
        }
    // A leg the card lacks: the pick is refused with the first race
    // missing, no last leg and no box to tick.
    hipodromo(10, QStringLiteral("HIPODROMO DE PRUEBA"), 1,
              {{5, 1, "UNO", 0, 1, "13:00:00"}, {5, 3, "TRES", 0, 1, "13:00:00"}});
    exec(QStringLiteral("update carreras set ventap3 = 1 where id_hipodromo = 10"));
    w->Bton_Hipodromos_Click(botonDe(*w, QStringLiteral("LA RINCONADA")));
    d.clear();
    // A second window is needed: the first one was loaded before this racetrack was in the
    // database and has no button for it.
    auto w2 = abrir();
    w2->Bton_Hipodromos_Click(botonDe(*w2, QStringLiteral("HIPODROMO DE PRUEBA")));
    d.clear();
    w2->Bton_Juegos_Click(4);  // pick 3: legs 5, 6, 7
    EXPECT_EQ(Vista(*w2).Text_datos_V1[8]->text(), QStringLiteral("5"));
    // "0" in the last leg marks a pick that cannot be sold; 7, which the sum 5 + 3 - 1 would give,
    // must not appear.
    EXPECT_EQ(Vista(*w2).Text_datos_V1[9]->text(), QStringLiteral("0"));
    ASSERT_EQ(d.messages().size(), 1u) << d.summary().toStdString();
    EXPECT_EQ(d.messages()[0].text,
              QStringLiteral("EL PICK3 DESDE LA CARRERA 5 NO SE PUEDE VENDER: LA CARRERA 6 NO ESTÁ EN EL PROGRAMA DEL DÍA"));
    // Also horses 1 and 3 of race 5, which do run, stay disabled: with one leg missing no part of
    // the pick may be ticked.
    for (int p = 0; p < 3; ++p)
        for (QCheckBox* c : *Vista(*w2).ColumnasPick()[p])
            EXPECT_FALSE(c->isEnabled()) << c->objectName().toStdString();
    EXPECT_EQ(lista(*w2).value(2), QStringLiteral("3:TRES")) << "the first leg listed";
    // The count covers the two horses of the first leg, the one race found.
    EXPECT_EQ(w2->ValoresActuales().cantcaballos, 2);

    // Clearing brings every box of the shown legs back; leaving hides the
    // frame and clears the game highlight.
    w2->LimpiarCasPicks();
    // Clearing works without regard to any race: it also enables boxes whose number no horse has,
    // until the next load marks them again.
    for (int p = 0; p < 3; ++p)
        for (QCheckBox* c : *Vista(*w2).ColumnasPick()[p]) {
            EXPECT_TRUE(c->isEnabled());
            EXPECT_FALSE(c->isChecked());
            EXPECT_EQ(fondo(c), Plata);
        }
    w2->Btn_SalirPS_Click();
    EXPECT_TRUE(Vista(*w2).Frame_Pick6->isHidden());
    EXPECT_EQ(fondo(Vista(*w2).Bton_Juegos[4]), GrisJuego);
}

// The pick frame beside the horse list: the list shows the first leg's
// race with its minutes to post, by the game button and by the first leg
// typed. A leg that is not on the card (race 13 of a card with races 12
// and 14) is refused where the first leg is typed, with the race that is
// missing: no last leg, no box of the legs to tick, the first leg selected
// for another.
TEST_F(VentaTest, PickLegsAreRacesOfTheCardAndTheListShowsTheFirstLeg)
{
    hipodromo(12, QStringLiteral("HIPODROMO SIN LA 13"), 1,
              {{12, 1, "DOCE UNO", 0, 1, "20:00:00"},
               {12, 2, "DOCE DOS", 0, 1, "20:00:00"},
               {14, 1, "CATORCE UNO", 0, 1, "21:00:00"},
               {14, 2, "CATORCE DOS", 0, 1, "21:00:00"},
               {14, 3, "CATORCE TRES", 0, 1, "21:00:00"}});
    // The pick 2 is open at race 12 alone, which leaves race 14 as one that exists but where the
    // pick cannot start.
    exec(QStringLiteral("update carreras set ventap2 = 1 where id_hipodromo = 12 and carrera = 12"));
    auto w = abrir();
    w->show();
    QApplication::setActiveWindow(w.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));

    // LA RINCONADA: race 1 on the sale; the pick 3 from race 2.
    w->Bton_Hipodromos_Click(botonDe(*w, QStringLiteral("LA RINCONADA")));
    ASSERT_EQ(lista(*w).value(0), QStringLiteral("1:EL GRAN ESTELAR")) << "race 1 of the sale";
    d.clear();
    w->Bton_Juegos_Click(4);
    ASSERT_EQ(Vista(*w).Text_datos_V1[8]->text(), QStringLiteral("2"));
    EXPECT_EQ(lista(*w).value(0), QStringLiteral("1:VIENTO LLANERO")) << "the list shows the first leg, race 2";
    EXPECT_EQ(lista(*w).size(), 10);
    const QTime hora = horaServidor();
    // A difference of one is allowed, because the server time is read here after the window has
    // read it and the minute may have turned.
    EXPECT_NEAR(Vista(*w).Label_mp->text().toInt(), MinutosParaPartida(hora, horaPartida(1, 2)), 1);
    // The first leg typed: race 3's horses in the list.
    QLineEdit* desde = Vista(*w).Text_datos_V1[8];
    desde->setFocus();
    desde->selectAll();
    // The text was selected, so typing replaces it; without that the field would hold "23". The
    // following Return runs the check of the first leg.
    QTest::keyClicks(desde, QStringLiteral("3"));
    QTest::keyClick(desde, Qt::Key_Return);
    EXPECT_EQ(lista(*w).value(3), QStringLiteral("4:RETIRADO")) << "race 3: " << lista(*w).join(QLatin1Char('|')).toStdString();
    ASSERT_EQ(d.messages().size(), 1u) << d.summary().toStdString();
    EXPECT_EQ(d.messages()[0].text, QStringLiteral("NO ESTA HABILITADO EL PICK3 PARA ESTA CARRERA"))
        << "the pick 3 opens at race 2 only";

    // The card 12 and 14: the pick 2 from race 12 lacks race 13.
    w->Bton_Hipodromos_Click(botonDe(*w, QStringLiteral("HIPODROMO SIN LA 13")));
    d.clear();
    w->Bton_Juegos_Click(3);
    ASSERT_FALSE(Vista(*w).Frame_Pick6->isHidden());
    const QString motivo = QStringLiteral(
        "EL PICK2 DESDE LA CARRERA 12 NO SE PUEDE VENDER: LA CARRERA 13 NO ESTÁ EN EL PROGRAMA DEL DÍA");
    // The checks shared by the two ways to the same refusal. It expects exactly one message, so
    // the messages must be cleared before each action that it follows. An ASSERT inside leaves the
    // lambda and not the test, and the trace names the way that failed.
    const auto rechazado = [&](const char* como) {
        SCOPED_TRACE(como);
        ASSERT_EQ(d.messages().size(), 1u) << d.summary().toStdString();
        EXPECT_EQ(d.messages()[0].text, motivo);
        EXPECT_EQ(d.messages()[0].title, QStringLiteral("VERIFIQUE E INTENTE DE NUEVO"));
        EXPECT_EQ(Vista(*w).Text_datos_V1[9]->text(), QStringLiteral("0")) << "no last leg";
        for (int p = 0; p < 2; ++p)
            for (int b = 0; b < Form_Venta::NumCaballos; ++b)
                EXPECT_FALSE(Vista(*w).ColumnasPick()[p]->at(b)->isEnabled()) << "leg " << p << " box " << b;
        EXPECT_EQ(lista(*w).value(1), QStringLiteral("2:DOCE DOS")) << "the first leg, race 12, listed";
        EXPECT_EQ(QApplication::focusWidget(), desde);
        // The text stays selected, so the next number typed takes its place at once.
        EXPECT_EQ(desde->selectedText(), QStringLiteral("12"));
    };
    rechazado("the game button");
    d.clear();
    QTest::keyClick(desde, Qt::Key_Return);
    rechazado("the first leg typed");
    // Race 14 is on the card but the pick is not open there.
    d.clear();
    desde->selectAll();
    QTest::keyClicks(desde, QStringLiteral("14"));
    QTest::keyClick(desde, Qt::Key_Return);
    ASSERT_EQ(d.messages().size(), 1u) << d.summary().toStdString();
    // Race 15, the second leg, is not on the card either, yet the message is the one about the
    // pick not being open: that check comes before the search for the legs.
    EXPECT_EQ(d.messages()[0].text, QStringLiteral("NO ESTA HABILITADO EL PICK2 PARA ESTA CARRERA"));
    EXPECT_EQ(lista(*w).value(2), QStringLiteral("3:CATORCE TRES"));
}

// The racetrack is renamed while the window is open, so the button carries a name that the table
// no longer has. The lookup finds nothing, and the key must go back to 0: keeping the 2 of
// GULFSTREAM PARK would join one racetrack's name to another's races.
TEST_F(VentaTest, RenamedRacetrackNeverKeepsTheEarlierKey)
{
    auto w = abrir();
    // Another racetrack is chosen first so that there is an earlier key to be kept by mistake; on
    // a fresh window the 0 would prove nothing.
    w->Bton_Hipodromos_Click(botonDe(*w, QStringLiteral("GULFSTREAM PARK")));
    ASSERT_EQ(w->ValoresActuales().idhipodromo, 2);
    exec(QStringLiteral("update hipodromos set hipodromo = 'LA RINCONADA NUEVA' where id_hipodromo = 1"));
    d.clear();
    w->Bton_Hipodromos_Click(botonDe(*w, QStringLiteral("LA RINCONADA")));
    EXPECT_EQ(w->ValoresActuales().idhipodromo, 0);
    EXPECT_EQ(w->ValoresActuales().nombrehipodromo, QString());
    EXPECT_EQ(Vista(*w).Text_datos_V1[0]->text(), QString());
    EXPECT_TRUE(carrerasMostradas(*w).isEmpty());
    EXPECT_TRUE(lista(*w).isEmpty());
    ASSERT_EQ(d.messages().size(), 1u) << d.summary().toStdString();
    EXPECT_EQ(d.messages()[0].text, QStringLiteral("No hay Ninguna Carrera activa"));
    d.clear();
    // With key 0 the game buttons treat the window as having no racetrack, the same refusal as
    // before any choice.
    w->Bton_Juegos_Click(0);
    ASSERT_EQ(d.messages().size(), 1u);
    EXPECT_EQ(d.messages()[0].text, QStringLiteral("DEBE SELECCIONAR UN HIPODROMO PRIMERO"));
}

// Sets the field texts directly and looks at whether horses get listed. Whether a change loads a
// race depends on the field and, for the last leg, also on campoactual.
TEST_F(VentaTest, RaceFieldChangeLoadsOnlyUnderItsCondition)
{
    auto w = abrir();
    w->Bton_Hipodromos_Click(botonDe(*w, QStringLiteral("LA RINCONADA")));
    struct Caso {
        const char* n;
        int campoactual;
        // Index into Text_datos_V1: 0 race, 1 horse, 2 WIN, 5 to 7 the race of an exotic game, 9
        // the last leg.
        int campo;
        const char* texto;
        bool carga;
    } casos[] = {
        {"race field, racetrack chosen", 1, 0, "3", true},
        // The race of the sale loads whatever field was chosen last.
        {"race field, another field chosen last", 3, 0, "4", true},
        {"horse field", 1, 1, "2", false},
        {"WIN field", 1, 2, "100", false},
        {"exacta field, any field chosen", 3, 5, "4", true},
        {"trifecta field", 0, 6, "5", true},
        {"superfecta field", 0, 7, "6", true},
        {"last leg with a race in the race field", 1, 9, "7", true},
        {"last leg, race field not chosen", 2, 9, "8", false},
    };
    for (const auto& c : casos) {
        // The list is emptied before each change, so any row seen afterwards comes from this
        // change and not from the case before.
        w->LimpiarCaballos();
        CambiarValores(*w, [&](Form_Venta::Valores& valores) { valores.campoactual = c.campoactual; });
        // 99 is no count that these races give; where nothing is loaded it must have become 0.
        CambiarValores(*w, [&](Form_Venta::Valores& valores) { valores.cantcaballos = 99; });
        // The texts are chosen so that each differs from what the field held, since an unchanged
        // text would send no signal.
        Vista(*w).Text_datos_V1[c.campo]->setText(QString::fromLatin1(c.texto));
        EXPECT_EQ(!lista(*w).isEmpty(), c.carga) << c.n;
        if (!c.carga) {
            EXPECT_EQ(w->ValoresActuales().cantcaballos, 0) << c.n << ": every change zeroes the count";
        }
    }
    EXPECT_TRUE(d.messages().empty()) << d.summary().toStdString();
    // The race-field load shows the race's minutes to post.
    CambiarValores(*w, [&](Form_Venta::Valores& valores) { valores.campoactual = 1; });
    const QTime antes = horaServidor();
    // Race 6 follows race 4 from the table above, so the field really changes.
    Vista(*w).Text_datos_V1[0]->setText(QStringLiteral("6"));
    const QTime despues = horaServidor();
    const QTime partida = horaPartida(1, 6);
    const QStringList posibles = {QString::number(MinutosParaPartida(antes, partida)),
                                  QString::number(MinutosParaPartida(despues, partida))};
    EXPECT_TRUE(posibles.contains(Vista(*w).Label_mp->text())) << Vista(*w).Label_mp->text().toStdString();
    EXPECT_EQ(lista(*w).value(0), QStringLiteral("1:TÍO CHUCHO"));
    // An exacta race field holding "0" is not empty: race 0 is looked up and
    // the clerk told there is none.
    CambiarValores(*w, [&](Form_Venta::Valores& valores) { valores.campoactual = 2; });
    Vista(*w).Text_datos_V1[5]->setText(QStringLiteral("0"));
    ASSERT_EQ(d.messages().size(), 1u) << d.summary().toStdString();
    EXPECT_EQ(d.messages()[0].text, QStringLiteral("NO SE ENCONTRO INFORMACION SOBRE ESA CARRERA"));
    EXPECT_EQ(d.messages()[0].title, QStringLiteral("INTENTE NUEVAMENTE"));
    EXPECT_TRUE(lista(*w).isEmpty());
}

// Checks the menu, then each frame the window can show, then the extension points: the sale window
// calls cash and game procedures that others register, and here these are counters. They are
// registered before the window is opened.
TEST_F(VentaTest, OptionsMenuFramesAndLaterProcedures)
{
    int totalizar = 0, anular = 0, exacta = 0, picks = 0;
    std::vector<PrecioElegido> precios;
    QDate fechaResumen;
    RegistrarExtensionCaja([&](ContextoCaja& v) {
        // The first function runs when the day summary is shown and receives the configuration;
        // the second runs for cancelling a ticket.
        v.RegistrarCaja({[&](const ConfiguracionVenta& c) {
                             ++totalizar;
                             fechaResumen = c.fecha;
                         },
                         [&] { ++anular; }});
    });
    RegistrarExtensionExoticas([&](ContextoExoticas& v) {
        // A game frame is registered with the games it serves and a function from the chosen price
        // to the ticket's amount. It returns three times the price, so that the amount kept by the
        // window, 1.5 for 0.5, cannot be mistaken for the price itself.
        v.RegistrarMarcoJuego({{TipoJuego::Exacta}, [&](const PrecioElegido& p) {
                                   ++exacta;
                                   precios.push_back(p);
                                   return p.precio.por(3);
                               }});
    });
    RegistrarExtensionPicks([&](ContextoPicks& v) {
        // Registered for two games at once; one function then serves both, as the click on a pick
        // price shows further down.
        v.RegistrarMarcoJuego({{TipoJuego::Pick2, TipoJuego::Pick2 + 1}, [&](const PrecioElegido& p) {
                                   ++picks;
                                   precios.push_back(p);
                                   return Monto();
                               }});
    });
    auto w = abrir();

    struct Item {
        QAction* accion;
        const char* texto;
        QKeySequence tecla;
    } items[] = {
        {Vista(*w).nv_menu_opciones, "Nueva Jugada", QKeySequence(Qt::Key_F2)},
        {Vista(*w).cobrar_menu_opciones, "Cobrar", QKeySequence(Qt::Key_F8)},
        {Vista(*w).ret_menu, "Retirados", QKeySequence(Qt::Key_F7)},
        {Vista(*w).anular_menu, "Anular Boleto", QKeySequence(Qt::Key_F3)},
        {Vista(*w).tpt_menu_opciones, "Reporte Taquilla", QKeySequence(Qt::Key_F6)},
        {Vista(*w).bbmenuanu, "Boletos Eliminados", QKeySequence(Qt::Key_F4)},
        {Vista(*w).linea, "", QKeySequence()},
        {Vista(*w).smenu, "Salir al Menu", QKeySequence()},
    };
    EXPECT_EQ(Vista(*w).menu_opciones->title(), QStringLiteral("Opciones"));
    const QList<QAction*> acciones = Vista(*w).menu_opciones->actions();
    ASSERT_EQ(acciones.size(), 8);
    for (int i = 0; i < 8; ++i) {
        // The actions are compared by pointer, so the order in the menu is checked along with the
        // texts and keys.
        EXPECT_EQ(acciones[i], items[i].accion) << i;
        EXPECT_EQ(acciones[i]->text(), QString::fromLatin1(items[i].texto)) << i;
        EXPECT_EQ(acciones[i]->shortcut(), items[i].tecla) << items[i].texto;
    }
    EXPECT_TRUE(Vista(*w).linea->isSeparator());

    struct Marco {
        const char* n;
        std::function<void()> abrir;
        QWidget* marco;
        // When true the frame's left edge is worked out from the principal frame's width, and l
        // and t are not used.
        bool centrado;
        int l, t, a, h;
        // How many times opening this frame must run the registered summary: once for the day
        // summary by either way, not at all for the others.
        int totalizar;
    } marcos[] = {
        // Cashing in the place of the game frames (Frame1 at 120,600 plus
        // 3480,1440), covering them whole.
        {"Cobrar (menu)", [&] { Vista(*w).cobrar_menu_opciones->trigger(); }, Vista(*w).Frame_CobroBoleto, false, 3600, 2040, 9975, 5775, 0},
        {"Cobrar (button)", [&] { Vista(*w).boton_cobrar->click(); }, Vista(*w).Frame_CobroBoleto, false, 3600, 2040, 9975, 5775, 0},
        {"Retirados", [&] { Vista(*w).ret_menu->trigger(); }, Vista(*w).Frame_Retirado, false, 4320, 1200, 6975, 7215, 0},
        // F6 shows the summary whole where "Reporte" shows it, over the
        // sale's frame Frame1 (120,600 14920 x 8385), covering it whole.
        {"Reporte Taquilla", [&] { Vista(*w).tpt_menu_opciones->trigger(); }, Vista(*w).Frame_CuadreFinal, false, 120, 600, 14920, 8385, 1},
        {"Reporte (button)", [&] { Vista(*w).boton_cuadrefinal->click(); }, Vista(*w).Frame_CuadreFinal, false, 120, 600, 14920, 8385, 1},
        {"Boletos", [&] { Vista(*w).Boton_Buscar->click(); }, Vista(*w).Frame_Boletos, true, 0, 0, 7215, 4935, 0},
    };
    const QSize principal = Vista(*w).Frame_principal->size();
    for (const auto& m : marcos) {
        const int antes = totalizar;
        // A race left over in the summary's filter. The "Reporte" button must empty it, so that
        // the summary starts with no race picked.
        Vista(*w).Combo_Carrera->setEditText(QStringLiteral("5"));
        m.abrir();
        EXPECT_FALSE(m.marco->isHidden()) << m.n;
        EXPECT_EQ(m.marco->size(), ui::twipsRect(0, 0, m.a, m.h).size()) << m.n;
        if (m.centrado) {
            // One pixel of tolerance for the halves lost when an odd difference in width is
            // divided by two.
            EXPECT_NEAR(m.marco->x(), (principal.width() - m.marco->width()) / 2, 1) << m.n;
        } else {
            EXPECT_EQ(m.marco->geometry(), ui::twipsRect(m.l, m.t, m.a, m.h)) << m.n;
        }
        EXPECT_EQ(totalizar - antes, m.totalizar) << m.n;
        if (std::string(m.n) == "Reporte (button)") {
            EXPECT_EQ(Vista(*w).Combo_Carrera->currentText(), QString()) << m.n;
        }
        // Each frame's own exit hides it.
        for (QPushButton* b : m.marco->findChildren<QPushButton*>())
            if (b->text() == QStringLiteral("Salir"))
                b->click();
        EXPECT_TRUE(m.marco->isHidden()) << m.n;
    }
    Vista(*w).anular_menu->trigger();
    Vista(*w).Btn_AnularBoletos->click();
    EXPECT_EQ(anular, 2);

    // The unit-price labels: one highlighted, its price current, its
    // game's amount recomputed.
    w->Label_Factor_Click(1);
    for (int k = 0; k < 8; ++k)
        EXPECT_EQ(fondo(Vista(*w).Label_Factor[k]), k == 1 ? Amarillo : Plata) << k;
    EXPECT_EQ(w->ValoresActuales().factoractual, M(0.5));
    EXPECT_EQ(exacta, 1);
    ASSERT_EQ(precios.size(), 1u);
    EXPECT_EQ(precios[0].tipojuego, TipoJuego::Exacta);
    EXPECT_EQ(precios[0].precio, M(0.5)) << "the frame gets the price chosen";
    EXPECT_EQ(w->ValoresActuales().montoboleto, M(1.5)) << "the window keeps the amount the frame hands back";
    EXPECT_EQ(fechaResumen, QDate::currentDate()) << "the day summary gets the configuration it needs";
    // A real mouse click, to check that the label passes it on as well; the clicks before and
    // after call the handler directly.
    QTest::mouseClick(Vista(*w).Label_Factor[6], Qt::LeftButton);
    EXPECT_EQ(picks, 1);
    EXPECT_EQ(fondo(Vista(*w).Label_Factor[6]), Amarillo);
    w->Label_Factor_Click(2);
    EXPECT_EQ(exacta + picks, 2) << "no frame registered for the trifecta: nothing runs";
    EXPECT_TRUE(d.messages().empty()) << d.summary().toStdString();
}

// The timer's work is to keep the shared configuration fresh, not to change prices under an open
// sale. The prices are changed in the database, the timer runs once, and the labels must still
// show the old ones.
TEST_F(VentaTest, TimerRefillsOnlyTheConfigurationRow)
{
    auto w = abrir();
    exec(QStringLiteral("update configuracion_datos set factor = 5, factor2 = 7, dias = 9"));
    // Replaced by an empty recordset, so that an open one afterwards must come from the timer; the
    // handler is called directly instead of waiting 20 seconds.
    rs_configuracion = std::make_shared<db::Recordset>();
    w->Timer1_Timer();
    ASSERT_TRUE(rs_configuracion->isOpen());
    EXPECT_DOUBLE_EQ(rs_configuracion->field(QStringLiteral("factor")).toDouble(), 5.0);
    // What the load read stays until the window opens again.
    EXPECT_EQ(Vista(*w).Label_Factor[0]->text(), QStringLiteral("2"));
    EXPECT_EQ(Vista(*w).Label_Factor[1]->text(), QStringLiteral("0,5"));
    EXPECT_EQ(w->ValoresActuales().diasvalidez, 3);
    w->Bton_Hipodromos_Click(botonDe(*w, QStringLiteral("LA RINCONADA")));
    w->Bton_Juegos_Click(0);
    EXPECT_EQ(w->ValoresActuales().factoractual, M(2.0)) << "the exacta takes the price its label shows";
    // The pick buttons read the prices afresh.
    w->Bton_Juegos_Click(4);
    // The pick 3 uses the ordinary prices, so its labels show the new 5 and 7, while the exacta
    // labels keep 2 and 0,5.
    EXPECT_EQ(Vista(*w).Label_Factor[6]->text(), QStringLiteral("5"));
    EXPECT_EQ(Vista(*w).Label_Factor[7]->text(), QStringLiteral("7"));
}

TEST_F(VentaTest, NewPlayFromTheMenuKey)
{
    auto w = abrir();
    w->show();
    QApplication::setActiveWindow(w.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    w->Bton_Hipodromos_Click(botonDe(*w, QStringLiteral("LA RINCONADA")));
    Vista(*w).Text_datos_V1[1]->setText(QStringLiteral("5"));
    Vista(*w).Text_datos_V1[2]->setText(QStringLiteral("100"));
    Vista(*w).Text_datos_V1[3]->setText(QStringLiteral("20"));
    Vista(*w).Text_datos_V1[2]->setFocus();
    // The key goes to a text field and not to the menu, which checks that the shortcut is found
    // from inside the entry as it is in use.
    QTest::keyClick(Vista(*w).Text_datos_V1[2], Qt::Key_F2);
    EXPECT_EQ(Vista(*w).Text_datos_V1[0]->text(), QStringLiteral("3")) << "configuracion.carrera";
    EXPECT_EQ(Vista(*w).Text_datos_V1[1]->text(), QString());
    EXPECT_EQ(Vista(*w).Text_datos_V1[2]->text(), QString());
    // The place amount in field 3 stays: a new play empties the horse and field 2, and no more is
    // expected of it here.
    EXPECT_EQ(Vista(*w).Text_datos_V1[3]->text(), QStringLiteral("20"));
    EXPECT_EQ(QApplication::focusWidget(), Vista(*w).Text_datos_V1[1]);
    // The race field's change loaded race 3 (campoactual 1).
    EXPECT_EQ(lista(*w).value(3), QStringLiteral("4:RETIRADO"));
    // F8 shows the cashing frame from any control of the window.
    QTest::keyClick(Vista(*w).Text_datos_V1[1], Qt::Key_F8);
    EXPECT_FALSE(Vista(*w).Frame_CobroBoleto->isHidden());
    EXPECT_EQ(QApplication::focusWidget(), Vista(*w).Text_boletoCobro);
    EXPECT_TRUE(d.messages().empty()) << d.summary().toStdString();
}

// The main window's state that closing the sales window gives back.
struct EstadoMenu {
    bool barra;
    QString titulo;
    bool timer;
    bool operator==(const EstadoMenu&) const = default;
};
// GoogleTest uses this operator to print both states when they differ; without it the failure
// would show raw bytes.
std::ostream& operator<<(std::ostream& os, const EstadoMenu& e)
{
    return os << "{toolbar " << (e.barra ? "shown" : "hidden") << ", \"" << e.titulo.toStdString() << "\", timer "
              << (e.timer ? "on" : "off") << "}";
}

// Opens the sale inside the real main window and closes it in five ways. Each must show the
// toolbar again, reset the title and destroy the child window, while the timer stays as the
// opening left it.
TEST_F(VentaTest, ClosingFromTheMenuOrTheExitButtonGivesTheMainWindowBack)
{
    // Makes the sales windows known to the main window, which can then open them by name; it has
    // to happen before the first one is asked for.
    RegistrarVentanasVenta();
    Form_MenuPrincipal m;
    m.show();
    QApplication::setActiveWindow(&m);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&m));
    auto estado = [&m] { return EstadoMenu{!m.Toolbar1->isHidden(), m.windowTitle(), m.Timer_Activo->isActive()}; };

    struct Caso {
        const char* n;
        // The menu way stops Timer_Activo and closing does not start it again, hence the false in
        // those rows; the toolbar way leaves it running.
        bool desdeMenu;  // opened from the "Venta" menu item (stops the timer) or the toolbar
        std::function<void(Form_Venta*)> cerrar;
        EstadoMenu despues;
    } casos[] = {
        {"menu item Salir al Menu", true, [](Form_Venta* v) { Vista(*v).smenu->trigger(); },
         {true, QStringLiteral("MENU PRINCIPAL"), false}},
        {"boton_salir", true, [](Form_Venta* v) { QTest::mouseClick(Vista(*v).boton_salir, Qt::LeftButton); },
         {true, QStringLiteral("MENU PRINCIPAL"), false}},
        {"menu item, opened from the toolbar", false, [](Form_Venta* v) { Vista(*v).smenu->trigger(); },
         {true, QStringLiteral("MENU PRINCIPAL"), true}},
        {"boton_salir, opened from the toolbar", false, [](Form_Venta* v) { v->boton_salir_Click(); },
         {true, QStringLiteral("MENU PRINCIPAL"), true}},
        {"the child window's own close", false,
         [](Form_Venta* v) { qobject_cast<QMdiSubWindow*>(v->parentWidget())->close(); },
         {true, QStringLiteral("MENU PRINCIPAL"), true}},
    };
    for (const auto& c : casos) {
        // The title gets a suffix before each case, so that the plain title afterwards must have
        // been set by the closing.
        m.setWindowTitle(QStringLiteral("MENU PRINCIPAL -  EL TRÉBOL"));
        // A case opened from the menu ends with the timer stopped, so it is started again to give
        // each case the same beginning.
        m.Timer_Activo->start();
        if (c.desdeMenu)
            m.Elegir(QStringLiteral("vg_menu"));
        else
            m.Toolbar1_ButtonClick(1);
        // A QPointer turns null by itself when the window is destroyed. A plain pointer would keep
        // its value, and the check after closing could not be made.
        QPointer<Form_Venta> v = qobject_cast<Form_Venta*>(m.VentanaAbierta(QStringLiteral("Form_Venta")));
        ASSERT_TRUE(v) << c.n;
        QCoreApplication::processEvents();
        auto* sub = qobject_cast<QMdiSubWindow*>(v->parentWidget());
        ASSERT_NE(sub, nullptr) << c.n;
        EXPECT_TRUE(sub->isMaximized()) << c.n;
        EXPECT_TRUE(m.Toolbar1->isHidden()) << c.n;
        EXPECT_EQ(m.Timer_Activo->isActive(), !c.desdeMenu) << c.n;
        EXPECT_EQ(hipodromosMostrados(*v).size(), 2) << c.n << ": the load ran";
        // Showing it again brings the same window, without a second load.
        const qlonglong sentencias = db::statementCount();
        m.Toolbar1_ButtonClick(1);
        EXPECT_EQ(m.VentanaAbierta(QStringLiteral("Form_Venta")), v.data()) << c.n;
        EXPECT_LE(db::statementCount() - sentencias, 1) << c.n << ": only the centre's parameters";

        c.cerrar(v.data());
        // Objects given to deleteLater() go when control returns to the event loop, which does not
        // happen within the test; sending the pending deletions by hand makes them go now.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(v) << c.n << ": the window is gone";
        EXPECT_EQ(estado(), c.despues) << c.n;
        EXPECT_EQ(m.Areas->subWindowList().size(), 0) << c.n;
    }
    EXPECT_TRUE(d.messages().empty()) << d.summary().toStdString();

    // Inside the main window the sales window's F2 is "Nueva Jugada", not
    // the main window's "Venta".
    m.Elegir(QStringLiteral("vg_menu"));
    auto* v = qobject_cast<Form_Venta*>(m.VentanaAbierta(QStringLiteral("Form_Venta")));
    ASSERT_NE(v, nullptr);
    QCoreApplication::processEvents();
    Vista(*v).Text_datos_V1[1]->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), Vista(*v).Text_datos_V1[1]);
    // Both windows have an F2. The race field turning to 3, the race in the configuration, shows
    // that the sale's action took the key.
    QTest::keyClick(Vista(*v).Text_datos_V1[1], Qt::Key_F2);
    EXPECT_EQ(Vista(*v).Text_datos_V1[0]->text(), QStringLiteral("3"));
    v->close();
}

// Draws the window and samples pixels, since the palettes compared elsewhere do not show whether
// the style really paints those colours or another widget covers them.
TEST_F(VentaTest, PictureOfTheWindowOnTheDemoCard)
{
    auto w = abrir();
    w->resize(1040, 700);
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    const int b = botonDe(*w, QStringLiteral("LA RINCONADA"));
    w->Bton_Hipodromos_Click(b);
    w->Label_numero_Click(2);  // race 3, horse 4 scratched
    Vista(*w).Text_datos_V1[1]->setText(QStringLiteral("7"));
    QCoreApplication::processEvents();
    // grab() renders the window at the screen's pixel ratio, so the picture may have more pixels
    // than the window has units; the size check below takes this into account.
    const QImage imagen = w->grab().toImage();
    ASSERT_FALSE(imagen.isNull());
    EXPECT_EQ(imagen.size(), w->size() * imagen.devicePixelRatio());
    // What the picture shows: the banner, the chosen racetrack, the
    // scratched horse.
    auto color = [&](QWidget* c, int dx, int dy) {
        return bgrText(imagen.pixelColor(c->mapTo(w.get(), QPoint(dx, dy))));
    };
    EXPECT_EQ(color(Vista(*w).Label_Barner, 2, 2), bgr(0x00400040));
    // The button's face is shaded from its colour: yellow, not the blue of
    // the others.
    // Sampled on the face above the caption's line.
    const QPoint centro(Vista(*w).Bton_Hipodromos[b]->rect().center().x(), 6);
    const QColor elegido = imagen.pixelColor(Vista(*w).Bton_Hipodromos[b]->mapTo(w.get(), centro));
    // Limits instead of an exact colour because of the shading: yellow has full red and green and
    // no blue, while an unchosen button has FA, 250, of blue and so stays above 180.
    EXPECT_TRUE(elegido.red() > 200 && elegido.green() > 200 && elegido.blue() < 120) << bgrText(elegido).toStdString();
    // The other of the two racetracks: button 0 unless that is the chosen one.
    const int otro = b == 0 ? 1 : 0;
    const QColor libre = imagen.pixelColor(Vista(*w).Bton_Hipodromos[otro]->mapTo(w.get(), centro));
    EXPECT_GT(libre.blue(), 180) << bgrText(libre).toStdString();
    EXPECT_EQ(color(Vista(*w).Label_caballo_mostrar[3], 1, 1), Rojo);
    const QString destino = qEnvironmentVariable("MORVIK_CAPTURA_VENTA");
    // The picture is written only when the variable names a file, so an ordinary run leaves
    // nothing on the disk; a failed write then counts as a failure.
    if (!destino.isEmpty()) {
        EXPECT_TRUE(imagen.save(destino)) << destino.toStdString();
    }
}

}  // namespace
