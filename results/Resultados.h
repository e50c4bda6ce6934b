// The win/place/show results of a race without the window: reading the
// results panel's boxes, the checks, the processing (finishing order,
// dividends, closed sale, prizes and result seals, in one transaction) and
// the reset of the race's win/place/show results. Every function takes the
// connection it works on (the window passes conexion_central).
#pragma once

#include "core/Monto.h"
#include "core/Numeros.h"
#include "platform/db/Database.h"
#include "racecontrol/PanelCarrera.h"
#include "results/Dividendo.h"
#include "tickets/CambioBoleto.h"
#include "core/EscrituraVerificada.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <vector>

// Texts of the results.
namespace TextosResultados {
inline const QString& TituloValidacion = TituloValidacionDatos;
inline const QString TituloError = QStringLiteral("ADMINISTRACION DEL SISTEMA");
inline const QString IntenteNuevamente = QStringLiteral("INTENTE NUEVAMENTE ");
inline const QString SinCarrera = QStringLiteral("DEBE COLOCAR UN NUMERO DE CARRERA");
inline const QString SinHipodromo = QStringLiteral("DEBE SELECCIONAR UN HIPODROMO");
inline const QString SinTopes = QStringLiteral("EL HIPODROMO NO TIENE TOPES DE PAGO");
inline const QString DividendoNoPositivo = QStringLiteral("DEBE COLOCAR UN DIVIDENDO MAYOR A CERO");
inline const QString SinGanador = QStringLiteral("DEBE COLOCAR UN Nº CABALLO VALIDO");
// How the messages that refuse a typed number name the box.
inline const QString ElDividendo = QStringLiteral("EL DIVIDENDO");
inline const QString ElCaballo = QStringLiteral("EL CABALLO");
inline const QString ElNumeroCarrera = QStringLiteral("EL NUMERO DE CARRERA");
// A horse or race box that holds no whole number: the entry's message, then
// why ("DEBE COLOCAR UN Nº CABALLO VALIDO\nEL CABALLO "1.9" DEBE SER UN
// NUMERO ENTERO, SIN COMA NI DECIMALES").
QString NumeroNoValido(const QString& mensaje, const QString& que, const NumeroTipeado& n);
// "DEBE COLOCAR EL DIVIDENDO WIN DEL PRIMERO": a dividend box left empty.
QString FaltaDividendo(const QString& dividendo);
inline const QString HipicoInvalido = QStringLiteral("DEBE SELECCIONAR UN HIPICO VALIDO");
QString NoCorre(int caballo);     // "EL CABALLO n NO CORRE EN ESTA CARRERA"
QString Retirado(int caballo);    // "EL CABALLO n ESTA RETIRADO"
QString DosPuestos(int caballo);  // "EL CABALLO n ESTA EN DOS PUESTOS"
inline const QString YaProcesada = QStringLiteral("Esta carrera ya fue procesada, ¿Desea hacerlo de nuevo?");
inline const QString TituloYaProcesada = QStringLiteral("VERIFIQUE EL PROCESO");
inline const QString Procesada =
    QStringLiteral("CARRERA PROCESADA CON EXITO. LA VENTA DE LA CARRERA QUEDÓ CERRADA");
inline const QString TituloProcesada = QStringLiteral("CONFIRMACION DE CARRERA");
// "¿DESEA LIMPIAR LA CARRERA n DE hipódromo?", then a line naming the games
// whose results go ("SE BORRAN LOS RESULTADOS DE: WIN/PLACE/SHOW, EXACTA")
// or saying there are none.
QString PreguntaLimpiar(int carrera, const QString& hipodromo, const QStringList& juegos);
QString LimpiezaDesconocida(int carrera);  // the reply to the reset was lost and could not be checked
inline const QString Limpiada = QStringLiteral("SE HA LIMPIADO LA CARRERA  CON EXITO");
inline const QString TituloDividendos = QStringLiteral("DIVIDENDOS");
// A processing whose reply was lost and could not be looked up: "SE PERDIÓ
// LA CONEXIÓN AL PROCESAR <que> Y NO SE PUDO CONFIRMAR SI QUEDÓ GUARDADO.
// REVISE LA CARRERA ANTES DE PROCESAR DE NUEVO".
QString SinConfirmar(const QString& que);
inline const QString LaCarrera = QStringLiteral("LA CARRERA");
}  // namespace TextosResultados

// The boxes of the results panel: Text_Datos(0) (race) to Text_Datos(21)
// (auction winner).
constexpr int NumCasillas = 22;
using CasillasResultado = std::array<QString, NumCasillas>;
// The horse boxes the checks cover: the order of finish with its dead
// heats (1, 5, 8, 10, 11, 15, 18, 20) and the auction winner (21).
inline constexpr std::array<int, 8> CasillasCaballo = {1, 5, 8, 10, 11, 15, 18, 20};
inline constexpr int CasillaRemate = 21;

// A place in the money: the horse and its dividends per unit (0 where the
// place pays no such part: a second pays place and show, a third show).
struct Puesto {
    int caballo = 0;
    Dividendo win, place, show;
};
// The six places, in this order: first, dead heat for first, second, dead
// heat for second, third, dead heat for third (llegada1a, 1b, 2a, 2b, 3a,
// 3b).
inline constexpr int NumPuestos = 6;

// A refusal: its message and title (critical icon, OK).
struct Rechazo {
    QString mensaje;
    QString titulo = TextosResultados::TituloValidacion;
};

// What the boxes say, read as the processing reads them (no database).
struct LecturaCasillas {
    std::optional<Rechazo> rechazo;
    int carrera = 0;
    std::array<Puesto, NumPuestos> puestos{};
    int remate = 0;  // the auction winner: box 21, or the winner when 0
    // Every horse box as read (index: box), for the checks against the race.
    std::array<int, NumCasillas> caballos{};
};
// Race number (box 0, a whole number not 0), the horses as whole numbers
// (LeerNumeroCasilla), the dividends by the dividend rule as the table of
// the places says (an empty box: "DEBE COLOCAR EL DIVIDENDO WIN DEL 1º"; a
// text that is no dividend: why, MotivoNumero; a negative one, or the
// winner's win dividend not above 0: "DEBE COLOCAR UN DIVIDENDO MAYOR A
// CERO"), the winner (box 1) not 0, no horse in two places among boxes 1
// to 20. Every refusal is titled "VALIDACIÓN DE DATOS".
LecturaCasillas LeerCasillas(const CasillasResultado& casillas);

// A race or horse box read by the whole rule (LeerEntero: "05" is 5, an
// empty box 0): the number, or the refusal, the entry's `mensaje` followed
// by why the text is no whole number ("1.9", "7,9", "3a", "-2", more than
// CifrasNumeroCasilla digits), named `que`. Every box of the results
// panels reads its race and horses through it.
inline constexpr int CifrasNumeroCasilla = 4;
std::optional<Rechazo> LeerNumeroCasilla(const QString& texto, const QString& mensaje, const QString& que, int& numero);

// The horses of a race as the checks see them.
struct CaballoResultado {
    int nu_caballo = 0;
    bool retirado = false;
};
// Every horse typed in the horse boxes and box 21 runs in the race and is
// not scratched. Exotic results call it with their own boxes.
std::optional<Rechazo> ValidarCaballos(const std::vector<int>& tipeados, const std::vector<CaballoResultado>& carrera);

// A centre of rs_centroshipicos.
struct CentroHipico {
    QString ch;
    int id_ch = 0;
};

// A race ready to be processed: every check passed.
struct ResultadoCarrera {
    CarreraAdmin carrera;        // number, business date, racetrack
    QString hipodromo;
    std::optional<int> id_ch;    // one centre, or every centre
    std::array<Puesto, NumPuestos> puestos{};
    int remate = 0;              // auction winner
    std::array<int, NumCasillas> caballos{};
    Monto topeWin, topePlace, topeShow;  // 0 or less: no limit
};

struct Preparacion {
    std::optional<Rechazo> rechazo;
    ResultadoCarrera resultado;
    bool procesada = false;  // the race was processed before: ask first
};
// Every check of the processing, in order, before anything is written:
// race number, racetrack (by name, its class's caps), the boxes, the
// centre (ValorTodos: every centre; another text must name one of
// `centros`), the horses against the race. Three statements.
Preparacion PrepararResultado(const db::ConnectionPtr& conexion, const CasillasResultado& casillas,
                              const QString& hipodromo, const QString& hipico,
                              const std::vector<CentroHipico>& centros);

struct Procesado {
    std::optional<Rechazo> rechazo;  // the race changed since the checks
    qlonglong ganadores = 0;         // tickets paid
    Desenlace desenlace = Desenlace::Hecho;  // not done or not known: the fields above are empty
    QString error;
};
// One transaction: locks the race's rows (two processings of a race, or a
// processing and a sale, take turns), checks the horses again against the
// locked rows, resets the race's unpaid tickets (0 and 1) of the centre,
// writes the finishing order and dividends and closes every sale flag on
// every row of the race, then pays every ticket of the centre whose prize
// is above 0 in one set-based change, with the result seals. Tickets paid
// or refunded (2, 3, 4) never change. Six statements with the press's mark
// (marcas_escritura); any failure rolls it all back. A lost reply is
// settled by looking the mark up (ProcesarConMarca).
Procesado ProcesarResultado(const db::ConnectionPtr& conexion, const ResultadoCarrera& r);

// Runs a processing that leaves the press's mark in its transaction
// (`procesar(marca)` calls DejarMarcaEscritura) through EscribirConMarca,
// and gives its result with the outcome: done (the result as the
// processing gave it, or empty when the mark told it after a lost reply),
// not done or not known (empty, with the error).
template <class Resultado, class Procesar>
Resultado ProcesarConMarca(const db::ConnectionPtr& conexion, Procesar procesar)
{
    Resultado hecho;
    const ResultadoEscritura e = EscribirConMarca(conexion, [&](const QString& marca) { hecho = procesar(marca); });
    if (e.desenlace != Desenlace::Hecho)
        hecho = Resultado();
    hecho.desenlace = e.desenlace;
    hecho.error = e.error;
    return hecho;
}

// A racetrack by name, with the business date and its class's caps, as
// one statement reads them.
struct HipodromoResultado {
    QDate fecha;
    std::optional<int> id_hipodromo;
    bool conTopes = false;      // its class has a row of caps
    std::vector<Monto> topes;   // the caps of the columns asked, in order
};
// The business date, the racetrack of that name and the caps of its class
// in the columns named (fixed names of hipodromos_reglas from this
// program's tables, never typed text). One statement.
HipodromoResultado LeerHipodromoResultado(const db::ConnectionPtr& conexion, const QString& nombre,
                                          const std::vector<const char*>& columnasTope);

// The centre filter: ValorTodos is every centre (id_ch empty); any other
// text must name one of `centros` ("DEBE SELECCIONAR UN HIPICO VALIDO").
std::optional<Rechazo> BuscarCentro(const QString& hipico, const std::vector<CentroHipico>& centros,
                                    std::optional<int>& id_ch);

// The race the reset addresses: the panel's race number and racetrack on
// the business date read now.
struct PreparacionLimpieza {
    std::optional<Rechazo> rechazo;
    CarreraAdmin carrera;
    QString hipodromo;
    HipodromoResultado hipodromoLeido;
};
// Race 0 ("DEBE COLOCAR UN NUMERO DE CARRERA") and a name that is no
// racetrack ("DEBE SELECCIONAR UN HIPODROMO") are refused. One statement.
// The processing starts with the same checks.
PreparacionLimpieza PrepararLimpieza(const db::ConnectionPtr& conexion, const QString& carrera,
                                     const QString& hipodromo);
// The twelve win/place/show dividend columns of carreras (fixed names).
std::vector<QString> ColumnasDividendoWPS();
// The race's win/place/show tickets (ma_principal as `t`).
SeleccionBoletos BoletosCarrera(const CarreraAdmin& carrera);

// The ver mark of a combination row of the exotic and pick games: the rows
// that win (exotic) or are still alive after the legs entered (pick), and
// every other row.
enum class MarcaVer : int { No = 0, Ganadora = 1, Viva = 1 };
// Writes the ver marks of a game's combination rows (table `tabla` as `d`)
// in one statement: the mark 1 where every one of `condiciones` holds, 0
// elsewhere, so the marks of an earlier processing never stay; no
// condition clears every row. `valores` are the conditions' values in
// their order; the rows are those `filas` names (with `valoresFilas`), of
// one centre or of every centre.
void MarcarVer(const db::ConnectionPtr& conexion, const QString& tabla, const QStringList& condiciones,
               db::Params valores, const QString& filas, const db::Params& valoresFilas,
               const std::optional<int>& id_ch);
// The derived table of the seal of `carrera` for each centre, "SELECT ? AS
// id_ch, UNHEX(?) AS sello UNION ALL SELECT ?, UNHEX(?) ...", its values
// appended to `valores`.
QString SellosCarreraCentros(const std::vector<qlonglong>& centros, qlonglong carrera, db::Params& valores);
// Clearing the race's results: results/LimpiezaCarrera.
