// The demo's settings file as scripts/run.sh leaves it (scripts/ajustes.sh):
// written whole the first time, owner-readable only; on every later start
// the user's lines stay byte for byte and only the port of a connection to
// this machine's server follows the private server's real port. Read back
// through the program's own settings reader.
#include "core/Ajustes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

const QString kRaiz = QStringLiteral(MORVIK_SOURCE_DIR);

struct Salida {
    int codigo = -1;
    QString texto;
};

Salida Ajustar(const QStringList& argumentos, const QString& clave = QString())
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("MORVIK_DB_PASSWORD"));
    if (!clave.isEmpty())
        env.insert(QStringLiteral("MORVIK_DB_PASSWORD"), clave);
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QStringLiteral("bash"), QStringList{kRaiz + QStringLiteral("/scripts/ajustes.sh")} + argumentos);
    if (!p.waitForFinished(30000))
        return {};
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAll())};
}

QByteArray Leer(const QString& ruta)
{
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void Escribir(const QString& ruta, const QByteArray& texto)
{
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << ruta.toStdString();
    f.write(texto);
}

// The settings the program reads from a file's present text. A copy under a
// new name each time: the settings reader caches a file by its path, size
// and time, and a changed port keeps the size.
AjustesInstalacion LeerComoPrograma(const QString& ruta)
{
    static int n = 0;
    const QString copia = QFileInfo(ruta).absolutePath() + QStringLiteral("/leido%1.ini").arg(++n);
    QFile::remove(copia);
    QFile::copy(ruta, copia);
    const AjustesInstalacion antes = Ajustes();
    CargarAjustes(copia);
    const AjustesInstalacion leidos = Ajustes();
    FijarAjustes(antes);
    QFile::remove(copia);
    return leidos;
}

constexpr QFileDevice::Permissions kAjenos = QFileDevice::ReadGroup | QFileDevice::WriteGroup |
                                              QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                              QFileDevice::WriteOther | QFileDevice::ExeOther;

TEST(AjustesDemo, SinArchivoEscribeLosDelDemoSoloParaSuDueno)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString ini = dir.filePath(QStringLiteral("config/morvik/morvik.ini"));  // folders missing too

    const Salida s = Ajustar({ini, QStringLiteral("3417")}, QStringLiteral("clave9"));
    ASSERT_EQ(s.codigo, 0) << s.texto.toStdString();
    ASSERT_TRUE(QFileInfo::exists(ini)) << s.texto.toStdString();
    EXPECT_EQ(QFile::permissions(ini) & kAjenos, QFileDevice::Permissions()) << "readable by others";
    EXPECT_TRUE(QDir(dir.filePath(QStringLiteral("config/morvik"))).entryList(QDir::Files) ==
                QStringList{QStringLiteral("morvik.ini")})
        << "a temporary file was left beside it";

    const AjustesInstalacion a = LeerComoPrograma(ini);
    EXPECT_TRUE(a.conexion_central.contains(QStringLiteral("SERVER=127.0.0.1;PORT=3417;UID=morvik;PWD=clave9;")))
        << a.conexion_central.toStdString();
    EXPECT_TRUE(a.conexion_central.contains(QStringLiteral("DATABASE=morvik;"))) << a.conexion_central.toStdString();
    EXPECT_TRUE(a.conexion_local.contains(QStringLiteral("SERVER=127.0.0.1;PORT=3417;UID=morvik;PWD=clave9;")))
        << a.conexion_local.toStdString();
    EXPECT_TRUE(a.conexion_local.contains(QStringLiteral("DATABASE=bd_morvik;"))) << a.conexion_local.toStdString();
    EXPECT_EQ(a.archivo_estacion, kRaiz + QStringLiteral("/var/MK2.bin"));
    EXPECT_EQ(a.carpeta_reportes, kRaiz + QStringLiteral("/reports/templates"));
    EXPECT_EQ(a.impresion_pdf, kRaiz + QStringLiteral("/var/ticket.pdf"));
    EXPECT_EQ(a.carpeta_impresion, kRaiz + QStringLiteral("/var"));
    EXPECT_FALSE(a.clave_cifrado.isEmpty());
}

// The edits a user makes by hand after the first run, and how the file must
// read after the next start on another port.
TEST(AjustesDemo, ConArchivoGuardaLoDelUsuarioYSoloSigueElPuerto)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString ini = dir.filePath(QStringLiteral("morvik.ini"));
    ASSERT_EQ(Ajustar({ini, QStringLiteral("3417")}).codigo, 0);
    const QByteArray escrito = Leer(ini);
    const QByteArray pdf = "pdf=" + kRaiz.toUtf8() + "/var/ticket.pdf\n";
    ASSERT_TRUE(escrito.contains(pdf));
    ASSERT_TRUE(escrito.contains("[local]\nconexion=\"DRIVER={MariaDB Unicode};SERVER=127.0.0.1;PORT=3417;"));

    // The user: a time limit and a pick ceiling of his own, the page
    // printouts back on the print queue (no pdf line), another print
    // folder, a note, the local report database on another machine, and a
    // third connection to this machine in its own spelling.
    QByteArray editado = escrito;
    editado.replace(pdf, "");
    editado.replace("carpeta=" + kRaiz.toUtf8() + "/var\n", "carpeta=/srv/morvik/impresion\n");
    editado.replace("[local]\nconexion=\"DRIVER={MariaDB Unicode};SERVER=127.0.0.1;PORT=3417;",
                    "[local]\nconexion=\"DRIVER={MariaDB Unicode};SERVER=10.1.2.3;PORT=3417;");
    editado.prepend("; caja 3 del segundo piso\n");
    editado.append("[conexion]\nlimite_segundos=45\n[ventas]\nmax_combinaciones_pick=5000\n"
                   "[respaldo]\nconexion=\"DRIVER=x;server=localhost;Port=3000;DATABASE=otra\"\n");
    Escribir(ini, editado);
    ASSERT_TRUE(QFile::setPermissions(ini, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup));

    const Salida s = Ajustar({ini, QStringLiteral("3499")});
    ASSERT_EQ(s.codigo, 0) << s.texto.toStdString();

    QByteArray esperado = editado;
    esperado.replace("[central]\nconexion=\"DRIVER={MariaDB Unicode};SERVER=127.0.0.1;PORT=3417;",
                     "[central]\nconexion=\"DRIVER={MariaDB Unicode};SERVER=127.0.0.1;PORT=3499;");
    esperado.replace("server=localhost;Port=3000;", "server=localhost;Port=3499;");
    EXPECT_EQ(Leer(ini).toStdString(), esperado.toStdString());
    EXPECT_EQ(QFile::permissions(ini) & kAjenos, QFileDevice::ReadGroup) << "the mode the user gave it";

    const AjustesInstalacion a = LeerComoPrograma(ini);
    EXPECT_TRUE(a.conexion_central.contains(QStringLiteral("PORT=3499;"))) << a.conexion_central.toStdString();
    EXPECT_TRUE(a.conexion_local.contains(QStringLiteral("SERVER=10.1.2.3;PORT=3417;")))
        << a.conexion_local.toStdString();
    EXPECT_EQ(a.limite_segundos, 45);
    EXPECT_EQ(a.max_combinaciones_pick, 5000);
    EXPECT_EQ(a.impresion_pdf, QString());
    EXPECT_EQ(a.carpeta_impresion, QStringLiteral("/srv/morvik/impresion"));

    // A start on the same port changes nothing.
    ASSERT_EQ(Ajustar({ini, QStringLiteral("3499")}).codigo, 0);
    EXPECT_EQ(Leer(ini).toStdString(), esperado.toStdString());
}

TEST(AjustesDemo, UnEnlaceSigueSiendoEnlace)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString real = dir.filePath(QStringLiteral("real.ini"));
    const QString enlace = dir.filePath(QStringLiteral("morvik.ini"));
    ASSERT_EQ(Ajustar({real, QStringLiteral("3417")}).codigo, 0);
    ASSERT_TRUE(QFile::link(real, enlace));

    ASSERT_EQ(Ajustar({enlace, QStringLiteral("3420")}).codigo, 0);
    EXPECT_TRUE(QFileInfo(enlace).isSymLink());
    EXPECT_TRUE(Leer(real).contains("SERVER=127.0.0.1;PORT=3420;")) << Leer(real).toStdString();
    EXPECT_FALSE(Leer(real).contains("PORT=3417")) << Leer(real).toStdString();
}

TEST(AjustesDemo, ArgumentosMalosNoTocanNada)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString nuevo = dir.filePath(QStringLiteral("nuevo.ini"));
    const QString viejo = dir.filePath(QStringLiteral("viejo.ini"));
    ASSERT_EQ(Ajustar({viejo, QStringLiteral("3417")}).codigo, 0);
    const QByteArray antes = Leer(viejo);

    const struct {
        QStringList argumentos;
    } casos[] = {
        {{nuevo}},
        {{nuevo, QStringLiteral("33a")}},
        {{nuevo, QStringLiteral("")}},
        {{nuevo, QStringLiteral("3417"), QStringLiteral("extra")}},
        {{viejo, QStringLiteral("-1")}},
        {{viejo, QStringLiteral("3417;PWD=x")}},
        {{QStringLiteral(""), QStringLiteral("3417")}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.argumentos.join(QLatin1Char(' ')).toStdString());
        const Salida s = Ajustar(c.argumentos);
        EXPECT_EQ(s.codigo, 2) << s.texto.toStdString();
        EXPECT_TRUE(s.texto.contains(QStringLiteral("usage:"))) << s.texto.toStdString();
        EXPECT_FALSE(QFileInfo::exists(nuevo));
        EXPECT_EQ(Leer(viejo), antes);
    }
}

}  // namespace
