#include "core/Ajustes.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

#include <optional>

namespace {
std::optional<AjustesInstalacion> g_ajustes;
}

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
    a.codigo_anulacion1 = s.value(QStringLiteral("anulacion/codigo1")).toString();
    a.codigo_anulacion2 = s.value(QStringLiteral("anulacion/codigo2")).toString();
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
    g_ajustes = a;
}

void FijarAjustes(const AjustesInstalacion& a) { g_ajustes = a; }

const AjustesInstalacion& Ajustes()
{
    if (!g_ajustes)
        CargarAjustes();
    return *g_ajustes;
}
