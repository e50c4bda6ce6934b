#include "racecontrol/RetiroCaballo.h"

#include "core/Monto.h"
#include "masterdata/CarrerasRemate.h"
#include "racecontrol/PanelCarrera.h"
#include "tickets/CambioBoleto.h"
#include "core/EscrituraVerificada.h"
#include "tickets/Sellos.h"
#include "sales_exotic/Exoticas.h"

#include <QStringList>

#include <array>

namespace {

const QString kCarreraT = QStringLiteral("t.carrera=? AND t.fecha=? AND t.id_hipodromo=?");

db::Params mas(db::Params a, const db::Params& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The race's rows as the lock found them.
struct CarreraBloqueada {
    bool tieneCaballo = false;
    int retiradoCaballo = 0;
    int corren = 0;  // rows that count as runners (not scratched)
    bool procesada = false;
};

// The action's transaction reads committed rows: a plain read after the
// lock sees the tickets of a sale that committed while the lock waited
// (a repeatable read would keep the view of an earlier moment).
void EmpezarLeyendoConfirmado(const db::ConnectionPtr& conexion)
{
    conexion->execute(QStringLiteral("SET TRANSACTION ISOLATION LEVEL READ COMMITTED"));
}

// Locks every row of the race until the action ends and reads them.
CarreraBloqueada BloquearCarrera(const db::ConnectionPtr& conexion, const CarreraAdmin& carrera, int nu_caballo)
{
    const db::RecordsetPtr rs = conexion->query(
        QStringLiteral("SELECT nu_caballo, retirado, ") + FilaProcesadaSQL +
            QStringLiteral(" AS procesada FROM carreras WHERE ") + CondicionCarrera + QStringLiteral(" FOR UPDATE"),
        ValoresCarrera(carrera));
    CarreraBloqueada b;
    for (; !rs->eof(); rs->moveNext()) {
        const int retirado = rs->field(QStringLiteral("retirado")).toInt();
        if (rs->field(QStringLiteral("nu_caballo")).toInt() == nu_caballo) {
            b.tieneCaballo = true;
            b.retiradoCaballo = retirado;
        }
        if (CuentaComoCorredor(retirado))
            ++b.corren;
        if (rs->field(QStringLiteral("procesada")).toInt() != 0)
            b.procesada = true;
    }
    return b;
}

// What the action reads after the lock: the configuration values and the
// centres that sold tickets of the race.
struct LecturaRetiro {
    Monto valor_ganador;
    std::array<int, 3> minimos{};  // exacta, trifecta, superfecta
    std::vector<qlonglong> centros;
};

LecturaRetiro LeerRetiro(const db::ConnectionPtr& conexion, const CarreraAdmin& carrera)
{
    const db::Params c = ValoresCarrera(carrera);
    const db::RecordsetPtr rs = conexion->query(
        QStringLiteral("SELECT f.valor_ganador, f.exacta_cantcab, f.trifecta_cantcab, f.super_cantcab, b.id_ch "
                       "FROM configuracion f LEFT JOIN ("
                       "SELECT id_ch FROM ma_principal WHERE ") +
            CondicionCarrera + QStringLiteral(" UNION SELECT id_ch FROM ma_exoticas WHERE ") + CondicionCarrera +
            QStringLiteral(") b ON 1=1 ORDER BY b.id_ch"),
        mas(c, c));
    if (rs->eof())
        throw db::DbError(QStringLiteral("No hay fila de configuración"));
    LecturaRetiro l;
    l.valor_ganador = Monto::DeCampo(rs->field(QStringLiteral("valor_ganador")));
    l.minimos = {rs->field(QStringLiteral("exacta_cantcab")).toInt(),
                 rs->field(QStringLiteral("trifecta_cantcab")).toInt(),
                 rs->field(QStringLiteral("super_cantcab")).toInt()};
    for (; !rs->eof(); rs->moveNext())
        if (!rs->field(QStringLiteral("id_ch")).isNull())
            l.centros.push_back(rs->field(QStringLiteral("id_ch")).toLongLong());
    return l;
}

const std::array<const exoticas::Juego*, 3> kJuegos = {&exoticas::Exacta(), &exoticas::Trifecta(),
                                                       &exoticas::Superfecta()};

// "c1=? OR c2=? ..." over the game's positions, with the horse bound once
// per position.
QString enCombinacion(const exoticas::Juego& j, const QString& alias, db::Params& valores, int nu_caballo)
{
    QStringList partes;
    for (int p = 1; p <= j.posiciones; ++p) {
        partes << QStringLiteral("%1c%2=?").arg(alias).arg(p);
        valores.push_back(nu_caballo);
    }
    return QStringLiteral("(") + partes.join(QStringLiteral(" OR ")) + QStringLiteral(")");
}

// Sets (marca 1) or clears (0) the ret flag of every position that holds
// the horse, on the race's combination rows of the game.
void MarcarCombinaciones(const db::ConnectionPtr& conexion, const exoticas::Juego& j, const CarreraAdmin& carrera,
                         int nu_caballo, int marca)
{
    QStringList asignaciones;
    db::Params valores;
    for (int p = 1; p <= j.posiciones; ++p) {
        asignaciones << QStringLiteral("ret%1 = IF(c%1=?, ?, ret%1)").arg(p);
        valores.push_back(nu_caballo);
        valores.push_back(marca);
    }
    valores = mas(valores, ValoresCarrera(carrera));
    const QString en = enCombinacion(j, QString(), valores, nu_caballo);
    conexion->execute(QStringLiteral("UPDATE %1 SET ").arg(QString::fromUtf8(j.tabla)) +
                          asignaciones.join(QStringLiteral(", ")) + QStringLiteral(" WHERE ") + CondicionCarrera +
                          QStringLiteral(" AND ") + en,
                      valores);
}

// The tickets of the game in the race whose one combination holds the horse.
SeleccionBoletos UnicaCombinacion(const exoticas::Juego& j, const CarreraAdmin& carrera, int nu_caballo)
{
    SeleccionBoletos s;
    s.union_ = QStringLiteral("JOIN %1 d ON d.nu_boleto = t.nu_boleto AND d.fecha = t.fecha "
                              "AND d.id_hipodromo = t.id_hipodromo AND d.carrera = t.carrera")
                   .arg(QString::fromUtf8(j.tabla));
    s.valores = mas(ValoresCarrera(carrera), {j.id_juego});
    s.condicion = kCarreraT + QStringLiteral(" AND t.id_juego=? AND d.aptas=1 AND ") +
                  enCombinacion(j, QStringLiteral("d."), s.valores, nu_caballo);
    return s;
}

// llave6 of a refund: the seal of the race number and the ticket's centre,
// made once per centre and chosen by the server.
CambioBoleto& SellarPorCentro(CambioBoleto& cambio, const CarreraAdmin& carrera, const std::vector<qlonglong>& centros)
{
    QString caso = QStringLiteral("CASE t.id_ch");
    db::Params valores;
    for (const qlonglong id_ch : centros) {
        caso += QStringLiteral(" WHEN ? THEN ") + SelloSQL;
        valores.push_back(id_ch);
        valores.push_back(ParamSello(SelloCarreraCentro(carrera.carrera, id_ch)));
    }
    caso += QStringLiteral(" ELSE t.llave6 END");
    return cambio.selloCalculado(SelloResultado::Llave6, caso, valores);
}

ClaveCarrera clave(const CarreraAdmin& c) { return {c.fecha, c.id_hipodromo, c.carrera}; }

qlonglong FijarRetiro(const db::ConnectionPtr& conexion, const CarreraAdmin& carrera, int nu_caballo, EstadoRetiro e)
{
    return conexion->execute(QStringLiteral("UPDATE carreras SET retirado=? WHERE ") + CondicionCarrera +
                                 QStringLiteral(" AND nu_caballo=?"),
                             mas({Codigo(e)}, mas(ValoresCarrera(carrera), {nu_caballo})));
}

SeleccionBoletos BoletosWPSDelCaballo(const CarreraAdmin& carrera, int nu_caballo)
{
    return {QString(), kCarreraT + QStringLiteral(" AND t.caballo=?"), mas(ValoresCarrera(carrera), {nu_caballo})};
}

// The lock and the refusals every action shares; nothing when the action
// goes on.
std::optional<ResultadoRetiro> Comprobar(const CarreraBloqueada& b, EstadoRetiro destino)
{
    if (!b.tieneCaballo)
        return ResultadoRetiro::SinCaballo;
    if (b.procesada)
        return ResultadoRetiro::CarreraProcesada;
    if (b.retiradoCaballo == Codigo(destino))
        return ResultadoRetiro::YaEstaba;
    return std::nullopt;
}

// One action in its transaction: the lock, the refusals, the read, then
// `cambios` with the read and the runners once the horse is changed.
// A lost reply is settled by the state the action sets: the horse's
// retirado, written in the same transaction as every refund and mark, so
// it stands with all of them or with none (and a horse already so was
// refused with nothing to write). Not done: DbError; not known:
// SinConfirmar.
template <class Cambios>
ResultadoRetiro EnTransaccion(const db::ConnectionPtr& conexion, const CarreraAdmin& carrera, int nu_caballo,
                              EstadoRetiro destino, Cambios cambios)
{
    ResultadoRetiro resultado = ResultadoRetiro::Hecho;
    const auto escribir = [&] {
        resultado = ResultadoRetiro::Hecho;
        EmpezarLeyendoConfirmado(conexion);
        db::Transaction tr(conexion);
        const CarreraBloqueada b = BloquearCarrera(conexion, carrera, nu_caballo);
        if (const auto r = Comprobar(b, destino)) {
            resultado = *r;
            return;
        }
        const LecturaRetiro l = LeerRetiro(conexion, carrera);
        FijarRetiro(conexion, carrera, nu_caballo, destino);
        cambios(l, destino == EstadoRetiro::Retirado ? b.corren - 1 : b.corren + 1);
        tr.commit();
    };
    const auto comprobar = [&] {
        resultado = ResultadoRetiro::Hecho;
        const db::RecordsetPtr rs = conexion->query(
            QStringLiteral("SELECT retirado FROM carreras WHERE ") + CondicionCarrera + QStringLiteral(" AND nu_caballo=?"),
            mas(ValoresCarrera(carrera), {nu_caballo}));
        return !rs->eof() && rs->field(QStringLiteral("retirado")).toInt() == Codigo(destino);
    };
    const ResultadoEscritura e = EscribirVerificando(conexion, escribir, comprobar);
    switch (e.desenlace) {
    case Desenlace::Hecho:
        return resultado;
    case Desenlace::NoHecho:
        throw db::DbError(e.error);
    case Desenlace::Desconocido:
        break;
    }
    return ResultadoRetiro::SinConfirmar;
}

}  // namespace

ResultadoRetiro RetirarCaballo(const db::ConnectionPtr& conexion, const CarreraAdmin& carrera, int nu_caballo,
                               bool paraRemate)
{
    return EnTransaccion(conexion, carrera, nu_caballo, EstadoRetiro::Retirado,
                         [&](const LecturaRetiro& l, int corren) {
    if (paraRemate)
        MarcarRetiroRemate(conexion, clave(carrera), nu_caballo, EstadoRetiro::Retirado);
    if (!l.centros.empty()) {
        CambioBoleto wps;
        wps.estatus(EstadoBoleto::ReembolsoPorPagar)
            .cobradoCalculado(QStringLiteral("(t.win + t.place + t.showj) * ") + MontoSQL, {l.valor_ganador.param()});
        SellarPorCentro(wps, carrera, l.centros);
        CambiarBoletos(conexion, PrefijoBoleto::Principal, BoletosWPSDelCaballo(carrera, nu_caballo),
                       {EstadoBoleto::Vendido}, wps);
    }
    for (size_t i = 0; i < kJuegos.size(); ++i) {
        const exoticas::Juego& j = *kJuegos[i];
        if (corren < l.minimos[i]) {
            // Too few runners for the game to stand: every ticket refunded whole.
            if (l.centros.empty())
                continue;
            CambioBoleto todo;
            todo.estatus(EstadoBoleto::ReembolsoPorPagar).cobradoCalculado(QStringLiteral("t.monto"), {});
            CambiarBoletos(conexion, PrefijoBoleto::Exoticas,
                           {QString(), kCarreraT + QStringLiteral(" AND t.id_juego=?"),
                            mas(ValoresCarrera(carrera), {j.id_juego})},
                           {EstadoBoleto::Vendido}, todo);
            continue;
        }
        MarcarCombinaciones(conexion, j, carrera, nu_caballo, 1);
        if (l.centros.empty())
            continue;
        CambioBoleto unica;
        unica.estatus(EstadoBoleto::ReembolsoPorPagar).cobradoCalculado(QStringLiteral("t.monto"), {});
        SellarPorCentro(unica, carrera, l.centros);
        CambiarBoletos(conexion, PrefijoBoleto::Exoticas, UnicaCombinacion(j, carrera, nu_caballo),
                       {EstadoBoleto::Vendido}, unica);
    }
    });
}

ResultadoRetiro ReincorporarCaballo(const db::ConnectionPtr& conexion, const CarreraAdmin& carrera, int nu_caballo)
{
    return EnTransaccion(conexion, carrera, nu_caballo, EstadoRetiro::Corre,
                         [&](const LecturaRetiro& l, int corren) {
    MarcarRetiroRemate(conexion, clave(carrera), nu_caballo, EstadoRetiro::Corre);
    CambioBoleto deshacer;
    deshacer.estatus(EstadoBoleto::Vendido).cobrado(Monto()).sello(SelloResultado::Llave6, QByteArrayLiteral("0"));
    if (!l.centros.empty())
        CambiarBoletos(conexion, PrefijoBoleto::Principal, BoletosWPSDelCaballo(carrera, nu_caballo),
                       {EstadoBoleto::ReembolsoPorPagar}, deshacer);
    for (size_t i = 0; i < kJuegos.size(); ++i) {
        const exoticas::Juego& j = *kJuegos[i];
        MarcarCombinaciones(conexion, j, carrera, nu_caballo, 0);
        if (corren < l.minimos[i] || l.centros.empty())
            continue;  // still short of runners: its refunds stand
        SeleccionBoletos s = UnicaCombinacion(j, carrera, nu_caballo);
        // Only when every horse of the combination runs again.
        QStringList caballos;
        for (int p = 1; p <= j.posiciones; ++p)
            caballos << QStringLiteral("d.c%1").arg(p);
        s.condicion += QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM carreras r WHERE r.carrera = t.carrera "
                                      "AND r.fecha = t.fecha AND r.id_hipodromo = t.id_hipodromo AND r.retirado = ? "
                                      "AND r.nu_caballo IN (") +
                       caballos.join(QStringLiteral(", ")) + QStringLiteral("))");
        s.valores.push_back(Codigo(EstadoRetiro::Retirado));
        CambiarBoletos(conexion, PrefijoBoleto::Exoticas, s, {EstadoBoleto::ReembolsoPorPagar}, deshacer);
    }
    });
}

void RegistrarRetiroCaballos()
{
    RegistrarProcedimientoRetiro(
        [](const db::ConnectionPtr& conexion, const ClaveCarrera& c, int nu_caballo, bool retirar) {
            if (!c.valida())
                return ResultadoRetiro::SinCaballo;
            const CarreraAdmin carrera{c.carrera, c.fecha, *c.id_hipodromo};
            return retirar ? RetirarCaballo(conexion, carrera, nu_caballo)
                           : ReincorporarCaballo(conexion, carrera, nu_caballo);
        });
}
