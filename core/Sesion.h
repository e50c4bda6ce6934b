// The session of the run: who logged in, and his centre's parameters.
#pragma once

#include <QString>

#include <functional>

class Monto;

// The program's version number, shown to users as "1.00.25".
inline constexpr int VersionPrograma = 10025;
inline const QString VersionTexto = QStringLiteral("1.00.25");

// Level names stored in usuarios.nivel, compared as exact texts.
namespace NivelUsuario {
inline const QString Taquilla = QStringLiteral("Taquilla");
inline const QString Subasta = QStringLiteral("Subasta");
inline const QString Gerente = QStringLiteral("Gerente");
inline const QString Supervisor = QStringLiteral("Supervisor");
inline const QString Administrador = QStringLiteral("Administrador");
inline const QString AdministradorOculto = QStringLiteral("Administrador Oculto");
inline const QString Socio = QStringLiteral("Socio");
inline const QString SupervisorTF = QStringLiteral("SupervisorTF");
inline const QString AdminTF = QStringLiteral("AdminTF");
}  // namespace NivelUsuario

// Set by a successful login.
extern QString usuario_actual;
extern QString id_usuario_actual;
extern QString nombre_usuario_actual;
extern QString nivel_usuario_actual;
extern QString clave_usuario_actual;
extern int id_ch_actual;
extern QString nombre_ch_actual;

// The centre's parameters, copied by Actualizar_Parametros before the sales
// and auction windows open.
extern int ticket_cobro_ch;
extern QString nombre_empresa_ch;
extern QString rif_empresa_ch;
extern QString direccion_empresa_ch;
extern QString telefono_empresa_ch;
// The centre's auction percentage, exactly as stored (12,5 is 12,5 %).
extern Monto por_remate_ch;
extern int apuesta_maxwin_ch;
extern int apuesta_maxplace_ch;
extern int apuesta_maxshow_ch;

// Copies the user's centre row into the centre parameters (through
// rs_consulta). Raises db::DbError when the row is missing.
void Actualizar_Parametros();

// True when the level is one of the given ones (exact comparison).
bool NivelEntre(const QString& nivel, std::initializer_list<QString> niveles);

// Ends the program at once: no window's close handling runs. Tests replace
// the ending with a hook that records it.
void TerminarPrograma();
void FijarTerminarPrograma(std::function<void()> hook);
