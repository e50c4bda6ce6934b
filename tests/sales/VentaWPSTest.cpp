// The win/place/show sale (the process button of the sales window) against
// a real database: the fifteen checks in their order, a sale that stores a
// coded and sealed ticket and prints it, the statements it costs, a
// printer that fails after the ticket is stored, and a database failure
// that leaves no ticket.
#include "VentaWPSComun.h"
#include "support/MontoPrueba.h"

#include "core/Cifrado.h"
#include "tickets/Boletos.h"
#include "tickets/ImpresionTicket.h"
#include "tickets/Sellos.h"
#include "sales/VentaWPS.h"
#include "support/Concurrencia.h"
#include "support/Files.h"
#include "support/VistaVenta.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QTemporaryDir>

#include <optional>
#include <thread>

using testing_support::CambiarValores;
using testing_support::Vista;

using namespace venta_wps;

namespace {

using testing_support::openFiles;
using testing_support::readFile;

// Adds two helpers to the shared fixture: one fills the entry and one reads back the last ticket.
// The tests press the process button by calling its handler directly, so a sale runs whatever the
// button's enabled state. TearDown empties ma_principal after each test, and inside a test rows
// are compared with a count taken just before the click.
class VentaWPSTest : public VentaWPSFixture {
protected:
    // Fills the entry as a clerk would have, without loading races.
    static void entrada(Form_Venta& w, const QStringList& textos)
    {
        CambiarValores(w, [&](Form_Venta::Valores& valores) { valores.campoactual = 3; });
        // QStringList::value gives an empty string past the end of the list, so a short list also
        // clears the fields it does not name and nothing stays from an earlier case.
        for (int i = 0; i < 5; ++i)
            Vista(w).Text_datos_V1[i]->setText(textos.value(i));
    }

    // Takes the highest numero, not the latest time, so it finds the new ticket only while keys
    // grow. With no ticket the recordset is empty, which is why callers check the row count first.
    static db::RecordsetPtr ultimoBoleto()
    {
        return tdb->conn()->query(QStringLiteral("select * from ma_principal order by numero desc limit 1"));
    }
};

// One window serves the whole table, so each pass sets again what the previous one may have
// changed: the five texts, the racetrack, the focus, the button and the recorded messages.
TEST_F(VentaWPSTest, EachCheckInItsOrderStopsTheSaleWithItsMessageAndFocus)
{
    auto w = abrir();
    elegir(*w, kPrueba);
    ASSERT_EQ(w->ValoresActuales().idhipodromo, kIdPrueba);
    const QString V = MensajesVentaWPS::TituloValidacion;
    const QString I = MensajesVentaWPS::TituloVerifique;
    // numero only labels a failure in the trace; the message, title and focus are what tell one
    // check from another. In campos and foco, index 2 is WIN, 3 is PLACE and 4 is SHOW. Rows fail
    // later checks too where the order matters: race 2 with WIN -10 must answer that the race is
    // closed, and horse 11 exists in race 1 but exceeds the cab_max of 10 set in SetUp.
    struct Caso {
        int numero;
        const char* que;
        QStringList campos;  // race, horse, WIN, PLACE, SHOW
        const char* mensaje;
        QString titulo;
        int foco;  // field that takes the focus, -1 unchanged
        bool sinHipodromo = false;
    } casos[] = {
        {1, "race not on the card", {"7", "1", "10", "", ""},
         "VERIFIQUE LA INFORMACION INGRESADA COMO NUMERO DE CABALLO O CARRERA", V, -1},
        {1, "horse not on the card", {"1", "9", "10", "", ""},
         "VERIFIQUE LA INFORMACION INGRESADA COMO NUMERO DE CABALLO O CARRERA", V, -1},
        {1, "no racetrack chosen", {"1", "1", "10", "", ""},
         "VERIFIQUE LA INFORMACION INGRESADA COMO NUMERO DE CABALLO O CARRERA", V, -1, true},
        {2, "race closed, before any amount check", {"2", "1", "-10", "", ""},
         "LA CARRERA ESTA CERRADA, NO SE PUEDE HACER NINGUNA VENTA", V, -1},
        {3, "WIN below 0", {"1", "1", "-5", "-2", "-3"}, "EL MONTO DE WIN NO ES VALIDO", I, 2},
        {4, "SHOW below 0 speaks before PLACE", {"1", "1", "5", "-2", "-3"}, "EL MONTO DE SHOW NO ES VALIDO", I, 2},
        {5, "PLACE below 0", {"1", "1", "5", "-2", ""}, "EL MONTO DE PLACE NO ES VALIDO", I, 2},
        {6, "horse above cab_max though on the card", {"1", "11", "5", "", ""}, "EL NUMERO DE CABALLO NO ES VALIDO", I, 2},
        {7, "scratched horse", {"1", "2", "5", "", ""}, "EL CABALLO ESTA RETIRADO", I, 2},
        {8, "horse without a name", {"1", "3", "5", "", ""}, "EL NUMERO DEL CABALLO NO EXISTE PARA ESTA CARRERA", I, 2},
        {7, "scratched horse without a name: the scratch speaks", {"1", "6", "5", "", ""}, "EL CABALLO ESTA RETIRADO", I, 2},
        {9, "quota reached", {"1", "4", "5", "", ""}, "SE HA LLENADO EL CUPO DE VENTA A ESTE CABALLO", I, 2},
        {10, "horse blocked", {"1", "5", "5", "", ""}, "SE HA LLENADO EL CUPO DE VENTA A ESTE CABALLO", I, 2},
        {11, "WIN above the centre's maximum", {"1", "1", "101", "", ""},
         "EL MONTO EN DIRECTA ES MAYOR AL PERMITIDO POR JUGADA", I, 2},
        {12, "PLACE above its maximum (WIN at its maximum passes)", {"1", "1", "100", "51", ""},
         "EL MONTO EN PLACE ES MAYOR AL PERMITIDO POR JUGADA", I, 3},
        {13, "SHOW above its maximum", {"1", "1", "", "", "31"}, "EL SHOW EN PLACE ES MAYOR AL PERMITIDO POR JUGADA", I, 4},
        {14, "sale flag 2, after the amount checks", {"3", "1", "5", "", ""},
         "LA CARRERA ESTA CERRADA, NO SE PUEDEN HACER CAMBIOS", V, -1},
        {16, "an amount with a comma is no whole amount, before any other check", {"7", "1", "0,75", "", ""},
         "EL MONTO DE WIN \"0,75\" DEBE SER UN NUMERO ENTERO, SIN COMA NI DECIMALES", I, 2},
        {15, "three empty amount fields", {"1", "1", "", "", ""},
         "DEBE INGRESAR UN MONTO VALIDO EN ALGUNAS DE LAS OPCIONES", I, 2},
    };
    // The refusals leave the window usable: a case that cleared a field, moved the racetrack or
    // wrote a ticket would show here as a difference from what was entered.
    for (const Caso& c : casos) {
        SCOPED_TRACE(QStringLiteral("check %1: %2").arg(c.numero).arg(QLatin1String(c.que)).toStdString());
        entrada(*w, c.campos);
        // Written straight into the window's values because the racetrack buttons offer no way to
        // choose none. It is set on every pass, so the case that uses 0 does not make the
        // following ones fail at check 1.
        CambiarValores(*w, [&](Form_Venta::Valores& valores) { valores.idhipodromo = c.sinHipodromo ? 0 : kIdPrueba; });
        // The focus starts on the horse field, which no case names as its target. A focus that
        // stays is therefore told apart from one that moves to WIN, PLACE or SHOW.
        Vista(*w).Text_datos_V1[1]->setFocus();
        Vista(*w).Boton_procesar->setEnabled(true);
        d.clear();
        const qlonglong antes = filas();

        w->Boton_procesar_Click();

        // An assertion that ends the test, since the next line reads the first message and there
        // would be none to read if the sale had gone through.
        ASSERT_EQ(d.messages().size(), 1u) << d.summary().toStdString();
        const ui::MessageRequest& m = d.messages()[0];
        EXPECT_EQ(m.text, QString::fromUtf8(c.mensaje));
        EXPECT_EQ(m.title, c.titulo);
        EXPECT_EQ(m.icon, ui::Icon::Critical);
        EXPECT_EQ(m.buttons, ui::Buttons::Ok);
        // A foco of -1 stands for the horse field where the focus was placed, so one comparison
        // covers both the moved and the unmoved focus.
        QLineEdit* esperado = Vista(*w).Text_datos_V1[c.foco >= 0 ? c.foco : 1];
        EXPECT_EQ(QApplication::focusWidget(), esperado) << "focus on " << foco().toStdString();
        // The selection is compared only where the sale moves the focus. For the case of three
        // empty amounts both sides are the empty string, so there it shows only that the field
        // stayed empty.
        if (c.foco >= 0) {
            EXPECT_EQ(esperado->selectedText(), esperado->text()) << "the field's whole text selected";
        }
        EXPECT_EQ(filas(), antes) << "nothing written";
        EXPECT_EQ(campos(*w), c.campos) << "nothing cleared";
        EXPECT_TRUE(Vista(*w).Boton_procesar->isEnabled()) << "a validation message leaves the button as it was";
    }
    CambiarValores(*w, [&](Form_Venta::Valores& valores) { valores.idhipodromo = kIdPrueba; });
}

TEST_F(VentaWPSTest, CheckOrderWithoutTheWindow)
{
    // Several failures at once: only the first in the order speaks.
    LimitesVentaWPS lim{10, M(100), M(50), M(0)};
    // A row that passes the checks: found on the card, named, neither scratched nor blocked, sale
    // flag 1. The cases below vary the amounts or the horse, or alter a copy of this row, so one
    // cause at a time decides the number.
    FilaCarreraWPS abierta{true, QStringLiteral("ÁLAMO"), 0, 0, 1};
    struct Valores {
        qlonglong carrera, caballo;
        Monto win, place, show;
    };
    // Turns the optional refusal into a plain number, 0 meaning accepted. The limits come from
    // lim: highest horse 10, WIN 100, PLACE 50 and SHOW 0.
    auto numero = [&](Valores v, FilaCarreraWPS f) {
        const LecturaVentaWPS l{v.carrera, v.caballo, v.win, v.place, v.show};
        const std::optional<RechazoVentaWPS> r = ValidarVentaWPS(l, f, lim);
        return r ? r->numero : 0;
    };
    // With three negative amounts WIN answers first. Once WIN is 1, SHOW answers before PLACE, so
    // the order is not that of the fields on the screen.
    EXPECT_EQ(numero({1, 1, M(-1), M(-1), M(-1)}, abierta), 3);
    EXPECT_EQ(numero({1, 1, M(1), M(-1), M(-1)}, abierta), 4);
    EXPECT_EQ(numero({1, 0, M(1), M(0), M(0)}, abierta), 6) << "horse 0";
    // Sale flag 2 and a scratch together give 7; clearing only the scratch lets the same amounts
    // reach check 14. A flag of 2 is thus not stopped by the earlier check for a closed race.
    FilaCarreraWPS rara = abierta;
    rara.venta = 2;
    rara.retirado = 1;
    EXPECT_EQ(numero({1, 1, M(5), M(0), M(0)}, rara), 7) << "checks 3 to 13 run before check 14";
    rara.retirado = 0;
    EXPECT_EQ(numero({1, 1, M(5), M(0), M(0)}, rara), 14);
    EXPECT_EQ(numero({1, 1, M(0), M(0), M(1)}, abierta), 13) << "a maximum of 0 refuses any positive amount";
    EXPECT_EQ(numero({1, 1, M(100), M(50), M(0)}, abierta), 0) << "amounts equal to the maxima are accepted";
    // The total is judged as it would be stored, with two decimals: 0.001 is above zero as a
    // number but becomes 0.00, so it counts as no amount.
    EXPECT_EQ(numero({1, 1, M(0.001), M(0), M(0)}, abierta), 15) << "a total that stores as $0,00 is no amount";
    EXPECT_EQ(numero({1, 10, M(1), M(0), M(0)}, abierta), 0) << "horse equal to cab_max";

    // The entry's texts, read as the sale reads them: amounts compared as
    // they would be stored.
    auto leido = [&](const char* win, const char* place, const char* show) {
        const LecturaVentaWPS l = LeerCamposVentaWPS(QStringLiteral("1"), QStringLiteral("1"), QString::fromLatin1(win),
                                                     QString::fromLatin1(place), QString::fromLatin1(show));
        const std::optional<RechazoVentaWPS> r = ValidarVentaWPS(l, abierta, lim);
        return r ? r->numero : 0;
    };
    // An empty text is read as zero, so \"100\" with two empty fields is a total of 100 and equals
    // the WIN maximum; \"101\" exceeds it and gives 11.
    EXPECT_EQ(leido("100", "", ""), 0) << "the maximum";
    EXPECT_EQ(leido("0100", "", ""), 0) << "leading zeros";
    EXPECT_EQ(leido("101", "", ""), 11);
    EXPECT_EQ(leido("", "50", ""), 0);
    EXPECT_EQ(leido("-5", "", ""), 3) << "a negative amount meets its own check";
    // A field that holds no whole number is no amount of any kind.
    auto rechazo = [&](const char* win) {
        // This refusal is set while the texts are read, before a race row is needed. That is how
        // check 16 can speak ahead of check 1 in spite of its number.
        const LecturaVentaWPS l = LeerCamposVentaWPS(QStringLiteral("1"), QStringLiteral("1"), QString::fromLatin1(win),
                                                     QString(), QString());
        return l.rechazo ? l.rechazo->numero : 0;
    };
    // \"100.004\" and \"0.004\" are refused as text, not rounded to 100.00 and 0.00. \"-2,5\"
    // gives 16 and not 3, because the form of the text is judged before its sign. The two long
    // values are whole numbers that a 64-bit integer can hold, yet they are refused as well.
    for (const char* t : {"100.004", "0.004", "2,5", "100000000000000000", "-100000000000000000", "-2,5", "1e3"})
        EXPECT_EQ(rechazo(t), 16) << t;
}

TEST_F(VentaWPSTest, SaleStoresACodedSealedTicketClearsTheEntryAndPrintsIt)
{
    // The printer port is pointed at a path in a temporary folder, so the raw bytes sent to the
    // printer end up in a file that can be compared afterwards.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString destino = dir.filePath(QStringLiteral("tickets.prn"));
    puerto_impresion = destino;
    imprimir_ticket = 1;

    auto w = abrir();
    elegir(*w, kPrueba);
    entrada(*w, {"1", "1", "2", "7", ""});
    Vista(*w).Text_datos_V1[3]->setFocus();
    Vista(*w).Boton_procesar->setEnabled(true);
    d.clear();
    const qlonglong antes = filas();

    // The counter is reset right before the click and read right after it. The row count further
    // down sends a statement of its own and would otherwise be added to the sale's two.
    db::resetStatementCount();
    w->Boton_procesar_Click();
    const qlonglong sentencias = db::statementCount();

    EXPECT_TRUE(d.messages().empty()) << d.summary().toStdString();
    ASSERT_EQ(filas(), antes + 1);
    // One read (configuration, race row, the ticket's key) and the insert of
    // the whole row; the clearing and the printout send nothing.
    EXPECT_EQ(sentencias, 2);

    const db::RecordsetPtr rs = ultimoBoleto();
    const QDate hoy = QDate::currentDate();
    const qlonglong numero = rs->field(QStringLiteral("numero")).toLongLong();
    // The code is worked out again from the prefix, the date and the stored key. The comparison
    // with nu_boleto holds only if the sale used the key under which the row was really saved.
    const CodigoBoleto codigo = GenerarCodigoBoleto(PrefijoBoleto::Principal, hoy, numero);
    EXPECT_EQ(rs->field(QStringLiteral("carrera")).toInt(), 1);
    EXPECT_EQ(rs->field(QStringLiteral("caballo")).toInt(), 1);
    // Compared as text to fix the two decimals of the column. The SHOW field was left empty and is
    // stored as 0.00, not as null.
    EXPECT_EQ(rs->field(QStringLiteral("win")).toString(), QStringLiteral("2.00"));
    EXPECT_EQ(rs->field(QStringLiteral("place")).toString(), QStringLiteral("7.00"));
    EXPECT_EQ(rs->field(QStringLiteral("showj")).toString(), QStringLiteral("0.00"));
    EXPECT_EQ(rs->field(QStringLiteral("id_usuario")).toString(), id_usuario_actual);
    EXPECT_EQ(rs->field(QStringLiteral("id_ch")).toInt(), 1);
    EXPECT_EQ(rs->field(QStringLiteral("fecha")).toDate(), hoy);
    EXPECT_LE(std::abs(rs->field(QStringLiteral("hora")).toTime().secsTo(QTime::currentTime())), 5);
    EXPECT_EQ(rs->field(QStringLiteral("estatus")).toInt(), 0);
    EXPECT_EQ(rs->field(QStringLiteral("nu_boleto")).toString(), codigo.texto);
    EXPECT_EQ(rs->field(QStringLiteral("cobrado")).toDouble(), 0.0);
    EXPECT_TRUE(rs->field(QStringLiteral("fecha_cobro")).isNull());
    for (const char* c : {"llave3", "llave4", "llave6"})
        EXPECT_EQ(LeerSello(rs->field(QString::fromLatin1(c))), QByteArray("0")) << c;
    EXPECT_EQ(rs->field(QStringLiteral("id_hipodromo")).toInt(), kIdPrueba);
    // The seals are verified on the row as the database returns it, so a value that changed form
    // while being stored would show here.
    const ResultadoSellos sellos = VerificarSellos(LeerFilaSellada(*rs, TablaSellada::Principal), 1, M(1.0));
    EXPECT_TRUE(sellos.ok()) << sellos.mensaje.toStdString();

    // The entry is ready for the next ticket.
    EXPECT_EQ(campos(*w), (QStringList{"1", "", "", "", ""}));
    EXPECT_EQ(Vista(*w).Label_Monto->text(), QString());
    EXPECT_EQ(Vista(*w).Label_caballo->text(), QString());
    EXPECT_TRUE(Vista(*w).Label_Retirado->isHidden());
    EXPECT_FALSE(Vista(*w).Boton_procesar->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), Vista(*w).Text_datos_V1[0]) << foco().toStdString();

    // The raw ticket, byte for byte, in Windows-1252.
    const QString hora = rs->field(QStringLiteral("hora")).toTime().toString(QStringLiteral("HH:mm:ss"));
    // The expected ticket follows from the sale and from SetUp: WIN 2 plus PLACE 7 gives a cost of
    // $9,00, SHOW has no line because its amount is zero, and the 3 days come from dias. The time
    // is taken from the stored row, so paper and database must agree. The WIN and PLACE lines
    // carry their own line break in addition to the ending added to every line below.
    const QStringList lineas = {
        QStringLiteral("    MORVIK ZADIDOZ"),
        QString(),
        QStringLiteral(" INVERSIONES EL TRÉBOL"),
        QStringLiteral(" J-40111222-3"),
        QStringLiteral(" Av. Principal, Caracas"),
        QStringLiteral(" 0212-5551112"),
        QString(),
        QStringLiteral("CH:EL TRÉBOL"),
        QStringLiteral("TAQ: Teresa Taquilla"),
        QStringLiteral("F: ") + hoy.toString(QStringLiteral("dd-MM-yyyy")) + QStringLiteral("H: ") + hora,
        QStringLiteral("Boleto: ") + codigo.texto,
        QStringLiteral("H: HIPODROMO PRUEBA C: 1"),
        QStringLiteral("Cab.: (1) ÁLAMO"),
        QStringLiteral("Monto Win: 2 \r\n"),
        QStringLiteral("Monto Place: 7 \r\n"),
        QStringLiteral("Costo: $9,00"),
        QString(),
        QStringLiteral("Boleto caduca a los 3 días"),
        QString(),
        QString(),
        QString(),
    };
    // Each line, blank ones included, is converted to Windows-1252 and closed with the same four
    // bytes. The explicit lengths fix how many bytes are taken from the literals.
    QByteArray esperado;
    for (const QString& l : lineas)
        esperado += ATexto1252(l) + QByteArray("\x1b\x19\r\n", 4);
    esperado += QByteArray("\x1b\x64\x01\r\n\x1b\x6d\r\n", 9);
    const QByteArray impreso = readFile(destino);
    EXPECT_EQ(impreso, esperado);
    // Á must be the single byte C1; in UTF-8 it would be the two bytes C3 81. The L that follows
    // is not a hexadecimal digit, so it ends the escape in the literal.
    EXPECT_TRUE(impreso.contains(QByteArray("Cab.: (1) \xC1LAMO\x1b\x19\r\n")));
}

TEST_F(VentaWPSTest, NothingPrintedWhenTicketPrintingIsOff)
{
    // The port names a writable target, so only imprimir_ticket can be what keeps the file from
    // appearing. The SHOW amount of 30 equals the centre's maximum and is accepted as the only
    // amount of the ticket.
    QTemporaryDir dir;
    const QString destino = dir.filePath(QStringLiteral("tickets.prn"));
    puerto_impresion = destino;
    imprimir_ticket = 0;
    auto w = abrir();
    elegir(*w, kPrueba);
    entrada(*w, {"1", "1", "", "", "30"});
    const qlonglong antes = filas();
    w->Boton_procesar_Click();
    EXPECT_TRUE(d.messages().empty()) << d.summary().toStdString();
    EXPECT_EQ(filas(), antes + 1);
    EXPECT_FALSE(QFile::exists(destino));
    EXPECT_FALSE(Vista(*w).Boton_procesar->isEnabled());
}

TEST_F(VentaWPSTest, APrinterFailureLeavesTheTicketStoredAndTellsTheClerk)
{
    // The two targets fail at different steps. The first has no folder, so opening it fails;
    // /dev/full is a Linux device that opens normally and then refuses each write as if the disk
    // were full.
    struct Caso {
        const char* que;
        QString destino;
    } casos[] = {
        {"target that cannot be opened", QStringLiteral("/no-such-folder-morvik/tickets.prn")},
        {"target that refuses the bytes", QStringLiteral("/dev/full")},
    };
    auto w = abrir();
    elegir(*w, kPrueba);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        puerto_impresion = c.destino;
        imprimir_ticket = 1;
        entrada(*w, {"1", "1", "10", "", ""});
        Vista(*w).Boton_procesar->setEnabled(true);
        d.clear();
        const qlonglong antes = filas();

        w->Boton_procesar_Click();

        ASSERT_EQ(filas(), antes + 1) << "the ticket is stored";
        const db::RecordsetPtr rs = ultimoBoleto();
        const QString codigo = rs->field(QStringLiteral("nu_boleto")).toString();
        EXPECT_TRUE(VerificarSellos(LeerFilaSellada(*rs, TablaSellada::Principal), 1, M(1.0)).ok());
        ASSERT_EQ(d.messages().size(), 1u) << d.summary().toStdString();
        const ui::MessageRequest& m = d.messages()[0];
        // Only the beginning is compared, since more text may follow it. The code comes from the
        // stored row, so the clerk is told the number of a ticket that exists.
        EXPECT_TRUE(m.text.startsWith(QStringLiteral("EL BOLETO %1 QUEDÓ REGISTRADO PERO NO SE PUDO IMPRIMIR").arg(codigo)))
            << m.text.toStdString();
        EXPECT_EQ(m.title, MensajesVentaWPS::TituloImpresion);
        // The connection message would suggest trying again, and a second attempt would store a
        // second ticket.
        EXPECT_NE(m.text, MensajesVentaWPS::Conexion);
        EXPECT_EQ(campos(*w), (QStringList{"1", "", "", "", ""}));
        EXPECT_FALSE(Vista(*w).Boton_procesar->isEnabled());
        EXPECT_FALSE(openFiles().contains(c.destino)) << "the target is released";
    }
}

TEST_F(VentaWPSTest, ADatabaseFailureLeavesNoTicketAndTheEntryAsItWas)
{
    QTemporaryDir dir;
    const QString destino = dir.filePath(QStringLiteral("tickets.prn"));
    puerto_impresion = destino;
    imprimir_ticket = 1;
    // The insert of the ticket is refused: nothing of it may stay.
    exec(QStringLiteral("CREATE TRIGGER tr_falla_venta BEFORE INSERT ON ma_principal FOR EACH ROW "
                        "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'falla'"));
    auto w = abrir();
    elegir(*w, kPrueba);
    entrada(*w, {"1", "1", "10", "5", ""});
    // Setting the focus may select the text, so it is deselected first. The selection found after
    // the click then comes from the sale's handling of the failure.
    Vista(*w).Text_datos_V1[2]->setFocus();
    Vista(*w).Text_datos_V1[2]->deselect();
    Vista(*w).Boton_procesar->setEnabled(true);
    d.clear();
    const qlonglong antes = filas();

    w->Boton_procesar_Click();

    ASSERT_EQ(d.messages().size(), 1u) << d.summary().toStdString();
    EXPECT_EQ(d.messages()[0].text, QStringLiteral("VERIFIQUE LA INFORMACION E INTENTE NUEVAMENTE "));
    EXPECT_EQ(d.messages()[0].title, QStringLiteral("VERIFICACION DE LA CONEXION"));
    EXPECT_EQ(d.messages()[0].icon, ui::Icon::Critical);
    EXPECT_EQ(filas(), antes) << "no ticket without code or seals";
    EXPECT_EQ(campos(*w), (QStringList{"1", "1", "10", "5", ""}));
    EXPECT_EQ(Vista(*w).Text_datos_V1[2]->selectedText(), QStringLiteral("10")) << "the focused field's text selected";
    // Unlike a validation message, which leaves the button as it was, a database failure leaves it
    // disabled.
    EXPECT_FALSE(Vista(*w).Boton_procesar->isEnabled());
    EXPECT_FALSE(QFile::exists(destino)) << "nothing printed";

    // A key that already has a ticket (the sequence set back): the insert
    // stores no row and the stored ticket stays as it was. The sale takes
    // the next key once and is stored there, printed once.
    exec(QStringLiteral("DROP TRIGGER tr_falla_venta"));
    // The entry survived the failure, so the same sale goes through without typing it again. Its
    // key is the one the following steps make the sequence hand out a second time.
    w->Boton_procesar_Click();
    ASSERT_EQ(filas(), antes + 1) << d.summary().toStdString();
    const db::RecordsetPtr vendido = ultimoBoleto();
    const qlonglong numero = vendido->field(QStringLiteral("numero")).toLongLong();
    const QString codigo = vendido->field(QStringLiteral("nu_boleto")).toString();
    // Removing the file proves that the retry printed, and it makes a file found later belong to
    // the next sale.
    ASSERT_TRUE(QFile::remove(destino));
    // Checks that the first ticket still has its code, horse, amount and valid seals, which an
    // overwriting insert would change. An assertion failing inside the lambda leaves only the
    // lambda, not the test.
    const auto sigueIgual = [&] {
        const db::RecordsetPtr igual =
            tdb->conn()->query(QStringLiteral("select * from ma_principal where numero = ?"), {numero});
        ASSERT_FALSE(igual->eof());
        EXPECT_EQ(igual->field(QStringLiteral("nu_boleto")).toString(), codigo);
        EXPECT_EQ(igual->field(QStringLiteral("caballo")).toInt(), 1);
        EXPECT_EQ(igual->field(QStringLiteral("win")).toString(), QStringLiteral("10.00"));
        EXPECT_TRUE(VerificarSellos(LeerFilaSellada(*igual, TablaSellada::Principal), 1, M(1.0)).ok());
    };
    // The sequence hands out numero again. That key is taken, so the sale moves on to numero + 1,
    // and the new ticket is expected there.
    exec(QStringLiteral("ALTER SEQUENCE seq_ma_principal RESTART WITH %1").arg(numero));
    entrada(*w, {"1", "1", "20", "", "3"});
    Vista(*w).Boton_procesar->setEnabled(true);
    d.clear();
    w->Boton_procesar_Click();
    EXPECT_TRUE(d.messages().empty()) << d.summary().toStdString();
    ASSERT_EQ(filas(), antes + 2);
    const db::RecordsetPtr siguiente = ultimoBoleto();
    EXPECT_EQ(siguiente->field(QStringLiteral("numero")).toLongLong(), numero + 1);
    EXPECT_EQ(siguiente->field(QStringLiteral("win")).toString(), QStringLiteral("20.00"));
    EXPECT_EQ(siguiente->field(QStringLiteral("showj")).toString(), QStringLiteral("3.00"));
    sigueIgual();
    ASSERT_TRUE(QFile::exists(destino)) << "the ticket sold is printed";
    EXPECT_EQ(readFile(destino).count(siguiente->field(QStringLiteral("nu_boleto")).toString().toUtf8()), 1)
        << "printed once, with its own code";
    ASSERT_TRUE(QFile::remove(destino));

    // Both that key and the next held: the sale is refused with the same
    // message, nothing is stored or printed, the entry stays.
    exec(QStringLiteral("ALTER SEQUENCE seq_ma_principal RESTART WITH %1").arg(numero));
    // By now numero and numero + 1 both hold tickets. The single extra attempt also meets a taken
    // key, so the sale gives up instead of searching on for a free one.
    entrada(*w, {"1", "1", "30", "", ""});
    Vista(*w).Boton_procesar->setEnabled(true);
    d.clear();
    w->Boton_procesar_Click();
    ASSERT_EQ(d.messages().size(), 1u) << d.summary().toStdString();
    EXPECT_EQ(d.messages()[0].text, MensajesVentaWPS::Conexion);
    EXPECT_EQ(filas(), antes + 2);
    sigueIgual();
    EXPECT_EQ(campos(*w), (QStringList{"1", "1", "30", "", ""}));
    EXPECT_FALSE(QFile::exists(destino)) << "nothing printed";

    // A closed connection gives the same message.
    conexion_central = db::Connection::create();
    // The central connection has just been replaced by one that was never opened. The entry still
    // holds the refused sale of 30, so the missing connection is what decides the answer.
    d.clear();
    w->Boton_procesar_Click();
    ASSERT_EQ(d.messages().size(), 1u) << d.summary().toStdString();
    EXPECT_EQ(d.messages()[0].text, MensajesVentaWPS::Conexion);
    EXPECT_EQ(filas(), antes + 2);
}

}  // namespace

namespace {

// A close, a scratch or a block committed by another workstation between
// the sale's read and its insert: the insert reads the race row itself
// (waiting for the other transaction), stores nothing, and the clerk gets
// the refusal of the state he would now see.
TEST_F(VentaWPSTest, AChangeCommittedBetweenTheReadAndTheInsertRefusesTheSale)
{
    // cambio is the assignment placed in the UPDATE, and mensaje is the refusal expected once that
    // change is committed.
    struct Caso {
        const char* que;
        const char* cambio;
        const char* mensaje;
    } casos[] = {
        {"race closed", "venta = 0", "LA CARRERA ESTA CERRADA, NO SE PUEDE HACER NINGUNA VENTA"},
        {"horse scratched", "retirado = 1", "EL CABALLO ESTA RETIRADO"},
        {"horse blocked", "estado = 1", "SE HA LLENADO EL CUPO DE VENTA A ESTE CABALLO"},
    };
    // Two separate connections are needed because a transaction does not wait for its own row
    // locks. The fixture's helpers do the counting and the restoring.
    const db::ConnectionPtr otra = db::Connection::create();
    otra->open(tdb->connectionString());
    const db::ConnectionPtr venta = db::Connection::create();
    venta->open(tdb->connectionString());
    // The limits of 100 are well above the 10 staked, so no amount check can be the reason for a
    // refusal.
    VendedorWPS v;
    v.id_usuario = 5;
    v.id_ch = 1;
    v.idhipodromo = kIdPrueba;
    v.max_win = v.max_place = v.max_show = Monto::Unidades(100);
    const LecturaVentaWPS l = LeerCamposVentaWPS(QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("10"),
                                                 QString(), QString());
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        const qlonglong antes = filas();
        // The other workstation holds the race row while it changes it.
        db::Transaction tx(otra);
        // The lock covers the rows of race 1 at this racetrack, and it is held until the commit
        // below.
        otra->query(QStringLiteral("SELECT * FROM carreras WHERE id_hipodromo = ? AND carrera = 1 FOR UPDATE"),
                    {kIdPrueba});
        // A column assignment cannot be sent as a bound parameter, so it is put into the text; the
        // values come only from the table above.
        otra->execute(QStringLiteral("UPDATE carreras SET %1 WHERE id_hipodromo = ? AND carrera = 1 AND nu_caballo = 1")
                          .arg(QLatin1String(c.cambio)),
                      {kIdPrueba});
        VentaHechaWPS r;
        // The sale runs in its own thread because it stays blocked until the other transaction
        // ends. r is declared outside and read only after join, so the two threads never use it at
        // once.
        std::thread t([&] { r = VenderWPS(venta, l, v); });
        // Waits until one session is blocked, which means the sale has read the old state and its
        // insert is waiting. Committing sooner could let the sale read the new state, and the case
        // would no longer test the gap between read and insert. The commit must come before join,
        // or both sides would wait forever.
        testing_support::EsperarBloqueados(otra, 1);
        tx.commit();
        t.join();
        EXPECT_EQ(static_cast<int>(r.estado), static_cast<int>(VentaHechaWPS::Estado::Rechazado)) << r.error.toStdString();
        // Ends the test if there is no refusal, since reading an empty optional on the next line
        // would be undefined.
        ASSERT_TRUE(r.rechazo.has_value());
        EXPECT_EQ(r.rechazo->mensaje, QString::fromLatin1(c.mensaje));
        EXPECT_EQ(filas(), antes) << "no ticket sold past the change";
        // Reopens the race for the next case and for the sale after the loop; otherwise an earlier
        // change could be what refuses them.
        exec(QStringLiteral("UPDATE carreras SET venta = 1, retirado = 0, estado = 0 WHERE id_hipodromo = ? AND "
                            "carrera = 1 AND nu_caballo = 1"),
             {kIdPrueba});
    }
    // With the race as it was, the same sale stores its ticket.
    const VentaHechaWPS r = VenderWPS(venta, l, v);
    // The same seller and entry now succeed, which shows that the refusals above came from the
    // committed changes and not from the data of the sale.
    EXPECT_EQ(static_cast<int>(r.estado), static_cast<int>(VentaHechaWPS::Estado::Vendido)) << r.error.toStdString();
}

}  // namespace
