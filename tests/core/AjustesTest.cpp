// The installation settings file and its secrets: the override codes are
// kept as hashes (set by the command, or an older file's clear code
// replaced at the first reading), and the start-up warns when others than
// the file's owner can read it.
#include "core/Ajustes.h"
#include "core/Claves.h"
#include "core/FijarCodigoAnulacion.h"
#include "support/Files.h"
#include "support/ScriptedDialogs.h"

#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>

namespace {

const QFileDevice::Permissions kSoloDueno = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

// An older settings file, as scripts and installers wrote it: comments,
// quoted connection strings, the override codes in the clear.
const QByteArray kArchivoViejo =
    "; Installation settings\n"
    "[central]\n"
    "conexion=\"DRIVER={MariaDB Unicode};SERVER=10.0.0.5;PORT=3306;UID=morvik;PWD=s3cr,eto;DATABASE=morvik;\"\n"
    "[cifrado]\n"
    "clave=k7m2p9x4q1\n"
    "desplazamiento=37\n"
    "[anulacion]\n"
    "codigo1=7391\n"
    "codigo2=Ocho Dos\n"
    "[impresion]\n"
    "carpeta=/var/morvik\n";

class AjustesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        archivo = dir.filePath(QStringLiteral("morvik.ini"));
        antes_ = Ajustes();
    }
    void TearDown() override { FijarAjustes(antes_); }

    void Escribir(const QByteArray& texto, QFileDevice::Permissions permisos = kSoloDueno)
    {
        if (QFile::exists(archivo))
            QFile::setPermissions(archivo, kSoloDueno);
        QFile f(archivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(texto);
        f.close();
        ASSERT_TRUE(QFile::setPermissions(archivo, permisos));
    }
    QByteArray Leer() const { return testing_support::readFile(archivo); }
    QString Guardado(int n) const
    {
        const QVariant v = QSettings(archivo, QSettings::IniFormat).value(ClaveAjusteCodigoAnulacion(n));
        return v.toString();
    }

    QTemporaryDir dir;
    QString archivo;
    AjustesInstalacion antes_;
};

// An older file's clear codes are hashed at the first reading and the
// hashes written back in their place: the clear text leaves the disk, the
// other settings stay, the file stays its owner's only; the next reading
// changes nothing.
TEST_F(AjustesTest, AnOlderFilesClearCodesAreReplacedByTheirHashesAtTheFirstReading)
{
    Escribir(kArchivoViejo);
    CargarAjustes(archivo);
    const AjustesInstalacion a = Ajustes();
    EXPECT_TRUE(a.avisos.isEmpty()) << a.avisos.join(QLatin1Char('|')).toStdString();
    ASSERT_TRUE(EsHashClave(a.codigo_anulacion1)) << a.codigo_anulacion1.toStdString();
    ASSERT_TRUE(EsHashClave(a.codigo_anulacion2)) << a.codigo_anulacion2.toStdString();
    EXPECT_TRUE(VerificarClave(QStringLiteral("7391"), a.codigo_anulacion1));
    EXPECT_TRUE(VerificarClave(QStringLiteral("Ocho Dos"), a.codigo_anulacion2));
    EXPECT_FALSE(VerificarClave(QStringLiteral("7392"), a.codigo_anulacion1));

    const QByteArray ahora = Leer();
    EXPECT_FALSE(ahora.contains("7391")) << ahora.toStdString();
    EXPECT_FALSE(ahora.contains("Ocho Dos")) << ahora.toStdString();
    EXPECT_EQ(Guardado(1), a.codigo_anulacion1);
    EXPECT_EQ(Guardado(2), a.codigo_anulacion2);
    EXPECT_EQ(QFile::permissions(archivo) & ~(QFileDevice::ReadUser | QFileDevice::WriteUser), kSoloDueno);

    // Read again: the same settings, the file untouched.
    CargarAjustes(archivo);
    const AjustesInstalacion b = Ajustes();
    EXPECT_EQ(Leer(), ahora);
    EXPECT_EQ(b.codigo_anulacion1, a.codigo_anulacion1);
    EXPECT_EQ(b.conexion_central,
              QStringLiteral("DRIVER={MariaDB Unicode};SERVER=10.0.0.5;PORT=3306;UID=morvik;PWD=s3cr,eto;DATABASE=morvik;"));
    EXPECT_EQ(b.clave_cifrado, QStringLiteral("k7m2p9x4q1"));
    EXPECT_EQ(b.desplazamiento_cifrado, 37);
    EXPECT_EQ(b.carpeta_impresion, QStringLiteral("/var/morvik"));
    EXPECT_TRUE(b.avisos.isEmpty());
}

// Hashing the clear codes rewrites the file in its place: the file keeps
// the mode its owner gave it (read-only for the owner stays so).
TEST_F(AjustesTest, HashingTheClearCodesKeepsTheFilesMode)
{
    const QFileDevice::Permissions sinUsuario = ~(QFileDevice::ReadUser | QFileDevice::WriteUser);
    const QFileDevice::Permissions modos[] = {
        QFileDevice::ReadOwner,  // 0400: only the super-user writes it
        kSoloDueno,
        kSoloDueno | QFileDevice::ReadGroup,
    };
    for (const QFileDevice::Permissions modo : modos) {
        SCOPED_TRACE(static_cast<int>(modo));
        if (modo == QFileDevice::ReadOwner && geteuid() != 0)
            continue;  // not written at all: the case below
        Escribir(kArchivoViejo, modo);
        CargarAjustes(archivo);
        EXPECT_FALSE(Leer().contains("7391")) << "the clear code stayed";
        EXPECT_EQ(QFile::permissions(archivo) & sinUsuario, modo & sinUsuario);
    }
}

// A file that cannot be written keeps working: the code is hashed for the
// run, the file is left as it was, and the start-up names the code left in
// the clear and the command that fixes it.
TEST_F(AjustesTest, AClearCodeInAFileThatCannotBeWrittenWorksAndIsWarnedAbout)
{
    Escribir(kArchivoViejo, QFileDevice::ReadOwner);
    // The super-user writes whatever the permissions say: the file is made
    // immutable for it.
    bool inmutable = false;
    if (geteuid() == 0) {
        inmutable = QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("+i"), archivo}) == 0;
        if (!inmutable)
            GTEST_SKIP() << "run as root and the file cannot be made immutable (chattr)";
    }
    struct Soltar {
        bool activo;
        QString archivo;
        ~Soltar()
        {
            if (activo)
                QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), archivo});
        }
    } soltar{inmutable, archivo};

    CargarAjustes(archivo);
    const AjustesInstalacion a = Ajustes();
    EXPECT_TRUE(VerificarClave(QStringLiteral("7391"), a.codigo_anulacion1));
    EXPECT_TRUE(VerificarClave(QStringLiteral("Ocho Dos"), a.codigo_anulacion2));
    EXPECT_EQ(Leer(), kArchivoViejo);
    EXPECT_EQ(a.avisos, QStringList({TextosAjustes::CodigoSinCifrar.arg(1).arg(archivo),
                                     TextosAjustes::CodigoSinCifrar.arg(2).arg(archivo)}));
}

// The command: the code from a pipe, its hash in the file (made for its
// owner only when missing), never the code; the other code and settings
// stay. Wrong uses store nothing.
TEST_F(AjustesTest, TheCommandStoresTheHashOfTheCodeItReads)
{
    const auto correr = [&](const QStringList& args, const QByteArray& entrada, QByteArray* salida = nullptr) {
        FILE* in = tmpfile();
        FILE* out = tmpfile();
        fwrite(entrada.constData(), 1, static_cast<size_t>(entrada.size()), in);
        rewind(in);
        const int r = FijarCodigoAnulacion(QStringList{QStringLiteral("morvik")} + args, archivo, in, out);
        rewind(out);
        QByteArray texto(4096, '\0');
        texto.resize(static_cast<qsizetype>(fread(texto.data(), 1, 4096, out)));
        if (salida)
            *salida = texto;
        fclose(in);
        fclose(out);
        return r;
    };
    const QString opcion = OpcionFijarCodigoAnulacion;

    QByteArray dicho;
    ASSERT_EQ(correr({opcion, QStringLiteral("1")}, "Siete 3 9 1\r\n", &dicho), 0) << dicho.toStdString();
    EXPECT_FALSE(dicho.contains("Siete")) << dicho.toStdString();
    EXPECT_EQ(QFile::permissions(archivo) & ~(QFileDevice::ReadUser | QFileDevice::WriteUser), kSoloDueno);
    EXPECT_FALSE(Leer().contains("Siete")) << Leer().toStdString();
    EXPECT_TRUE(VerificarClave(QStringLiteral("Siete 3 9 1"), Guardado(1))) << "the line's end is no part of the code";
    EXPECT_FALSE(VerificarClave(QStringLiteral("Siete 3 9 1\r"), Guardado(1)));
    EXPECT_TRUE(Guardado(2).isEmpty());

    // Into an existing file: the other settings stay.
    Escribir(kArchivoViejo);
    ASSERT_EQ(correr({opcion, QStringLiteral("2")}, "8264\n"), 0);
    EXPECT_TRUE(VerificarClave(QStringLiteral("8264"), Guardado(2)));
    EXPECT_FALSE(Leer().contains("8264"));
    EXPECT_EQ(Guardado(1), QStringLiteral("7391")) << "the other code is the reading's business";
    CargarAjustes(archivo);
    EXPECT_TRUE(VerificarClave(QStringLiteral("8264"), Ajustes().codigo_anulacion2));
    EXPECT_TRUE(VerificarClave(QStringLiteral("7391"), Ajustes().codigo_anulacion1));
    EXPECT_EQ(Ajustes().clave_cifrado, QStringLiteral("k7m2p9x4q1"));

    const QByteArray antes = Leer();
    const struct {
        QStringList args;
        QByteArray entrada;
        int estado;
    } malos[] = {
        {{opcion}, "1234\n", 2},
        {{opcion, QStringLiteral("3")}, "1234\n", 2},
        {{opcion, QStringLiteral("x")}, "1234\n", 2},
        {{opcion, QStringLiteral("1")}, "", 1},
        {{opcion, QStringLiteral("1")}, "\n", 1},
    };
    for (const auto& m : malos) {
        SCOPED_TRACE(m.args.join(QLatin1Char(' ')).toStdString() + " <" + m.entrada.toStdString() + ">");
        EXPECT_EQ(correr(m.args, m.entrada), m.estado);
        EXPECT_EQ(Leer(), antes);
    }
}

// A hash written by hand without quotes (its commas make QSettings read a
// list) is read whole.
TEST_F(AjustesTest, AHashWrittenWithoutQuotesIsReadWhole)
{
    const QString hash = HashClave(QStringLiteral("4321"));
    ASSERT_TRUE(hash.contains(QLatin1Char(',')));
    Escribir("[anulacion]\ncodigo1=" + hash.toLatin1() + "\n");
    CargarAjustes(archivo);
    EXPECT_EQ(Ajustes().codigo_anulacion1, hash);
    EXPECT_TRUE(Ajustes().avisos.isEmpty());
    EXPECT_EQ(GuardarCodigoAnulacion(archivo, 1, QString()), QStringLiteral("an empty override code is not stored"));
    EXPECT_EQ(Ajustes().codigo_anulacion1, hash);
}

// The file readable or writable by others than its owner: warned at start,
// in a message box a supervisor sees before anyone logs in.
TEST_F(AjustesTest, TheStartWarnsWhenOthersCanReadTheSettingsFile)
{
    const struct {
        QFileDevice::Permissions permisos;
        bool aviso;
    } casos[] = {
        {kSoloDueno, false},
        {QFileDevice::ReadOwner, false},
        {kSoloDueno | QFileDevice::ReadGroup, true},
        {kSoloDueno | QFileDevice::ReadOther, true},
        {kSoloDueno | QFileDevice::ReadGroup | QFileDevice::ReadOther, true},
        {kSoloDueno | QFileDevice::WriteGroup, true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(static_cast<int>(c.permisos));
        Escribir("[cifrado]\nclave=k7m2p9x4q1\n", c.permisos);
        CargarAjustes(archivo);
        const QString esperado = TextosAjustes::LeenOtros.arg(archivo);
        EXPECT_EQ(AvisoPermisosAjustes(archivo), c.aviso ? esperado : QString());
        testing_support::ScriptedDialogs d;
        AvisarAjustesAlIniciar();
        if (c.aviso) {
            ASSERT_EQ(d.messages().size(), 1u) << d.summary().toStdString();
            EXPECT_EQ(d.messages()[0].text, esperado);
            EXPECT_EQ(d.messages()[0].title, QStringLiteral("Seguridad del Sistema"));
            EXPECT_EQ(d.messages()[0].icon, ui::Icon::Exclamation);
            EXPECT_FALSE(d.messages()[0].text.contains(QStringLiteral("k7m2p9x4q1")));
        } else {
            EXPECT_TRUE(d.messages().empty()) << d.summary().toStdString();
        }
    }
    EXPECT_EQ(AvisoPermisosAjustes(dir.filePath(QStringLiteral("no_existe.ini"))), QString());
}

}  // namespace
