/*
 * Copies the configuration row out of the shared result rs_configuracion into a plain struct, and
 * writes its editable part back in one statement. Both ways of reading end in the same row
 * conversion; they differ only in whether the slot is opened again first. Saving builds its update
 * and its later look-up from one column list and one value list, which must agree in order and
 * count. A save leaves the slot alone, so ConfiguracionAbierta gives the new values only after
 * another opening.
 */
#include "core/ConfiguracionGeneral.h"

#include "core/ModuloDatos.h"

#include <QStringList>

namespace {

// The columns the configuration window writes, in the order of their values.
const QStringList ColumnasGuardadas = {
    QStringLiteral("fecha"),          QStringLiteral("dias"),             QStringLiteral("valor_ganador"),
    QStringLiteral("cab_max"),        QStringLiteral("nu_administrador"), QStringLiteral("nu_tecnico"),
    QStringLiteral("exacta_cantcab"), QStringLiteral("trifecta_cantcab"), QStringLiteral("super_cantcab"),
    QStringLiteral("factor"),         QStringLiteral("factor2"),          QStringLiteral("factorpk1"),
    QStringLiteral("factorpk2")};

// Values meet their columns by position alone: the fifth one here, nu_administrador, is bound to
// the fifth name in ColumnasGuardadas. A field added or moved must change in both places.
db::Params ValoresGuardados(const ConfiguracionGeneral& c)
{
    return {c.fecha,
            c.dias,
            c.valor_ganador.param(),
            c.cab_max,
            c.nu_administrador,
            c.nu_tecnico,
            c.exacta_cantcab,
            c.trifecta_cantcab,
            c.super_cantcab,
            c.factor.param(),
            c.factor2.param(),
            c.factorpk1.param(),
            c.factorpk2.param()};
}

// The current row of an open result of the view; reading past the last row
// raises db::DbError. Amounts are read exactly from the stored digits.
ConfiguracionGeneral DeFila(const db::Recordset& rs)
{
    const auto campo = [&](const char* columna) { return rs.field(QString::fromLatin1(columna)); };
    const auto entero = [&](const char* columna) { return campo(columna).toLongLong(); };
    ConfiguracionGeneral c;
    c.fecha = campo("fecha").toDate();
    c.dias = entero("dias");
    c.valor_ganador = Monto::DeCampo(campo("valor_ganador"));
    c.cab_max = entero("cab_max");
    c.nu_administrador = campo("nu_administrador").toString();
    c.nu_tecnico = campo("nu_tecnico").toString();
    c.exacta_cantcab = entero("exacta_cantcab");
    c.trifecta_cantcab = entero("trifecta_cantcab");
    c.super_cantcab = entero("super_cantcab");
    c.factor = Monto::DeCampo(campo("factor"));
    c.factor2 = Monto::DeCampo(campo("factor2"));
    c.factorpk1 = Monto::DeCampo(campo("factorpk1"));
    c.factorpk2 = Monto::DeCampo(campo("factorpk2"));
    c.empresa = campo("empresa").toString();
    c.version = entero("version");
    c.web = campo("web").toString();
    // Only a stored 1 turns the flag on; any other number reads as false.
    c.mora = entero("mora") == 1;
    c.mensaje = campo("mensaje").toString();
    c.ver_derechosa = entero("ver_derechosa") == 1;
    return c;
}

}  // namespace

ConfiguracionGeneral ConfiguracionAbierta()
{
    const RecordsetPtr rs = rs_configuracion;
    if (!rs || !rs->isOpen())
        throw db::DbError(QStringLiteral("sin fila de configuración"));
    return DeFila(*rs);
}

ConfiguracionGeneral AbrirConfiguracionGeneral()
{
    Abrir_Configuracion();
    return ConfiguracionAbierta();
}

ResultadoEscritura GuardarConfiguracionGeneral(const db::ConnectionPtr& conexion, const ConfiguracionGeneral& c)
{
    // One list is bound to both statements, so the look-up compares exactly what the update sent.
    const db::Params valores = ValoresGuardados(c);
    return EscribirVerificando(
        conexion,
        [&] {
            // The count is of the rows found (the same values again count):
            // none means no row, which saves nothing and is not told saved.
            if (conexion->execute(QStringLiteral("update configuracion set %1 = ?")
                                      .arg(ColumnasGuardadas.join(QStringLiteral(" = ?, "))),
                                  valores) == 0)
                throw db::DbError(SinFilaConfiguracion);
        },
        [&] {
            // The join puts the operator between names and the pattern closes the last one: fecha
            // <=> ? and dias <=> ? and so on to factorpk2 <=> ?. The null-safe <=> lets a value
            // written as NULL match itself; with a plain = the look-up would miss a save that
            // stands.
            return conexion
                       ->query(QStringLiteral("select count(*) from configuracion where %1 <=> ?")
                                   .arg(ColumnasGuardadas.join(QStringLiteral(" <=> ? and "))),
                               valores)
                       ->field(0)
                       .toLongLong() > 0;
        });
}
