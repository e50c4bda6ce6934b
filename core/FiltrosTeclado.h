// Key filters of the text boxes. A filter takes the Windows-1252 code of
// the key's character and returns the code to keep; 0 swallows the key.
#pragma once

#include <QString>

#include <optional>

class QAction;
class QKeyEvent;
class QMenu;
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
// function keys), for Tab and Delete, which a text box never receives as
// key presses, and for the editing shortcuts (EsAtajoEdicion). A character
// outside the code page gives 63 ("?").
int CodigoTecla(const QKeyEvent* evento);
// The editing shortcuts of a text box: select all, copy, cut, paste, undo,
// redo. No key filter swallows them; a filtered box reads a pasted text as
// if it were typed (PegarFiltrado).
bool EsAtajoEdicion(const QKeyEvent* evento);
// The character of a Windows-1252 code.
QString TextoDeCodigo(int codigo);

// Passes every key press of a line edit through a filter, as its key-press
// handler did: a result of 0 swallows the key, another code replaces the
// key's character. Keys without a character and the editing shortcuts pass
// untouched, except paste: a pasted text goes in as its characters would
// be typed, each through the filter, and a text with a character the
// filter swallows is not pasted at all (the box keeps what it had).
void AplicarFiltro(QLineEdit* campo, FiltroTecla filtro);
// The paste action of a text box's standard context menu (found by its
// shortcut), or nothing.
QAction* AccionPegar(const QMenu* menu);
// A text as the filter lets it be typed; nothing when a character is
// swallowed (Enter and Backspace are no text and are swallowed too).
std::optional<QString> TextoFiltrado(const QString& texto, FiltroTecla filtro);
