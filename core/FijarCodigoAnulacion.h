// The command that sets an override code: "morvik --fijar-codigo-anulacion N"
// (N 1 or 2) reads the code and stores its Argon2id hash in the settings
// file (GuardarCodigoAnulacion); the code itself is never written or shown.
// On a terminal the code is typed twice with the echo off; from a pipe
// (scripts) its first line is read.
#pragma once

#include <QString>
#include <QStringList>

#include <cstdio>

inline const QString OpcionFijarCodigoAnulacion = QStringLiteral("--fijar-codigo-anulacion");

// Runs the command for the program's arguments on the settings file
// `archivo`, reading from `entrada` and writing prompts and the outcome to
// `salida`. The program's exit status: 0 stored, 1 not stored, 2 wrong use.
int FijarCodigoAnulacion(const QStringList& argumentos, const QString& archivo, FILE* entrada, FILE* salida);
