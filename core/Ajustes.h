// Installation settings: one INI file read once at start. Its path comes
// from MORVIK_CONFIG, else <user config folder>/morvik/morvik.ini.
// The connection strings and the cipher key are secrets: nothing here is
// ever logged or shown. The override codes are kept as Argon2id hashes
// (anulacion/codigo1, anulacion/codigo2); an older file's code in the clear
// is hashed when read and the hash written back in its place
// (docs/ajustes.md).
#pragma once

#include <QString>
#include <QStringList>

struct AjustesInstalacion {
    QString archivo;               // the settings file read
    QString conexion_central;      // ODBC connection string of the central database
    QString conexion_local;        // ODBC connection string of bd_morvik
    QString base_local = QStringLiteral("bd_morvik"); // name of the local report database
    int tiempo_conexion = 8;       // seconds to wait for a server
    int limite_segundos = 20;      // seconds a statement may wait for the network (read and write limits)
    QString clave_cifrado;         // the cipher's fixed key
    int desplazamiento_cifrado = 0; // the cipher's offset, 0-255
    QString codigo_anulacion1;     // the override codes' hashes (core/Claves); empty: none
    QString codigo_anulacion2;
    QString archivo_estacion;      // the workstation printer settings file (MK2.bin)
    QString carpeta_reportes;      // report templates folder
    QString comando_calculadora;   // the calculator program
    QString impresion_pdf;         // page-printer output to this PDF file when set
    QString carpeta_impresion;     // the folder raw printouts may be written into as files; empty: none
    qlonglong max_combinaciones_pick = 20000; // the most combinations a pick ticket may have
    QStringList avisos;            // what the start-up tells about the file (AvisarAjustesAlIniciar)
};

namespace TextosAjustes {
inline const QString Titulo = QStringLiteral("Seguridad del Sistema");
// %1 the settings file.
inline const QString LeenOtros = QStringLiteral(
    "EL ARCHIVO DE AJUSTES %1 LO PUEDEN LEER O CAMBIAR OTROS USUARIOS DE ESTE EQUIPO, NO SOLO SU DUEÑO. GUARDA LAS "
    "CLAVES DE LA BASE DE DATOS Y DEL CIFRADO: PIDA AL ADMINISTRADOR DEL EQUIPO QUE LO DEJE SOLO PARA SU DUEÑO "
    "(chmod 600 %1).");
// %1 the code's number, %2 the settings file.
inline const QString CodigoSinCifrar = QStringLiteral(
    "EL CÓDIGO DE ANULACIÓN %1 ESTÁ SIN CIFRAR EN EL ARCHIVO DE AJUSTES %2, QUE NO SE PUDO REESCRIBIR CON SU HASH. "
    "PIDA AL ADMINISTRADOR DEL EQUIPO QUE LO FIJE CON: morvik --fijar-codigo-anulacion %1");
// %1 the code's number.
inline const QString CodigoSinProteger = QStringLiteral(
    "EL CÓDIGO DE ANULACIÓN %1 DEL ARCHIVO DE AJUSTES NO PUDO PROTEGERSE: LA ANULACIÓN FORZADA CON ESE CÓDIGO QUEDA "
    "DESACTIVADA EN ESTA ESTACIÓN.");
}  // namespace TextosAjustes

// The settings of the run; read on first use.
const AjustesInstalacion& Ajustes();
// Reads the settings again from a file (start-up and tests).
void CargarAjustes(const QString& archivo = QString());
// Replaces the settings of the run (tests).
void FijarAjustes(const AjustesInstalacion& a);
// The settings file's path that CargarAjustes() uses by default.
QString RutaAjustes();

// The override code's setting key (1 or 2) in the settings file.
QString ClaveAjusteCodigoAnulacion(int numero);
// Stores the hash of override code `numero` (1 or 2) in the settings file
// `archivo` (made, readable by its owner only, when missing); the other
// settings stay. An empty text when done, else what went wrong.
QString GuardarCodigoAnulacion(const QString& archivo, int numero, const QString& codigo);
// Why the settings file is a risk: readable or writable by others than its
// owner. Empty when it is not, or when it does not exist.
QString AvisoPermisosAjustes(const QString& archivo);
// Shows the settings' warnings (Ajustes().avisos) at start: each on the
// error output and in a message box titled "Seguridad del Sistema".
void AvisarAjustesAlIniciar();
