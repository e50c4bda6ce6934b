// What the sale tests of the sales window share: the session of a window
// clerk, the window opened as a clerk sees it, and a sale cut after every
// packet on its way.
#pragma once

#include "core/ConfImpresora.h"
#include "core/Sesion.h"
#include "sales/Form_Venta.h"
#include "tickets/ImpresionTicket.h"
#include "support/FaultProxy.h"
#include "support/Colors.h"
#include "support/Files.h"
#include "support/ScriptedDialogs.h"
#include "support/TestDb.h"
#include "support/VistaVenta.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QDir>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <map>
#include <memory>

namespace testing_support {

// The session of the window clerk taquilla1 at centre 1; no ticket printed.
inline void SesionTaquilla(const db::ConnectionPtr& c)
{
    usuario_actual = QStringLiteral("taquilla1");
    id_usuario_actual =
        c->query(QStringLiteral("select id_usuario from usuarios where usuario = 'taquilla1'"))->field(0).toString();
    nombre_usuario_actual = QStringLiteral("Teresa Taquilla");
    nivel_usuario_actual = NivelUsuario::Taquilla;
    id_ch_actual = 1;
    nombre_ch_actual = QStringLiteral("EL TRÉBOL");
    imprimir_ticket = 0;
    puerto_impresion.clear();
}

// The header a sample ticket prints, with accents and signs the code page
// must carry.
inline EncabezadoBoleto EncabezadoPrueba(int impresion_datos)
{
    EncabezadoBoleto e;
    e.impresion_datos = impresion_datos;
    e.empresa = QStringLiteral("Inversiones Hípicas C.A.");
    e.rif = QStringLiteral("J-12345678-9");
    e.nombre_empresa_ch = QStringLiteral("Hípica El Trébol C.A.");
    e.rif_empresa_ch = QStringLiteral("J-98765432-1");
    e.direccion_empresa_ch = QStringLiteral("Av. Bolívar, Local 3");
    e.telefono_empresa_ch = QStringLiteral("0212-555.12.34");
    e.nombre_ch = QStringLiteral("CENTRO HÍPICO EL ÑANDÚ");
    e.nombre_usuario = QStringLiteral("María Peña");
    return e;
}

// How many boxes of the columns are ticked.
template <class Columnas>
int Ticked(const Columnas& columnas)
{
    int n = 0;
    for (const auto* col : columnas)
        for (const auto* casilla : *col)
            n += casilla->isChecked() ? 1 : 0;
    return n;
}

// For a test's life: the sales window's extensions of one subsystem only,
// and that subsystem's ticket clock fixed at 09:08:07.
class ExtensionesPrueba {
public:
    ExtensionesPrueba(void (*registrar)(), std::function<QTime()>& reloj) : reloj_(reloj)
    {
        BorrarExtensionesVenta();
        registrar();
        reloj_ = [] { return QTime(9, 8, 7); };
    }
    ~ExtensionesPrueba()
    {
        reloj_ = [] { return QTime::currentTime(); };
        BorrarExtensionesVenta();
    }
    ExtensionesPrueba(const ExtensionesPrueba&) = delete;
    ExtensionesPrueba& operator=(const ExtensionesPrueba&) = delete;

private:
    std::function<QTime()>& reloj_;
};

// A ticket printed raw into a file of `dir` equals the golden file
// tests/<folder>/golden/<archivo> byte for byte.
inline void ExpectGoldenRaw(const ImpresoBoleto& boleto, const char* folder, const char* archivo, const QDir& dir)
{
    const QByteArray esperado = readGolden(folder, archivo);
    ASSERT_NE(esperado, QByteArray("<missing>")) << archivo;
    puerto_impresion = dir.filePath(QString::fromLatin1(archivo));
    QString error;
    ASSERT_TRUE(ImprimirBoleto(boleto, &error)) << error.toStdString();
    const QByteArray visto = readFile(puerto_impresion);
    puerto_impresion.clear();
    EXPECT_EQ(visto, esperado) << archivo << "\nexpected " << esperado.toHex(' ').toStdString() << "\nsaw      "
                               << visto.toHex(' ').toStdString();
}

// The sales window loaded, shown and active.
inline std::unique_ptr<Form_Venta> AbrirVentaActiva(const ScriptedDialogs& d)
{
    auto w = std::make_unique<Form_Venta>();
    EXPECT_TRUE(w->Form_Load()) << d.summary().toStdString();
    w->show();
    QApplication::setActiveWindow(w.get());
    EXPECT_TRUE(QTest::qWaitForWindowActive(w.get()));
    return w;
}

// The racetrack button of that name, clicked.
inline void ElegirHipodromo(Form_Venta& w, const QString& nombre)
{
    for (int i = 0; i < Form_Venta::NumHipodromos; ++i)
        if (!Vista(w).Bton_Hipodromos[i]->isHidden() && Vista(w).Bton_Hipodromos[i]->text() == nombre) {
            w.Bton_Hipodromos_Click(i);
            return;
        }
    ADD_FAILURE() << "no racetrack button " << nombre.toStdString();
}

// What a game frame shows the clerk of its horses, as a list of faults
// (empty when all is well): beside row b the label "b + 1" painted in that
// number's cloth colours, its number readable there; and on every box of
// the columns its horse number readable on the colour of the box's state
// (free, ticked, scratched, without a horse).
inline QStringList FaltasNumerosCaballos(const QWidget* marco, const std::vector<Form_Venta::Columna*>& columnas)
{
    // Some cloth colours (&H00BBGGRR): red 1, white 2, blue 3, yellow 4,
    // black 7, dark purple 18, light blue 22.
    const std::map<int, quint32> telas{{1, 0x0000FF},  {2, 0xFFFFFF},  {3, 0xFF0000}, {4, 0x00FFFF},
                                       {7, 0x000000},  {18, 0x400040}, {22, 0xFF8080}};
    QStringList faltas;
    for (int b = 0; b < Form_Venta::NumCaballos; ++b) {
        const auto* l = marco->findChild<QLabel*>(QStringLiteral("Label_N1(%1)").arg(b));
        if (!l || l->isHidden() || l->text() != QString::number(b + 1)) {
            faltas << QStringLiteral("no number %1 beside row %2").arg(b + 1).arg(b);
            continue;
        }
        if (telas.count(b + 1) && backColorText(l) != bgrText(telas.at(b + 1)))
            faltas << QStringLiteral("number %1 on %2").arg(b + 1).arg(backColorText(l));
        if (textContrast(l) < ui::MinimumTextContrast)
            faltas << QStringLiteral("number %1 beside its row at %2:1").arg(b + 1).arg(textContrast(l), 0, 'f', 2);
    }
    for (std::size_t p = 0; p < columnas.size(); ++p)
        for (const QCheckBox* c : *columnas[p])
            if (textContrast(c) < ui::MinimumTextContrast)
                faltas << QStringLiteral("box %1 of column %2 (%3, %4) at %5:1")
                              .arg(c->text())
                              .arg(p + 1)
                              .arg(c->isChecked() ? QStringLiteral("ticked") : QStringLiteral("not ticked"))
                              .arg(backColorText(c))
                              .arg(textContrast(c), 0, 'f', 2);
    return faltas;
}

// A sale refused with that message and title, and nothing of it written:
// `escritos` (tickets and rows of the game) still 0, its transaction closed.
template <class Venta>
void ExpectRefusedWritingNothing(const Venta& v, const QString& mensaje, const QString& titulo, qlonglong escritos,
                                 const db::ConnectionPtr& c)
{
    ASSERT_EQ(v.estado, decltype(v.estado)::Rechazado) << v.error.toStdString();
    EXPECT_EQ(v.rechazo->mensaje, mensaje);
    EXPECT_EQ(v.rechazo->titulo, titulo);
    EXPECT_EQ(escritos, 0) << "a refused sale wrote rows";
    EXPECT_FALSE(c->inTransaction()) << "the sale's transaction was left open";
}

// A whole sale (`venderEn`, whose result has `estado` and `error`) cut after
// each of its protocol packets in turn on the proxy: the ticket is stored
// whole (`boletos` one more, `filas` filasPorBoleto more) or not at all,
// the result says which, and the next sale on the same connection works.
// Some cuts must leave no ticket, and some a stored one whose lost reply
// was settled by its key.
// `vender(c)` sells on the connection `c` to the test database `base`, made
// through the proxy with time limits of 2 s.
template <class Vender, class Contar>
void CortarCadaPaquete(const QString& base, Vender venderEn, Contar boletos, Contar filas, qlonglong filasPorBoleto)
{
    FaultProxy proxy("127.0.0.1", static_cast<std::uint16_t>(serverPort()), FaultProxy::Unit::MySqlPacket);
    const db::ConnectionPtr c = db::Connection::create();
    c->open(serverConnectionString(base, proxy.port()), 2, 2);
    const auto vender = [&] { return venderEn(c); };
    using Estado = decltype(vender().estado);
    ASSERT_EQ(vender().estado, Estado::Vendido);
    proxy.reset();
    ASSERT_EQ(vender().estado, Estado::Vendido);
    const int paquetes = proxy.packets();
    ASSERT_GT(paquetes, 4);

    int guardados = 0, fallidos = 0;
    for (int k = 0; k < paquetes; ++k) {
        SCOPED_TRACE(QStringLiteral("cut after packet %1 of %2").arg(k).arg(paquetes).toStdString());
        // A sale that hangs is cut after a minute. Counted per cut, not for
        // the whole loop: on a loaded machine the loop's 100-odd cuts can
        // outlast any bound of the whole, and a guard that fired there would
        // cut a sale that works and be told as its failure.
        CutAllAfter guardia(proxy, std::chrono::seconds(60));
        const qlonglong antes = boletos();
        proxy.reset();
        proxy.cutAfter(k);
        const auto v = vender();
        proxy.reset();
        const qlonglong despues = boletos();
        ASSERT_TRUE(despues == antes || despues == antes + 1);
        EXPECT_EQ(filas(), despues * filasPorBoleto) << "a ticket without all its rows, or rows without a ticket";
        if (despues == antes + 1) {
            ++guardados;
            EXPECT_EQ(v.estado, Estado::Vendido) << v.error.toStdString();
        } else {
            ++fallidos;
            EXPECT_EQ(v.estado, Estado::Fallido) << v.error.toStdString();
        }
        const auto siguiente = vender();
        EXPECT_EQ(siguiente.estado, Estado::Vendido) << "the next sale works: " << siguiente.error.toStdString();
    }
    EXPECT_GT(fallidos, 0);
    EXPECT_GT(guardados, 0) << "a lost reply to a stored ticket is looked up by its key";
}

}  // namespace testing_support
