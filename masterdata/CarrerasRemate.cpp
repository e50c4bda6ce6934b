/*
 * Builds the two updates that a race makes to its auction rows and runs each as one statement,
 * returning the count from execute. Values are bound in the order of their question marks.
 */
#include "masterdata/CarrerasRemate.h"

qlonglong MarcarRetiroRemate(const db::ConnectionPtr& conexion, const ClaveCarrera& carrera, int nu_caballo,
                             EstadoRetiro retiro)
{
    // A race without a racetrack is looked up under id 0. These four values go last in both
    // branches, because condicion ends both statements.
    const db::Params donde{carrera.fecha, carrera.id_hipodromo.value_or(0), carrera.carrera, nu_caballo};
    const QString condicion = QStringLiteral(" where fecha = ? and id_hipodromo = ? and carrera = ? and nu_caballo = ?");
    if (retiro == EstadoRetiro::Corre) {
        db::Params p{Codigo(EstadoRetiro::Corre)};
        p.insert(p.end(), donde.begin(), donde.end());
        return conexion->execute(QStringLiteral("update carreras_remate set retirado = ?") + condicion, p);
    }
    // The literal zeros take no parameter, so the five values fill retirado, mesa1, mesa2,
    // invalidado and invalidado2 in turn.
    db::Params p{Codigo(EstadoRetiro::Retirado), MarcaMesa::Retirado, MarcaMesa::Retirado,
                 Codigo(EstadoInvalidado::Valido), Codigo(EstadoInvalidado::Valido)};
    p.insert(p.end(), donde.begin(), donde.end());
    return conexion->execute(QStringLiteral("update carreras_remate set retirado = ?, tabla1 = 0, mesa1 = ?, "
                                            "tabla2 = 0, mesa2 = ?, tablacasa = 0, tablacasa2 = 0, "
                                            "invalidado = ?, invalidado2 = ?") + condicion,
                             p);
}

qlonglong EscribirLlegadaRemate(const db::ConnectionPtr& conexion, const ClaveCarrera& carrera, int ganador,
                                int segundo, std::optional<int> id_ch)
{
    db::Params p{ganador, segundo, carrera.fecha, carrera.id_hipodromo.value_or(0), carrera.carrera};
    QString sql = QStringLiteral("update carreras_remate set win = ?, segundolugar = ? "
                                 "where fecha = ? and id_hipodromo = ? and carrera = ?");
    // Condition and value are added together, keeping marks and parameters equal in number: five
    // without a centre, six with one.
    if (id_ch) {
        sql += QStringLiteral(" and id_ch = ?");
        p.push_back(*id_ch);
    }
    return conexion->execute(sql, p);
}
