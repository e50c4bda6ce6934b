/*
 * Limits a report to certain centres in two steps: ResolverAlcance turns the level and the box's
 * choice into an AlcanceCentros, and condicion turns that into SQL text with its bound values. The
 * caller must place the text so that its placeholders come in the same order as the values.
 */
#include "reports/CentrosReporte.h"

#include "core/Sesion.h"
#include "reports/Reportes.h"

#include <QStringList>

QString AlcanceCentros::condicion(const QString& columna, db::Params& valores) const
{
    // The parts narrow each other: id_ch 9 with grupoDe 5 binds 9, then 5, and finds nothing when
    // centre 9 is outside centre 5's group.
    QStringList partes;
    if (ninguno)
        partes << QStringLiteral("1 = 0");
    if (id_ch) {
        partes << columna + QStringLiteral(" = ?");
        valores.push_back(*id_ch);
    } else if (nombre) {
        // min settles a shared name on the lowest key; for an unknown name it gives null, which
        // equals no centre.
        partes << columna + QStringLiteral(" = (select min(n.id_ch) from centroshipicos n where n.ch = ?)");
        valores.push_back(*nombre);
    }
    if (grupoDe) {
        partes << columna + QStringLiteral(" in (select g.id_ch from centroshipicos g "
                                           "join centroshipicos s on s.id_grupo = g.id_grupo where s.id_ch = ?)");
        valores.push_back(*grupoDe);
    }
    // With no restriction it is still a valid condition, so the caller can join it without a
    // special case.
    return partes.isEmpty() ? QStringLiteral("1 = 1") : partes.join(QStringLiteral(" and "));
}

bool EsAdministrador(const QString& nivel)
{
    return NivelEntre(nivel, {NivelUsuario::Administrador, NivelUsuario::AdministradorOculto});
}

bool NivelDeReportes(const QString& nivel)
{
    return EsAdministrador(nivel) || NivelEntre(nivel, {NivelUsuario::Gerente, NivelUsuario::Supervisor});
}

AlcanceCentros ResolverAlcance(UsoCentros uso, const QString& nivel, int id_ch_propio, const EleccionCentro& e)
{
    AlcanceCentros a;
    const bool supervisor = nivel == NivelUsuario::Supervisor;
    const bool eligeCentro = EsAdministrador(nivel) || supervisor ||
                             (nivel == NivelUsuario::Gerente && uso != UsoCentros::CuadreDiario);
    if (!eligeCentro) {
        // The manager's daily balance, and the window levels' deleted tickets.
        a.id_ch = id_ch_propio;
        // Returns before the box is looked at, so its choice cannot widen the scope.
        return a;
    }
    if (supervisor)
        a.grupoDe = id_ch_propio;
    const QString texto = e.texto.trimmed();
    if (texto.isEmpty() || texto == TextosReportes::Todos) {
        if (uso != UsoCentros::CuadreDiario)
            a.ninguno = true;
        return a;
    }
    if (e.id_ch)
        a.id_ch = e.id_ch;
    else
        a.nombre = e.texto;
    return a;
}

std::vector<CentroReporte> CentrosDeReporte(const db::ConnectionPtr& conexion, const QString& nivel, int id_ch_propio)
{
    // The same group join as in condicion, so the box offers a supervisor the centres his reports
    // can reach.
    const auto rs = nivel == NivelUsuario::Supervisor
                        ? conexion->query(QStringLiteral("select g.id_ch, g.ch from centroshipicos g "
                                                         "join centroshipicos s on s.id_grupo = g.id_grupo "
                                                         "where s.id_ch = ? order by g.ch, g.id_ch"),
                                          {id_ch_propio})
                        : conexion->query(QStringLiteral("select id_ch, ch from centroshipicos order by ch, id_ch"));
    std::vector<CentroReporte> centros;
    for (rs->moveFirst(); !rs->eof(); rs->moveNext())
        centros.push_back({rs->field(QStringLiteral("ch")).toString(), rs->field(QStringLiteral("id_ch")).toInt()});
    return centros;
}
