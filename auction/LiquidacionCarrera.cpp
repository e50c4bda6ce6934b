#include "auction/LiquidacionCarrera.h"

#include "auction/Remates.h"
#include "core/Monto.h"

#include <QDate>
#include <QTime>

#include <map>

namespace {

// The rows of a race (one centre or every centre), locked for the
// settlement. Scratches come from the row itself: race control marks every
// centre's row of a scratched horse (the race card is not locked here, so
// the settlement never waits in the opposite order of the result entry).
QString LecturaLiquidacion(bool unCentro)
{
    return QStringLiteral(
               "select r.id_ch, coalesce(h.ch, '') as ch, r.nu_caballo, r.caballo, r.tabla1, r.mesa1, r.tabla2, "
               "r.mesa2, r.porcentaje, r.pote, r.tablacasa, r.invalidado, r.retirado, r.win, r.win2, "
               "r.segundolugar from carreras_remate r left join centroshipicos h on h.id_ch = r.id_ch "
               "where r.fecha = ? and r.id_hipodromo = ? and r.carrera = ?") +
           (unCentro ? QStringLiteral(" and r.id_ch = ?") : QString()) +
           QStringLiteral(" order by r.id_ch, r.nu_caballo, r.id_carrera for update");
}

struct CentroLeido {
    int id_ch = 0;
    QString ch;
    std::vector<FilaLiquidacion> filas;
    GanadoresRemate ganadores;
};

std::vector<CentroLeido> LeerCentros(const db::RecordsetPtr& rs)
{
    std::vector<CentroLeido> centros;
    for (rs->moveFirst(); !rs->eof(); rs->moveNext()) {
        const int id_ch = rs->field(QStringLiteral("id_ch")).toInt();
        if (centros.empty() || centros.back().id_ch != id_ch)
            centros.push_back({id_ch, rs->field(QStringLiteral("ch")).toString(), {}, {}});
        CentroLeido& c = centros.back();
        FilaLiquidacion f;
        LeerCaballoRemate(rs, f);
        f.porcentaje = Monto::DeCampo(rs->field(QStringLiteral("porcentaje")));
        f.tablacasa = Monto::DeCampo(rs->field(QStringLiteral("tablacasa")));
        c.filas.push_back(f);
        // Every row of a centre carries the same result; the last one read holds.
        c.ganadores.win = rs->field(QStringLiteral("win")).toInt();
        c.ganadores.win2 = rs->field(QStringLiteral("win2")).toInt();
        c.ganadores.segundolugar = rs->field(QStringLiteral("segundolugar")).toInt();
    }
    return centros;
}

db::Params ValoresCarrera(const ClaveCarrera& c)
{
    return {c.fecha, c.id_hipodromo.value_or(0), c.carrera};
}

// Whether the horse runs in the race: it has rows and none is scratched.
bool CaballoCorre(const std::vector<CentroLeido>& centros, int caballo)
{
    bool visto = false;
    for (const auto& c : centros)
        for (const auto& f : c.filas)
            if (f.nu_caballo == caballo) {
                if (f.retirado)
                    return false;
                visto = true;
            }
    return visto;
}

}  // namespace

LiquidacionCentro LiquidarCarreraCentro(const db::ConnectionPtr& conexion, const ClaveCarrera& carrera, int id_ch)
{
    LiquidacionCentro r;
    db::Transaction tx(conexion);
    db::Params valores = ValoresCarrera(carrera);
    valores.push_back(id_ch);
    const auto centros = LeerCentros(conexion->query(LecturaLiquidacion(true), valores));
    if (centros.empty())
        return r;
    r.filas = centros.front().filas;
    r.ganadores = centros.front().ganadores;
    r.fila_en_blanco = FilaEnBlanco(r.filas);
    if (r.fila_en_blanco)
        return r;
    r.liquidacion = LiquidarRemate(r.filas, r.ganadores);
    if (!r.liquidacion.liquidada())
        return r;
    db::Params escritura{r.liquidacion.monto_casa.param()};
    escritura.insert(escritura.end(), valores.begin(), valores.end());
    conexion->execute(QStringLiteral("update carreras_remate set monto_casa = ? "
                                     "where fecha = ? and id_hipodromo = ? and carrera = ? and id_ch = ?"),
                      escritura);
    tx.commit();
    r.escrita = true;
    return r;
}

ResultadoProcesoRemate ProcesarRemateCentros(const db::ConnectionPtr& conexion, const ProcesoRemate& p)
{
    using Estado = ResultadoProcesoRemate::Estado;
    ResultadoProcesoRemate res;
    db::Transaction tx(conexion);
    const auto centros = LeerCentros(conexion->query(LecturaLiquidacion(false), ValoresCarrera(p.carrera)));
    if (centros.empty()) {
        res.estado = Estado::SinFilas;
        return res;
    }
    const auto cubierto = [&](const CentroLeido& c) { return !p.id_ch || *p.id_ch == c.id_ch; };
    if (!CaballoCorre(centros, p.ganador)) {
        res.estado = Estado::CaballoInvalido;
        return res;
    }
    for (const auto& c : centros) {
        if (!cubierto(c))
            continue;
        for (const auto& f : c.filas)
            if (f.nu_caballo == p.ganador && f.invalidado &&
                (p.segundo == p.ganador || !CaballoCorre(centros, p.segundo))) {
                res.estado = Estado::CaballoInvalido;
                return res;
            }
    }

    // One UPDATE for every settled centre: its values chosen by id_ch.
    QString win, segundo, casa, lista;
    db::Params vWin, vSegundo, vCasa, vLista;
    for (const auto& c : centros) {
        GanadoresRemate g = c.ganadores;
        if (cubierto(c)) {
            g.win = p.ganador;
            g.segundolugar = p.segundo;
        }
        const LiquidacionRemate l = LiquidarRemate(c.filas, g);
        if (!l.liquidada()) {
            res.omitidos << QStringLiteral("%1: %2").arg(c.ch.isEmpty() ? QString::number(c.id_ch) : c.ch, l.rechazo);
            continue;
        }
        win += QStringLiteral(" when ? then ?");
        vWin.insert(vWin.end(), {c.id_ch, l.ganador});
        segundo += QStringLiteral(" when ? then ?");
        vSegundo.insert(vSegundo.end(), {c.id_ch, g.segundolugar});
        casa += QStringLiteral(" when ? then ") + MontoSQL;
        vCasa.insert(vCasa.end(), {c.id_ch, l.monto_casa.param()});
        lista += lista.isEmpty() ? QStringLiteral("?") : QStringLiteral(", ?");
        vLista.push_back(c.id_ch);
    }
    if (!lista.isEmpty()) {
        db::Params v = vWin;
        v.insert(v.end(), vSegundo.begin(), vSegundo.end());
        v.insert(v.end(), vCasa.begin(), vCasa.end());
        const db::Params clave = ValoresCarrera(p.carrera);
        v.insert(v.end(), clave.begin(), clave.end());
        v.insert(v.end(), vLista.begin(), vLista.end());
        res.filas = conexion->execute(
            QStringLiteral("update carreras_remate set win = case id_ch") + win +
                QStringLiteral(" end, segundolugar = case id_ch") + segundo +
                QStringLiteral(" end, monto_casa = case id_ch") + casa +
                QStringLiteral(" end, monto_casa2 = 0 where fecha = ? and id_hipodromo = ? and carrera = ? "
                               "and id_ch in (") +
                lista + QStringLiteral(")"),
            v);
    }
    tx.commit();
    return res;
}

ReporteDiario LeerReporteDiario(const db::ConnectionPtr& conexion, const QDate& fecha, int id_ch)
{
    ReporteDiario rep;
    const auto cfg = conexion->query(QStringLiteral("select hora from configuracion"));
    if (!cfg->eof())
        rep.hora = cfg->field(QStringLiteral("hora")).toTime();
    // The house's bids: the buyer compared exactly (the column's collation
    // ignores case).
    QString casa;
    for (int i = 0; i < TextosCompradorCasa.size(); ++i)
        casa += i ? QStringLiteral(", ?") : QStringLiteral("?");
    db::Params v;
    for (int tanda = 0; tanda < 2; ++tanda)
        for (const QString& t : TextosCompradorCasa)
            v.push_back(t);
    v.insert(v.end(), {fecha, id_ch});
    const auto rs = conexion->query(
        QStringLiteral("select r.id_hipodromo, coalesce(h.hipodromo, '') as hipodromo, r.carrera, "
                       "sum(r.tabla1 + r.tabla2) as venta, "
                       "sum(r.porcentaje * r.tabla1) / 100 as comision1, "
                       "sum(r.porcentaje * r.tabla2) / 100 as comision2, "
                       "sum(r.tablacasa + if(r.mesa1 collate utf8mb4_bin in (") + casa +
            QStringLiteral("), r.tabla1, 0) + if(r.mesa2 collate utf8mb4_bin in (") + casa +
            QStringLiteral("), r.tabla2, 0)) as casa_jugado, "
                           "max(r.monto_casa) as monto_casa, max(r.pote) as pote, max(r.win) as win, "
                           "max(r.porcentaje) as porcentaje "
                           "from carreras_remate r left join hipodromos h on h.id_hipodromo = r.id_hipodromo "
                           "where r.fecha = ? and r.id_ch = ? group by r.id_hipodromo, r.carrera "
                           "order by r.id_hipodromo, r.carrera"),
        v);
    for (rs->moveFirst(); !rs->eof(); rs->moveNext()) {
        const int id = rs->field(QStringLiteral("id_hipodromo")).toInt();
        if (rep.hipodromos.empty() || rep.hipodromos.back().id_hipodromo != id)
            rep.hipodromos.push_back({id, rs->field(QStringLiteral("hipodromo")).toString(), {}});
        CarreraDiaria c;
        c.carrera = rs->field(QStringLiteral("carrera")).toInt();
        c.venta = Monto::DeCampo(rs->field(QStringLiteral("venta")));
        c.porcentaje = Monto::DeCampo(rs->field(QStringLiteral("comision1"))) +
                       Monto::DeCampo(rs->field(QStringLiteral("comision2")));
        c.casa_jugado = Monto::DeCampo(rs->field(QStringLiteral("casa_jugado")));
        c.casa_ganado = Monto::DeCampo(rs->field(QStringLiteral("monto_casa")));
        c.pote = Monto::DeCampo(rs->field(QStringLiteral("pote")));
        c.cab_ganador = rs->field(QStringLiteral("win")).toInt();
        c.porcentaje_jugada = Monto::DeCampo(rs->field(QStringLiteral("porcentaje")));
        rep.hipodromos.back().carreras.push_back(c);
    }
    return rep;
}
