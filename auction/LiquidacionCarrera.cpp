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
    db::Params valores = ValoresCarrera(carrera);
    valores.push_back(id_ch);
    bool leida = false, escribe = false;
    const auto escribir = [&] {
        r = LiquidacionCentro();
        leida = escribe = false;
        db::Transaction tx(conexion);
        const auto centros = LeerCentros(conexion->query(LecturaLiquidacion(true), valores));
        leida = true;
        if (centros.empty())
            return;
        r.filas = centros.front().filas;
        r.ganadores = centros.front().ganadores;
        r.fila_en_blanco = FilaEnBlanco(r.filas);
        if (r.fila_en_blanco)
            return;
        r.liquidacion = LiquidarRemate(r.filas, r.ganadores);
        if (!r.liquidacion.liquidada())
            return;
        escribe = true;
        db::Params escritura{r.liquidacion.monto_casa.param()};
        escritura.insert(escritura.end(), valores.begin(), valores.end());
        conexion->execute(QStringLiteral("update carreras_remate set monto_casa = ? "
                                         "where fecha = ? and id_hipodromo = ? and carrera = ? and id_ch = ?"),
                          escritura);
        tx.commit();
        r.escrita = true;
    };
    // After a lost reply: a settlement whose read never came back wrote
    // nothing; one that had nothing to write stands as it said; one that
    // wrote stands when every row of the centre holds the share it set.
    const auto comprobar = [&] {
        if (!leida)
            return false;
        if (!escribe)
            return true;
        db::Params v{r.liquidacion.monto_casa.param()};
        v.insert(v.end(), valores.begin(), valores.end());
        r.escrita = conexion
                        ->query(QStringLiteral("select count(*) from carreras_remate where monto_casa <> ") +
                                    MontoSQL +
                                    QStringLiteral(" and fecha = ? and id_hipodromo = ? and carrera = ? and id_ch = ?"),
                                v)
                        ->field(0)
                        .toLongLong() == 0;
        return r.escrita;
    };
    r.escritura = EscribirVerificando(conexion, escribir, comprobar);
    if (r.escritura.desenlace != Desenlace::Hecho)
        r.escrita = false;
    return r;
}

ResultadoProcesoRemate ProcesarRemateCentros(const db::ConnectionPtr& conexion, const ProcesoRemate& p)
{
    using Estado = ResultadoProcesoRemate::Estado;
    ResultadoProcesoRemate res;
    bool leida = false;
    // The settled centres' values, chosen by id_ch in CASE arms.
    QString win, segundo, casa, lista;
    db::Params vWin, vSegundo, vCasa, vLista;
    // win, segundolugar and monto_casa of each settled centre, then the race
    // and the centres: what the write sets and the look-up compares.
    const auto valoresCentros = [&] {
        db::Params v = vWin;
        v.insert(v.end(), vSegundo.begin(), vSegundo.end());
        v.insert(v.end(), vCasa.begin(), vCasa.end());
        const db::Params clave = ValoresCarrera(p.carrera);
        v.insert(v.end(), clave.begin(), clave.end());
        v.insert(v.end(), vLista.begin(), vLista.end());
        return v;
    };
    const QString dondeCentros =
        QStringLiteral(" where fecha = ? and id_hipodromo = ? and carrera = ? and id_ch in (%1)");
    const auto escribir = [&] {
        res = ResultadoProcesoRemate();
        leida = false;
        win.clear(), segundo.clear(), casa.clear(), lista.clear();
        vWin.clear(), vSegundo.clear(), vCasa.clear(), vLista.clear();
        db::Transaction tx(conexion);
        const auto centros = LeerCentros(conexion->query(LecturaLiquidacion(false), ValoresCarrera(p.carrera)));
        leida = true;
        if (centros.empty()) {
            res.estado = Estado::SinFilas;
            return;
        }
        const auto cubierto = [&](const CentroLeido& c) { return !p.id_ch || *p.id_ch == c.id_ch; };
        if (!CaballoCorre(centros, p.ganador)) {
            res.estado = Estado::CaballoInvalido;
            return;
        }
        for (const auto& c : centros) {
            if (!cubierto(c))
                continue;
            for (const auto& f : c.filas)
                if (f.nu_caballo == p.ganador && f.invalidado &&
                    (p.segundo == p.ganador || !CaballoCorre(centros, p.segundo))) {
                    res.estado = Estado::CaballoInvalido;
                    return;
                }
        }
        for (const auto& c : centros) {
            const QString nombre = c.ch.isEmpty() ? QString::number(c.id_ch) : c.ch;
            // A centre whose running horses are not all sold is not settled:
            // its race report would refuse it, and a winner nobody bought
            // would leave its prize to no one.
            if (const QString blancos = CaballosEnBlanco(c.filas); !blancos.isEmpty()) {
                res.omitidos << QStringLiteral("%1: %2 (CABALLOS SIN PUJA EN LA TANDA 1: %3)")
                                    .arg(nombre, MensajeCaballosEnBlanco, blancos);
                continue;
            }
            GanadoresRemate g = c.ganadores;
            if (cubierto(c)) {
                g.win = p.ganador;
                g.segundolugar = p.segundo;
            }
            const LiquidacionRemate l = LiquidarRemate(c.filas, g);
            if (!l.liquidada()) {
                res.omitidos << QStringLiteral("%1: %2").arg(nombre, l.rechazo);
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
        // One UPDATE for every settled centre.
        if (!lista.isEmpty())
            res.filas = conexion->execute(QStringLiteral("update carreras_remate set win = case id_ch") + win +
                                              QStringLiteral(" end, segundolugar = case id_ch") + segundo +
                                              QStringLiteral(" end, monto_casa = case id_ch") + casa +
                                              QStringLiteral(" end, monto_casa2 = 0") + dondeCentros.arg(lista),
                                          valoresCentros());
        tx.commit();
    };
    // After a lost reply: a settlement whose read never came back wrote
    // nothing; one that refused or had nothing to write stands as it said;
    // one that wrote stands when every row of the settled centres holds the
    // winner, second horse and share it set.
    const auto comprobar = [&] {
        if (!leida)
            return false;
        if (lista.isEmpty())
            return true;
        const db::RecordsetPtr rs = conexion->query(
            QStringLiteral("select count(*) as filas, coalesce(sum(not (win = case id_ch") + win +
                QStringLiteral(" end and segundolugar = case id_ch") + segundo +
                QStringLiteral(" end and monto_casa = case id_ch") + casa +
                QStringLiteral(" end and monto_casa2 = 0)), 0) as distintas from carreras_remate") +
                dondeCentros.arg(lista),
            valoresCentros());
        res.filas = rs->field(QStringLiteral("filas")).toLongLong();
        return rs->field(QStringLiteral("distintas")).toLongLong() == 0;
    };
    res.escritura = EscribirVerificando(conexion, escribir, comprobar);
    if (res.escritura.desenlace != Desenlace::Hecho)
        res.filas = 0;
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
