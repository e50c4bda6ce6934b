/*
 * Takes a win/place/show sale from the five typed texts to a result the window can act on.
 * LeerCamposVentaWPS turns the texts into numbers or a refusal; VenderWPS then reads the server,
 * runs ValidarVentaWPS and hands the ticket to the verified insert, whose outcome becomes the
 * sale's state. The total under the entry reads its amounts through the same leerCampo as the
 * sale, so both agree on what a text is worth. No state is kept here between calls: everything
 * travels in the structs passed and returned.
 */
#include "sales/VentaWPS.h"

#include "tickets/VentasPendientes.h"

#include "core/Numeros.h"
#include "masterdata/Carreras.h"
#include "tickets/GuardarBoleto.h"
#include "tickets/LecturaReintentada.h"

#include <array>

QString MensajesVentaWPS::PickNoHabilitado(int piernas)
{
    return QStringLiteral("NO ESTA HABILITADO EL PICK%1 PARA ESTA CARRERA").arg(piernas);
}

QString MensajesVentaWPS::PiernaFueraDelPrograma(int piernas, qlonglong primera, qlonglong carrera)
{
    return QStringLiteral("EL PICK%1 DESDE LA CARRERA %2 NO SE PUEDE VENDER: LA CARRERA %3 NO ESTÁ EN EL PROGRAMA DEL DÍA")
        .arg(piernas)
        .arg(primera)
        .arg(carrera);
}

QString MensajesVentaWPS::BoletoSinConfirmar(const DatosBoletoWPS& datos)
{
    return MensajesVentaPendiente::SinConfirmar(DescripcionVentaWPS(datos));
}

QString DescripcionVentaWPS(const DatosBoletoWPS& d)
{
    // The last call fills the lowest markers still left, %3 to %6, in one pass, so the race and
    // the horse have to be filled first.
    return QStringLiteral("CARRERA %1, CABALLO %2, WIN %3, PLACE %4, SHOW %5, HORA %6")
        .arg(d.carrera)
        .arg(d.caballo)
        .arg(d.win.formato(), d.place.formato(), d.show.formato(), d.hora.toString(QStringLiteral("HH:mm:ss")));
}

VentaPendiente PendienteWPS(const db::ConnectionPtr& conexion, const VentaHechaWPS& venta)
{
    // Copies, because the lookup below runs later, when the sale passed in may no longer exist;
    // the closure holds its own ticket data and connection.
    const DatosBoletoWPS d = venta.datos;
    const BoletoGuardado b = venta.boleto;
    return VentaPendiente{DescripcionVentaWPS(d), b.codigo.texto, conexion, venta.sesionPerdida,
                          [conexion, d, b] { return BoletoWPSGuardado(conexion, d, b); }};
}

namespace {
// A field read as a whole number, negative with a leading minus (the sale's
// checks refuse it); nothing for anything else.
std::optional<qlonglong> leerCampo(const QString& texto, NumeroTipeado& n)
{
    // The parsed number also goes back through n, so that on a failure the caller can still tell
    // why the text was refused. The sign is kept apart from the value: "-5" is 5 with negativo
    // set, and comes out as -5.
    n = ConSigno(texto, [](const QString& t) { return LeerEntero(t, CifrasCampoWPS); });
    if (!n.valido())
        return std::nullopt;
    return n.negativo ? -n.valorEntero() : n.valorEntero();
}
}  // namespace

qlonglong NumeroCampoWPS(const QString& texto)
{
    const NumeroTipeado n = LeerEntero(texto, CifrasCampoWPS);
    // An empty text and an unreadable one both give 0, so a caller cannot tell them apart here.
    return n.valido() ? n.valorEntero() : 0;
}

LecturaVentaWPS LeerCamposVentaWPS(const QString& carrera, const QString& caballo, const QString& win,
                                   const QString& place, const QString& show)
{
    LecturaVentaWPS l;
    struct Campo {
        const QString& texto;
        const char* nombre;
    };
    // The order is a contract: the position is the slot in v, and it is also the entry field that
    // takes the focus on a refusal.
    const std::array<Campo, 5> campos = {{{carrera, "EL NUMERO DE CARRERA"},
                                          {caballo, "EL NUMERO DE CABALLO"},
                                          {win, "EL MONTO DE WIN"},
                                          {place, "EL MONTO DE PLACE"},
                                          {show, "EL MONTO DE SHOW"}}};
    std::array<qlonglong, 5> v{};
    for (int i = 0; i < 5; ++i) {
        NumeroTipeado n;
        const std::optional<qlonglong> x = leerCampo(campos[i].texto, n);
        if (!x) {
            // Only the first bad field is reported, though the loop goes on: "7a" as horse and
            // "2,5" as place give a refusal for field 1. A bad field keeps the value 0, so the
            // numbers mean something only when rechazo is empty.
            if (!l.rechazo)
                l.rechazo = RechazoVentaWPS{16, MotivoNumero(n, QString::fromLatin1(campos[i].nombre)),
                                            MensajesVentaWPS::TituloVerifique, i};
            continue;
        }
        v[i] = *x;
    }
    l.carrera = v[0];
    l.caballo = v[1];
    l.win = Monto::Unidades(v[2]);
    l.place = Monto::Unidades(v[3]);
    l.show = Monto::Unidades(v[4]);
    return l;
}

// An empty text is an amount of zero, not a missing one, so a blank pool does not spoil the total.
std::optional<Monto> LeerMontoCampo(const QString& texto)
{
    NumeroTipeado n;
    if (const std::optional<qlonglong> x = leerCampo(texto, n))
        return Monto::Unidades(*x);
    return std::nullopt;
}

FilaCarreraWPS FilaCarreraDe(const db::Recordset& rs, const QString& prefijo)
{
    FilaCarreraWPS fila;
    if (rs.eof())
        return fila;
    // With a prefix the row comes from a LEFT JOIN, which gives a row even when no horse matched.
    // The NULL id is then the only sign of it, and it must be tested before the states, whose
    // NULLs would throw below.
    if (!prefijo.isEmpty() && rs.field(prefijo + QStringLiteral("id_carrera")).isNull())
        return fila;
    fila.encontrada = true;
    const db::Field retirado = rs.field(prefijo + QStringLiteral("retirado"));
    const db::Field estado = rs.field(prefijo + QStringLiteral("estado"));
    const db::Field venta = rs.field(prefijo + QStringLiteral("venta"));
    // A NULL state stops the sale instead of being read as a number that the checks could take for
    // a real state. VenderWPS reports it as Fallido.
    if (retirado.isNull() || estado.isNull() || venta.isNull())
        throw db::DbError(QStringLiteral("La fila de la carrera no tiene retirado, estado o venta"));
    fila.caballo = rs.field(prefijo + QStringLiteral("caballo")).toString();
    fila.retirado = retirado.toInt();
    fila.estado = estado.toInt();
    fila.venta = venta.toInt();
    return fila;
}

QString SentenciaServidorVentaWPS()
{
    // The race conditions stand in the ON clause: in a WHERE they would drop the configuration
    // row, and the date and key with it, when the horse is not found. The fila_ names keep the
    // race columns apart from those of c.*.
    return QStringLiteral("SELECT c.*, r.id_carrera AS fila_id_carrera, r.caballo AS fila_caballo, "
                          "r.retirado AS fila_retirado, r.estado AS fila_estado, r.venta AS fila_venta, ") +
           ProximaClaveSQL + QStringLiteral(" AS clave_boleto, ") + ParteDelNodoSQL +
           QStringLiteral(" FROM configuracion c LEFT JOIN carreras r ON r.carrera = ? "
                          "AND r.fecha = c.fecha AND r.nu_caballo = ? AND r.id_hipodromo = ?");
}

LecturaServidorWPS LeerServidorVentaWPS(const db::ConnectionPtr& conexion, qlonglong carrera, qlonglong caballo,
                                        int idhipodromo)
{
    // The values follow the order of the statement's question marks: race, horse, racetrack.
    const db::RecordsetPtr rs = conexion->query(SentenciaServidorVentaWPS(), {carrera, caballo, idhipodromo});
    LecturaServidorWPS l;
    l.conf = LeerConfiguracionVenta(*rs);
    l.fila = FilaCarreraDe(*rs, QStringLiteral("fila_"));
    // The value drawn from the sequence is not used as it comes: it goes through ClaveDeEsteNodo
    // with the step and offset read in the same row.
    l.clave = ClaveDeEsteNodo(conexion, rs->field(QStringLiteral("clave_boleto")).toLongLong(),
                              rs->field(QStringLiteral("paso_claves")).toLongLong(),
                              rs->field(QStringLiteral("desplazamiento_claves")).toLongLong());
    return l;
}

// The order decides which message the clerk sees when several checks fail. The missing row comes
// first because the later checks read its fields, which would hold only defaults.
std::optional<RechazoVentaWPS> ValidarVentaWPS(const LecturaVentaWPS& l, const FilaCarreraWPS& fila,
                                               const LimitesVentaWPS& lim)
{
    using namespace MensajesVentaWPS;
    constexpr int Win = 2, Place = 3, Show = 4, Igual = -1;
    auto rechazo = [](int n, const char* texto, const QString& titulo, int campo) {
        return RechazoVentaWPS{n, QString::fromUtf8(texto), titulo, campo};
    };

    if (!fila.encontrada)
        return rechazo(1, "VERIFIQUE LA INFORMACION INGRESADA COMO NUMERO DE CABALLO O CARRERA", TituloValidacion, Igual);
    if (fila.venta == Codigo(BanderasVenta::Cerrada))
        return rechazo(2, "LA CARRERA ESTA CERRADA, NO SE PUEDE HACER NINGUNA VENTA", TituloValidacion, Igual);
    const Monto cero;
    // Each pool is checked for its sign by itself, since the total would hide it: win 10 with
    // place -5 still sums to 5.
    if (l.win < cero)
        return rechazo(3, "EL MONTO DE WIN NO ES VALIDO", TituloVerifique, Win);
    if (l.show < cero)
        return rechazo(4, "EL MONTO DE SHOW NO ES VALIDO", TituloVerifique, Win);
    if (l.place < cero)
        return rechazo(5, "EL MONTO DE PLACE NO ES VALIDO", TituloVerifique, Win);
    // An empty horse field reads as 0 and would be refused here. The highest number itself is
    // allowed: with cab_max 12, horse 12 passes and 13 does not.
    if (l.caballo == 0 || l.caballo > lim.cab_max)
        return rechazo(6, "EL NUMERO DE CABALLO NO ES VALIDO", TituloVerifique, Win);
    if (fila.retirado == Codigo(EstadoRetiro::Retirado))
        return rechazo(7, "EL CABALLO ESTA RETIRADO", TituloVerifique, Win);
    if (fila.caballo.isEmpty())
        return rechazo(8, "EL NUMERO DEL CABALLO NO EXISTE PARA ESTA CARRERA", TituloVerifique, Win);
    if (fila.estado == Codigo(EstadoCaballo::CupoAlcanzado))
        return rechazo(9, "SE HA LLENADO EL CUPO DE VENTA A ESTE CABALLO", TituloVerifique, Win);
    if (fila.estado == Codigo(EstadoCaballo::BloqueadoAdministracion))
        return rechazo(10, "SE HA LLENADO EL CUPO DE VENTA A ESTE CABALLO", TituloVerifique, Win);
    // The maximum itself may be sold: with max_win 100, a win of 100 passes and 101 is refused.
    if (l.win > lim.max_win)
        return rechazo(11, "EL MONTO EN DIRECTA ES MAYOR AL PERMITIDO POR JUGADA", TituloVerifique, Win);
    if (l.place > lim.max_place)
        return rechazo(12, "EL MONTO EN PLACE ES MAYOR AL PERMITIDO POR JUGADA", TituloVerifique, Place);
    if (l.show > lim.max_show)
        return rechazo(13, "EL SHOW EN PLACE ES MAYOR AL PERMITIDO POR JUGADA", TituloVerifique, Show);
    // Check 2 caught only the value Cerrada; this one refuses whatever other value is not Abierta.
    if (fila.venta != Codigo(BanderasVenta::Abierta))
        return rechazo(14, "LA CARRERA ESTA CERRADA, NO SE PUEDEN HACER CAMBIOS", TituloValidacion, Igual);
    // One pool with money is enough: 5 on place alone passes, while three blank amounts stop here.
    if (l.total().esCero())
        return rechazo(15, "DEBE INGRESAR UN MONTO VALIDO EN ALGUNAS DE LAS OPCIONES", TituloVerifique, Win);
    return std::nullopt;
}

std::optional<Monto> SumaMontosWPS(const QString& win, const QString& place, const QString& show)
{
    const std::optional<Monto> w = LeerMontoCampo(win), p = LeerMontoCampo(place), s = LeerMontoCampo(show);
    if (!w || !p || !s)
        return std::nullopt;
    // Amounts that fit one by one can still overflow when added; that gives nothing, the same
    // answer as an unreadable amount.
    try {
        return *w + *p + *s;
    } catch (const MontoFueraDeRango&) {
        return std::nullopt;
    }
}

QString TextoTotalWPS(const QString& win, const QString& place, const QString& show)
{
    for (const QString* t : {&win, &place, &show}) {
        NumeroTipeado n;
        // A text that fails for being too large is let through: SumaMontosWPS then gives nothing
        // and the clerk reads TotalFueraDeRango. Other failures, such as "7a", give TotalNoValido
        // at once, even when another amount is too large.
        if (!leerCampo(*t, n) && n.falla != NumeroTipeado::Falla::MuyGrande)
            return TotalNoValido;
    }
    const std::optional<Monto> total = SumaMontosWPS(win, place, show);
    return total ? total->formato() : TotalFueraDeRango;
}

LecturaServidorWPS LeerServidorVentaWPSReintentando(const db::ConnectionPtr& conexion, qlonglong carrera,
                                                    qlonglong caballo, int idhipodromo)
{
    // Repeating the read stores no ticket; at worst a key drawn by the first attempt stays unused.
    return LeerReintentando([&] { return LeerServidorVentaWPS(conexion, carrera, caballo, idhipodromo); });
}

// The result is filled step by step, so a refused or failed sale still carries what was read until
// then. The outer handlers turn database and standard exceptions into Fallido.
VentaHechaWPS VenderWPS(const db::ConnectionPtr& conexion, const LecturaVentaWPS& l, const VendedorWPS& v)
{
    VentaHechaWPS r;
    if (l.rechazo) {
        // A field that holds no whole number: nothing is read or stored.
        r.rechazo = l.rechazo;
        r.estado = VentaHechaWPS::Estado::Rechazado;
        return r;
    }
    try {
        r.servidor = LeerServidorVentaWPSReintentando(conexion, l.carrera, l.caballo, v.idhipodromo);
        // The highest horse number comes from the configuration just read, the maximum amounts
        // from the seller passed in.
        const LimitesVentaWPS limites{r.servidor.conf.cab_max, v.max_win, v.max_place, v.max_show};
        r.rechazo = ValidarVentaWPS(l, r.servidor.fila, limites);
        if (r.rechazo) {
            r.estado = VentaHechaWPS::Estado::Rechazado;
            return r;
        }
        // A reference into the result, so a key replaced further down also shows in the datos that
        // the caller gets.
        DatosBoletoWPS& d = r.datos;
        d.numero = r.servidor.clave;
        d.carrera = l.carrera;
        d.caballo = l.caballo;
        d.win = l.win;
        d.place = l.place;
        d.show = l.show;
        d.id_usuario = v.id_usuario;
        d.id_ch = v.id_ch;
        // Time and date are the server's, from the same read as the race row, not this machine's
        // clock.
        d.hora = r.servidor.conf.hora;
        d.fecha = r.servidor.conf.fecha;
        d.id_hipodromo = v.idhipodromo;
        ResultadoEscritura escrito;
        // An inner try, so that a sale no longer allowed ends as Rechazado with a message for the
        // clerk and not as a plain failure. A database error in the new read inside its handler
        // still reaches the outer one.
        try {
            escrito = GuardarBoletoWPSVerificado(conexion, d, r.boleto);
            if (escrito.claveRepetida) {
                // Nothing was stored: the sale takes a fresh key (with it a
                // fresh code) and is made once more.
                d.numero = ProximaClaveBoletoWPS(conexion);
                // There is no third attempt: whatever this one returns goes on to the states
                // below.
                escrito = GuardarBoletoWPSVerificado(conexion, d, r.boleto);
            }
        } catch (const VentaYaNoPermitida& e) {
            // The race closed, or the horse was scratched or blocked, after the
            // first read: the clerk gets the refusal that state gives now.
            const LecturaServidorWPS ahora = LeerServidorVentaWPS(conexion, l.carrera, l.caballo, v.idhipodromo);
            r.servidor.fila = ahora.fila;
            r.rechazo = ValidarVentaWPS(l, ahora.fila, limites);
            // The state may have changed back by the time of the second read, so that all checks
            // pass. The ticket was still not stored, and a Rechazado result needs a reason, so the
            // closed race is given.
            if (!r.rechazo)
                r.rechazo = RechazoVentaWPS{2, MensajesVentaWPS::CarreraCerrada, MensajesVentaWPS::TituloValidacion, -1};
            r.estado = VentaHechaWPS::Estado::Rechazado;
            r.error = QString::fromUtf8(e.what());
            return r;
        }
        r.error = escrito.error;
        r.sesionPerdida = escrito.sesionPerdida;
        // An outcome that is neither Hecho nor NoHecho becomes Desconocido, so a ticket in doubt
        // is told neither as sold nor as unsold. PendienteWPS can then build its later lookup from
        // datos, boleto and sesionPerdida.
        r.estado = escrito.desenlace == Desenlace::Hecho      ? VentaHechaWPS::Estado::Vendido
                   : escrito.desenlace == Desenlace::NoHecho ? VentaHechaWPS::Estado::Fallido
                                                              : VentaHechaWPS::Estado::Desconocido;
    } catch (const db::DbError& e) {
        r.estado = VentaHechaWPS::Estado::Fallido;
        r.error = e.message();
    } catch (const std::exception& e) {
        // Before anything was written: an amount the columns cannot hold, a
        // key too large for a code, a configuration without a date.
        r.estado = VentaHechaWPS::Estado::Fallido;
        r.error = QString::fromUtf8(e.what());
    }
    return r;
}
