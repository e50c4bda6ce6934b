/*
 * Holds the run's session values as plain globals and fills the centre's share of them from one
 * database row. Actualizar_Parametros looks that row up by id_ch_actual, so the id must be set
 * before the call. The program's ending goes through a replaceable hook.
 */
#include "core/Sesion.h"

#include "core/ModuloDatos.h"
#include "core/Monto.h"

#include <QCoreApplication>

#include <cstdlib>

QString usuario_actual;
QString id_usuario_actual;
QString nombre_usuario_actual;
QString nivel_usuario_actual;
QString clave_usuario_actual;
int id_ch_actual = 0;
QString nombre_ch_actual;

int ticket_cobro_ch = 0;
QString nombre_empresa_ch;
QString rif_empresa_ch;
QString direccion_empresa_ch;
QString telefono_empresa_ch;
Monto por_remate_ch;
int apuesta_maxwin_ch = 0;
int apuesta_maxplace_ch = 0;
int apuesta_maxshow_ch = 0;

namespace {
// Empty by default, which means a real exit; setting an empty function brings that back.
std::function<void()> g_terminar;
}

// The maximum bets are copied whole: the centres window stores values above
// 32767, and refusing them here would stop every sale of that centre.
void Actualizar_Parametros()
{
    Consultar(QStringLiteral("SELECT * FROM centroshipicos WHERE id_ch = ? LIMIT 1"), {id_ch_actual});
    // Taken straight after the query, because rs_consulta is shared and is where the row arrives.
    const auto rs = rs_consulta;
    ticket_cobro_ch = rs->field(QStringLiteral("ticket_cobro")).toInt();
    nombre_empresa_ch = rs->field(QStringLiteral("name_empresa")).toString();
    rif_empresa_ch = rs->field(QStringLiteral("rif_empresa")).toString();
    direccion_empresa_ch = rs->field(QStringLiteral("direccion_empresa")).toString();
    telefono_empresa_ch = rs->field(QStringLiteral("tlf_empresa")).toString();
    por_remate_ch = Monto::DeCampo(rs->field(QStringLiteral("por_remate")));
    apuesta_maxwin_ch = rs->field(QStringLiteral("apuesta_maxwin")).toInt();
    apuesta_maxplace_ch = rs->field(QStringLiteral("apuesta_maxplace")).toInt();
    apuesta_maxshow_ch = rs->field(QStringLiteral("apuesta_maxshow")).toInt();
}

bool NivelEntre(const QString& nivel, std::initializer_list<QString> niveles)
{
    // Case counts, so "gerente" does not match "Gerente"; an empty list gives false.
    for (const QString& n : niveles)
        if (nivel == n)
            return true;
    return false;
}

void FijarTerminarPrograma(std::function<void()> hook) { g_terminar = std::move(hook); }

void TerminarPrograma()
{
    // A hook that returns lets the caller carry on past this call, which std::exit never does.
    if (g_terminar) {
        g_terminar();
        return;
    }
    std::exit(0);
}
