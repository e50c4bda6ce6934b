// A day of tickets for the searches and balances: two centres with their
// windows, and one day of win/place/show, exacta, superfecta and pick 3
// tickets in every status, a ticket cancelled that day (only in the logs),
// tickets of the day before and the pick combination marks (ver).
//
//   const CentrosBoletos centros = CentrosBoletos::Insertar(conn(), "DB");
//   const DiaBoletos dia = DiaBoletos::Insertar(conn(), centros);   // the business date
//   const DiaBoletos otro = DiaBoletos::Insertar(conn(), centros, dia.fecha.addDays(-7));
//   dia["W2"].clave, dia["P1"].cobrado, dia.totales([](const BoletoDia& b) { return b.id_juego == 0; })
//
// Centres and windows are made once (their names carry the prefix, so a
// suite may make several sets); a day may be inserted for any date and any
// number of times over the same centres (keys and codes are new each time).
// An extra centre: CentrosBoletos::InsertarCentro. Every row is written with
// bound values on the connection given; the database may hold the demo rows
// or none (without a date, the configuracion row gives the business date).
//
// The day, date D (racetrack 1 unless told; "n@2" is racetrack 2):
//
//  label game centre window race horse  stake  status cobrado  combinations (ver)
//  W1    WPS  NORTE a1     1    5       10.00  0      0
//  W2    WPS  NORTE a1     2    3       10.00  1      18.50            (win 5 + place 5)
//  W3    WPS  NORTE a2     1    5        4.00  2       7.20            (show)
//  W4    WPS  SUR   b1     1    7       20.00  3      20.00
//  W5    WPS  SUR   b1     2@2  5        2.50  4       2.50            (place)
//  W6    WPS  NORTE a2     10   1        1.00  0      0
//  E1    EX   NORTE a1     1            4.00  0      0       1-2, 2-1
//  E2    EX   SUR   b1     2@2          6.00  1      30.00   5-3
//  E3    EX   NORTE a2     1            2.00  2      12.00   4-6
//  S1    SF   NORTE a1     3           12.00  4      12.00   5-1-2-3
//  S2    SF   SUR   b1     3@2         24.00  3      24.00   1-2-3-4
//  S3    SF   NORTE a2     3            1.00  0      0       2-5-7-8
//  P1    PK3  NORTE a1     1-3          8.00  0      0       5/1/2 (1), 6/1/2 (0)
//  P2    PK3  SUR   b1     1-3          3.00  1      45.00   3/3/3 (1), 3/4/3 (1)
//  P3    PK3  NORTE a2     1-3          2.00  0      0       1/5/1 (0)
//  P4    PK3  NORTE a1     1-3          4.00  2      10.00   2/2/2 (1)
//  On D - 1:
//  V1    WPS  NORTE a1     1    5       50.00  1      90.00
//  V2    PK3  SUR   b1     1-3          5.00  0      0       5/5/5 (1)
//  Only in the logs (cancelled on D, status 5, "ANULADO"):
//  bitacora           NORTE a1 race 1 horse 5 win 30.00
//  bitacora_exoticas  SUR b1 exacta race 2 monto 7.00
//
// The level "Administrador Oculto" user `oculto` belongs to NORTE and sold
// nothing.
#pragma once

#include "core/Monto.h"
#include "platform/db/Database.h"

#include <QDate>
#include <QString>

#include <functional>
#include <vector>

namespace testing_support {

struct TaquillaDia {
    int id_usuario = 0;
    QString usuario;
    int id_ch = 0;
};

struct CentroDia {
    int id_ch = 0;
    QString ch;
};

struct CentrosBoletos {
    CentroDia norte, sur;    // "<prefix> NORTE", "<prefix> SUR"
    TaquillaDia a1, a2;      // windows of NORTE: "<prefix>a1", "<prefix>a2"
    TaquillaDia b1;          // window of SUR: "<prefix>b1"
    TaquillaDia oculto;      // NORTE, level "Administrador Oculto": "<prefix>oc"

    // The two centres and their users (prefix: a few letters, unique in the suite).
    static CentrosBoletos Insertar(const db::ConnectionPtr& c, const QString& prefijo);
    // One more centre (its name need not be unique).
    static CentroDia InsertarCentro(const db::ConnectionPtr& c, const QString& ch);
    // One more user of a centre (level "Taquilla" unless told).
    static TaquillaDia InsertarTaquilla(const db::ConnectionPtr& c, const CentroDia& centro, const QString& usuario,
                                        const QString& nivel = QStringLiteral("Taquilla"));
};

// Game codes as the ticket tables hold them; 0 is a ma_principal ticket.
namespace juego_dia {
constexpr int WPS = 0;
constexpr int Exacta = 2;
constexpr int Superfecta = 4;
constexpr int Pick3 = 6;
}  // namespace juego_dia

struct BoletoDia {
    QString etiqueta;          // "W1", "E2", "P3", "V1"...
    int id_juego = 0;          // juego_dia
    qlonglong clave = 0;       // numero (ma_principal) or id_exotica (ma_exoticas)
    qlonglong nu_boleto = 0;
    QDate fecha;
    int id_ch = 0;
    int id_usuario = 0;
    int id_hipodromo = 1;
    int carrera = 0;           // the first race of a pick
    int caballo = 0;           // win/place/show only
    Monto venta;               // win + place + showj, or monto
    int estatus = 0;
    Monto cobrado;
    std::vector<std::vector<int>> combinaciones;  // exotic and pick rows: horses by position
    std::vector<int> ver;                          // their marks
};

// A cancelled ticket, present only in a log table.
struct AnuladoDia {
    bool exotico = false;      // bitacora_exoticas, else bitacora
    qlonglong clave = 0;       // the key it had (numero or id_exotica)
    qlonglong nu_boleto = 0;
    int id_ch = 0;
    int id_usuario = 0;
    int carrera = 0;
    Monto venta;
};

struct TotalesDia {
    Monto venta, pagado, porPagar;  // stakes; cobrado of 2 and 3; cobrado of 1 and 4
    int boletos = 0;
    Monto saldo() const { return venta - pagado - porPagar; }
};

class DiaBoletos {
public:
    // The day on `fecha` (invalid: the business date of configuracion) and
    // its day before, over the given centres.
    static DiaBoletos Insertar(const db::ConnectionPtr& c, const CentrosBoletos& centros, QDate fecha = QDate());

    QDate fecha;                       // D
    QDate vispera;                     // D - 1
    std::vector<BoletoDia> boletos;    // in the order of the table above
    std::vector<AnuladoDia> anulados;  // the WPS one, then the exacta

    // The ticket of a label; throws std::out_of_range for an unknown one.
    const BoletoDia& operator[](const QString& etiqueta) const;
    // The sums of the tickets that pass `filtro` (cancelled ones are no ticket).
    TotalesDia totales(const std::function<bool(const BoletoDia&)>& filtro) const;
};

}  // namespace testing_support
