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
// handler did: another code replaces the key's character, and a character
// the filter refuses (a result of 0) leaves the field as it was and says so
// at once (RechazarEnCampo: the beep and `aviso` under the field, or the
// filter's own text, AvisoDeFiltro, when it is empty). A control key the
// filter refuses is swallowed without a word. Keys without a character and
// the editing shortcuts pass untouched, except paste: a pasted or dropped
// text goes in as its characters would be typed, each through the filter,
// and a text with a character the filter refuses is not pasted at all and
// is refused as a key is; Ctrl+V and the context menu's paste alike. The
// field's next key taken hides the notice. A window that handles the
// field's keys itself installs its own event filter first: this one then
// sees each key before it.
void AplicarFiltro(QLineEdit* campo, FiltroTecla filtro, const QString& aviso = QString());
// The refusal of a key or paste that a field does not take: the beep and
// `aviso` under the field, which stays as it was.
void RechazarEnCampo(QLineEdit* campo, const QString& aviso);
// The text a filter's refusal shows when the field gives none of its own.
QString AvisoDeFiltro(FiltroTecla filtro);

// The fields' own texts for a key they refuse.
namespace AvisosTeclado {
inline const QString MontoEntero = QStringLiteral("EL MONTO ES EN UNIDADES ENTERAS: ESCRIBA SOLO CIFRAS");
inline const QString Carrera = QStringLiteral("EL NUMERO DE CARRERA ES ENTERO: ESCRIBA SOLO CIFRAS");
inline const QString Caballo = QStringLiteral("EL NUMERO DE CABALLO ES ENTERO: ESCRIBA SOLO CIFRAS");
inline const QString MaximoEntero = QStringLiteral("EL MAXIMO ES EN UNIDADES ENTERAS: ESCRIBA SOLO CIFRAS");
inline const QString CodigoBoleto = QStringLiteral("EL CODIGO DEL BOLETO LLEVA SOLO LETRAS Y CIFRAS");
inline const QString Dividendo = QStringLiteral("EL DIVIDENDO LLEVA SOLO CIFRAS Y LA COMA DECIMAL");
inline const QString Puja = QStringLiteral("LA PUJA LLEVA SOLO CIFRAS Y LA COMA DECIMAL");
inline const QString Pote = QStringLiteral("EL POTE LLEVA SOLO CIFRAS, LA COMA DECIMAL Y EL SIGNO MENOS");
inline const QString Hora = QStringLiteral("LA HORA SE ESCRIBE SOLO CON CIFRAS");
inline const QString Grupo = QStringLiteral("EL GRUPO LLEVA SOLO LETRAS SIN ACENTO, CIFRAS Y ESPACIOS");
inline const QString NombreCaballo =
    QStringLiteral("EL NOMBRE DEL CABALLO LLEVA SOLO LETRAS SIN ACENTO, CIFRAS Y ESPACIOS");
// The filters' own texts.
inline const QString SoloCifras = QStringLiteral("ESCRIBA SOLO CIFRAS");
inline const QString CifrasComa = QStringLiteral("ESCRIBA SOLO CIFRAS Y LA COMA DECIMAL");
inline const QString CifrasComaGuion = QStringLiteral("ESCRIBA SOLO CIFRAS, LA COMA DECIMAL Y EL SIGNO MENOS");
inline const QString LetrasCifras = QStringLiteral("ESCRIBA SOLO LETRAS SIN ACENTO, CIFRAS Y ESPACIOS");
inline const QString UnaLinea = QStringLiteral("ESCRIBA EL TEXTO EN UNA SOLA LINEA");
}  // namespace AvisosTeclado

// The paste action of a text box's standard context menu, or nothing.
QAction* AccionPegar(const QMenu* menu);
// A text as the filter lets it be typed; nothing when a character is
// swallowed (Enter, a line break and Backspace are no text of a field and
// are swallowed too).
std::optional<QString> TextoFiltrado(const QString& texto, FiltroTecla filtro);
