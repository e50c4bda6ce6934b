/*
 * Compares a race's stored tickets with their first audit copies and with their seals, logs and
 * voids those that differ, and separately rebuilds one ticket's code and seals. AuditarCarrera
 * reads, copies, logs and voids in one transaction; a Revision carries what the read decided to
 * the later steps and to the check after a lost reply. GenerarCodigoBoletoAdmin reads the row,
 * refuses set seals that fail, and updates only while the row still holds what was read. Both hand
 * EscribirVerificando a write and a check that tells whether that write stands.
 */
#include "cashier/Auditoria.h"

#include "core/Monto.h"
#include "tickets/CambioBoleto.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>

#include <stdexcept>

namespace {

bool SelloPuesto(const QByteArray& sello) { return !sello.isEmpty() && sello != QByteArrayLiteral("0"); }

// A list of row numbers bound as one JSON text and read by the statement
// through JSON_TABLE: one value for any number of tickets.
QString ListaJson(const std::vector<qlonglong>& numeros)
{
    // Numbers 12 and 15 become the text [12,15], which JSON_TABLE turns back into two rows to join
    // on.
    QJsonArray a;
    for (const qlonglong n : numeros)
        a.append(n);
    return QString::fromUtf8(QJsonDocument(a).toJson(QJsonDocument::Compact));
}
const QString kTablaNumeros = QStringLiteral("JSON_TABLE(?, '$[*]' COLUMNS (numero BIGINT PATH '$')) v");

// The date is taken from the configuration row inside each statement, so the workstation's clock
// has no part in choosing the tickets.
const QString kFechaJugada = QStringLiteral("(SELECT c.fecha FROM configuracion c LIMIT 1)");

// The race's tickets of the business date, and the tickets whose copy is of
// that race and date (moved away since), each with its first copy, once per
// ALTERADO log row it has. The tickets are chosen in a derived table, so the
// lock takes only their rows (not the race index's range, nor the
// configuration row); the log rows are joined, not counted in a subquery,
// so that they are read as they stand after the lock (a press that ran
// meanwhile has logged its own).
const QString kLeerCarrera = QStringLiteral(
    "SELECT t.*, (SELECT c.modificar FROM configuracion c LIMIT 1) AS modificar_conf, "
    "s.numero AS a_numero, s.carrera AS a_carrera, s.fecha AS a_fecha, s.caballo AS a_caballo, "
    "s.monto AS a_monto, s.taquilla AS a_taquilla, s.grupo AS a_grupo, b.id_bitacora AS registro "
    "FROM (SELECT p.numero FROM ma_principal p WHERE p.carrera = ? AND p.fecha = %1 "
    "UNION SELECT a.numero FROM ventas_auditoria a WHERE a.carrera = ? AND a.fecha = %1) k "
    "JOIN ma_principal t ON t.numero = k.numero "
    "LEFT JOIN ventas_auditoria s ON s.id_auditoria = "
    "(SELECT MIN(a2.id_auditoria) FROM ventas_auditoria a2 WHERE a2.numero = t.numero) "
    "LEFT JOIN bitacora b ON b.numero = t.numero AND b.tipo_motivo = ? "
    "ORDER BY t.numero FOR UPDATE")
                                  .arg(kFechaJugada);

// The race's tickets of the business date that have no copy yet, copied as
// they are (the 19 columns after the key, in table order).
const QString kCopiarCarrera = QStringLiteral(
    "INSERT INTO ventas_auditoria (numero, carrera, caballo, monto, tablas, puesto, taquilla, grupo, hora, fecha, "
    "estatus, nu_boleto, cobrado, fecha_cobro, id_juego, id_moneda, hora_auditoria, reservado1, reservado2) "
    "SELECT t.numero, t.carrera, t.caballo, t.win + t.place + t.showj, '', '', t.id_usuario, t.id_ch, t.hora, "
    "t.fecha, t.estatus, t.nu_boleto, t.cobrado, t.fecha_cobro, ?, 0, ?, 0, 0 FROM ma_principal t "
    "WHERE t.carrera = ? AND t.fecha = %1 "
    "AND NOT EXISTS (SELECT 1 FROM ventas_auditoria a WHERE a.numero = t.numero)")
                                    .arg(kFechaJugada);

// What the audit found and decided, kept for the look-up after a lost reply.
struct Revision {
    // Set as the last step of Revisar, so a read that fails part way leaves it false and comprobar
    // reports that nothing was written.
    bool leida = false;
    qlonglong modificar = 0;
    // True as soon as one ticket read has no copy; together with modificar 0 it makes the press
    // copy.
    bool sinCopia = false;
    std::vector<BoletoAlterado> alterados;
    // Each number in anular is also in registrar, because a ticket is voided only when the same
    // press logs it.
    std::vector<qlonglong> registrar, anular;
    QJsonArray motivos;            // {"n": numero, "m": motivo} of each log row
    qlonglong registrosAntes = 0;  // ALTERADO rows the logged tickets already had
    qlonglong copiados = 0;
};

// Returns the differences as bits, 0 for an unaltered ticket. A ticket with no copy has null a_
// columns from the LEFT JOIN, so only its seals are checked. A copy with horse 3 against a row
// that now has horse 5 and failing seals gives 4 + 64 = 68.
unsigned Diferencias(const db::Recordset& rs, const FilaSellada& f, qlonglong id_usuario, qlonglong id_ch)
{
    unsigned d = 0;
    if (!rs.field(QStringLiteral("a_numero")).isNull()) {
        if (rs.field(QStringLiteral("a_carrera")).toLongLong() != f.carrera)
            d |= DifCarrera;
        if (rs.field(QStringLiteral("a_fecha")).toDate() != f.fecha)
            d |= DifFecha;
        if (rs.field(QStringLiteral("a_caballo")).toLongLong() != f.primerDato)
            d |= DifCaballo;
        if (Monto::DeCampo(rs.field(QStringLiteral("a_monto"))) != f.monto)
            d |= DifMonto;
        if (rs.field(QStringLiteral("a_taquilla")).toLongLong() != id_usuario)
            d |= DifTaquilla;
        if (rs.field(QStringLiteral("a_grupo")).toLongLong() != id_ch)
            d |= DifCentro;
    }
    // The seals are tested under the code stored in the row, while the rebuild tests them under a
    // newly generated one. Whether any seal is set is not asked here, so an unsealed row is
    // compared too.
    if (!SellosVentaValidos(f, f.nu_boleto, id_ch))
        d |= DifSellos;
    return d;
}

// Folds the joined rows into one decision per ticket. A ticket with three ALTERADO log rows
// arrives as three rows: the first supplies its values and the inner loop counts and passes all
// three. This needs the ORDER BY t.numero of kLeerCarrera; rows of one ticket lying apart would be
// judged as separate tickets.
void Revisar(const db::RecordsetPtr& rs, Revision& r)
{
    rs->moveFirst();
    while (!rs->eof()) {
        // A ticket's rows follow each other, one per ALTERADO log row.
        const qlonglong numero = rs->field(QStringLiteral("numero")).toLongLong();
        // Each row carries the same configuration value. With no rows it stays 0, but sinCopia
        // then stays false and nothing is copied.
        r.modificar = rs->field(QStringLiteral("modificar_conf")).toLongLong();
        if (rs->field(QStringLiteral("a_numero")).isNull())
            r.sinCopia = true;
        // What is needed from the ticket has to be taken before the counting loop, which leaves
        // the cursor on the next ticket.
        const FilaSellada f = LeerFilaSellada(*rs, TablaSellada::Principal);
        const unsigned d = Diferencias(*rs, f, rs->field(QStringLiteral("id_usuario")).toLongLong(),
                                       rs->field(QStringLiteral("id_ch")).toLongLong());
        const qlonglong nu_boleto = rs->field(QStringLiteral("nu_boleto")).toLongLong();
        // This is the state AnularAlterados leaves behind, so a later press can recognise a ticket
        // that is already voided.
        const bool sinPremioNiPago = f.estatus == Codigo(EstadoBoleto::Vendido) &&
                                     Monto::DeCampo(rs->field(QStringLiteral("cobrado"))) == Monto();
        qlonglong registros = 0;
        // The current row is counted before the cursor moves. A ticket never logged has a single
        // row with a null registro, which gives 0.
        do {
            if (!rs->field(QStringLiteral("registro")).isNull())
                ++registros;
            rs->moveNext();
        } while (!rs->eof() && rs->field(QStringLiteral("numero")).toLongLong() == numero);
        // The cursor already stands on the next ticket, so skipping the rest cannot repeat this
        // one.
        if (d == 0)
            continue;
        BoletoAlterado b;
        b.numero = numero;
        b.nu_boleto = nu_boleto;
        b.estatus = f.estatus;
        b.diferencias = d;
        const bool pagado = EsPagado(f.estatus);
        // Logged once; again only when it became payable after its void.
        b.registrado = registros == 0 || (!pagado && !sinPremioNiPago);
        // An altered ticket in status 4 with no log row is logged and voided. If it still differs
        // at the next press, it has status 0, cobrado 0 and one log row, so neither happens.
        // Should its status become 1 later, sinPremioNiPago is false and it is logged and voided
        // again. A paid ticket is logged once and not voided.
        b.anulado = b.registrado && !pagado;
        if (b.registrado) {
            r.registrar.push_back(b.numero);
            r.motivos.append(QJsonObject{{QStringLiteral("n"), b.numero}, {QStringLiteral("m"), TextoDiferencias(d)}});
            // Only tickets logged by this press add to the count, the same set comprobar counts
            // over afterwards.
            r.registrosAntes += registros;
        }
        if (b.anulado)
            r.anular.push_back(b.numero);
        // Tickets logged by an earlier press are kept here too, so the message names them at each
        // press for as long as they differ.
        r.alterados.push_back(b);
    }
    r.leida = true;
}

// Has to run before AnularAlterados: the INSERT reads status and cobrado from the ticket rows
// themselves, and after the void the log would hold 0 for both.
void RegistrarAlterados(const db::ConnectionPtr& conexion, const Revision& r, const QString& operador)
{
    // The values follow the order of the question marks: operator, operation, then the JSON list
    // of numbers and reasons. An operator text that is not a number is logged as 0.
    const db::Params valores{operador.toLongLong(), TextosAuditoria::OperacionAlterado,
                             QString::fromUtf8(QJsonDocument(r.motivos).toJson(QJsonDocument::Compact))};
    // The ticket's values as they stand, status and cobrado before the void.
    const qlonglong escritas = conexion->execute(
        QStringLiteral("INSERT INTO bitacora (numero, carrera, caballo, win, place, showj, id_usuario, id_ch, hora, "
                       "fecha, estatus, nu_boleto, cobrado, motivo, id_usuariointo, tipo_motivo, id_hipodromo, "
                       "hora_operacion) "
                       "SELECT t.numero, t.carrera, t.caballo, t.win, t.place, t.showj, t.id_usuario, t.id_ch, t.hora, "
                       "t.fecha, t.estatus, t.nu_boleto, t.cobrado, v.motivo, ?, ?, t.id_hipodromo, "
                       "(SELECT c.hora FROM configuracion c LIMIT 1) FROM ma_principal t "
                       "JOIN JSON_TABLE(?, '$[*]' COLUMNS (numero BIGINT PATH '$.n', motivo VARCHAR(100) PATH '$.m')) v "
                       "ON v.numero = t.numero"),
        valores);
    // The join drops a number that has no ticket row. A short count throws before the commit, so
    // no void goes through without its log row.
    if (escritas != static_cast<qlonglong>(r.registrar.size()))
        throw db::DbError(QStringLiteral("El registro de los boletos alterados no se guardó completo"));
}

// Needs a non-empty r.anular, since the error names its first number; the caller tests this. The
// join restricts the change to the listed tickets, and NoPagados() is passed as a further
// condition on top of it.
void AnularAlterados(const db::ConnectionPtr& conexion, const Revision& r)
{
    SeleccionBoletos s;
    s.union_ = QStringLiteral("JOIN ") + kTablaNumeros + QStringLiteral(" ON v.numero = t.numero");
    s.valoresUnion = {ListaJson(r.anular)};
    const qlonglong cambiados = CambiarBoletos(conexion, PrefijoBoleto::Principal, s, NoPagados(),
                                               CambioBoleto().estatus(EstadoBoleto::Vendido).cobrado(Monto()));
    // The rows are locked since they were read: every one must change.
    if (cambiados != static_cast<qlonglong>(r.anular.size()))
        throw BoletoNoCambiado(QStringLiteral("ma_principal"), r.anular.front(), cambiados);
}

}  // namespace

bool SellosVentaPuestos(const FilaSellada& fila)
{
    return SelloPuesto(fila.llave1) || SelloPuesto(fila.llave2) || SelloPuesto(fila.llave5);
}

bool SellosVentaValidos(const FilaSellada& fila, const QString& codigo, qlonglong id_ch)
{
    // The code is a parameter because the callers differ: the audit passes the stored code, the
    // rebuild the one it has just generated.
    const SellosVenta s = SellarBoleto(codigo, fila.primerDato, fila.monto, fila.carrera, id_ch);
    return s.llave1 == fila.llave1 && s.llave2 == fila.llave2 && s.llave5 == fila.llave5;
}

QString TextoDiferencias(unsigned diferencias)
{
    // The order of this table is the order of the words: 68 gives "CABALLO, SELLOS". All seven
    // joined take 56 characters, within the VARCHAR(100) that RegistrarAlterados reads them into;
    // a new entry has to keep to that limit.
    static const struct {
        unsigned bit;
        const char* texto;
    } nombres[] = {{DifCarrera, "CARRERA"}, {DifFecha, "FECHA"},      {DifCaballo, "CABALLO"}, {DifMonto, "MONTO"},
                   {DifTaquilla, "TAQUILLA"}, {DifCentro, "CENTRO"}, {DifSellos, "SELLOS"}};
    QStringList t;
    for (const auto& n : nombres)
        if (diferencias & n.bit)
            t << QString::fromLatin1(n.texto);
    return t.join(QStringLiteral(", "));
}

ResultadoAuditoria AuditarCarrera(const db::ConnectionPtr& conexion, int carrera, const QString& operador,
                                  const QTime& hora)
{
    Revision r;
    const auto escribir = [&] {
        // Starts from an empty Revision so that, if the write is run again, lists and counts of
        // the earlier run are not added to the new ones.
        r = Revision();
        db::Transaction tr(conexion);
        Revisar(conexion->query(kLeerCarrera, {carrera, carrera, TextosAuditoria::OperacionAlterado}), r);
        // Copying comes after the comparison, so a ticket copied by this press was judged on its
        // seals alone. It comes before the void, so the copy keeps the status and cobrado the
        // ticket had until then.
        if (r.sinCopia && r.modificar == 0)
            r.copiados = conexion->execute(kCopiarCarrera, {JuegoDirecta, hora, carrera});
        if (!r.registrar.empty())
            RegistrarAlterados(conexion, r, operador);
        if (!r.anular.empty())
            AnularAlterados(conexion, r);
        tr.commit();
    };
    // After a lost reply: what this press wrote tells whether it stands
    // (copies, log rows and voids are one transaction): every ticket of the
    // race has its copy when it copied, and the logged tickets have their
    // new log rows. A press whose read never came back wrote nothing.
    const auto comprobar = [&] {
        if (!r.leida)
            return false;
        // Asked only when this press had copies to make. An empty result means that each ticket of
        // the race and date has its copy; one row is enough to answer, hence the LIMIT 1.
        if (r.sinCopia && r.modificar == 0 &&
            !conexion
                 ->query(QStringLiteral("SELECT t.numero FROM ma_principal t WHERE t.carrera = ? AND t.fecha = ") +
                             kFechaJugada +
                             QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM ventas_auditoria a "
                                            "WHERE a.numero = t.numero) LIMIT 1"),
                         {carrera})
                 ->eof())
            return false;
        // With nothing to log there is nothing to void either, so the copies were the only
        // possible write and have been checked above.
        if (r.registrar.empty())
            return true;
        const qlonglong ahora = conexion
                                    ->query(QStringLiteral("SELECT COUNT(*) FROM ") + kTablaNumeros +
                                                QStringLiteral(" JOIN bitacora b ON b.numero = v.numero "
                                                               "WHERE b.tipo_motivo = ?"),
                                            {ListaJson(r.registrar), TextosAuditoria::OperacionAlterado})
                                    ->field(0)
                                    .toLongLong();
        // Three logged tickets that had two ALTERADO rows between them must now have at least 5.
        // More is accepted, since another press may have added its own rows.
        return ahora >= r.registrosAntes + static_cast<qlonglong>(r.registrar.size());
    };
    const ResultadoEscritura e = EscribirVerificando(conexion, escribir, comprobar);
    ResultadoAuditoria res;
    res.desenlace = e.desenlace;
    res.error = e.error;
    // For the other outcomes the result stays empty even though r may be filled, so the caller
    // gets no tickets from a press that is not known to stand.
    if (e.desenlace == Desenlace::Hecho) {
        res.copiados = r.copiados;
        res.alterados = r.alterados;
    }
    return res;
}

QString MensajeAlterados(const std::vector<BoletoAlterado>& alterados)
{
    QStringList codigos;
    for (const BoletoAlterado& b : alterados) {
        // With 43 altered tickets the text holds 40 codes and ends in "Y 3 MÁS". A ticket in row
        // 12 without a code appears as "FILA 12".
        if (codigos.size() == MaxCodigosMensaje)
            break;
        codigos << (b.nu_boleto != 0 ? QString::number(b.nu_boleto) : QStringLiteral("FILA %1").arg(b.numero));
    }
    QString texto = TextosAuditoria::Alterados + QStringLiteral("\r\r") + codigos.join(QStringLiteral(", "));
    // The subtraction is unsigned, and this test keeps it from going below zero.
    if (alterados.size() > static_cast<std::size_t>(MaxCodigosMensaje))
        texto += QStringLiteral("\rY %1 MÁS").arg(alterados.size() - MaxCodigosMensaje);
    return texto;
}

ResultadoCodigo GenerarCodigoBoletoAdmin(const db::ConnectionPtr& conexion, qlonglong numero)
{
    // Starts as SinBoleto, which is what a number of zero or less and a number with no row both
    // return.
    ResultadoCodigo r;
    if (numero <= 0)
        return r;
    db::RecordsetPtr rs;
    try {
        rs = conexion->query(QStringLiteral("SELECT * FROM ma_principal WHERE numero = ?"), {numero});
    } catch (const db::DbError& e) {
        r.desenlace = DesenlaceCodigo::Fallido;
        r.error = e.message();
        return r;
    }
    if (rs->eof())
        return r;
    const FilaSellada f = LeerFilaSellada(*rs, TablaSellada::Principal);
    const qlonglong id_ch = rs->field(QStringLiteral("id_ch")).toLongLong();
    // Kept for the UPDATE's WHERE, so a code changed by someone else after this read stops the
    // write.
    const qlonglong codigoAntes = rs->field(QStringLiteral("nu_boleto")).toLongLong();
    try {
        // A date or number the generator rejects with invalid_argument ends here as Fallido,
        // before anything is written.
        r.codigo = GenerarCodigoBoleto(PrefijoBoleto::Principal, f.fecha, numero);
    } catch (const std::invalid_argument& e) {
        r.desenlace = DesenlaceCodigo::Fallido;
        r.error = QString::fromUtf8(e.what());
        return r;
    }
    // One set seal is enough to require that all three match under the generated code. A row with
    // no seal set passes and is sealed below.
    if (SellosVentaPuestos(f) && !SellosVentaValidos(f, r.codigo.texto, id_ch)) {
        r.desenlace = DesenlaceCodigo::SellosAlterados;
        return r;
    }
    const SellosVenta s = SellarBoleto(r.codigo.texto, f.primerDato, f.monto, f.carrera, id_ch);
    // Shared by both lambdas: the UPDATE stores its row count here, and comprobar stores 1 or 0
    // after reading the row back, so the switch below works the same whichever ran last.
    qlonglong filas = 0;
    // Written only while the ticket still holds what was sealed.
    const auto escribir = [&] {
        // The first four values are the new code and seals; the rest are the row number and the
        // values as read. If one of those no longer matches, no row is updated and filas is 0.
        filas = conexion->execute(
            QStringLiteral("UPDATE ma_principal t SET t.nu_boleto = ?, t.llave = %1, t.llave2 = %1, t.llave5 = %1 "
                           "WHERE t.numero = ? AND t.carrera = ? AND t.caballo = ? AND t.id_ch = ? AND t.fecha = ? "
                           "AND t.win + t.place + t.showj = %2 AND t.nu_boleto = ? AND t.llave = %1 "
                           "AND t.llave2 = %1 AND t.llave5 = %1")
                .arg(SelloSQL, MontoSQL),
            {r.codigo.numero, ParamSello(s.llave1), ParamSello(s.llave2), ParamSello(s.llave5), numero, f.carrera,
             f.primerDato, id_ch, f.fecha, f.monto.param(), codigoAntes, ParamSello(f.llave1), ParamSello(f.llave2),
             ParamSello(f.llave5)});
    };
    const auto comprobar = [&] {
        const db::RecordsetPtr a = conexion->query(
            QStringLiteral("SELECT nu_boleto, llave, llave2, llave5 FROM ma_principal WHERE numero = ?"), {numero});
        // The write counts as standing only when the code and all three seals read back equal to
        // the new ones; a row that is gone gives 0.
        filas = !a->eof() && a->field(QStringLiteral("nu_boleto")).toLongLong() == r.codigo.numero &&
                        LeerSello(a->field(QStringLiteral("llave"))) == s.llave1 &&
                        LeerSello(a->field(QStringLiteral("llave2"))) == s.llave2 &&
                        LeerSello(a->field(QStringLiteral("llave5"))) == s.llave5
                    ? 1
                    : 0;
        return filas == 1;
    };
    const ResultadoEscritura e = EscribirVerificando(conexion, escribir, comprobar);
    r.error = e.error;
    switch (e.desenlace) {
    case Desenlace::Hecho:
        // Hecho with 0 rows means the statement ran but its WHERE matched nothing: the ticket
        // changed or went away after it was read.
        r.desenlace = filas == 1 ? DesenlaceCodigo::Hecho : DesenlaceCodigo::Cambiado;
        break;
    case Desenlace::NoHecho:
        r.desenlace = DesenlaceCodigo::Fallido;
        break;
    case Desenlace::Desconocido:
        r.desenlace = DesenlaceCodigo::Desconocido;
        break;
    }
    return r;
}
