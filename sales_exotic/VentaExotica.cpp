/*
 * Sells an exotic ticket in one database transaction: a locking read brings the configuration, the
 * ticket key and the race, the sale is validated against them, and one closing call stores the
 * ticket. VenderExotica supplies the validation and VenderBoletoExotico drives the steps,
 * repeating them when the key was taken and asking the database whether the ticket exists when the
 * outcome is in doubt. Each attempt refills the same VentaHechaExotica, so nothing read in an
 * earlier attempt is reused. The order is fixed: the key and the date come from the read, the code
 * and seals are derived from them, and only then is the ticket stored.
 */
#include "sales_exotic/VentaExotica.h"

#include "masterdata/Carreras.h"
#include "tickets/LecturaReintentada.h"

#include <algorithm>
#include <stdexcept>

namespace exoticas {

namespace {

// The values of leer_venta_exotica and abrir_venta_exotica: the racetrack
// and the races carrera .. carrera + cuantas - 1.
db::Params valoresLectura(int carrera, int idhipodromo, int cuantas)
{
    // The last race is inclusive: race 4 with cuantas 3 asks for 4 to 6, and a cuantas of 0 or
    // less still asks for race 4 alone.
    return {idhipodromo, carrera, carrera + std::max(cuantas, 1) - 1};
}

// Each row repeats the configuration and the key beside the data of one horse, so those are taken
// from the first row and the horses from all rows. A result without rows has no configuration and
// raises DbError.
LecturaServidorExotica leerResultado(const db::RecordsetPtr& rs, int carrera, int cuantas)
{
    LecturaServidorExotica l;
    if (rs->eof())
        throw db::DbError(QStringLiteral("No hay fila de configuración"));
    l.conf = LeerConfiguracionVenta(*rs);
    l.clave = rs->field(QStringLiteral("clave_boleto")).toLongLong();
    l.ultimaCarrera = rs->field(QStringLiteral("ultima_carrera")).toInt();
    const int abierta = Codigo(BanderasVenta::Abierta);
    const int primera = carrera;
    // Races start as open and the rows below can only close them, so the order of the rows does
    // not decide whether a race is open.
    for (int k = 0; k < std::max(cuantas, 1); ++k) {
        CarreraExotica c;
        c.numero = primera + k;
        c.venta = abierta;
        c.ventaPick.fill(abierta);
        l.carreras.push_back(c);
    }
    // Starts again from the first row, which may carry a horse as well as the configuration.
    for (rs->moveFirst(); !rs->eof(); rs->moveNext()) {
        // A null race id marks a row that brings the configuration without a horse.
        if (rs->field(QStringLiteral("fila_id_carrera")).isNull())
            continue;
        // The index is the distance from the first race: with primera 4, a row of race 6 goes to
        // index 2. Rows outside the requested range are skipped.
        const int k = rs->field(QStringLiteral("fila_carrera")).toInt() - primera;
        if (k < 0 || k >= static_cast<int>(l.carreras.size()))
            continue;
        CarreraExotica& c = l.carreras[k];
        c.encontrada = true;
        const int retirado = rs->field(QStringLiteral("fila_retirado")).toInt();
        if (CuentaComoCorredor(retirado))
            ++c.corredores;
        // A race whose rows disagree on the sale flag counts as closed.
        const int venta = rs->field(QStringLiteral("fila_venta")).toInt();
        if (venta != abierta)
            c.venta = venta;
        // One closed row is enough to close the pick of that many legs. Unlike the sale flag
        // above, only the exact value Cerrada counts here.
        for (int piernas = 2; piernas <= 6; ++piernas)
            if (rs->field(QStringLiteral("fila_p%1").arg(piernas)).toInt() == Codigo(BanderasVenta::Cerrada))
                c.ventaPick[piernas] = Codigo(BanderasVenta::Cerrada);
        // Withdrawn horses are listed too, with their state, although they may not add to
        // corredores.
        c.caballos.push_back({rs->field(QStringLiteral("fila_nu_caballo")).toInt(), retirado,
                              rs->field(QStringLiteral("fila_estado")).toInt()});
    }
    // A race without rows would otherwise keep the open flags it was given at the start.
    for (CarreraExotica& c : l.carreras)
        if (!c.encontrada) {
            c.venta = 0;
            c.ventaPick.fill(0);
        }
    // This is a copy, so it must follow the loops that complete the race.
    l.carrera = l.carreras.front();
    return l;
}

}  // namespace

LecturaServidorExotica LeerServidorVentaExotica(const db::ConnectionPtr& conexion, int carrera, int idhipodromo,
                                                int cuantas)
{
    return leerResultado(conexion->query(QStringLiteral("CALL leer_venta_exotica(?, ?, ?)"),
                                         valoresLectura(carrera, idhipodromo, cuantas)),
                         carrera, cuantas);
}

// Derives what is stored beside the sale's data, and refuses incomplete data before anything is
// written. The number must be the key read in the current transaction, because the printed code is
// made from it and from the date.
BoletoExotico PrepararBoletoExotico(const DatosBoletoExotico& d)
{
    if (!d.juego)
        throw std::invalid_argument("GuardarBoletoExotico: sin juego");
    if (!d.fecha.isValid())
        throw std::invalid_argument("GuardarBoletoExotico: fecha de jugada no válida");
    if (!d.hora.isValid())
        throw std::invalid_argument("GuardarBoletoExotico: hora de venta no válida");
    if (!d.monto.cabeEn(12) || !d.factor.cabeEn(12))
        throw MontoFueraDeRango();
    BoletoExotico b;
    b.numero = d.numero;
    b.monto = d.monto;
    // One row per combination, so a play with 6 rows is stored as 6 aptas.
    b.aptas = static_cast<int>(d.filas.size());
    b.codigo = GenerarCodigoBoleto(PrefijoBoleto::Exoticas, d.fecha, d.numero);
    // The seals cover the code, game, amount, race and centre. Changing one of these values after
    // this point leaves seals that no longer match the ticket.
    b.sellos = SellarBoleto(b.codigo.texto, d.juego->id_juego, d.monto, d.carrera, d.id_ch);
    return b;
}

// Compares the ticket's content and seals as well as its key, so another ticket stored under the
// same number is not taken for this one. The values are positional: each %1 and %2 in the text
// takes one of them, in the order of the conditions.
bool BoletoExoticoExiste(const db::ConnectionPtr& conexion, const DatosBoletoExotico& d, const BoletoExotico& b)
{
    // A locking read: while the lost connection's transaction still holds
    // the new row (its COMMIT under way, or its rollback), the answer waits
    // for the outcome instead of reading the row as absent.
    return !conexion
                ->query(QStringLiteral("SELECT id_exotica FROM ma_exoticas WHERE id_exotica = ? AND nu_boleto = ? "
                                       "AND id_juego = ? AND carrera = ? AND jugada = ? AND cantidad = ? "
                                       "AND factor = %1 AND monto = %1 AND id_usuario = ? AND id_ch = ? AND hora = ? "
                                       "AND fecha = ? AND id_hipodromo = ? AND llave1 = %2 AND llave2 = %2 "
                                       "AND llave5 = %2 LOCK IN SHARE MODE")
                            .arg(MontoSQL, SelloSQL),
                        {b.numero, b.codigo.numero, d.juego ? d.juego->id_juego : 0, d.carrera, d.jugada, d.cantidad,
                         d.factor.param(), b.monto.param(), d.id_usuario, d.id_ch, d.hora, d.fecha, d.id_hipodromo,
                         ParamSello(b.sellos.llave1), ParamSello(b.sellos.llave2), ParamSello(b.sellos.llave5)})
                ->eof();
}

// A missing game leaves its name empty instead of failing. The amount is the prepared ticket's and
// the time is the one stored with the sale.
QString DescripcionVentaExotica(const DatosBoletoExotico& d, const BoletoExotico& b)
{
    return QStringLiteral("%1, CARRERA %2, JUGADA %3, CANTIDAD %4, MONTO %5, HORA %6")
        .arg(d.juego ? QString::fromUtf8(d.juego->nombre) : QString())
        .arg(d.carrera)
        .arg(d.jugada)
        .arg(d.cantidad)
        .arg(b.monto.formato(), d.hora.toString(QStringLiteral("HH:mm:ss")));
}

VentaPendiente PendienteExotica(const db::ConnectionPtr& conexion, const VentaHechaExotica& venta)
{
    // The check may run after venta is gone, so the function below keeps its own copies of the
    // data and the ticket, and of the connection pointer.
    const DatosBoletoExotico d = venta.datos;
    const BoletoExotico b = venta.boleto;
    // A ticket number of 0 means none was prepared, and the check then answers no without a query.
    return VentaPendiente{DescripcionVentaExotica(d, b), b.codigo.texto, conexion, venta.sesionPerdida,
                          [conexion, d, b] { return b.numero != 0 && BoletoExoticoExiste(conexion, d, b); }};
}

// The number of positions selects the setting; anything other than 2 or 3 uses the superfecta
// minimum.
int MinimoCorredores(const Juego& j, const ConfiguracionVenta& conf)
{
    switch (j.posiciones) {
    case 2:
        return conf.exacta_cantcab;
    case 3:
        return conf.trifecta_cantcab;
    default:
        return conf.super_cantcab;
    }
}

namespace {

// Rolls the sale's transaction back unless it was committed.
class Deshacer {
public:
    explicit Deshacer(const db::ConnectionPtr& c) : c_(c) {}
    // Runs on every way out of the sale, including a refusal and an exception. An error must not
    // leave a destructor, which would end the program, so a failing rollback is swallowed.
    ~Deshacer()
    {
        if (hecho_)
            return;
        try {
            // A broken connection is rolled back too, even if it no longer reports a transaction.
            if (c_->inTransaction() || c_->isBroken())
                c_->rollback();
        } catch (...) {
            // The server rolls back a transaction whose connection is gone.
        }
    }
    void hecho() { hecho_ = true; }

private:
    db::ConnectionPtr c_;
    bool hecho_ = false;
};

// The transaction's start and the locking read in one request; a
// connection the network closed while the window was idle is found out at
// once and the request is sent once more on a new connection (nothing was
// written).
LecturaServidorExotica AbrirVenta(const db::ConnectionPtr& conexion, int carrera, int idhipodromo, int cuantas)
{
    return LeerReintentando(
        [&] {
            return leerResultado(
                conexion->queryBeginningTransaction(QStringLiteral("CALL abrir_venta_exotica(?, ?, ?)"),
                                                    valoresLectura(carrera, idhipodromo, cuantas)),
                carrera, cuantas);
        },
        [&] {
            // A rollback that fails on the lost connection is ignored, so it does not hide the
            // read's own outcome.
            try {
                conexion->rollback();
            } catch (...) {
            }
        });
}

}  // namespace

// Copies an accepted validation into the data to be stored, and returns false on a refusal,
// leaving r.datos untouched. r.servidor must already be filled, since the key, date and time come
// from it.
bool AplicarValidacion(VentaHechaExotica& r, const ValidacionExotica& val, const Juego& juego,
                       const VendedorExotico& v, Monto precio, int carrera)
{
    // Set before the refusal test, so a refused sale still carries its amount.
    r.montoboleto = val.montoboleto;
    if (val.rechazo) {
        r.rechazo = val.rechazo;
        return false;
    }
    r.jugada = val.jugada;
    DatosBoletoExotico& d = r.datos;
    d.numero = r.servidor.clave;
    // Only the address is kept: the game must outlive the result, which is used after the sale to
    // describe and check the ticket.
    d.juego = &juego;
    d.id_ch = v.id_ch;
    d.fecha = r.servidor.conf.fecha;
    d.hora = r.servidor.conf.hora;
    d.jugada = val.jugada.jugada;
    d.monto = val.jugada.monto;
    d.factor = precio;
    d.id_hipodromo = v.idhipodromo;
    d.carrera = carrera;
    d.cantidad = val.jugada.cantidad;
    d.id_usuario = v.id_usuario;
    d.filas = val.jugada.filas;
    return true;
}

// Writes the combinations as an array of arrays: rows 1-2 and 1-3 with two positions give
// [[1,2],[1,3]], and no rows give []. Only the first posiciones numbers of a row are written.
QString FilasJson(const std::vector<FilaCombinacion>& filas, int posiciones)
{
    QString json;
    // Room for numbers of two digits: a row of two positions such as [10,12] with its comma takes
    // 8 characters, and 3 * 2 + 3 = 9 are reserved. Longer numbers only make the string grow.
    json.reserve(static_cast<qsizetype>(filas.size()) * (3 * posiciones + 3) + 2);
    json += QLatin1Char('[');
    bool primera = true;
    for (const FilaCombinacion& f : filas) {
        if (!primera)
            json += QLatin1Char(',');
        primera = false;
        json += QLatin1Char('[');
        for (int p = 0; p < posiciones; ++p) {
            if (p)
                json += QLatin1Char(',');
            json += QString::number(f[p]);
        }
        json += QLatin1Char(']');
    }
    json += QLatin1Char(']');
    return json;
}

// Ends the transaction that AbrirVenta began, sending the ticket and its combinations in a single
// call. The values follow the procedure's parameter order, and d.juego must be set, which
// PrepararBoletoExotico has checked.
void GuardarBoletoExotico(const db::ConnectionPtr& conexion, const DatosBoletoExotico& d, const BoletoExotico& b)
{
    conexion->queryEndingTransaction(
        QStringLiteral("CALL guardar_boleto_exotico(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        {b.numero, d.id_ch, d.fecha, d.jugada, b.monto.param(), Codigo(EstadoBoleto::Vendido), d.id_hipodromo,
         d.carrera, ParamSello(b.sellos.llave1), ParamSello(b.sellos.llave2), ParamSello(b.sellos.llave5),
         b.codigo.numero, d.hora, d.cantidad, d.id_usuario, d.factor.param(), d.juego->id_juego,
         FilasJson(d.filas, d.juego->posiciones), b.aptas});
}

VentaHechaExotica VenderBoletoExotico(const db::ConnectionPtr& conexion, const PasosVentaExotica& pasos)
{
    VentaHechaExotica r;
    // Declared outside the try block, so it acts after the handlers below have recorded the error.
    Deshacer deshacer(conexion);
    bool rechazada = false;
    try {
        const auto vender = [&] {
            return EscribirVerificando(
                conexion,
                [&] {
                    // Run again after a deadlock: the server rolled the whole
                    // transaction back, the sale reads afresh.
                    if (conexion->inTransaction())
                        conexion->rollback();
                    // Clears what a failed attempt left. The existence check then sees a ticket
                    // number only if this attempt got as far as preparing one.
                    r = VentaHechaExotica();
                    r.servidor = AbrirVenta(conexion, pasos.carrera, pasos.idhipodromo, pasos.cuantas);
                    // Assigned on every attempt, because a repeated sale reads new data and may be
                    // refused where the first was not, or the reverse.
                    rechazada = !pasos.validar(r);
                    if (rechazada)
                        return;  // rolled back below: nothing written, the key is a gap
                    r.boleto = PrepararBoletoExotico(r.datos);
                    GuardarBoletoExotico(conexion, r.datos, r.boleto);
                    // Reached only when the storing call returned without an exception; otherwise
                    // the rollback stays armed.
                    deshacer.hecho();
                },
                [&] { return r.boleto.numero != 0 && BoletoExoticoExiste(conexion, r.datos, r.boleto); });
        };
        ResultadoEscritura escrito = vender();
        // Another ticket held the key the sequence gave: nothing of this one
        // was stored (its transaction is rolled back on the way in), and the
        // sale, which takes its key in its first read, is made once more.
        if (escrito.claveRepetida && !rechazada)
            escrito = vender();
        // Tested before the write's outcome, since a refused sale wrote nothing and that outcome
        // says nothing about it.
        if (rechazada) {
            r.estado = VentaHechaExotica::Estado::Rechazado;
            return r;
        }
        r.error = escrito.error;
        r.sesionPerdida = escrito.sesionPerdida;
        // Desconocido is kept apart from Fallido because the ticket may exist: treating it as a
        // failure could lead to the same play being sold twice.
        r.estado = escrito.desenlace == Desenlace::Hecho      ? VentaHechaExotica::Estado::Vendido
                   : escrito.desenlace == Desenlace::NoHecho ? VentaHechaExotica::Estado::Fallido
                                                              : VentaHechaExotica::Estado::Desconocido;
        if (escrito.desenlace != Desenlace::NoHecho)
            deshacer.hecho();  // nothing left to roll back on a new connection
    } catch (const db::DbError& e) {
        r.estado = VentaHechaExotica::Estado::Fallido;
        r.error = e.message();
    } catch (const std::exception& e) {
        r.estado = VentaHechaExotica::Estado::Fallido;
        r.error = QString::fromUtf8(e.what());
    }
    return r;
}

VentaHechaExotica VenderExotica(const db::ConnectionPtr& conexion, const Juego& juego, const LecturaExotica& l,
                                const VendedorExotico& v)
{
    // cuantas keeps its default here, and the validation uses the first race of the read.
    PasosVentaExotica pasos;
    pasos.carrera = l.carrera;
    pasos.idhipodromo = v.idhipodromo;
    // Runs inside the transaction after each read, so the runners and the minimum it compares are
    // those of the current attempt. Capturing by reference is enough because the steps are used
    // only during the call below.
    pasos.validar = [&](VentaHechaExotica& r) {
        return AplicarValidacion(
            r, ValidarVentaExotica(juego, l, r.servidor.carrera, MinimoCorredores(juego, r.servidor.conf)), juego, v,
            l.precio, l.carrera);
    };
    return VenderBoletoExotico(conexion, pasos);
}

}  // namespace exoticas
