// The exacta, trifecta and superfecta without the window: the games, the grid of ticked boxes, the amount the frame
// shows, Combinar, the sale's checks in their order with their messages,
// the play mode and play text, and the combination rows of a ticket. Pure:
// nothing here reads the session, the settings or the database.
#pragma once

#include "core/Monto.h"

#include <QString>

#include <array>
#include <optional>
#include <vector>

namespace exoticas {

constexpr int NumCasillas = 22;  // boxes per column: horses 1 to 22
constexpr int MaxPosiciones = 4;
constexpr int CantidadMaxima = 9999;
// The widest combination row: a pick of six legs.
constexpr int MaxColumnasFila = 6;

// One exotic game.
struct Juego {
    int tipojuego;              // TipoJuego of the sales window (1, 2, 3)
    int posiciones;             // columns: 2, 3, 4
    int id_juego;               // CodigoJuego: 2, 3, 4
    int cajaCompleta;           // combinations of a full box: 2, 6, 24
    const char* nombre;         // "EXACTA", "TRIFECTA", "SUPERFECTA"
    const char* nombreMensaje;  // as the messages spell it: "EXACTA", "TRIFECTAS", "SUPERFECTAS"
    const char* tabla;          // combination table (fixed names, never from text)
    const char* clave;          // its key column
    const char* marcaCrudo;     // game mark on the raw ticket: "EX: ", "TF: ", "SF: "
    const char* marcaPagina;    // on the page printer: "Ex: ", "TF.: ", "SF.: "
    bool pick = false;          // a pick: its positions are legs (consecutive races)
};
const Juego& Exacta();
const Juego& Trifecta();
const Juego& Superfecta();
// The game of a sales-window tipojuego (1 to 3); nullptr for any other.
const Juego* JuegoDeTipo(int tipojuego);

// The checked boxes of a frame: marcada[p][i] is box i (horse i + 1) of
// column p (position p + 1).
struct Grilla {
    int posiciones = 2;
    std::array<std::array<bool, NumCasillas>, MaxPosiciones> marcada{};

    int cuenta(int p) const;                 // c_p
    std::vector<int> lista(int p) const;     // L_p, horse numbers ascending
    // B: horses ticked in every column.
    int caballosCaja() const;
    // Whether the horse number is ticked in any column.
    bool usado(int caballo) const;
};

// ------------------------------------------------------------ grids and amounts

// Combinations the frame's amount box counts while ticking: exacta d (the
// horses in both columns) when d > 0, else c1 x c2; trifecta 6 for exactly
// three horses in every column, else the product; superfecta 24 for exactly
// four, else the product.
qlonglong CombinacionesMostradas(const Grilla& g);

// The frame's amount: price x quantity x combinations. The quantity is the
// quantity box read as Val reads it (any number); nothing when the amount is
// beyond what an amount holds.
std::optional<Monto> MontoMostrado(const Grilla& g, double cantidad, Monto precio);
std::optional<Monto> MontoDeCombinaciones(qlonglong combinaciones, double cantidad, Monto precio);

// The quantity of a sale: a whole number from 1 to CantidadMaxima, or
// nothing.
std::optional<int> CantidadVendible(double cantidad);
// The amount a ticket of `filas` rows is charged and stored: rows x
// quantity x price, or nothing when its column (DECIMAL(12,2)) cannot hold it.
std::optional<Monto> MontoDelBoleto(Monto precio, qlonglong filas, int cantidad);

// The quantity box's "+" and "-": the new text, or nothing when it stays.
// "+" stops at CantidadMaxima; "-" never goes below 1.
std::optional<QString> CantidadMas(double cantidad);
std::optional<QString> CantidadMenos(double cantidad);

struct RechazoExotica {
    QString mensaje;
    QString titulo;
};

// Combinar: column 1 copied into the other columns, or the refusal (the
// grid stays as it was).
struct ResultadoCombinar {
    std::optional<RechazoExotica> rechazo;
    Grilla grilla;
};
ResultadoCombinar Combinar(const Juego& j, const Grilla& g);

// ------------------------------------------------------------ checks, play text, rows

enum class ModoJugada { Caja, Directa, Combinada, CombinadaPrimeroFijo, CombinadaSegundoFijo };

// The play text (FormatoJugada) of an accepted selection.
QString FormatoJugada(const Juego& j, ModoJugada modo, const Grilla& g);

// The combination rows of an accepted selection, in the order of its plays; each
// row holds the horse of every position (0 past the game's positions).
using FilaCombinacion = std::array<int, MaxColumnasFila>;
std::vector<FilaCombinacion> FilasCombinacion(const Juego& j, ModoJugada modo, const Grilla& g);

// Every combination of one horse per column, each column's list ascending,
// in the order of the plays: column k's horse on row r is
// lista_k[(r / L_k) mod n_k], L_k its repeat length (LargosRepeticion).
std::vector<FilaCombinacion> ExpandirCombinaciones(const std::vector<std::vector<int>>& listas);
// The repeat length of each column from the counts of its horses: the
// columns with more than one horse ordered by count, largest first, equal
// counts in column order, except that when more than two columns have more
// than one horse those tied at the smallest of these counts come in reverse
// column order; L_k is the product of the counts after column k in that
// order (the last has 1). A column with one horse (or none) gets 1.
std::vector<qlonglong> LargosRepeticion(const std::vector<int>& cuentas);

// A horse row of the race as the sale reads it again inside its
// transaction.
struct CaballoCarrera {
    int numero = 0;
    int retirado = 0;  // EstadoRetiro
    int estado = 0;    // EstadoCaballo
};
struct CarreraExotica {
    int numero = 0;     // the race number
    bool encontrada = false;
    int venta = 0;      // BanderasVenta: 1 open (every row), anything else closed
    // The pick flags (ventap2 .. ventap6) by legs, 2 to 6: 0 when any row
    // of the race has the flag closed.
    std::array<int, 7> ventaPick{};
    int corredores = 0; // the race's runners (CuentaComoCorredor): scratched rows do not count
    std::vector<CaballoCarrera> caballos;
};

// What the sale reads of its frame.
// The quantity box by the whole rule: its number; a decimal ("2,5") as its
// value, which the sale refuses as no whole quantity and the amount shown
// follows; NaN for a text that is no number (refused too, and no amount is
// shown). Never the number at the start of the text: "2,5" is never 2.
double LeerCantidadCampo(const QString& texto);
// A race field by the whole rule; 0 (no race) for a text that is no whole
// number.
int LeerCarreraCampo(const QString& texto);

struct LecturaExotica {
    int carrera = 0;      // the race field (LeerCarreraCampo)
    double cantidad = 0;  // the quantity box (LeerCantidadCampo)
    Monto precio;         // factoractual
    Grilla grilla;
};

// The accepted sale.
struct JugadaExotica {
    ModoJugada modo = ModoJugada::Directa;
    QString jugada;                      // FormatoJugada
    std::vector<FilaCombinacion> filas;  // aptas = filas.size()
    int cantidad = 0;                    // whole, 1 to 9999
    Monto monto;                         // rows x quantity x price, the amount charged and stored
};

struct ValidacionExotica {
    std::optional<RechazoExotica> rechazo;
    // montoboleto: combinations x quantity x price, set at step 6 also when
    // a later check refuses (nothing when it is beyond an amount).
    std::optional<Monto> montoboleto;
    JugadaExotica jugada;  // when accepted
};

// The checks of a sale in their order: the race (not found, closed, fewer
// runners than the game's minimum), the grid (a horse in two columns, a
// single box horse), no amount, the quantity (a whole number 1 to 9999),
// selections no play mode covers, then every ticked horse against the race
// as read now (not running, scratched, quota reached or blocked), and an
// amount the ticket's column cannot hold.
ValidacionExotica ValidarVentaExotica(const Juego& j, const LecturaExotica& l, const CarreraExotica& carrera,
                                      int minimoCorredores);

// A ticked horse against its race as read now: not running, scratched,
// quota reached or blocked; nothing when it may be sold.
std::optional<RechazoExotica> RevisarCaballo(int caballo, const CarreraExotica& carrera);

// Messages and titles.
namespace MensajesExotica {
inline const QString TituloValidacion = QStringLiteral("Validación del Sistema");
inline const QString TituloHipodromo = QStringLiteral("Verifique el Hipodromo");
inline const QString SinCarrera = QStringLiteral("VERIFIQUE LA INFORMACION INGRESADA COMO NUMERO DE CABALLO O CARRERA");
inline const QString CarreraCerrada = QStringLiteral("LA CARRERA ESTA CERRADA, NO SE PUEDE HACER NINGUNA VENTA");
inline const QString SinLlegadas = QStringLiteral("NO HA SELECCIONADO LOS CABALLO NECESARIOS PARA LAS LLEGADAS");
inline const QString Cantidad = QStringLiteral("LA CANTIDAD DEBE SER UN NUMERO ENTERO ENTRE 1 Y 9999");
inline const QString ExactaUnSoloCaballo = QStringLiteral("EN LA EXACTA UNA CASILLA DEBE TENER UN SOLO CABALLO");
inline const QString MontoGrande = QStringLiteral("EL MONTO DEL BOLETO ES DEMASIADO GRANDE");
inline const QString SuperfectaMenosDeCuatro =
    QStringLiteral("DEBE SELECCIONAR 4 EJEMPLARES PARA LA SUPERFECTA COMBINADA");
QString PocosCorredores(const Juego& j);
QString MismoCaballoEnCasillas(const Juego& j, int a, int b);  // columns 1-based
QString MismoCaballo(const Juego& j);
QString CajaIncompleta(const Juego& j);
QString CombinarMasDe(const Juego& j);
QString NoCorre(int caballo);
QString Retirado(int caballo);
QString Cupo(int caballo);
}  // namespace MensajesExotica

}  // namespace exoticas
