/*
 * Fills the ticket tables with a fixed set of tickets and keeps a copy of each in memory, so a
 * test can compare what it reads with what was written. Centres and users go in first, because
 * tickets carry their ids. Each ticket is built as a BoletoDia, inserted with a provisional
 * number, given its key and final number, and only then appended to boletos. Lookup by label and
 * the totals read that vector, not the database, so they don't see later changes to the rows.
 * Cancelled tickets take a separate path into the log tables and anulados.
 */
#include "support/DiaBoletos.h"

#include <QTime>

#include <stdexcept>

namespace testing_support {

namespace {

// Amounts here are whole hundredths: C(1850) is 18.50.
Monto C(qlonglong centimos) { return Monto::Centimos(centimos); }

// The combination table of a game (fixed names).
const char* tablaCombinaciones(int id_juego)
{
    // The name returned goes into the SQL text, since a table name cannot be a bound value.
    // Win/place/show has no such table and ends in the throw.
    switch (id_juego) {
    case juego_dia::Exacta:
        return "ma_exactas_det";
    case juego_dia::Superfecta:
        return "ma_sf_det";
    case juego_dia::Pick3:
        return "ma_pks3";
    default:
        throw std::invalid_argument("DiaBoletos: juego sin tabla de combinaciones");
    }
}

const char* marcaJugada(int id_juego)
{
    // Unlike tablaCombinaciones, a game without a case gets the pick mark instead of an exception,
    // so a new exotic game needs a case in both functions.
    switch (id_juego) {
    case juego_dia::Exacta:
        return "EX: ";
    case juego_dia::Superfecta:
        return "SF: ";
    default:
        return "P3: ";
    }
}

// Builds the text of the jugada column, one group per combination. E1 gives "EX: 1-2, 2-1" and P1
// gives "P3: 5 / 1 / 2, 6 / 1 / 2".
QString jugada(const BoletoDia& b)
{
    QStringList filas;
    const bool pick = b.id_juego == juego_dia::Pick3;
    for (const auto& f : b.combinaciones) {
        QStringList cab;
        for (int h : f)
            cab << QString::number(h);
        filas << cab.join(pick ? QStringLiteral(" / ") : QStringLiteral("-"));
    }
    return QString::fromLatin1(marcaJugada(b.id_juego)) + filas.join(QStringLiteral(", "));
}

// Returns the last value this session drew from the sequence, so it must run on the connection
// that did the insert, before anything else draws from the same sequence there.
qlonglong secuencia(const db::ConnectionPtr& c, const char* seq)
{
    return c->query(QStringLiteral("SELECT PREVIOUS VALUE FOR %1").arg(QString::fromLatin1(seq)))->field(0).toLongLong();
}

// A fecha_cobro for the paid statuses, NULL for the others.
db::Param fechaCobro(const BoletoDia& b)
{
    // These are the two statuses that totales() adds to pagado; keep both tests in step. The
    // payment is dated on the ticket's own day.
    return (b.estatus == 2 || b.estatus == 3) ? db::Param(b.fecha) : db::Param(QVariant());
}

// Writes clave and nu_boleto back into b, so the caller must copy b into its list after this call,
// not before.
void insertarPrincipal(const db::ConnectionPtr& c, BoletoDia& b, Monto win, Monto place, Monto show, const QTime& hora)
{
    // nu_boleto starts as 0 because the final number derives from the key, which the sequence
    // yields only while this statement runs.
    c->execute(QStringLiteral("INSERT INTO ma_principal (numero, carrera, caballo, win, place, showj, id_usuario, id_ch, hora, "
                              "fecha, estatus, nu_boleto, cobrado, fecha_cobro, id_hipodromo) "
                              "VALUES (NEXT VALUE FOR seq_ma_principal, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, ?, ?, ?)"),
               {b.carrera, b.caballo, win.param(), place.param(), show.param(), b.id_usuario, b.id_ch, hora, b.fecha,
                b.estatus, b.cobrado.param(), fechaCobro(b), b.id_hipodromo});
    b.clave = secuencia(c, "seq_ma_principal");
    // Key 57 becomes 100000000057. Exotic tickets start from 200000000000, so equal keys from the
    // two sequences still give different ticket numbers.
    b.nu_boleto = 100000000000LL + b.clave;
    c->execute(QStringLiteral("UPDATE ma_principal SET nu_boleto = ? WHERE numero = ?"), {b.nu_boleto, b.clave});
}

// Writes the ma_exoticas row and then one row per combination. b.ver must have a mark for each
// combination, since it is indexed without a check.
void insertarExotico(const db::ConnectionPtr& c, BoletoDia& b, const QTime& hora)
{
    const int cantidad = 1;
    // The whole stake goes into both monto and factor, with cantidad fixed at 1.
    c->execute(QStringLiteral("INSERT INTO ma_exoticas (id_exotica, id_ch, fecha, jugada, monto, cobrado, estatus, fecha_cobro, "
                              "id_hipodromo, carrera, nu_boleto, hora, cantidad, id_usuario, factor, id_juego) "
                              "VALUES (NEXT VALUE FOR seq_ma_exoticas, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, ?, ?, ?, ?, ?)"),
               {b.id_ch, b.fecha, jugada(b), b.venta.param(), b.cobrado.param(), b.estatus, fechaCobro(b),
                b.id_hipodromo, b.carrera, hora, cantidad, b.id_usuario, b.venta.param(), b.id_juego});
    b.clave = secuencia(c, "seq_ma_exoticas");
    b.nu_boleto = 200000000000LL + b.clave;
    // The final number must be set before the loop below, because the combination rows carry it.
    c->execute(QStringLiteral("UPDATE ma_exoticas SET nu_boleto = ? WHERE id_exotica = ?"), {b.nu_boleto, b.clave});

    const QString tabla = QString::fromLatin1(tablaCombinaciones(b.id_juego));
    // Each row repeats the number of combinations of the ticket and its full stake: both rows of
    // E1 get aptas 2 and monto 4.00.
    const int aptas = static_cast<int>(b.combinaciones.size());
    for (size_t i = 0; i < b.combinaciones.size(); ++i) {
        const std::vector<int>& f = b.combinaciones[i];
        QStringList cols;
        QStringList marcas;
        // The values must keep the order of the column list in the INSERT: these seven, then the
        // horses, then the race or races.
        db::Params p{b.id_hipodromo, b.venta.param(), b.fecha, b.nu_boleto, b.ver[i], b.id_ch, aptas};
        for (size_t k = 0; k < f.size(); ++k) {
            // Horse columns count from 1, so a superfecta fills c1 to c4.
            cols << QStringLiteral("c%1").arg(k + 1);
            marcas << QStringLiteral("?");
            p.push_back(f[k]);
        }
        QString carreras = QStringLiteral("carrera");
        QString marcaCarreras = QStringLiteral("?");
        p.push_back(b.carrera);
        // A pick spans several races, so its table takes a first and a last race in place of the
        // single carrera column.
        if (b.id_juego == juego_dia::Pick3) {
            carreras = QStringLiteral("carrera_inicio, carrera_final");
            marcaCarreras = QStringLiteral("?, ?");
            // One race per horse in the row: starting at race 1 with three horses, the last race
            // is 1 + 3 - 1 = 3.
            p.push_back(b.carrera + static_cast<int>(f.size()) - 1);
        }
        // Only names and question marks are composed into the text; the data stays bound. The
        // marks must match p in number: a superfecta has 7 + 4 + 1 = 12, a pick 3 has 7 + 3 + 2 =
        // 12.
        c->execute(QStringLiteral("INSERT INTO %1 (id_hipodromo, monto, fecha, nu_boleto, ver, id_ch, aptas, %2, %3) "
                                  "VALUES (?, ?, ?, ?, ?, ?, ?, %4, %5)")
                       .arg(tabla, cols.join(QStringLiteral(", ")), carreras, marcas.join(QStringLiteral(", ")),
                            marcaCarreras),
                   p);
    }
}

}  // namespace

CentroDia CentrosBoletos::InsertarCentro(const db::ConnectionPtr& c, const QString& ch)
{
    c->execute(QStringLiteral("INSERT INTO centroshipicos (ch) VALUES (?)"), {ch});
    // The id is read right after the insert, before another statement on the connection can
    // replace it.
    return {static_cast<int>(c->lastInsertId()), ch};
}

TaquillaDia CentrosBoletos::InsertarTaquilla(const db::ConnectionPtr& c, const CentroDia& centro,
                                             const QString& usuario, const QString& nivel)
{
    // The user name also serves as nombre.
    c->execute(QStringLiteral("INSERT INTO usuarios (usuario, id_ch, nombre, nivel) VALUES (?, ?, ?, ?)"),
               {usuario, centro.id_ch, usuario, nivel});
    return {static_cast<int>(c->lastInsertId()), usuario, centro.id_ch};
}

CentrosBoletos CentrosBoletos::Insertar(const db::ConnectionPtr& c, const QString& prefijo)
{
    CentrosBoletos r;
    // Both centres come first because each user row needs the id_ch of its centre.
    r.norte = InsertarCentro(c, prefijo + QStringLiteral(" NORTE"));
    r.sur = InsertarCentro(c, prefijo + QStringLiteral(" SUR"));
    r.a1 = InsertarTaquilla(c, r.norte, prefijo + QStringLiteral("a1"));
    r.a2 = InsertarTaquilla(c, r.norte, prefijo + QStringLiteral("a2"));
    r.b1 = InsertarTaquilla(c, r.sur, prefijo + QStringLiteral("b1"));
    r.oculto = InsertarTaquilla(c, r.norte, prefijo + QStringLiteral("oc"), QStringLiteral("Administrador Oculto"));
    return r;
}

DiaBoletos DiaBoletos::Insertar(const db::ConnectionPtr& c, const CentrosBoletos& ct, QDate fecha)
{
    // The date is settled before any row is written, so a missing configuracion row leaves no
    // partial day behind.
    if (!fecha.isValid()) {
        const db::RecordsetPtr rs = c->query(QStringLiteral("SELECT fecha FROM configuracion"));
        if (rs->eof())
            throw std::runtime_error("DiaBoletos: sin fila de configuracion y sin fecha");
        fecha = rs->field(0).toDate();
    }
    DiaBoletos d;
    d.fecha = fecha;
    d.vispera = fecha.addDays(-1);

    using namespace juego_dia;
    // The fields every ticket has.
    const auto boleto = [&](const char* et, int juego, const TaquillaDia& t, int carrera, int hipodromo, QDate f,
                            qlonglong venta, int estatus, qlonglong cobrado) {
        // The key and number stay 0 here; the insert functions fill them. The horse or the
        // combinations are added by wps and exo.
        BoletoDia b;
        b.etiqueta = QString::fromLatin1(et);
        b.id_juego = juego;
        // No date means the day itself; V1 and V2 pass the day before.
        b.fecha = f.isValid() ? f : fecha;
        b.id_ch = t.id_ch;
        b.id_usuario = t.id_usuario;
        b.id_hipodromo = hipodromo;
        b.carrera = carrera;
        b.venta = C(venta);
        b.estatus = estatus;
        b.cobrado = C(cobrado);
        return b;
    };
    // Tickets are one minute apart, counted from those already in the list: W1 is at 10:00, E1,
    // the seventh, at 10:06. It must therefore be read before the ticket is appended.
    const auto hora = [&] { return QTime(10, 0).addSecs(60 * int(d.boletos.size())); };
    const auto wps = [&](const char* et, const TaquillaDia& t, int carrera, int caballo, qlonglong win,
                         qlonglong place, qlonglong show, int estatus, qlonglong cobrado, int hipodromo = 1,
                         QDate f = QDate()) {
        // The stake is the sum of the three bets: W2 has 500 + 500 + 0, which is 10.00.
        BoletoDia b = boleto(et, WPS, t, carrera, hipodromo, f, win + place + show, estatus, cobrado);
        b.caballo = caballo;
        insertarPrincipal(c, b, C(win), C(place), C(show), hora());
        d.boletos.push_back(b);
    };
    const auto exo = [&](const char* et, int juego, const TaquillaDia& t, int carrera, qlonglong monto, int estatus,
                         qlonglong cobrado, std::vector<std::vector<int>> filas, std::vector<int> ver,
                         int hipodromo = 1, QDate f = QDate()) {
        BoletoDia b = boleto(et, juego, t, carrera, hipodromo, f, monto, estatus, cobrado);
        b.combinaciones = std::move(filas);
        // Without marks every combination gets 0, which keeps b.ver as long as the combinations.
        // Marks given by the caller must match them in number. The size comes from b because filas
        // has already been moved from.
        b.ver = ver.empty() ? std::vector<int>(b.combinaciones.size(), 0) : std::move(ver);
        insertarExotico(c, b, hora());
        d.boletos.push_back(b);
    };

    // After the race and horse come the win, place and show stakes, the status and cobrado; a last
    // number, if given, is the racetrack. W5 bets 2.50 to place at racetrack 2.
    wps("W1", ct.a1, 1, 5, 1000, 0, 0, 0, 0);
    wps("W2", ct.a1, 2, 3, 500, 500, 0, 1, 1850);
    wps("W3", ct.a2, 1, 5, 0, 0, 400, 2, 720);
    wps("W4", ct.b1, 1, 7, 2000, 0, 0, 3, 2000);
    wps("W5", ct.b1, 2, 5, 0, 250, 0, 4, 250, 2);
    wps("W6", ct.a2, 10, 1, 100, 0, 0, 0, 0);
    exo("E1", Exacta, ct.a1, 1, 400, 0, 0, {{1, 2}, {2, 1}}, {});
    exo("E2", Exacta, ct.b1, 2, 600, 1, 3000, {{5, 3}}, {}, 2);
    exo("E3", Exacta, ct.a2, 1, 200, 2, 1200, {{4, 6}}, {});
    exo("S1", Superfecta, ct.a1, 3, 1200, 4, 1200, {{5, 1, 2, 3}}, {});
    exo("S2", Superfecta, ct.b1, 3, 2400, 3, 2400, {{1, 2, 3, 4}}, {}, 2);
    exo("S3", Superfecta, ct.a2, 3, 100, 0, 0, {{2, 5, 7, 8}}, {});
    // Marks pair with combinations by position: 5/1/2 gets 1 and 6/1/2 gets 0.
    exo("P1", Pick3, ct.a1, 1, 800, 0, 0, {{5, 1, 2}, {6, 1, 2}}, {1, 0});
    exo("P2", Pick3, ct.b1, 1, 300, 1, 4500, {{3, 3, 3}, {3, 4, 3}}, {1, 1});
    exo("P3", Pick3, ct.a2, 1, 200, 0, 0, {{1, 5, 1}}, {0});
    exo("P4", Pick3, ct.a1, 1, 400, 2, 1000, {{2, 2, 2}}, {1});
    wps("V1", ct.a1, 1, 5, 5000, 0, 0, 1, 9000, 1, d.vispera);
    exo("V2", Pick3, ct.b1, 1, 500, 0, 0, {{5, 5, 5}}, {1}, 1, d.vispera);

    // The cancelled tickets: their keys are taken from the sequences and
    // never written to a ticket table.
    const auto anulado = [&](bool exotico, const TaquillaDia& t, int carrera, qlonglong venta) {
        AnuladoDia a;
        a.exotico = exotico;
        // NEXT VALUE uses the key up, so a ticket inserted later draws a different one.
        a.clave = c->query(exotico ? QStringLiteral("SELECT NEXT VALUE FOR seq_ma_exoticas")
                                   : QStringLiteral("SELECT NEXT VALUE FOR seq_ma_principal"))
                      ->field(0)
                      .toLongLong();
        // The same bases as in insertarPrincipal and insertarExotico; they must change together.
        a.nu_boleto = (exotico ? 200000000000LL : 100000000000LL) + a.clave;
        a.id_ch = t.id_ch;
        a.id_usuario = t.id_usuario;
        a.carrera = carrera;
        a.venta = C(venta);
        d.anulados.push_back(a);
        return a;
    };
    const AnuladoDia w = anulado(false, ct.a1, 1, 3000);
    // The horse, status 5 and racetrack 1 are literals in the text. The same user fills id_usuario
    // and id_usuariointo.
    c->execute(QStringLiteral("INSERT INTO bitacora (numero, carrera, caballo, win, id_usuario, id_ch, hora, fecha, "
                              "estatus, nu_boleto, motivo, id_usuariointo, tipo_motivo, id_hipodromo, hora_operacion) "
                              "VALUES (?, ?, 5, ?, ?, ?, '10:30:00', ?, 5, ?, 'ERROR DE TAQUILLA', ?, 'ANULADO', 1, "
                              "'10:31:00')"),
               {w.clave, w.carrera, w.venta.param(), w.id_usuario, w.id_ch, fecha, w.nu_boleto, w.id_usuario});
    const AnuladoDia e = anulado(true, ct.b1, 2, 700);
    // The jugada text is written by hand in the format jugada() produces. The literal 2 after the
    // status is the racetrack, and the later one is the exacta game code.
    c->execute(QStringLiteral("INSERT INTO bitacora_exoticas (id_exotica, id_ch, fecha, jugada, monto, estatus, "
                              "id_hipodromo, carrera, nu_boleto, hora, cantidad, id_usuario, factor, id_juego, "
                              "id_usuariointo, motivo, hora_operacion) "
                              "VALUES (?, ?, ?, 'EX: 1-5', ?, 5, 2, ?, ?, '10:40:00', 1, ?, ?, 2, ?, 'ANULADO', "
                              "'10:41:00')"),
               {e.clave, e.id_ch, fecha, e.venta.param(), e.carrera, e.nu_boleto, e.id_usuario, e.venta.param(),
                e.id_usuario});
    return d;
}

// The reference points into boletos, so it holds only until that vector is changed or destroyed.
const BoletoDia& DiaBoletos::operator[](const QString& etiqueta) const
{
    for (const BoletoDia& b : boletos)
        if (b.etiqueta == etiqueta)
            return b;
    throw std::out_of_range("DiaBoletos: etiqueta desconocida");
}

// Tickets of the day before count too unless the filter excludes them by date. Filtering on Pick3
// alone gives five tickets with stakes of 22.00, pagado 10.00 (P4) and porPagar 45.00 (P2), so
// saldo() is -33.00.
TotalesDia DiaBoletos::totales(const std::function<bool(const BoletoDia&)>& filtro) const
{
    TotalesDia t;
    for (const BoletoDia& b : boletos) {
        if (!filtro(b))
            continue;
        ++t.boletos;
        t.venta = t.venta + b.venta;
        // Status 0 adds only its stake, whatever its cobrado holds.
        if (b.estatus == 2 || b.estatus == 3)
            t.pagado = t.pagado + b.cobrado;
        else if (b.estatus == 1 || b.estatus == 4)
            t.porPagar = t.porPagar + b.cobrado;
    }
    return t;
}

}  // namespace testing_support
