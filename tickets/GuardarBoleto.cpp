/*
 * Stores a win/place/show ticket in ma_principal: a key is drawn and checked against this node's
 * share, the amounts are validated, the code and seals are made from the key, and a single INSERT
 * writes the row. GuardarBoletoWPS runs these steps and inserts unconditionally.
 * GuardarBoletoWPSVerificado wants the key beforehand, inserts only while the race row still
 * allows the sale, and supplies a lookup that tells whether the row was stored. Both inserts share
 * one column list, one value list and one parameter order, which have to change together.
 */
#include "tickets/GuardarBoleto.h"

#include "masterdata/Carreras.h"

#include <stdexcept>

bool ClaveDeLaParte(qlonglong clave, qlonglong paso, qlonglong desplazamiento)
{
    // With step 3 and offset 2, key 8 is in the share (8 % 3 = 2) and key 9 is not. The offset is
    // reduced too, because an offset equal to the step, 3 of 3, must match remainder 0. A step of
    // 0 or 1 returns before the modulo, so nothing is divided by zero.
    return paso <= 1 || clave % paso == desplazamiento % paso;
}

qlonglong ClaveDeEsteNodo(const db::ConnectionPtr& conexion, qlonglong clave, qlonglong paso, qlonglong desplazamiento)
{
    if (ClaveDeLaParte(clave, paso, desplazamiento))
        return clave;
    return conexion->query(QStringLiteral("CALL clave_boleto_de_este_nodo(?)"), {clave})->field(0).toLongLong();
}

qlonglong ProximaClaveBoletoWPS(const db::ConnectionPtr& conexion)
{
    // Key, step and offset come from one statement, so the share is the one in force when the key
    // was drawn; they are read below by position, 0, 1 and 2.
    const db::RecordsetPtr rs = conexion->query(QStringLiteral("SELECT ") + ProximaClaveSQL + QStringLiteral(", ") +
                                                ParteDelNodoSQL);
    return ClaveDeEsteNodo(conexion, rs->field(0).toLongLong(), rs->field(1).toLongLong(), rs->field(2).toLongLong());
}

BoletoGuardado PrepararBoletoWPS(const DatosBoletoWPS& datos)
{
    if (!datos.fecha.isValid())
        throw std::invalid_argument("GuardarBoletoWPS: fecha de jugada no válida");
    if (!datos.hora.isValid())
        throw std::invalid_argument("GuardarBoletoWPS: hora de venta no válida");
    // The three amounts are tested one by one before any code or seal is made, so a ticket that
    // cannot be stored gets neither.
    for (const Monto& m : {datos.win, datos.place, datos.show})
        if (!m.cabeEn(12))
            throw MontoFueraDeRango();

    BoletoGuardado b;
    b.numero = datos.numero;
    b.win = datos.win;
    b.place = datos.place;
    b.show = datos.show;
    b.total = b.win + b.place + b.show;
    // The code has to exist before the seals, which are computed over its text together with the
    // horse, the total, the race and the centre.
    b.codigo = GenerarCodigoBoleto(PrefijoBoleto::Principal, datos.fecha, b.numero);
    b.sellos = SellarBoleto(b.codigo.texto, datos.caballo, b.total, datos.carrera, datos.id_ch);
    return b;
}

namespace {

const QString kColumnasBoletoWPS = QStringLiteral(
    "INSERT INTO ma_principal (numero, carrera, caballo, win, place, showj, id_usuario, id_ch, hora, fecha, "
    "estatus, nu_boleto, cobrado, fecha_cobro, llave, llave2, llave3, llave4, llave5, llave6, id_hipodromo) ");
// The values follow the 21 columns above in order. SelloSQL wraps the three seals known at the
// sale (llave, llave2, llave5); the other three start as '0'.
const QString kValoresBoletoWPS =
    QStringLiteral("?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, NULL, %1, %1, '0', '0', %1, '0', ?").arg(SelloSQL);

db::Params ValoresBoletoWPS(const DatosBoletoWPS& datos, const BoletoGuardado& b)
{
    // One entry for each placeholder, in the order of the value list. The total is not among them:
    // it reaches the row only through the seals.
    return {b.numero, datos.carrera, datos.caballo, b.win.param(), b.place.param(), b.show.param(), datos.id_usuario,
            datos.id_ch, datos.hora, datos.fecha, Codigo(EstadoBoleto::Vendido), b.codigo.numero,
            ParamSello(b.sellos.llave1), ParamSello(b.sellos.llave2), ParamSello(b.sellos.llave5), datos.id_hipodromo};
}

}  // namespace

QString SentenciaBoletoWPSSiSeVende()
{
    // The SELECT yields the ticket's own values, and the race table only decides whether a row
    // comes out: no match inserts nothing. LIMIT 1 keeps several matching race rows from storing
    // the ticket more than once.
    return kColumnasBoletoWPS + QStringLiteral("SELECT ") + kValoresBoletoWPS +
           QStringLiteral(" FROM carreras WHERE carrera = ? AND fecha = ? AND nu_caballo = ? AND id_hipodromo = ? "
                          "AND venta = ? AND retirado = ? AND estado = ? LIMIT 1");
}

VentaYaNoPermitida::VentaYaNoPermitida(const QString& codigo)
    : std::runtime_error(
          QStringLiteral("El boleto %1 no se guardó: la carrera o el caballo cambió antes de guardarlo").arg(codigo)
              .toStdString())
{
}

void InsertarBoletoWPS(const db::ConnectionPtr& conexion, const DatosBoletoWPS& datos, const BoletoGuardado& b)
{
    // The row as sold, whole: its code and sale seals; no payment date
    // (NULL); the result seals 0.
    const qlonglong filas = conexion->execute(kColumnasBoletoWPS + QStringLiteral("VALUES (") + kValoresBoletoWPS +
                                                  QStringLiteral(")"),
                                              ValoresBoletoWPS(datos, b));
    // A write that stores no row is no sale, whatever the server answered.
    if (filas != 1)
        throw db::DbError(QStringLiteral("El boleto %1 no quedó guardado (%2 filas)").arg(b.codigo.texto).arg(filas));
}

void InsertarBoletoWPSSiSeVende(const db::ConnectionPtr& conexion, const DatosBoletoWPS& datos, const BoletoGuardado& b)
{
    // The same row, stored only while its horse may still be sold: the race
    // row read by this statement (a locking read, so a close or a result
    // being committed is waited for) must be open, the horse running and
    // allowed.
    db::Params valores = ValoresBoletoWPS(datos, b);
    // These seven follow the 16 row values because the WHERE placeholders come last in the
    // statement; their order is that of its conditions.
    valores.insert(valores.end(), {datos.carrera, datos.fecha, datos.caballo, datos.id_hipodromo,
                                   Codigo(BanderasVenta::Abierta), Codigo(EstadoRetiro::Corre),
                                   Codigo(EstadoCaballo::VentaPermitida)});
    const qlonglong filas = conexion->execute(SentenciaBoletoWPSSiSeVende(), valores);
    // Zero rows is the expected refusal and gets its own exception, so a caller can tell a closed
    // race from a database failure; any other count but 1 is an error.
    if (filas == 0)
        throw VentaYaNoPermitida(b.codigo.texto);
    if (filas != 1)
        throw db::DbError(QStringLiteral("El boleto %1 no quedó guardado (%2 filas)").arg(b.codigo.texto).arg(filas));
}

bool BoletoWPSGuardado(const db::ConnectionPtr& conexion, const DatosBoletoWPS& datos, const BoletoGuardado& b)
{
    // A locking read: while the lost connection's insert still holds the
    // new row (its commit under way), the answer waits for the outcome
    // instead of reading the row as absent.
    return !conexion
                ->query(QStringLiteral("SELECT numero FROM ma_principal WHERE numero = ? AND nu_boleto = ? "
                                       "AND carrera = ? AND caballo = ? AND win = %1 AND place = %1 AND showj = %1 "
                                       "AND id_usuario = ? AND id_ch = ? AND hora = ? AND fecha = ? "
                                       "AND id_hipodromo = ? AND llave = %2 AND llave2 = %2 AND llave5 = %2 "
                                       "LOCK IN SHARE MODE")
                            .arg(MontoSQL, SelloSQL),
                        {b.numero, b.codigo.numero, datos.carrera, datos.caballo, b.win.param(), b.place.param(),
                         b.show.param(), datos.id_usuario, datos.id_ch, datos.hora, datos.fecha, datos.id_hipodromo,
                         ParamSello(b.sellos.llave1), ParamSello(b.sellos.llave2), ParamSello(b.sellos.llave5)})
                ->eof();
}

BoletoGuardado GuardarBoletoWPS(const db::ConnectionPtr& conexion, const DatosBoletoWPS& datos)
{
    // The key is filled in on a copy, so the caller's datos keeps its 0; the key used comes back
    // in the result's numero.
    DatosBoletoWPS d = datos;
    if (d.numero == 0)
        d.numero = ProximaClaveBoletoWPS(conexion);
    // Validation runs after the key is drawn, so a rejected ticket leaves a key unused.
    const BoletoGuardado b = PrepararBoletoWPS(d);
    InsertarBoletoWPS(conexion, d, b);
    return b;
}

ResultadoEscritura GuardarBoletoWPSVerificado(const db::ConnectionPtr& conexion, const DatosBoletoWPS& datos,
                                              BoletoGuardado& boleto)
{
    // The lookup after a lost reply searches by key, so the key must be known before the insert is
    // sent.
    if (datos.numero == 0)
        throw std::invalid_argument("GuardarBoletoWPSVerificado: el boleto no tiene clave");
    boleto = PrepararBoletoWPS(datos);
    // Both lambdas work from this local copy, so insert and lookup compare the same code, amounts
    // and seals, whatever happens to the caller's boleto meanwhile.
    const BoletoGuardado b = boleto;
    return EscribirVerificando(
        conexion, [&] { InsertarBoletoWPSSiSeVende(conexion, datos, b); },
        [&] { return BoletoWPSGuardado(conexion, datos, b); });
}
