/*
 * Builds the report suites' fixed day through SQL on the connection it is given. Five small
 * helpers each write one row from a few arguments and fix the remaining columns to constants, and
 * InsertarDia calls them in turn: centres, their users, the racetracks, the tickets, and last the
 * two cancel logs. The figures in the list and viewer tests are sums over these rows, so a changed
 * stake, status or date moves totals expected elsewhere. Amounts are bound as decimal text, so no
 * binary floating-point value comes between the literal and the column.
 */
#include "DiaReportes.h"

#include <QTime>

namespace reportes_prueba {

namespace {

void Centro(const db::ConnectionPtr& c, int id, const QString& ch, int grupo, const char* porCh, const char* porCasa)
{
    c->execute(QStringLiteral("insert into centroshipicos (id_ch, ch, id_grupo, por_ch, por_casa) values (?, ?, ?, ?, ?)"),
               {id, ch, grupo, QString::fromLatin1(porCh), QString::fromLatin1(porCasa)});
}

// The key comes first in the arguments but is bound last, following the column order of the
// insert.
void Usuario(const db::ConnectionPtr& c, int id, const QString& usuario, int centro, const QString& nivel)
{
    c->execute(QStringLiteral("insert into usuarios (usuario, id_ch, nivel, id_usuario) values (?, ?, ?, ?)"),
               {usuario, centro, nivel, id});
}

// One win/place ticket on race 1, horse 5, racetrack 1, with show fixed at 0. The number comes
// from the sequence, so tickets are numbered in the order of the calls.
void Directa(const db::ConnectionPtr& c, int centro, int usuario, const QDate& fecha, const char* win,
             const char* place, int estatus, const char* cobrado)
{
    c->execute(QStringLiteral("insert into ma_principal (numero, carrera, caballo, win, place, showj, id_usuario, id_ch, hora, "
                              "fecha, estatus, cobrado, id_hipodromo) values (NEXT VALUE FOR seq_ma_principal, 1, 5, ?, ?, 0, ?, ?, '12:00:00', ?, ?, ?, 1)"),
               {QString::fromLatin1(win), QString::fromLatin1(place), usuario, centro, QVariant(fecha), estatus,
                QString::fromLatin1(cobrado)});
}

// The show counterpart of Directa: win and place are 0 and the date is fixed at D, so it cannot
// write a ticket of the day before.
void Mostrar(const db::ConnectionPtr& c, int centro, int usuario, const char* show, int estatus, const char* cobrado)
{
    c->execute(QStringLiteral("insert into ma_principal (numero, carrera, caballo, win, place, showj, id_usuario, id_ch, hora, "
                              "fecha, estatus, cobrado, id_hipodromo) values (NEXT VALUE FOR seq_ma_principal, 1, 5, 0, 0, ?, ?, ?, '12:00:00', ?, ?, ?, 1)"),
               {QString::fromLatin1(show), usuario, centro, QVariant(D), estatus, QString::fromLatin1(cobrado)});
}

// The game is told by its key: 2 exacta, 4 superfecta, 6 pick 3, as the header's table pairs them.
// The play is '1-2' for each of them. Here cobrado is bound before estatus, the reverse of the two
// inserts above.
void Exotica(const db::ConnectionPtr& c, int juego, int centro, int usuario, const QDate& fecha, const char* monto,
             int estatus, const char* cobrado)
{
    c->execute(QStringLiteral("insert into ma_exoticas (id_exotica, id_ch, fecha, jugada, monto, cobrado, estatus, id_hipodromo, "
                              "carrera, hora, cantidad, id_usuario, factor, id_juego) "
                              "values (NEXT VALUE FOR seq_ma_exoticas, ?, ?, '1-2', ?, ?, ?, 1, 1, '12:00:00', 1, ?, 1, ?)"),
               {centro, QVariant(fecha), QString::fromLatin1(monto), QString::fromLatin1(cobrado), estatus, usuario,
                juego});
}

}  // namespace

// Meant to run once per suite database, as AbrirSuite does: the centres, users and log rows carry
// fixed keys, while the tickets take new ones from sequences.
void InsertarDia(const db::ConnectionPtr& c)
{
    Centro(c, Norte, NombreNorte, 7, "12.50", "37.25");
    Centro(c, Sur, NombreSur, 8, "40.00", "50.00");
    // Same name and group as Norte but another key and other percentages, so a report that groups
    // by name would merge two centres that must stay apart.
    Centro(c, Norte2, NombreNorte, 7, "10.00", "20.00");
    Usuario(c, A1, QStringLiteral("dra1"), Norte, QStringLiteral("Taquilla"));
    Usuario(c, A2, QStringLiteral("dra2"), Norte, QStringLiteral("Taquilla"));
    Usuario(c, B1, QStringLiteral("drb1"), Sur, QStringLiteral("Taquilla"));
    Usuario(c, C1, QStringLiteral("drc1"), Norte2, QStringLiteral("Taquilla"));
    Usuario(c, Largo, LoginLargo, Sur, QStringLiteral("Taquilla"));
    Usuario(c, Supervisor, QStringLiteral("drsup"), Norte, QStringLiteral("Supervisor"));
    Usuario(c, Gerente, QStringLiteral("drger"), Norte, QStringLiteral("Gerente"));
    Usuario(c, Administrador, QStringLiteral("dradm"), Sur, QStringLiteral("Administrador"));
    // A window of Sur that no ticket below names, so it has nothing to show in a balance.
    Usuario(c, TaquillaSur, QStringLiteral("drb2"), Sur, QStringLiteral("Taquilla"));
    // DR COSTA is inactive (estatus 0): it must stay out of the active racetracks, yet a cancelled
    // ticket still shows its name.
    c->execute(QStringLiteral("insert into hipodromos (id_hipodromo, hipodromo, estatus, id_clase) values "
                              "(1, 'DR VALLE', 1, 1), (2, 'DR COSTA', 0, 1)"));

    Directa(c, Norte, A1, D, "10.00", "0", 0, "0");          // W1
    // The stake is win plus place, 5.00 + 5.00 = 10.00.
    Directa(c, Norte, A1, D, "5.00", "5.00", 1, "18.50");    // W2
    Mostrar(c, Norte, A2, "4.00", 2, "7.20");                 // W3
    Directa(c, Norte, A2, D, "1.00", "0", 0, "0");            // W6
    Directa(c, Norte, A2, D, "100.00", "0", 0, "0");          // W9
    // Statuses 3 and 4 pay back exactly the stake. They count in both sales and prizes and so
    // leave the balance unchanged.
    Directa(c, Sur, B1, D, "20.00", "0", 3, "20.00");         // W4
    Directa(c, Sur, B1, D, "0", "2.50", 4, "2.50");           // W5
    Directa(c, Sur, Largo, D, "1.00", "0", 0, "0");           // W8
    // Counts for centre 12 but not for its own windows, as a1 belongs to 11: the centre sells
    // 63.50 on D, its windows 56.50.
    Directa(c, Sur, A1, D, "7.00", "0", 0, "0");              // W10
    Directa(c, Norte2, C1, D, "30.00", "0", 1, "9.99");       // W7
    Exotica(c, 2, Norte, A1, D, "4.00", 0, "0");              // E1
    Exotica(c, 2, Norte, A2, D, "2.00", 2, "12.00");          // E3
    Exotica(c, 4, Norte, A1, D, "12.00", 4, "12.00");         // S1
    Exotica(c, 6, Norte, A1, D, "8.00", 0, "0");              // P1
    Exotica(c, 6, Norte, A1, D, "4.00", 2, "10.00");          // P4
    Exotica(c, 2, Sur, B1, D, "6.00", 1, "30.00");            // E2
    Exotica(c, 4, Sur, B1, D, "24.00", 3, "24.00");           // S2
    Exotica(c, 6, Sur, B1, D, "3.00", 1, "45.00");            // P2
    // Stake 50.00 against a prize of 90.00 gives Norte a negative balance of -40.00 for this day.
    Directa(c, Norte, A1, Vispera, "50.00", "0", 1, "90.00"); // V1
    Exotica(c, 6, Sur, B1, Vispera, "5.00", 0, "0");          // V2

    // The cancel logs (status 5). L2's racetrack and seller were deleted
    // since; L3 has no race; L4 is of the day before.
    c->execute(QStringLiteral(
        "insert into bitacora (numero, carrera, caballo, win, place, showj, id_usuario, id_ch, hora, fecha, estatus, "
        "nu_boleto, motivo, id_usuariointo, tipo_motivo, id_hipodromo, hora_operacion) values "
        "(1, 1, 5, 30.00, 0, 0, ?, ?, '10:00:00', ?, 5, 103100000001, 'ANULADO', ?, 'ANULADO', 1, '10:05:00'), "
        "(2, 2, 3, 0, 2.50, 0, 999, ?, '11:00:00', ?, 5, 103100000002, 'CLIENTE SE FUE.', 104, 'ANULADO', 99, NULL), "
        "(3, 0, 1, 1.00, 0, 0, ?, ?, '09:00:00', ?, 5, 103100000003, 'SIN CARRERA', 104, 'ANULADO', 1, '09:01:00'), "
        "(4, 1, 2, 8.00, 0, 0, ?, ?, '09:00:00', ?, 5, 103100000004, 'AYER', 104, 'ANULADO', 1, '09:01:00'), "
        "(5, 4, 7, 0, 0, 6.00, ?, ?, '08:15:00', ?, 5, 103100000005, 'ERROR', ?, 'ANULADO', 2, '08:20:00')"),
        {A1, Norte, QVariant(D), A1, Norte, QVariant(D), A1, Norte, QVariant(D), A1, Norte, QVariant(Vispera), B1, Sur,
         QVariant(D), Administrador});
    // The one exotic cancellation, sold and cancelled by the same user (b1) at Sur.
    c->execute(QStringLiteral(
        "insert into bitacora_exoticas (id_exotica, id_ch, fecha, jugada, monto, estatus, cobrado, id_hipodromo, "
        "carrera, nu_boleto, hora, cantidad, id_usuario, factor, id_juego, id_usuariointo, motivo, hora_operacion) "
        "values (9, ?, ?, 'EXA: 5-3', 7.00, 5, 0, 1, 2, 203100000009, '09:30:00', 1, ?, 2.00, 2, ?, 'ANULADO', "
        "'09:31:00')"),
        {Sur, QVariant(D), B1, B1});
}

}  // namespace reportes_prueba
