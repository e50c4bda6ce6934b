// The workstation printer settings: the file byte for byte, its reading and
// failure path, and the window that shows and saves them.
#include "core/Ajustes.h"
#include "core/ConfImpresora.h"
#include "core/Form_ConfImpresion.h"
#include "platform/ui/Twips.h"
#include "platform/print/RawPrinter.h"
#include "support/ScriptedDialogs.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using testing_support::ScriptedDialogs;

namespace {

// Runs each test against a settings file inside its own temporary folder, with the four
// process-wide print values cleared first. SetUp does not create the file, so a test starts in the
// "no file" state until it calls escribir or saves.
class ConfImpresionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Taken before the ASSERT below, because googletest runs TearDown even when SetUp fails.
        // Taken later, a failed SetUp would make TearDown install default-constructed settings for
        // the tests that follow.
        anteriores = Ajustes();
        ASSERT_TRUE(dir.isValid());
        ruta = dir.filePath(QStringLiteral("MK2.bin"));
        // A copy of the settings in force with just the file path changed, so the code under test
        // still sees the rest as the run configured them.
        AjustesInstalacion a = anteriores;
        a.archivo_estacion = ruta;
        FijarAjustes(a);
        fijar(QString(), 0, 0, 0);
    }
    void TearDown() override
    {
        FijarAjustes(anteriores);
        // One test moves the print folder into its temporary folder, which is deleted with the
        // fixture. Without this reset, later tests would inherit a folder that is gone.
        print::setFileFolder(QDir::tempPath());
    }

    // Writes the four process-wide values directly, without file or window. The tests use it both
    // to prepare a save and to plant marker values that show whether a read really assigned
    // something.
    static void fijar(const QString& puerto, std::int16_t ticket, std::int16_t barras, std::int16_t tamano)
    {
        puerto_impresion = puerto;
        imprimir_ticket = ticket;
        imprimir_codigobarras = barras;
        tamano_letra = tamano;
    }
    // Opened without text mode, so "\r\n" reaches the disk as given on any platform. The ASSERTs
    // leave just this helper: after a failure here the calling test is marked failed but goes on.
    void escribir(const QByteArray& bytes) const
    {
        QFile f(ruta);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(f.write(bytes), bytes.size());
    }
    // The marker text keeps an unopenable file apart from an empty one; returning an empty array
    // for both would let a comparison with empty contents pass by mistake.
    QByteArray contenido() const
    {
        QFile f(ruta);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<no file>");
    }
    // Joins the four values in the order the file has them: target, ticket, barcode, size. Target
    // "LPT1:" with 1, 0 and 9 gives "[LPT1:|1|0|9]", so one comparison covers all four and a
    // failure shows the whole state.
    static QString valores()
    {
        return QStringLiteral("[%1|%2|%3|%4]").arg(puerto_impresion).arg(imprimir_ticket).arg(imprimir_codigobarras).arg(tamano_letra);
    }

    AjustesInstalacion anteriores;
    QTemporaryDir dir;
    // Besides being the settings file, this path serves as a false folder in the failure tests:
    // nothing can be created below a regular file.
    QString ruta;
};

TEST_F(ConfImpresionTest, FileHoldsExactlyTheKnownBytes)
{
    // The expected bytes stand on their own, apart from LineaConfImpresion, which is compared with
    // them before the save is. A change in quoting or line end therefore can't alter both sides at
    // once.
    const QByteArray esperado = QByteArray::fromHex("2257494E444F5753323A222C312C312C390D0A");
    EXPECT_EQ(LineaConfImpresion(QStringLiteral("WINDOWS2:"), 1, 1, 9), esperado);
    fijar(QStringLiteral("WINDOWS2:"), 1, 1, 9);
    ASSERT_TRUE(GuardarConfImpresion());
    EXPECT_EQ(contenido(), esperado);

    // Clearing the values first makes the read prove itself; otherwise a read that did nothing
    // would still find the values that were just saved.
    fijar(QString(), 0, 0, 0);
    ASSERT_TRUE(LeerConfImpresion());
    EXPECT_EQ(valores(), QStringLiteral("[WINDOWS2:|1|1|9]"));

    // Saving a shorter line replaces the whole file.
    fijar(QStringLiteral("LPT1:"), 0, 0, 0);
    ASSERT_TRUE(GuardarConfImpresion());
    // The earlier line was 19 bytes and this one is 15, so a save that did not truncate would
    // leave four old bytes behind it.
    EXPECT_EQ(contenido(), QByteArray("\"LPT1:\",0,0,0\r\n"));
    // The doubled backslashes belong to the C++ literal alone: the file format writes a backslash
    // as it is, without escaping. A negative size keeps its sign.
    EXPECT_EQ(LineaConfImpresion(QStringLiteral("\\\\CAJA\\EPSON"), 1, 0, -3), QByteArray("\"\\\\CAJA\\EPSON\",1,0,-3\r\n"));
}

TEST_F(ConfImpresionTest, ReadingAcceptsHandWrittenLayoutsOfTheFile)
{
    // Commas and line ends both separate fields, and a quoted target may hold a comma. An empty
    // number counts as read and gives 0: in the "a,b" row the barcode goes from 7 to 0 and the
    // read still succeeds.
    const struct {
        const char* bytes;
        const char* valores;
    } casos[] = {
        {"\"COM2:\",1,0,12\r\n", "[COM2:|1|0|12]"},
        {"\"COM2:\",1,0,12", "[COM2:|1|0|12]"},                  // no line end
        {" \"LPT3:\" , 0 , 1 , 8 \r\n", "[LPT3:|0|1|8]"},        // blanks around fields
        {"\"WINDOWS:\"\r\n1\r\n1\r\n10\r\n", "[WINDOWS:|1|1|10]"}, // one field a line
        {"LPT2:,1,0,7\n", "[LPT2:|1|0|7]"},                      // unquoted target
        {"\"a,b\",1,,9\r\n", "[a,b|1|0|9]"},                     // comma in quotes, empty number
        {"\"\",0,0,9.5\r\n", "[|0|0|10]"},                       // a half rounds to even
    };
    for (const auto& c : casos) {
        escribir(c.bytes);
        // The markers "X" and 7 would show through in a field the reader skipped. The "LPT2:" row
        // has 7 as its own size, so there the marker tells nothing about the last field.
        fijar(QStringLiteral("X"), 7, 7, 7);
        EXPECT_TRUE(LeerConfImpresion()) << c.bytes;
        EXPECT_EQ(valores(), QString::fromLatin1(c.valores)) << c.bytes;
    }
}

// The reader assigns field by field and stops at the first one it can't use, so a failed read may
// leave a mix of new and old values. Callers can't assume that false means nothing changed.
TEST_F(ConfImpresionTest, MissingShortOrBadFileFailsKeepingWhatWasRead)
{
    fijar(QStringLiteral("X"), 7, 7, 7);
    // Has to come before the first escribir, while the temporary folder is still empty.
    EXPECT_FALSE(LeerConfImpresion()) << "no file";
    EXPECT_EQ(valores(), QStringLiteral("[X|7|7|7]"));

    // In the "SI" row the target is stored, the ticket field is not a number, and the valid 0 and
    // 9 after it are not taken: "[COM3:|7|7|7]". 99999 doesn't fit the 16-bit size, so that field
    // keeps its 7. An unclosed quote loses even the target.
    const struct {
        const char* bytes;
        const char* valores;
    } casos[] = {
        {"", "[X|7|7|7]"},
        {"\"COM3:\",1\r\n", "[COM3:|1|7|7]"},
        {"\"COM3:\",1,0\r\n", "[COM3:|1|0|7]"},
        {"\"COM3:\",SI,0,9\r\n", "[COM3:|7|7|7]"},
        {"\"COM3:\",1,0,99999\r\n", "[COM3:|1|0|7]"},
        {"\"COM3:,1,0,9\r\n", "[X|7|7|7]"},  // unclosed quote
    };
    for (const auto& c : casos) {
        escribir(c.bytes);
        // Planted again for each row because a failed read may have changed some values; "COM3:"
        // from one row would otherwise pass for a result of the next.
        fijar(QStringLiteral("X"), 7, 7, 7);
        EXPECT_FALSE(LeerConfImpresion()) << c.bytes;
        EXPECT_EQ(valores(), QString::fromLatin1(c.valores)) << c.bytes;
    }
}

TEST_F(ConfImpresionTest, SavingToAPathThatCannotBeWrittenFails)
{
    // The settings file's folder would have to be made inside a file.
    escribir("\"LPT1:\",1,0,0\r\n");
    AjustesInstalacion a = Ajustes();
    // Using a regular file as the parent folder makes the save fail for any user, while removed
    // write permission would not stop a privileged one.
    a.archivo_estacion = ruta + QStringLiteral("/MK2.bin");
    FijarAjustes(a);
    fijar(QStringLiteral("COM1:"), 1, 0, 0);
    EXPECT_FALSE(GuardarConfImpresion());
    // The failed save must not have touched the file that stands in the path.
    EXPECT_EQ(contenido(), QByteArray("\"LPT1:\",1,0,0\r\n"));

    // A missing folder is made.
    a.archivo_estacion = dir.filePath(QStringLiteral("estacion/nueva/MK2.bin"));
    FijarAjustes(a);
    // Two folder levels are missing here, so creating just the last one would not be enough. The
    // values are still those set for the failed save, which didn't clear them.
    EXPECT_TRUE(GuardarConfImpresion());
    // Opened by hand because contenido reads ruta, which is another file.
    QFile f(a.archivo_estacion);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("\"COM1:\",1,0,0\r\n"));
}

// The window, shown offscreen.
class FormConfImpresionTest : public ConfImpresionTest {
protected:
    // A window shows the settings file as it stood when the window was opened, so tests call
    // escribir before this. Waiting for exposure matters because isVisible and simulated clicks
    // need a window that is really shown. EXPECT is used since ASSERT can't be used in a function
    // that returns a value.
    std::unique_ptr<Form_ConfImpresion> abrir()
    {
        auto f = std::make_unique<Form_ConfImpresion>();
        f->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(f.get()));
        return f;
    }
    // Chooses an entry of a combo box's list with the mouse.
    static void elegir(QComboBox* combo, const QString& texto)
    {
        // findText gives -1 for a text that isn't in the list. The ASSERT then stops this helper
        // before it clicks, though the calling test continues.
        const int i = combo->findText(texto);
        ASSERT_GE(i, 0) << texto.toStdString();
        combo->showPopup();
        QAbstractItemView* lista = combo->view();
        const QModelIndex indice = combo->model()->index(i, 0);
        // The port list has 22 entries and may not fit in the popup. An entry scrolled out of view
        // has a rectangle outside the viewport, and the click below would miss it.
        lista->scrollTo(indice);
        QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, lista->visualRect(indice).center());
        // Lets events run until the popup has closed, so that it can't take the test's next click
        // or key.
        QTRY_VERIFY(!lista->isVisible());
        ASSERT_EQ(combo->currentText(), texto);
    }
    // Needs an editable combo box, since lineEdit() is null for others. The old text is deleted as
    // a separate step so that an empty text works too: typing "" over a selected "9" would send no
    // key and leave the 9.
    static void teclear(QComboBox* combo, const QString& texto)
    {
        combo->lineEdit()->selectAll();
        QTest::keyClick(combo->lineEdit(), Qt::Key_Delete);
        QTest::keyClicks(combo->lineEdit(), texto);
    }
    // This and opcionesOcultas both demand agreement of the two boxes and their two captions. If
    // one of the four is out of step, both functions return false, which is why neither is written
    // as the negation of the other.
    static bool opcionesVisibles(const Form_ConfImpresion& f)
    {
        return f.Combo3->isVisible() && f.Combo4->isVisible() && f.N[1]->isVisible() && f.N[2]->isVisible();
    }
    static bool opcionesOcultas(const Form_ConfImpresion& f)
    {
        return f.Combo3->isHidden() && f.Combo4->isHidden() && f.N[1]->isHidden() && f.N[2]->isHidden();
    }
};

TEST_F(FormConfImpresionTest, LayoutFollowsTheDesign)
{
    // In place before the window opens, so that a message raised while opening is recorded and the
    // last check of the test can see it.
    ScriptedDialogs dlg;
    auto f = abrir();
    EXPECT_EQ(f->windowTitle(), QStringLiteral("CONFIGURACION DE IMPRESIÓN"));
    // The width and height of 1 are fillers: just the corner is compared here, as just the size is
    // for Command1 below.
    EXPECT_EQ(f->Combo2->pos(), ui::twipsRect(120, 790, 1, 1).topLeft());
    EXPECT_EQ(f->Combo4->pos(), ui::twipsRect(120, 1800, 1, 1).topLeft());
    EXPECT_EQ(f->Command1->size(), ui::twipsRect(0, 0, 2055, 735).size());
    // One pixel of tolerance covers the rounding of QRect::center(), which is a whole number even
    // when the width is even.
    EXPECT_NEAR(f->Command1->geometry().center().x(), f->rect().center().x(), 1);
    EXPECT_TRUE(QRect(0, 0, 1366, 768).contains(QRect(QPoint(0, 0), f->size())));
    // Each caption beside its box, clear of it, inside the window.
    const std::pair<QComboBox*, QLabel*> pares[] = {
        {f->Combo2, f->N[0]}, {f->Combo3, f->N[1]}, {f->Combo4, f->N[2]}, {f->Combo1, f->N[3]}};
    // The caption numbers don't follow the box numbers: Combo1 goes with N[3] and Combo2 with
    // N[0]. QRect::right() is the last pixel inside the box, so a caption starting beyond it
    // doesn't overlap the box.
    for (const auto& [caja, rotulo] : pares) {
        EXPECT_GT(rotulo->x(), caja->geometry().right()) << rotulo->text().toStdString();
        EXPECT_TRUE(f->rect().contains(rotulo->geometry())) << rotulo->text().toStdString();
        EXPECT_TRUE(f->rect().contains(caja->geometry())) << rotulo->text().toStdString();
    }
    EXPECT_EQ(f->Command1->text(), QStringLiteral("Guardar Cambios"));
    EXPECT_EQ(f->N[0]->text(), QStringLiteral("PUERTO"));
    EXPECT_EQ(f->N[1]->text(), QStringLiteral("TAMAÑO LETRA"));
    EXPECT_EQ(f->N[2]->text(), QStringLiteral("CODIGO DE BARRAS"));
    EXPECT_EQ(f->N[3]->text(), QStringLiteral("IMPRESIÓN DE TICKET"));
    EXPECT_EQ(f->Combo2->count(), 22);
    EXPECT_EQ(f->Combo2->itemText(0), QStringLiteral("LPT1:"));
    EXPECT_EQ(f->Combo2->itemText(19), QStringLiteral("COM10:"));
    EXPECT_EQ(f->Combo2->itemText(21), QStringLiteral("WINDOWS2:"));
    // The list can't hold file paths or printer queues, so the user must be able to type a target.
    EXPECT_TRUE(f->Combo2->isEditable());
    EXPECT_EQ(f->Combo3->itemText(6), QStringLiteral("12"));
    EXPECT_EQ(f->Shape1->palette().color(QPalette::Window), QColor(0x40, 0x00, 0x40));
    EXPECT_TRUE(dlg.messages().empty()) << dlg.summary().toStdString();
}

TEST_F(FormConfImpresionTest, PagePrinterFileShowsAllFourBoxesFilled)
{
    // The fields land out of visual order: after the target, the first number is the ticket
    // (Combo1), the second the barcode (Combo4) and the third the size (Combo3). 1 shows as "SI"
    // and 0 as "NO".
    escribir("\"WINDOWS2:\",1,1,9\r\n");
    auto f = abrir();
    EXPECT_EQ(f->Combo2->currentText(), QStringLiteral("WINDOWS2:"));
    EXPECT_EQ(f->Combo1->currentText(), QStringLiteral("SI"));
    EXPECT_EQ(f->Combo3->currentText(), QStringLiteral("9"));
    EXPECT_EQ(f->Combo4->currentText(), QStringLiteral("SI"));
    EXPECT_TRUE(opcionesVisibles(*f));

    escribir("\"WINDOWS2:\",0,0,11\r\n");
    // A second window is needed because the first was opened on the old line. All three numbers
    // differ from before, so leftovers of the first file would be noticed.
    auto g = abrir();
    EXPECT_EQ(g->Combo1->currentText(), QStringLiteral("NO"));
    EXPECT_EQ(g->Combo3->currentText(), QStringLiteral("11"));
    EXPECT_EQ(g->Combo4->currentText(), QStringLiteral("NO"));
}

TEST_F(FormConfImpresionTest, OtherTargetHidesAndEmptiesThePageOptions)
{
    escribir("\"LPT1:\",1,1,9\r\n");
    auto f = abrir();
    EXPECT_EQ(f->Combo2->currentText(), QStringLiteral("LPT1:"));
    EXPECT_EQ(f->Combo1->currentText(), QStringLiteral("SI"));
    EXPECT_TRUE(opcionesOcultas(*f));
    // The file holds size 9 and barcode 1, yet the hidden boxes stay empty. Those values remain in
    // the settings, from where choosing "WINDOWS2:" further down brings the 9 back.
    EXPECT_EQ(f->Combo3->currentText(), QString());
    EXPECT_EQ(f->Combo4->currentText(), QString());

    // Choosing the page printer shows them, with the settings' size and
    // barcode; another target hides them with their texts unchanged.
    elegir(f->Combo2, QStringLiteral("WINDOWS2:"));
    EXPECT_TRUE(opcionesVisibles(*f));
    EXPECT_EQ(f->Combo3->currentText(), QStringLiteral("9"));
    elegir(f->Combo4, QStringLiteral("NO"));
    elegir(f->Combo2, QStringLiteral("COM4:"));
    EXPECT_TRUE(opcionesOcultas(*f));
    // Hiding after a choice differs from opening hidden: "NO" was picked in the box and survives,
    // although the settings still hold barcode 1.
    EXPECT_EQ(f->Combo4->currentText(), QStringLiteral("NO"));
}

// Choosing "WINDOWS2:" never leaves the size and barcode boxes empty: they
// come up with what the settings hold, else with a size of the list and no
// barcode; what a box already shows stays.
TEST_F(FormConfImpresionTest, PagePrinterKeepsTheSizeAndBarcode)
{
    // Each row opens the file, goes through the targets in antes, may type a size, and ends on
    // "WINDOWS2:". The last two rows mark the difference between empty and zero: opened on "LPT1:"
    // the size box is empty and gets 6, while opened on "WINDOWS2:" with size 0 it already shows
    // "0", which stays and is saved as 0.
    const struct {
        const char* nombre;
        const char* archivo;
        std::vector<QString> antes;  // targets chosen before "WINDOWS2:"
        const char* tecleado;        // typed into the size box shown before, when given
        const char* tamano;
        const char* barras;
        const char* guardado;
    } casos[] = {
        {"line target in the file", "\"LPT1:\",1,1,9\r\n", {}, nullptr, "9", "SI", "\"WINDOWS2:\",1,1,9\r\n"},
        {"page printer, away and back", "\"WINDOWS2:\",0,0,11\r\n", {QStringLiteral("LPT2:"), QStringLiteral("COM1:")},
         nullptr, "11", "NO", "\"WINDOWS2:\",0,0,11\r\n"},
        {"page printer chosen again", "\"WINDOWS2:\",1,1,8\r\n", {}, nullptr, "8", "SI", "\"WINDOWS2:\",1,1,8\r\n"},
        {"typed size kept", "\"COM2:\",1,0,10\r\n", {}, "7", "7", "NO", "\"WINDOWS2:\",1,0,7\r\n"},
        // With no size saved the box offers the smallest size of its list.
        {"no size saved", "\"LPT1:\",1,0,0\r\n", {}, nullptr, "6", "NO", "\"WINDOWS2:\",1,0,6\r\n"},
        {"page printer saved without a size", "\"WINDOWS2:\",1,1,0\r\n", {QStringLiteral("LPT1:")}, nullptr, "0", "SI",
         "\"WINDOWS2:\",1,1,0\r\n"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        escribir(c.archivo);
        auto f = abrir();
        for (const QString& t : c.antes)
            elegir(f->Combo2, t);
        // The size box is hidden for other targets, so "WINDOWS2:" has to be chosen before typing.
        // In the row that types, 10 comes up from the file, 7 replaces it, and going to "LPT1:"
        // and back must not return the 10.
        if (c.tecleado) {
            elegir(f->Combo2, QStringLiteral("WINDOWS2:"));
            teclear(f->Combo3, QString::fromLatin1(c.tecleado));
            elegir(f->Combo2, QStringLiteral("LPT1:"));
        }
        // For the "chosen again" row this picks the entry that is already current, which must not
        // reset the boxes either.
        elegir(f->Combo2, QStringLiteral("WINDOWS2:"));
        EXPECT_TRUE(opcionesVisibles(*f));
        EXPECT_EQ(f->Combo3->currentText(), QString::fromLatin1(c.tamano));
        EXPECT_EQ(f->Combo4->currentText(), QString::fromLatin1(c.barras));
        ScriptedDialogs dlg;
        QTest::mouseClick(f->Command1, Qt::LeftButton);
        EXPECT_EQ(contenido(), QByteArray(c.guardado));
    }
}

// A usual path of a file or a printer queue shows whole in the port box.
TEST_F(FormConfImpresionTest, AUsualPathShowsWholeInThePortBox)
{
    // The loop variable hides the fixture's ruta inside this test; escribir still writes to the
    // fixture's file.
    for (const char* ruta : {"/tmp/test_app-LYzkAH/tickets.prn", "\\\\CAJA-PRINCIPAL\\EPSON-TM-T88V",
                             "/var/spool/morvik/boletos-caja1.prn", "COM10:"}) {
        SCOPED_TRACE(ruta);
        escribir(QByteArray("\"") + ruta + "\",1,0,0\r\n");
        auto f = abrir();
        // Fatal, because measuring the text means nothing if the box shows another one.
        ASSERT_EQ(f->Combo2->currentText(), QString::fromLatin1(ruta));
        QLineEdit* caja = f->Combo2->lineEdit();
        ASSERT_NE(caja, nullptr);
        // The 4 pixels leave room for the margin a line edit keeps around its text; without them a
        // path could count as fitting with its end cut.
        EXPECT_LE(caja->fontMetrics().horizontalAdvance(QString::fromLatin1(ruta)), caja->width() - 4);
    }
}

// A target longer than its box (a file's or a queue's path) scrolls in the
// box and shows whole in the box's tooltip, loaded or typed.
TEST_F(FormConfImpresionTest, ALongTargetShowsWholeInItsTooltip)
{
    const QString ruta = QStringLiteral("/home/caja/impresion/boletos-taquilla-principal.txt");
    escribir(("\"" + ruta + "\",1,0,0\r\n").toUtf8());
    auto f = abrir();
    EXPECT_EQ(f->Combo2->currentText(), ruta);
    QLineEdit* caja = f->Combo2->lineEdit();
    ASSERT_NE(caja, nullptr);
    // Guards the test itself: with a smaller font or a wider box the path would fit, and the
    // tooltip would no longer be tested for the case it exists for.
    EXPECT_GT(caja->fontMetrics().horizontalAdvance(ruta), caja->width()) << "the path fits: no test";
    EXPECT_EQ(f->Combo2->toolTip(), ruta);
    const QString cola = QStringLiteral("\\\\CAJA-PRINCIPAL\\EPSON-TM-T88V-RECIBOS");
    teclear(f->Combo2, cola);
    EXPECT_EQ(f->Combo2->toolTip(), cola);
    elegir(f->Combo2, QStringLiteral("LPT1:"));
    // Covers the third way a target gets into the box, after loading and typing. A tooltip left
    // over from the typed queue would show here.
    EXPECT_EQ(f->Combo2->toolTip(), QStringLiteral("LPT1:"));
}

TEST_F(FormConfImpresionTest, NoFileLeavesAllFourEmptyAndVisibleWithoutAMessage)
{
    ScriptedDialogs dlg;
    // Values that differ from empty prove two things: the window doesn't fall back on them when
    // the file is missing, and the failed read leaves them alone.
    fijar(QStringLiteral("COM9:"), 1, 1, 8);
    auto f = abrir();
    for (QComboBox* c : {f->Combo1, f->Combo2, f->Combo3, f->Combo4})
        EXPECT_EQ(c->currentText(), QString()) << c->objectName().toStdString();
    // No target was read, so the options aren't hidden, although "WINDOWS2:" isn't chosen either.
    EXPECT_TRUE(opcionesVisibles(*f));
    EXPECT_TRUE(dlg.messages().empty()) << dlg.summary().toStdString();
    EXPECT_EQ(valores(), QStringLiteral("[COM9:|1|1|8]"));
}

// Saving takes the size and barcode from their boxes, not from the file. Opened on "COM2:" those
// boxes are empty, so the line's 1 and 9 become 0 and 0 once the user saves.
TEST_F(FormConfImpresionTest, SavingLineTargetWritesItsHiddenEmptyBoxesAsZero)
{
    escribir("\"COM2:\",0,1,9\r\n");
    auto f = abrir();
    ASSERT_TRUE(opcionesOcultas(*f));
    elegir(f->Combo2, QStringLiteral("LPT1:"));
    elegir(f->Combo1, QStringLiteral("SI"));
    ScriptedDialogs dlg;
    QTest::mouseClick(f->Command1, Qt::LeftButton);

    EXPECT_EQ(contenido(), QByteArray("\"LPT1:\",1,0,0\r\n"));
    EXPECT_EQ(valores(), QStringLiteral("[LPT1:|1|0|0]"));
    ASSERT_EQ(dlg.messages().size(), 1u) << dlg.summary().toStdString();
    // The wording is spelled out here, while other tests compare with MensajeCambiosGuardados and
    // would follow a change of that constant.
    EXPECT_EQ(dlg.messages()[0].text, QStringLiteral("Los cambios se han realizado con exito"));
    EXPECT_EQ(dlg.messages()[0].title, QStringLiteral("Configuración del Sistema"));
    EXPECT_EQ(dlg.messages()[0].icon, ui::Icon::Information);
}

TEST_F(FormConfImpresionTest, SavingReadsTheSizeAsAWholeNumber)
{
    // An empty box counts as 0 and "011" as decimal 11. 32767 is the largest 16-bit value and is
    // accepted; 40000 is refused with the limit in the message. Decimals and non-numbers get
    // different messages, so the order of those checks matters to the user.
    const struct {
        const char* tecleado;
        const char* linea;    // null: refused, the file keeps its line
        const char* mensaje;  // the refusal
    } casos[] = {
        {"10", "\"WINDOWS2:\",0,1,10\r\n", nullptr},
        {"", "\"WINDOWS2:\",0,1,0\r\n", nullptr},
        {"011", "\"WINDOWS2:\",0,1,11\r\n", nullptr},
        {"32767", "\"WINDOWS2:\",0,1,32767\r\n", nullptr},
        {"10,5", nullptr, "EL TAMAÑO DE LA LETRA \"10,5\" DEBE SER UN NUMERO ENTERO, SIN COMA NI DECIMALES"},
        {"11.5", nullptr, "EL TAMAÑO DE LA LETRA \"11.5\" DEBE SER UN NUMERO ENTERO, SIN COMA NI DECIMALES"},
        {"12 pt", nullptr, "EL TAMAÑO DE LA LETRA \"12 pt\" NO ES UN NUMERO: ESCRIBA SOLO CIFRAS"},
        {"grande", nullptr, "EL TAMAÑO DE LA LETRA \"grande\" NO ES UN NUMERO: ESCRIBA SOLO CIFRAS"},
        {"40000", nullptr, "EL TAMAÑO DE LA LETRA \"40000\" ES MAYOR QUE 32767"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.tecleado);
        // Every row starts from size 9, which no accepted row produces, so an unchanged file can't
        // be taken for a successful save.
        escribir("\"WINDOWS2:\",0,1,9\r\n");
        auto f = abrir();
        teclear(f->Combo3, QString::fromUtf8(c.tecleado));
        ScriptedDialogs dlg;
        QTest::mouseClick(f->Command1, Qt::LeftButton);
        // Fatal because the checks below index the first message, which would be out of range if
        // none had been shown.
        ASSERT_EQ(dlg.messages().size(), 1u) << dlg.summary().toStdString();
        if (c.linea) {
            EXPECT_EQ(contenido(), QByteArray(c.linea));
            EXPECT_EQ(dlg.messages()[0].text, MensajeCambiosGuardados);
        } else {
            EXPECT_EQ(contenido(), QByteArray("\"WINDOWS2:\",0,1,9\r\n"));
            EXPECT_EQ(dlg.messages()[0].text, QString::fromUtf8(c.mensaje));
            EXPECT_EQ(dlg.messages()[0].title, QStringLiteral("VALIDACIÓN DE DATOS"));
            EXPECT_EQ(dlg.messages()[0].icon, ui::Icon::Critical);
            EXPECT_EQ(f->Combo3->currentText(), QString::fromUtf8(c.tecleado)) << "the box keeps what was typed";
        }
    }
}

TEST_F(FormConfImpresionTest, TypedTargetIsSavedAndTakesEffectAtOnce)
{
    escribir("\"WINDOWS2:\",1,1,9\r\n");
    auto f = abrir();
    teclear(f->Combo2, QStringLiteral("\\\\CAJA1\\EPSON"));
    elegir(f->Combo4, QStringLiteral("NO"));
    ScriptedDialogs dlg;
    QTest::mouseClick(f->Command1, Qt::LeftButton);
    // Ticket 1 and size 9 come from the opened file and are kept, although the new target isn't
    // the page printer; a typed target doesn't clear them.
    EXPECT_EQ(contenido(), QByteArray("\"\\\\CAJA1\\EPSON\",1,0,9\r\n"));
    EXPECT_EQ(valores(), QStringLiteral("[\\\\CAJA1\\EPSON|1|0|9]"));

    // A "WINDOWS:" target is saved as such, for printing to resolve anew.
    elegir(f->Combo2, QStringLiteral("WINDOWS:"));
    // A second save from the same window: it must work without opening the window again.
    QTest::mouseClick(f->Command1, Qt::LeftButton);
    EXPECT_EQ(puerto_impresion, QStringLiteral("WINDOWS:"));
    // The check above saw just the value in memory. Clearing the values and reading again proves
    // that the file holds the literal "WINDOWS:" too.
    fijar(QString(), 0, 0, 0);
    ASSERT_TRUE(LeerConfImpresion());
    EXPECT_EQ(valores(), QStringLiteral("[WINDOWS:|1|0|9]"));
}

// A typed target printing would refuse is not saved: the message names the
// allowed kinds, the file and the values stay as they were. A file of the
// print folder is saved.
TEST_F(FormConfImpresionTest, ATargetOutsideTheAllowedKindsIsRefusedAndNotSaved)
{
    // The print folder is placed beside the settings file, not around it, so that ruta lies
    // outside the permitted folder.
    const QString carpeta = dir.filePath(QStringLiteral("impresion"));
    ASSERT_TRUE(QDir().mkpath(carpeta));
    print::setFileFolder(carpeta);
    // The "/../" row begins with the print folder's own path but leads back to the settings file,
    // so comparing the start of the text is not enough. "WINDOWS3:" has the form of a permitted
    // name without being one.
    const struct {
        QString tecleado;
        bool guardado;
    } casos[] = {
        {ruta, false},  // the settings file itself
        {carpeta + QStringLiteral("/../MK2.bin"), false},
        {QStringLiteral("/etc/passwd"), false},
        {QStringLiteral("WINDOWS3:"), false},
        {carpeta + QStringLiteral("/tickets.prn"), true},
        {QStringLiteral("/dev/usb/lp0"), true},
        {QStringLiteral("COM4:"), true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.tecleado.toStdString());
        escribir("\"LPT1:\",1,0,0\r\n");
        fijar(QStringLiteral("LPT1:"), 1, 0, 0);
        auto f = abrir();
        teclear(f->Combo2, c.tecleado);
        ScriptedDialogs dlg;
        QTest::mouseClick(f->Command1, Qt::LeftButton);
        ASSERT_EQ(dlg.messages().size(), 1u) << dlg.summary().toStdString();
        if (c.guardado) {
            EXPECT_EQ(dlg.messages()[0].text, MensajeCambiosGuardados);
            EXPECT_EQ(puerto_impresion, c.tecleado);
            // Built with LineaConfImpresion since the path changes from run to run; the format
            // itself is pinned by the tests above.
            EXPECT_EQ(contenido(), LineaConfImpresion(c.tecleado, 1, 0, 0));
        } else {
            EXPECT_TRUE(dlg.messages()[0].text.contains(QStringLiteral("no está permitido")))
                << dlg.summary().toStdString();
            EXPECT_TRUE(dlg.messages()[0].text.contains(carpeta)) << "the print folder is named";
            EXPECT_EQ(dlg.messages()[0].icon, ui::Icon::Critical);
            // A refused target is caught before any value is assigned. A refused size, in the next
            // test, is not.
            EXPECT_EQ(puerto_impresion, QStringLiteral("LPT1:"));
            EXPECT_EQ(contenido(), QByteArray("\"LPT1:\",1,0,0\r\n"));
        }
    }
}

TEST_F(FormConfImpresionTest, FailedSaveEndsSilently)
{
    escribir("\"LPT1:\",1,0,0\r\n");
    auto f = abrir();
    elegir(f->Combo2, QStringLiteral("COM3:"));
    elegir(f->Combo1, QStringLiteral("NO"));
    // Changed after the window has loaded, so opening succeeds and the save alone meets the
    // unusable path.
    AjustesInstalacion a = Ajustes();
    a.archivo_estacion = ruta + QStringLiteral("/MK2.bin");
    FijarAjustes(a);
    ScriptedDialogs dlg;
    QTest::mouseClick(f->Command1, Qt::LeftButton);
    EXPECT_TRUE(dlg.messages().empty()) << dlg.summary().toStdString();
    // The file still says "LPT1:" while the values in memory already say "COM3:". Saving assigns
    // the values first and writes afterwards, and a failed write doesn't undo the assignment.
    EXPECT_EQ(contenido(), QByteArray("\"LPT1:\",1,0,0\r\n"));
    // The values set before the failure keep their new values.
    EXPECT_EQ(valores(), QStringLiteral("[COM3:|0|0|0]"));

    // A size beyond the 16-bit range ends the save before the file, with
    // the reason.
    FijarAjustes([&] { AjustesInstalacion b = Ajustes(); b.archivo_estacion = ruta; return b; }());
    // The usable path was put back just above, so the size is now the one reason left for the save
    // to stop. Choosing "WINDOWS2:" shows the size box that is typed into next.
    elegir(f->Combo2, QStringLiteral("WINDOWS2:"));
    teclear(f->Combo3, QStringLiteral("40000"));
    QTest::mouseClick(f->Command1, Qt::LeftButton);
    // The same dlg has been listening since the silent failure, so a count of 1 also confirms that
    // the first save added no message.
    ASSERT_EQ(dlg.messages().size(), 1u) << dlg.summary().toStdString();
    EXPECT_EQ(dlg.messages()[0].title, QStringLiteral("VALIDACIÓN DE DATOS"));
    EXPECT_EQ(contenido(), QByteArray("\"LPT1:\",1,0,0\r\n"));
    // The target is assigned before the size is checked, so it keeps the new value even though
    // this save was refused and the file not written.
    EXPECT_EQ(puerto_impresion, QStringLiteral("WINDOWS2:"));
}

}  // namespace
