// The barcode of a ticket printed through the page printer, as a ticket
// printer of 203 dpi prints it: rendered at 203 dpi and read back by a
// barcode reader, for codes of every length and for a ticket whose lines
// push the barcode below its place.
#include "BoletoPrueba.h"
#include "core/Ajustes.h"
#include "core/ConfImpresora.h"
#include "tickets/ImpresionTicket.h"
#include "tickets/LineasBoleto.h"

#include <QDate>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QString correr(const QString& programa, const QStringList& args, int* codigo)
{
    QProcess p;
    p.start(programa, args);
    if (!p.waitForFinished(60000)) {
        *codigo = -1;
        return p.errorString();
    }
    *codigo = p.exitCode();
    const QString salida = QString::fromUtf8(p.readAllStandardOutput());
    return *codigo == 0 ? salida : salida + QString::fromLocal8Bit(p.readAllStandardError());
}

TEST(CodigoBarras203, EveryTicketCodeReadsAt203Dpi)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const struct {
        const char* codigo;
        std::int16_t tamano;
        int encabezado;
    } casos[] = {
        {"1", 9, 0},                  // short
        {"103051234", 10, 2},         // the lines reach below the barcode's place: it goes below them
        {"210241234567890", 10, 2},   // 15 digits, the longest code
        {"110249999999999", 6, 1},
        {"12345678901234", 12, 0},
    };
    const AjustesInstalacion antes = Ajustes();
    for (const auto& c : casos) {
        SCOPED_TRACE(c.codigo);
        const QString pdf = dir.filePath(QStringLiteral("t%1.pdf").arg(QString::fromLatin1(c.codigo)));
        AjustesInstalacion a = antes;
        a.impresion_pdf = pdf;
        FijarAjustes(a);
        puerto_impresion = QStringLiteral("WINDOWS2:");
        imprimir_codigobarras = 1;
        tamano_letra = c.tamano;
        // The sample ticket with WIN 10 only, the code and header of the case.
        DatosImpresionWPS d = DatosImpresionPrueba();
        d.codigo = QString::fromLatin1(c.codigo);
        d.impresion_datos = c.encabezado;
        d.show = Monto();
        QString error;
        ASSERT_TRUE(ImprimirBoleto(LineasBoletoWPS(d), &error)) << error.toStdString();
        const QString png = dir.filePath(QStringLiteral("t%1").arg(QString::fromLatin1(c.codigo)));
        int codigo = 0;
        const QString r = correr(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("203"),
                                                              QStringLiteral("-png"), QStringLiteral("-singlefile"),
                                                              QStringLiteral("-aa"), QStringLiteral("no"), pdf, png},
                                 &codigo);
        ASSERT_EQ(codigo, 0) << r.toStdString();
        const QString leido = correr(QStringLiteral("zbarimg"),
                                     {QStringLiteral("--raw"), QStringLiteral("-q"), png + QStringLiteral(".png")},
                                     &codigo);
        EXPECT_EQ(leido.trimmed(), QString::fromLatin1(c.codigo)) << "zbarimg exit " << codigo;
    }
    FijarAjustes(antes);
}

}  // namespace
