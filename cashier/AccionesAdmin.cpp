#include "cashier/AccionesAdmin.h"

#include "sales/Boletos.h"
#include "sales/CambioBoleto.h"

namespace {

enum class Accion { Cobrar, Retirar };

DesenlaceAdmin Ejecutar(const db::ConnectionPtr& conexion, Accion accion, qlonglong numero, const QString& motivo,
                        const QString& operador)
{
    db::Transaction tr(conexion);
    const db::RecordsetPtr rs = conexion->query(
        QStringLiteral("SELECT t.estatus, t.fecha, (SELECT c.hora FROM configuracion c LIMIT 1) AS hora_operacion "
                       "FROM ma_principal t WHERE t.numero = ? FOR UPDATE"),
        {numero});
    if (rs->eof())
        return DesenlaceAdmin::SinBoleto;
    const int estatus = rs->field(QStringLiteral("estatus")).toInt();
    if (estatus == Codigo(EstadoBoleto::GanadorPagado) || estatus == Codigo(EstadoBoleto::ReembolsoPagado))
        return DesenlaceAdmin::YaPagado;
    const EstadoBoleto antes = static_cast<EstadoBoleto>(estatus);
    EstadoBoleto nuevo = EstadoBoleto::ReembolsoPorPagar;
    CambioBoleto cambio;
    if (accion == Accion::Cobrar) {
        nuevo = antes == EstadoBoleto::ReembolsoPorPagar ? EstadoBoleto::ReembolsoPagado : EstadoBoleto::GanadorPagado;
        cambio.estatus(nuevo).fechaCobro(rs->field(QStringLiteral("fecha")).toDate());
    } else {
        cambio.estatus(nuevo).cobradoCalculado(
            QStringLiteral("(t.win + t.place + t.showj) * (SELECT c.valor_ganador FROM configuracion c LIMIT 1)"), {});
    }
    const qlonglong registrados = conexion->execute(
        QStringLiteral("INSERT INTO bitacora (numero, carrera, caballo, win, place, showj, id_usuario, id_ch, hora, "
                       "fecha, estatus, nu_boleto, cobrado, motivo, id_usuariointo, tipo_motivo, id_hipodromo, "
                       "hora_operacion) "
                       "SELECT t.numero, t.carrera, t.caballo, t.win, t.place, t.showj, t.id_usuario, t.id_ch, t.hora, "
                       "t.fecha, ?, t.nu_boleto, t.cobrado, ?, ?, ?, t.id_hipodromo, ? FROM ma_principal t "
                       "WHERE t.numero = ?"),
        {Codigo(nuevo), accion == Accion::Cobrar ? motivo : QString(), operador.toLongLong(),
         accion == Accion::Cobrar ? QStringLiteral("COBRADO") : QStringLiteral("RETIRADO"),
         rs->field(QStringLiteral("hora_operacion")).toTime(), numero});
    if (registrados != 1)
        throw db::DbError(QStringLiteral("El registro del cambio no se guardó"));
    CambiarBoletoUnico(conexion, PrefijoBoleto::Principal, numero, EstadosEsperados{antes}, cambio);
    tr.commit();
    return DesenlaceAdmin::Hecho;
}

}  // namespace

DesenlaceAdmin CobrarBoletoAdmin(const db::ConnectionPtr& conexion, qlonglong numero, const QString& motivo,
                                 const QString& operador)
{
    return Ejecutar(conexion, Accion::Cobrar, numero, motivo, operador);
}

DesenlaceAdmin RetirarBoletoAdmin(const db::ConnectionPtr& conexion, qlonglong numero, const QString& operador)
{
    return Ejecutar(conexion, Accion::Retirar, numero, QString(), operador);
}

qlonglong AnularCarreraAdmin(const db::ConnectionPtr& conexion, int carrera, int idHipodromo,
                             std::optional<int> centro)
{
    SeleccionBoletos s;
    s.condicion = QStringLiteral("t.carrera = ? AND t.id_hipodromo = ? "
                                 "AND t.fecha = (SELECT c.fecha FROM configuracion c LIMIT 1)");
    s.valores = {carrera, idHipodromo};
    if (centro) {
        s.condicion += QStringLiteral(" AND t.id_ch = ?");
        s.valores.push_back(*centro);
    }
    CambioBoleto cambio;
    cambio.estatus(EstadoBoleto::ReembolsoPorPagar)
        .cobradoCalculado(
            QStringLiteral("(t.win + t.place + t.showj) * (SELECT c.valor_ganador FROM configuracion c LIMIT 1)"), {});
    return CambiarBoletos(conexion, PrefijoBoleto::Principal, s,
                          EstadosEsperados{EstadoBoleto::Vendido, EstadoBoleto::GanadorPorPagar}, cambio);
}

qlonglong NumeroBoletoAdmin(const QString& texto)
{
    const QString t = texto.trimmed();
    qsizetype n = 0;
    while (n < t.size() && t.at(n).isDigit() && n < 18)
        ++n;
    return n == 0 ? 0 : t.left(n).toLongLong();
}
