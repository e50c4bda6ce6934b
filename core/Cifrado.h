// The reversible character cipher of passwords and ticket seals.
//
// Texts are handled by their Windows-1252 byte codes: each code gets the
// code of the paired key character and the installation's offset added
// (subtracted to decipher), wrapping within one byte. The key walk pairs
// text position i (from 1) with key position i while i <= L, and with
// (i mod L) + 1 after that. Every workstation must use the same fixed key
// and offset, or seals written on one fail the check on another.
#pragma once

#include <QByteArray>
#include <QString>

// On byte codes, with an explicit offset (0-255).
QByteArray EncriptarBytes(const QByteArray& texto, const QByteArray& clave, int desplazamiento);
QByteArray DesencriptarBytes(const QByteArray& texto, const QByteArray& clave, int desplazamiento);

// On texts, through Windows-1252, with the installation's offset.
QString Encriptar(const QString& texto, const QString& clave);
QString Desencriptar(const QString& texto, const QString& clave);

// The installation's fixed cipher key (passwords of older rows, result seals).
QString ClaveFija();

// Windows-1252 conversion, one place each way. Characters that the code
// page lacks become "?".
QByteArray ATexto1252(const QString& texto);
QString DeTexto1252(const QByteArray& bytes);
