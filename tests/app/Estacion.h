// One workstation of the demo on a test database, as the demo's run script
// sets it up: the installation settings (central database, cipher, the
// database itself standing for the report database) and the workstation's
// printer settings file in a folder of the test's, printing on the raw
// target <folder>/tickets.prn.
#pragma once

#include "app/Ventanas.h"
#include "core/Ajustes.h"
#include "core/BDLocal.h"
#include "core/ConfImpresora.h"
#include "core/MenuPrincipal.h"
#include "core/ModuloDatos.h"
#include "core/Sesion.h"
#include "platform/ui/Twips.h"
#include "support/ScriptedDialogs.h"
#include "support/TestDb.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMdiArea>
#include <QString>
#include <QTest>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

namespace estacion {

// The raw printer target of the workstation in `carpeta`.
inline QString Impresora(const QString& carpeta) { return QDir(carpeta).filePath(QStringLiteral("tickets.prn")); }

inline AjustesInstalacion Instalacion(const testing_support::TestDatabase& tdb, const QString& carpeta)
{
    AjustesInstalacion a;
    a.conexion_central = tdb.connectionString();
    a.clave_cifrado = QStringLiteral("k7m2p9x4q1");
    a.desplazamiento_cifrado = 37;
    a.tiempo_conexion = 3;
    a.archivo_estacion = QDir(carpeta).filePath(QStringLiteral("MK2.bin"));
    a.conexion_local = tdb.connectionString();
    a.base_local = tdb.name();
    return a;
}

// Writes the printer settings file of `a`: tickets printed on the raw
// target of `carpeta`. False when it cannot be written.
inline bool EscribirImpresora(const AjustesInstalacion& a, const QString& carpeta)
{
    QFile mk2(a.archivo_estacion);
    return mk2.open(QIODevice::WriteOnly) && mk2.write(LineaConfImpresion(Impresora(carpeta), 1, 0, 0)) > 0;
}

// Makes the workstation of `a` current as the program does when it starts:
// its settings, the local database, its printer settings file in
// `carpeta`, the test database as the central one and its configuration.
inline ::testing::AssertionResult Arrancar(testing_support::TestDatabase& tdb, const AjustesInstalacion& a,
                                           const QString& carpeta)
{
    FijarAjustes(a);
    try {
        Crear_BDLocal();
    } catch (const std::exception& e) {
        return ::testing::AssertionFailure() << "the local database: " << e.what();
    }
    if (!EscribirImpresora(a, carpeta))
        return ::testing::AssertionFailure() << "the printer settings file could not be written";
    tdb.useAsCentral();
    Abrir_Configuracion();
    return ::testing::AssertionSuccess();
}

// The session `usuario` has after the login, read from its row.
inline ::testing::AssertionResult Entrar(testing_support::TestDatabase& tdb, const QString& usuario)
{
    const db::RecordsetPtr u =
        tdb.conn()->query(QStringLiteral("SELECT u.id_usuario, u.nombre, u.nivel, u.id_ch, c.ch FROM usuarios u "
                                         "JOIN centroshipicos c ON c.id_ch = u.id_ch WHERE u.usuario = ?"),
                          {usuario});
    if (u->eof())
        return ::testing::AssertionFailure() << "no user " << usuario.toStdString();
    usuario_actual = usuario;
    nombre_usuario_actual = u->field(QStringLiteral("nombre")).toString();
    nivel_usuario_actual = u->field(QStringLiteral("nivel")).toString();
    id_ch_actual = u->field(QStringLiteral("id_ch")).toInt();
    nombre_ch_actual = u->field(QStringLiteral("ch")).toString();
    id_usuario_actual = u->field(QStringLiteral("id_usuario")).toString();
    return ::testing::AssertionSuccess();
}

// The main window at the size of the pictures (1366x768), its clock
// stopped, shown; the caller waits until it is exposed.
inline std::unique_ptr<Form_MenuPrincipal> MenuPrincipal()
{
    auto menu = std::make_unique<Form_MenuPrincipal>();
    menu->Timer_Activo->stop();
    menu->resize(1366, 768);
    menu->show();
    return menu;
}

// A test suite on one demo database with every window registered; each
// test has a folder of its own for the workstation and may open the main
// window (`menu`), whose open windows are closed after the test.
class PruebaEstacion : public ::testing::Test {
protected:
    // The suite's database `nombre`, made from the schema and the demo
    // rows, and every window registered as the program registers them.
    static void AbrirBase(const QString& nombre)
    {
        ui::useDesignDefaults();
        tdb = new testing_support::TestDatabase(nombre, true);
        RegistrarVentanasCore();
        RegistrarVentanasSubsistemas();
    }
    static void TearDownTestSuite()
    {
        delete tdb;
        tdb = nullptr;
        conexion_central = db::Connection::create();
    }
    void TearDown() override
    {
        if (menu)
            menu->Areas->closeAllSubWindows();
        QApplication::processEvents();
        menu.reset();
    }

    // `usuario` logged in on the workstation `a`: the main window open at
    // the pictures' size and loaded as after the login, which says nothing
    // on the demo.
    void Ingresar(const QString& usuario, const AjustesInstalacion& a)
    {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(Arrancar(*tdb, a, dir.path()));
        ASSERT_TRUE(Entrar(*tdb, usuario));
        menu = MenuPrincipal();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(menu.get()));
        testing_support::ScriptedDialogs ingreso;
        menu->Form_Load();
        ASSERT_TRUE(ingreso.messages().empty()) << ingreso.summary().toStdString();
    }

    // With VENTANAS_GRAB=<folder>, the main window as it stands is saved as
    // <folder>/<nombre>.png: pictures of the program for its documents.
    void Captura(const QString& nombre)
    {
        if (qEnvironmentVariableIsSet("VENTANAS_GRAB"))
            menu->grab().save(qEnvironmentVariable("VENTANAS_GRAB") + QLatin1Char('/') + nombre + QStringLiteral(".png"));
    }

    inline static testing_support::TestDatabase* tdb = nullptr;
    QTemporaryDir dir;
    std::unique_ptr<Form_MenuPrincipal> menu;
};

}  // namespace estacion
