// Key filters of the text boxes. A filter takes the Windows-1252 code of
// the key's character and returns the code to keep; 0 swallows the key.
#pragma once

#include <QString>

class QKeyEvent;
class QLineEdit;
class QObject;

using FiltroTecla = int (*)(int codigo);

int SoloNumeros(int codigo);
int SoloNumerosComaGuion(int codigo);
int SoloNumerosPuntoComa(int codigo);
int SoloNumerosComa(int codigo);
int Mayusculas(int codigo);
int SoloLetrasNumerosMayusculas(int codigo);

// The Windows-1252 code of a key press (Enter 13, Backspace 8, control
// keys their control codes); -1 for a key without a character (arrows,
// function keys) and for Tab and Delete, which a text box never receives as
// key presses. A character outside the code page gives 63 ("?").
int CodigoTecla(const QKeyEvent* evento);
// The character of a Windows-1252 code.
QString TextoDeCodigo(int codigo);

// Passes every key press of a line edit through a filter, as its key-press
// handler did: a result of 0 swallows the key, another code replaces the
// key's character. Keys without a character pass untouched.
void AplicarFiltro(QLineEdit* campo, FiltroTecla filtro);
