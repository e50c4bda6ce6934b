// Installation settings: one INI file read once at start. Its path comes
// from MORVIK_CONFIG, else <user config folder>/morvik/morvik.ini.
// The connection strings and the cipher key are secrets: nothing here is
// ever logged or shown.
#pragma once

#include <QString>

struct AjustesInstalacion {
    QString archivo;               // the settings file read
    QString conexion_central;      // ODBC connection string of the central database
    QString conexion_local;        // ODBC connection string of bd_morvik
    QString base_local = QStringLiteral("bd_morvik"); // name of the local report database
    int tiempo_conexion = 8;       // seconds to wait for a server
    int limite_segundos = 20;      // seconds a statement may wait for the network (read and write limits)
    QString clave_cifrado;         // the cipher's fixed key
    int desplazamiento_cifrado = 0; // the cipher's offset, 0-255
    QString codigo_anulacion1;     // cancel-reason override codes
    QString codigo_anulacion2;
    QString archivo_estacion;      // the workstation printer settings file (MK2.bin)
    QString carpeta_reportes;      // report templates folder
    QString comando_calculadora;   // the calculator program
    QString impresion_pdf;         // page-printer output to this PDF file when set
    QString carpeta_impresion;     // the folder raw printouts may be written into as files; empty: none
    qlonglong max_combinaciones_pick = 20000; // the most combinations a pick ticket may have
};

// The settings of the run; read on first use.
const AjustesInstalacion& Ajustes();
// Reads the settings again from a file (start-up and tests).
void CargarAjustes(const QString& archivo = QString());
// Replaces the settings of the run (tests).
void FijarAjustes(const AjustesInstalacion& a);
// The settings file's path that CargarAjustes() uses by default.
QString RutaAjustes();
