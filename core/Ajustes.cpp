#include "core/Ajustes.h"

#include "core/Claves.h"
#include "platform/ui/Dialogs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

#include <cstdio>
#include <optional>
#include <stdexcept>

namespace {
std::optional<AjustesInstalacion> g_ajustes;

// A text setting. A value written without quotes that holds a comma (a
// hash's "m=65536,t=2,p=1") is read by QSettings as a list: its parts are
// joined back.
QString texto(const QSettings& s, const QString& clave)
{
    const QVariant v = s.value(clave);
    if (v.typeId() == QMetaType::QStringList)
        return v.toStringList().join(QLatin1Char(','));
    return v.toString();
}

// Writes what `s` holds back to its file and gives the file the mode it had
// before: QSettings writes a new file in the old one's place, and Qt's
// permissions mix in what the running user may do (the super-user may
// write a 0400 file, so the new one came out 0600). The mode is the
// owner's, group's and others' bits only.
void EscribirConservandoModo(QSettings& s, const QString& archivo)
{
    const QFileDevice::Permissions delUsuario =
        QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser;
    const bool existia = QFileInfo::exists(archivo);
    const QFileDevice::Permissions modo = QFile::permissions(archivo) & ~delUsuario;
    s.sync();
    if (existia && (QFile::permissions(archivo) & ~delUsuario) != modo)
        QFile::setPermissions(archivo, modo);
}

// Override code `n` as the run keeps it: its hash. An older file holds the
// code in the clear: it is hashed now and the hash written back in its
// place, so the clear code leaves the disk at the first start with no one's
// help; a file that cannot be written keeps working with the hash in
// memory, and the start-up says so. A code that cannot be hashed is no code
// (the forced cancel it opens stays shut).
QString codigoAnulacion(QSettings& s, int n, AjustesInstalacion& a)
{
    const QString clave = ClaveAjusteCodigoAnulacion(n);
    const QString guardado = texto(s, clave);
    if (guardado.isEmpty() || EsHashClave(guardado))
        return guardado;
    QString hash;
    try {
        hash = HashClave(guardado);
    } catch (const std::exception&) {
        a.avisos << TextosAjustes::CodigoSinProteger.arg(n);
        return QString();
    }
    s.setValue(clave, hash);
    EscribirConservandoModo(s, a.archivo);
    if (s.status() != QSettings::NoError || texto(QSettings(a.archivo, QSettings::IniFormat), clave) != hash)
        a.avisos << TextosAjustes::CodigoSinCifrar.arg(n).arg(a.archivo);
    return hash;
}
}  // namespace

QString ClaveAjusteCodigoAnulacion(int numero) { return QStringLiteral("anulacion/codigo%1").arg(numero); }

QString RutaAjustes()
{
    const QString env = qEnvironmentVariable("MORVIK_CONFIG");
    if (!env.isEmpty())
        return env;
    QString base = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    if (base.isEmpty())
        base = QDir::homePath() + QStringLiteral("/.config");
    return base + QStringLiteral("/morvik/morvik.ini");
}

void CargarAjustes(const QString& archivo)
{
    AjustesInstalacion a;
    a.archivo = archivo.isEmpty() ? RutaAjustes() : archivo;
    QSettings s(a.archivo, QSettings::IniFormat);
    a.conexion_central = s.value(QStringLiteral("central/conexion")).toString();
    a.conexion_local = s.value(QStringLiteral("local/conexion")).toString();
    a.base_local = s.value(QStringLiteral("local/base"), QStringLiteral("bd_morvik")).toString();
    a.tiempo_conexion = s.value(QStringLiteral("central/tiempo"), 8).toInt();
    a.limite_segundos = s.value(QStringLiteral("conexion/limite_segundos"), 20).toInt();
    a.clave_cifrado = s.value(QStringLiteral("cifrado/clave")).toString();
    a.desplazamiento_cifrado = s.value(QStringLiteral("cifrado/desplazamiento"), 0).toInt() & 0xFF;
    const QString dir = QFileInfo(a.archivo).absolutePath();
    a.archivo_estacion = s.value(QStringLiteral("estacion/archivo"), dir + QStringLiteral("/MK2.bin")).toString();
    a.carpeta_reportes = s.value(QStringLiteral("reportes/carpeta"), dir + QStringLiteral("/Reportes")).toString();
    a.comando_calculadora = s.value(QStringLiteral("programas/calculadora")).toString();
    a.impresion_pdf = s.value(QStringLiteral("impresion/pdf")).toString();
    a.carpeta_impresion = s.value(QStringLiteral("impresion/carpeta")).toString();
    // A missing, unreadable or non-positive value keeps the default.
    bool ok = false;
    const qlonglong tope = s.value(QStringLiteral("ventas/max_combinaciones_pick")).toLongLong(&ok);
    if (ok && tope > 0)
        a.max_combinaciones_pick = tope;
    const QString permisos = AvisoPermisosAjustes(a.archivo);
    if (!permisos.isEmpty())
        a.avisos << permisos;
    // Last: this may write the file back.
    a.codigo_anulacion1 = codigoAnulacion(s, 1, a);
    a.codigo_anulacion2 = codigoAnulacion(s, 2, a);
    g_ajustes = a;
}

void FijarAjustes(const AjustesInstalacion& a) { g_ajustes = a; }

const AjustesInstalacion& Ajustes()
{
    if (!g_ajustes)
        CargarAjustes();
    return *g_ajustes;
}

QString GuardarCodigoAnulacion(const QString& archivo, int numero, const QString& codigo)
{
    if (numero != 1 && numero != 2)
        return QStringLiteral("the override code's number is 1 or 2");
    if (codigo.isEmpty())
        return QStringLiteral("an empty override code is not stored");
    QString hash;
    try {
        hash = HashClave(codigo);
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    }
    if (!QFileInfo::exists(archivo)) {
        // A new file is readable by its owner only from its first byte on.
        QFile f(archivo);
        if (!QDir().mkpath(QFileInfo(archivo).absolutePath()) ||
            !f.open(QIODevice::WriteOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner))
            return QStringLiteral("%1 cannot be made").arg(archivo);
    }
    const QString clave = ClaveAjusteCodigoAnulacion(numero);
    {
        QSettings s(archivo, QSettings::IniFormat);
        s.setValue(clave, hash);
        EscribirConservandoModo(s, archivo);
        if (s.status() != QSettings::NoError)
            return QStringLiteral("%1 cannot be written").arg(archivo);
    }
    if (texto(QSettings(archivo, QSettings::IniFormat), clave) != hash)
        return QStringLiteral("%1 does not read back the stored code").arg(archivo);
    return QString();
}

QString AvisoPermisosAjustes(const QString& archivo)
{
    const QFileInfo f(archivo);
    if (!f.exists())
        return QString();
    const QFileDevice::Permissions otros =
        QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther | QFileDevice::WriteOther;
    if (!(f.permissions() & otros))
        return QString();
    return TextosAjustes::LeenOtros.arg(QDir::toNativeSeparators(f.absoluteFilePath()));
}

void AvisarAjustesAlIniciar()
{
    for (const QString& aviso : Ajustes().avisos) {
        fprintf(stderr, "morvik: %s\n", qPrintable(aviso));
        ui::msgBox(aviso, ui::Buttons::Ok, ui::Icon::Exclamation, TextosAjustes::Titulo);
    }
}
