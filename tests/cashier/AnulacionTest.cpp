// Cancelling: the log rows column by column, a pick's combination rows,
// the refusals that write nothing, the override codes, two windows
// cancelling one ticket, a cancel cut at every packet, and the dialogues.
#include "CajeroComun.h"

#include "cashier/DialogosAnulacion.h"
#include "support/FaultProxy.h"

using namespace cajero;

namespace {

class AnulacionTest : public CajeroFixture {
protected:
    void SetUp() override
    {
        CajeroFixture::SetUp();
        antes_ = Ajustes();
        AjustesInstalacion a = antes_;
        a.codigo_anulacion1 = QStringLiteral("Clave Uno");
        a.codigo_anulacion2 = QStringLiteral("Clave Dos");
        FijarAjustes(a);
    }
    void TearDown() override { FijarAjustes(antes_); }

    ResultadoAnulacion anular(ModoAnulacion modo, const QString& texto, bool forzada = false,
                              const db::ConnectionPtr& c = conexion_central)
    {
        const PreparacionAnulacion p = PrepararAnulacion(c, modo, texto, id_ch_actual, id_usuario_actual, forzada);
        if (p.rechazo)
            return {DesenlaceAnulacion::Rechazado, *p.rechazo};
        return EjecutarAnulacion(c, modo, p.boleto, QStringLiteral("mal impreso"), id_usuario_actual, forzada);
    }
    qlonglong registros()
    {
        return count(QStringLiteral("SELECT (SELECT COUNT(*) FROM bitacora) + (SELECT COUNT(*) FROM bitacora_exoticas)"));
    }
    void procesar() { exec(QStringLiteral("UPDATE carreras SET llegada1a = 3 WHERE fecha = ? AND carrera = 2"), {hoy}); }
    void cerrar() { exec(QStringLiteral("UPDATE carreras SET venta = 0 WHERE fecha = ? AND carrera = 2"), {hoy}); }

    AjustesInstalacion antes_;
};

TEST_F(AnulacionTest, LogRowColumnByColumn)
{
    const Boleto b = boleto({.estatus = 0, .cobradoCentimos = 0});
    exec(QStringLiteral("UPDATE ma_principal SET place = 3.25, showj = 1 WHERE numero = ?"), {b.clave});
    ASSERT_EQ(anular(ModoAnulacion::Taquilla, b.codigo).desenlace, DesenlaceAnulacion::Anulado);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ma_principal WHERE numero = ?"), {b.clave}), 0);
    const db::RecordsetPtr r = rows(QStringLiteral("SELECT * FROM bitacora"));
    ASSERT_FALSE(r->eof());
    const QStringList esperado = {QString::number(b.clave), "2", "5", "12.50", "3.25", "1.00", taquilla1, "1",
                                  "10:00:00", hoy.toString(Qt::ISODate), "5", b.codigo, "0.00", "mal impreso",
                                  taquilla1, "ANULADO", "1"};
    const char* columnas[] = {"numero", "carrera", "caballo", "win", "place", "showj", "id_usuario", "id_ch", "hora",
                              "fecha", "estatus", "nu_boleto", "cobrado", "motivo", "id_usuariointo", "tipo_motivo",
                              "id_hipodromo"};
    for (int i = 0; i < esperado.size(); ++i)
        EXPECT_EQ(r->field(QString::fromLatin1(columnas[i])).toString(), esperado[i]) << columnas[i];
    EXPECT_TRUE(r->field(QStringLiteral("hora_operacion")).toTime().isValid());
    EXPECT_EQ(r->columnCount(), 19) << "19 columns";

    // An exotic ticket: its own log, "ANULADO" as the reason.
    // Quantity 3 at a unit price of 2,50: every column the log copies is
    // the ticket's own.
    const Boleto e = boleto({.estatus = 4, .cobradoCentimos = 1250, .id_juego = 3});
    exec(QStringLiteral("UPDATE ma_exoticas SET factor = 2.5, cantidad = 3 WHERE id_exotica = ?"), {e.clave});
    const db::RecordsetPtr t = rows(QStringLiteral("SELECT * FROM ma_exoticas WHERE id_exotica = ?"), {e.clave});
    ASSERT_FALSE(t->eof());
    ASSERT_EQ(anular(ModoAnulacion::Taquilla, e.codigo).desenlace, DesenlaceAnulacion::Anulado);
    const db::RecordsetPtr x = rows(QStringLiteral("SELECT * FROM bitacora_exoticas"));
    ASSERT_FALSE(x->eof());
    for (const char* copiada : {"id_exotica", "id_ch", "fecha", "jugada", "monto", "cobrado", "id_hipodromo", "carrera",
                                "nu_boleto", "hora", "cantidad", "id_usuario", "factor", "id_juego"})
        EXPECT_EQ(x->field(QString::fromLatin1(copiada)).toString(), t->field(QString::fromLatin1(copiada)).toString())
            << copiada;
    EXPECT_EQ(x->field(QStringLiteral("factor")).toString(), QStringLiteral("2.50"));
    EXPECT_EQ(x->field(QStringLiteral("cantidad")).toInt(), 3);
    EXPECT_TRUE(x->field(QStringLiteral("hora_operacion")).toTime().isValid());
    EXPECT_EQ(x->field(QStringLiteral("id_exotica")).toLongLong(), e.clave);
    EXPECT_EQ(x->field(QStringLiteral("jugada")).toString(), "E: 1-2");
    EXPECT_EQ(x->field(QStringLiteral("monto")).toString(), "12.50");
    EXPECT_EQ(x->field(QStringLiteral("estatus")).toInt(), 5);
    EXPECT_EQ(x->field(QStringLiteral("cobrado")).toString(), "12.50");
    EXPECT_EQ(x->field(QStringLiteral("nu_boleto")).toString(), e.codigo);
    EXPECT_EQ(x->field(QStringLiteral("id_juego")).toInt(), 3);
    EXPECT_EQ(x->field(QStringLiteral("motivo")).toString(), "ANULADO");
    EXPECT_EQ(x->field(QStringLiteral("id_usuariointo")).toString(), taquilla1);
    EXPECT_EQ(x->columnCount(), 19);
}

TEST_F(AnulacionTest, APickLosesItsRowsATrifectaKeepsThem)
{
    const Boleto p = boleto({.estatus = 0, .id_juego = 7});
    const Boleto t = boleto({.estatus = 0, .id_juego = 3});
    for (int i = 0; i < 3; ++i) {
        exec(QStringLiteral("INSERT INTO ma_pks4 (fecha, nu_boleto) VALUES (?, ?)"), {hoy, p.codigo.toLongLong()});
        exec(QStringLiteral("INSERT INTO ma_trifecta_det (fecha, nu_boleto) VALUES (?, ?)"), {hoy, t.codigo.toLongLong()});
    }
    exec(QStringLiteral("INSERT INTO ma_pks4 (fecha, nu_boleto) VALUES (?, 999)"), {hoy});
    ASSERT_EQ(anular(ModoAnulacion::Taquilla, p.codigo).desenlace, DesenlaceAnulacion::Anulado);
    ASSERT_EQ(anular(ModoAnulacion::AdminCodigo, t.codigo).desenlace, DesenlaceAnulacion::Anulado);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ma_pks4 WHERE nu_boleto = ?"), {p.codigo.toLongLong()}), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ma_pks4")), 1) << "another ticket's rows stay";
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ma_trifecta_det")), 3);
}

TEST_F(AnulacionTest, RefusalsWriteNothing)
{
    const struct {
        const char* nombre;
        ModoAnulacion modo;
        DatosBoleto datos;
        bool procesada, cerrada, forzada;
        QString mensaje;  // empty: cancelled
    } casos[] = {
        {"window, sold, open", ModoAnulacion::Taquilla, {.estatus = 0}, false, false, false, {}},
        {"window, refund to pay", ModoAnulacion::Taquilla, {.estatus = 4}, false, false, false, {}},
        {"window, closed race", ModoAnulacion::Taquilla, {.estatus = 0}, false, true, false, TextosAnulacion::Cerrada},
        {"window, processed race", ModoAnulacion::Taquilla, {.estatus = 0}, true, false, false, TextosAnulacion::Procesada},
        {"window, winner to pay", ModoAnulacion::Taquilla, {.estatus = 1}, true, true, false, TextosAnulacion::Procesada},
        {"window, winner paid", ModoAnulacion::Taquilla, {.estatus = 2}, false, false, false, TextosAnulacion::Pagado},
        {"window, refund paid", ModoAnulacion::Taquilla, {.estatus = 3}, false, false, false, TextosAnulacion::Pagado},
        {"window, another clerk's", ModoAnulacion::Taquilla, {.estatus = 0, .id_usuario = QStringLiteral("-1")}, false, false, false, TextosAnulacion::NoEncontrado},
        {"window, another clerk's exotic", ModoAnulacion::Taquilla, {.estatus = 0, .id_juego = 2, .id_usuario = QStringLiteral("-1")}, false, false, false, TextosAnulacion::NoEncontrado},
        {"admin, closed race", ModoAnulacion::AdminCodigo, {.estatus = 0}, false, true, false, {}},
        {"admin, processed", ModoAnulacion::AdminCodigo, {.estatus = 1}, true, false, false, TextosAnulacion::Procesada},
        {"admin, processed, forced", ModoAnulacion::AdminCodigo, {.estatus = 1}, true, false, true, {}},
        {"admin, paid", ModoAnulacion::AdminCodigo, {.estatus = 2}, false, false, false, TextosAnulacion::Pagado},
        {"admin, paid, forced", ModoAnulacion::AdminCodigo, {.estatus = 3}, true, false, true, TextosAnulacion::Pagado},
        {"admin, another centre's", ModoAnulacion::AdminCodigo, {.estatus = 0, .id_ch = 2}, false, false, false, {}},
        {"number, paid, forced", ModoAnulacion::AdminNumero, {.estatus = 2}, true, false, true, TextosAnulacion::Pagado},
        {"number, processed", ModoAnulacion::AdminNumero, {.estatus = 0}, true, false, false, TextosAnulacion::Procesada},
        {"number, processed, forced", ModoAnulacion::AdminNumero, {.estatus = 0}, true, false, true, {}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        exec(QStringLiteral("UPDATE carreras SET llegada1a = 0, venta = 1"));
        if (c.procesada)
            procesar();
        if (c.cerrada)
            cerrar();
        const Boleto b = boleto(c.datos);
        const qlonglong antes = registros();
        const QString texto = c.modo == ModoAnulacion::AdminNumero ? QString::number(b.clave) : b.codigo;
        const ResultadoAnulacion r = anular(c.modo, texto, c.forzada);
        const qlonglong queda = count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?")
                                          .arg(NombreTablaTicket(b.tabla), ClaveTablaTicket(b.tabla)),
                                      {b.clave});
        if (c.mensaje.isEmpty()) {
            EXPECT_EQ(r.desenlace, DesenlaceAnulacion::Anulado) << r.mensaje.toStdString();
            EXPECT_EQ(registros(), antes + 1);
            EXPECT_EQ(queda, 0);
        } else {
            EXPECT_EQ(r.desenlace, DesenlaceAnulacion::Rechazado);
            EXPECT_EQ(r.mensaje, c.mensaje);
            EXPECT_EQ(registros(), antes);
            EXPECT_EQ(queda, 1);
        }
    }
}

TEST_F(AnulacionTest, OverrideCodes)
{
    const struct {
        QString tecleado, ajuste;
        bool fuerza;
    } casos[] = {
        {QStringLiteral("Clave Uno"), QStringLiteral("Clave Uno"), true},
        {QStringLiteral("clave uno"), QStringLiteral("Clave Uno"), false},
        {QStringLiteral("Clave Uno "), QStringLiteral("Clave Uno"), false},
        {QStringLiteral(" Clave Uno"), QStringLiteral("Clave Uno"), false},
        {QStringLiteral("Clave Dos"), QStringLiteral("Clave Uno"), false},
        {QStringLiteral("Clave Un"), QStringLiteral("Clave Uno"), false},
        {QString(), QString(), false},
        {QStringLiteral("x"), QString(), false},
    };
    for (const auto& c : casos)
        EXPECT_EQ(CodigoForzado(c.tecleado, c.ajuste), c.fuerza) << c.tecleado.toStdString() << " / " << c.ajuste.toStdString();
}

// The administration's dialogues: each button takes only its own code,
// typed in a masked box; the code is stored nowhere.
TEST_F(AnulacionTest, AdministrationDialoguesAndTheirCodes)
{
    const struct {
        const char* nombre;
        bool porNumero;
        QString motivo;
        bool procesada;
        bool cancelado;
        QString motivoGuardado;
    } casos[] = {
        {"code, own override, processed", false, QStringLiteral("Clave Uno"), true, true, TextosAnulacion::MotivoForzado},
        {"code, other button's override", false, QStringLiteral("Clave Dos"), true, false, {}},
        {"code, override in lower case", false, QStringLiteral("clave uno"), true, false, {}},
        {"code, override with a blank, open race", false, QStringLiteral("Clave Uno "), false, true, QStringLiteral("Clave Uno ")},
        {"code, empty reason", false, QString(), false, false, {}},
        {"number, own override, processed", true, QStringLiteral("Clave Dos"), true, true, TextosAnulacion::MotivoForzado},
        {"number, other button's override", true, QStringLiteral("Clave Uno"), true, false, {}},
        {"number, ordinary reason, open race", true, QStringLiteral("repetido"), false, true, QStringLiteral("repetido")},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        exec(QStringLiteral("UPDATE carreras SET llegada1a = 0"));
        exec(QStringLiteral("DELETE FROM bitacora"));
        if (c.procesada)
            procesar();
        const Boleto b = boleto({.estatus = 0, .id_usuario = taquilla2});
        d.clear();
        bool hecho;
        if (c.porNumero) {
            d.type(c.motivo);
            hecho = AnularPorNumero(conexion_central, QStringLiteral(" ") + QString::number(b.clave) + QStringLiteral("x"));
            ASSERT_EQ(d.inputs().size(), 1u);
            EXPECT_EQ(d.inputs()[0].prompt, TextosAnulacion::PideMotivo + QString::number(b.clave));
        } else {
            d.type(b.codigo);
            d.type(c.motivo);
            AnularPorCodigo(conexion_central);
            hecho = count(QStringLiteral("SELECT COUNT(*) FROM bitacora")) == 1;
            ASSERT_EQ(d.inputs().size(), 2u);
            EXPECT_FALSE(d.inputs()[0].masked);
        }
        EXPECT_TRUE(d.inputs().back().masked) << "the reason box hides what is typed";
        EXPECT_EQ(hecho, c.cancelado) << d.summary().toStdString();
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM bitacora")), c.cancelado ? 1 : 0);
        if (c.cancelado) {
            EXPECT_EQ(scalar(QStringLiteral("SELECT motivo FROM bitacora")).toString(), c.motivoGuardado);
        }
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM bitacora WHERE BINARY motivo IN ('Clave Uno', 'Clave Dos')")), 0);
        ASSERT_FALSE(d.messages().empty());
        EXPECT_EQ(d.messages().back().text, c.cancelado ? TextosAnulacion::Exito
                                            : c.motivo.isEmpty() ? TextosAnulacion::SinMotivo
                                                                 : TextosAnulacion::Procesada);
    }
}

TEST_F(AnulacionTest, WindowDialogue)
{
    const Boleto b = boleto({.estatus = 0, .montoCentimos = 1250});
    d.type(b.codigo);
    d.type(QStringLiteral("  "));
    d.answer(ui::Answer::No);
    Qanularboleto(conexion_central);
    ASSERT_GE(d.messages().size(), 2u);
    const QChar cr(13);
    EXPECT_EQ(d.messages()[0].text, QStringLiteral(".") + cr + cr + cr +
                                        QStringLiteral("BOLETO PERTENECE AL HIPICO : EL TRÉBOL") + cr +
                                        cr + cr + QStringLiteral("POR UN MONTO DE  12,5") + cr + cr +
                                        QStringLiteral("AL CABALLO: 5") + cr + cr + QStringLiteral("EN LA CARRERA N#: 2 ") +
                                        cr + cr + QStringLiteral("."));
    EXPECT_EQ(d.messages()[0].title, TextosAnulacion::TituloConfirmar);
    EXPECT_EQ(d.messages()[1].text, TextosAnulacion::NoSeAnulo);
    EXPECT_EQ(registros(), 0);
    d.clear();
    d.type(b.codigo);
    d.type(QStringLiteral("  "));
    Qanularboleto(conexion_central);
    EXPECT_EQ(d.messages().back().text, TextosAnulacion::Exito) << d.summary().toStdString();
    EXPECT_EQ(scalar(QStringLiteral("SELECT motivo FROM bitacora")).toString(), "  ") << "blanks are a reason";
    EXPECT_FALSE(d.inputs()[1].masked);
    EXPECT_EQ(d.inputs()[1].prompt, TextosAnulacion::PideMotivo + b.codigo);
}

TEST_F(AnulacionTest, TwoWindowsCancelOneTicketOnce)
{
    const Boleto b = boleto({.estatus = 0});
    const PreparacionAnulacion p = PrepararAnulacion(conexion_central, ModoAnulacion::Taquilla, b.codigo,
                                                     id_ch_actual, id_usuario_actual, false);
    ASSERT_FALSE(p.rechazo);
    const db::ConnectionPtr otra = db::Connection::create();
    otra->open(tdb->connectionString());
    const ResultadoAnulacion a =
        EjecutarAnulacion(conexion_central, ModoAnulacion::Taquilla, p.boleto, QStringLiteral("a"), taquilla1, false);
    const ResultadoAnulacion c =
        EjecutarAnulacion(otra, ModoAnulacion::AdminCodigo, p.boleto, QStringLiteral("b"), taquilla1, false);
    EXPECT_EQ(a.desenlace, DesenlaceAnulacion::Anulado);
    EXPECT_EQ(c.desenlace, DesenlaceAnulacion::Rechazado);
    EXPECT_EQ(c.mensaje, TextosAnulacion::NoEncontrado);
    EXPECT_EQ(registros(), 1);
}

TEST_F(AnulacionTest, ACancelCutAtEveryPacketIsWholeOrAbsent)
{
    testing_support::FaultProxy proxy("127.0.0.1", static_cast<std::uint16_t>(testing_support::serverPort()),
                                      testing_support::FaultProxy::Unit::MySqlPacket);
    const db::ConnectionPtr c = db::Connection::create();
    c->open(testing_support::serverConnectionString(tdb->name(), proxy.port()), 2, 2);
    const auto nuevo = [&] {
        const Boleto b = boleto({.estatus = 0, .id_juego = 7});
        exec(QStringLiteral("INSERT INTO ma_pks4 (fecha, nu_boleto) VALUES (?, ?), (?, ?)"),
             {hoy, b.codigo.toLongLong(), hoy, b.codigo.toLongLong()});
        return std::make_pair(b, PrepararAnulacion(conexion_central, ModoAnulacion::Taquilla, b.codigo, 1, taquilla1,
                                                   false).boleto);
    };
    auto [b0, p0] = nuevo();
    ASSERT_EQ(EjecutarAnulacion(c, ModoAnulacion::Taquilla, p0, QStringLiteral("m"), taquilla1, false).desenlace,
              DesenlaceAnulacion::Anulado);
    auto [b1, p1] = nuevo();
    proxy.reset();
    ASSERT_EQ(EjecutarAnulacion(c, ModoAnulacion::Taquilla, p1, QStringLiteral("m"), taquilla1, false).desenlace,
              DesenlaceAnulacion::Anulado);
    const int paquetes = proxy.packets();
    testing_support::CutAllAfter guardia(proxy, std::chrono::seconds(120));
    int anulados = 0, fallidos = 0;
    for (int k = 0; k < paquetes; ++k) {
        SCOPED_TRACE(k);
        auto [b, p] = nuevo();
        const qlonglong antes = registros();
        proxy.reset();
        proxy.cutAfter(k);
        const ResultadoAnulacion r = EjecutarAnulacion(c, ModoAnulacion::Taquilla, p, QStringLiteral("m"), taquilla1, false);
        proxy.reset();
        const qlonglong queda = count(QStringLiteral("SELECT COUNT(*) FROM ma_exoticas WHERE id_exotica = ?"), {b.clave});
        const qlonglong filas = count(QStringLiteral("SELECT COUNT(*) FROM ma_pks4 WHERE nu_boleto = ?"), {b.codigo.toLongLong()});
        if (r.desenlace == DesenlaceAnulacion::Anulado) {
            ++anulados;
            EXPECT_EQ(queda, 0);
            EXPECT_EQ(filas, 0);
            EXPECT_EQ(registros(), antes + 1);
        } else {
            ++fallidos;
            EXPECT_EQ(r.desenlace, DesenlaceAnulacion::Fallido) << r.mensaje.toStdString();
            EXPECT_EQ(queda, 1) << "a failure after the log insert leaves nothing";
            EXPECT_EQ(filas, 2);
            EXPECT_EQ(registros(), antes);
        }
        auto [bs, ps] = nuevo();
        EXPECT_EQ(EjecutarAnulacion(c, ModoAnulacion::Taquilla, ps, QStringLiteral("m"), taquilla1, false).desenlace,
                  DesenlaceAnulacion::Anulado)
            << "the next cancel works";
    }
    EXPECT_GT(fallidos, 0);
    EXPECT_GT(anulados, 0);
}

TEST_F(AnulacionTest, StatementBound)
{
    const Boleto w = boleto({.estatus = 0, .id_juego = 8});
    anular(ModoAnulacion::Taquilla, boleto({.estatus = 0, .id_juego = 8}).codigo);  // prepared on this connection
    const qlonglong antes = db::statementCount();
    ASSERT_EQ(anular(ModoAnulacion::Taquilla, w.codigo).desenlace, DesenlaceAnulacion::Anulado);
    const qlonglong n = db::statementCount() - antes;
    EXPECT_LE(n, 8);
    std::cerr << "cancel " << n << " statements\n";
}

}  // namespace
