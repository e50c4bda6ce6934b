#include "cashier/CuadreCaja.h"

#include "core/ModuloDatos.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Focus.h"
#include "platform/ui/ListView.h"
#include "racecontrol/DisposicionAdmin.h"
#include "racecontrol/Form_Admin_Win.h"
#include "sales/Boletos.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>

#include <map>

namespace {

using namespace disposicion_admin;

constexpr quint32 Amarillo = 0x0000FFFF;     // RGB 255, 255, 0
constexpr quint32 RojoTotal = 0x000000C0;    // the totals caption: a red that reads on white

// The three sums of one ticket table for every window of a centre and date.
QString SumasPorTaquilla(const QString& tabla, const QString& venta)
{
    return QStringLiteral("SELECT id_usuario, SUM(%2) AS venta, "
                          "SUM(CASE WHEN estatus IN (?, ?) THEN cobrado END) AS premios, "
                          "SUM(CASE WHEN estatus IN (?, ?) THEN cobrado END) AS porpagar "
                          "FROM %1 WHERE id_ch = ? AND fecha = ? GROUP BY id_usuario")
        .arg(tabla, venta);
}

// A sum that is empty or not above zero counts 0.
Monto SumaPositiva(const db::Field& f)
{
    if (f.isNull())
        return {};
    const Monto m = Monto::DeCampo(f);
    return m > Monto() ? m : Monto();
}

struct Sumas {
    Monto venta, premios, porpagar;
};

// Adds the table's sums (each by the zero rule) to the windows' sums.
void SumarTabla(const db::ConnectionPtr& conexion, const QString& tabla, const QString& venta, int id_ch,
                const QDate& fecha, std::map<qlonglong, Sumas>& porUsuario)
{
    const db::RecordsetPtr rs = conexion->query(
        SumasPorTaquilla(tabla, venta),
        {Codigo(EstadoBoleto::GanadorPagado), Codigo(EstadoBoleto::ReembolsoPagado),
         Codigo(EstadoBoleto::GanadorPorPagar), Codigo(EstadoBoleto::ReembolsoPorPagar), id_ch, fecha});
    for (; !rs->eof(); rs->moveNext()) {
        const db::Field usuario = rs->field(QStringLiteral("id_usuario"));
        if (usuario.isNull())
            continue;
        Sumas& s = porUsuario[usuario.toLongLong()];
        s.venta += SumaPositiva(rs->field(QStringLiteral("venta")));
        s.premios += SumaPositiva(rs->field(QStringLiteral("premios")));
        s.porpagar += SumaPositiva(rs->field(QStringLiteral("porpagar")));
    }
}

QStringList TextosFila(const FilaCuadreCaja& f)
{
    return {f.usuario, f.venta.formato(), f.premios.formato(), f.porpagar.formato(), f.saldo.formato(),
            f.caja.formato()};
}

}  // namespace

CuadreCajaCentro CalcularCuadreCaja(const db::ConnectionPtr& conexion, std::optional<int> id_ch, const QDate& fecha)
{
    CuadreCajaCentro r;
    r.total.usuario = QStringLiteral("Total:");
    if (!id_ch)
        return r;
    const db::RecordsetPtr usuarios = conexion->query(
        QStringLiteral("SELECT id_usuario, usuario FROM usuarios WHERE id_ch = ? ORDER BY id_usuario"), {*id_ch});
    if (usuarios->eof())
        return r;
    std::map<qlonglong, Sumas> porUsuario;
    SumarTabla(conexion, QStringLiteral("ma_principal"), QStringLiteral("win + place + showj"), *id_ch, fecha,
               porUsuario);
    SumarTabla(conexion, QStringLiteral("ma_exoticas"), QStringLiteral("monto"), *id_ch, fecha, porUsuario);
    for (; !usuarios->eof(); usuarios->moveNext()) {
        const auto it = porUsuario.find(usuarios->field(QStringLiteral("id_usuario")).toLongLong());
        if (it == porUsuario.end() || !(it->second.venta > Monto()))
            continue;
        FilaCuadreCaja f;
        f.usuario = usuarios->field(QStringLiteral("usuario")).toString();
        f.venta = it->second.venta;
        f.premios = it->second.premios;
        f.porpagar = it->second.porpagar;
        f.saldo = f.venta - f.premios - f.porpagar;
        f.caja = f.venta - f.premios;
        r.total.venta += f.venta;
        r.total.premios += f.premios;
        r.total.porpagar += f.porpagar;
        r.total.saldo += f.saldo;
        r.total.caja += f.caja;
        r.taquillas.push_back(std::move(f));
    }
    return r;
}

// ---------------------------------------------------------------- the tab

CuadreCaja::CuadreCaja(Form_Admin_Win& w) : QObject(&w), w_(w)
{
    setObjectName(QStringLiteral("CuadreCaja"));
    QWidget* p = w.Frame11;
    etiqueta(p, QStringLiteral("HÍPICO"), 16, 12, 260, 18);
    Combo_Grupo3 = new QComboBox(p);
    Combo_Grupo3->setObjectName(QStringLiteral("Combo_Grupo3"));
    Combo_Grupo3->setEditable(true);
    Combo_Grupo3->setInsertPolicy(QComboBox::NoInsert);
    px(Combo_Grupo3, 16, 32, 260, 24);
    Command17 = boton(p, QStringLiteral("Command17"), QStringLiteral("Procesar"), 292, 28, 110, 30);

    ListView3 = new ui::ListView(p);
    ListView3->setObjectName(QStringLiteral("ListView3"));
    px(ListView3, 16, 72, 736, 460);
    ListView3->setColumns({{QStringLiteral("TAQUILLA"), 2040, Qt::AlignLeft},
                           {QStringLiteral("VENTA"), 1680, Qt::AlignRight},
                           {QStringLiteral("PREMIOS"), 1680, Qt::AlignRight},
                           {QStringLiteral("POR PAGAR"), 1680, Qt::AlignRight},
                           {QStringLiteral("SALDO"), 1680, Qt::AlignRight},
                           {QStringLiteral("MONTO CAJA"), 1680, Qt::AlignRight}});

    ui::onFocusChange(Combo_Grupo3, [this] { Combo_Grupo3_GotFocus(); }, {});
    ui::attachFocusColors(Combo_Grupo3, Amarillo, ui::LostWhite);
    connect(Command17, &QPushButton::clicked, this, &CuadreCaja::Command17_Click);
}

CuadreCaja* CuadreCaja::De(const Form_Admin_Win& w)
{
    return w.findChild<CuadreCaja*>(QStringLiteral("CuadreCaja"), Qt::FindDirectChildrenOnly);
}

void CuadreCaja::Combo_Grupo3_GotFocus()
{
    const QString texto = Combo_Grupo3->currentText();
    const QSignalBlocker b(Combo_Grupo3);
    Combo_Grupo3->clear();
    const db::RecordsetPtr c = rs_centroshipicos;
    if (c && c->isOpen()) {
        for (c->moveFirst(); !c->eof(); c->moveNext())
            Combo_Grupo3->addItem(c->field(QStringLiteral("ch")).toString(), c->field(QStringLiteral("id_ch")).toInt());
        c->moveFirst();
    }
    Combo_Grupo3->addItem(QStringLiteral("TODOS"));
    Combo_Grupo3->setCurrentIndex(Combo_Grupo3->findText(texto, Qt::MatchExactly));
    Combo_Grupo3->setEditText(texto);
}

std::optional<int> CuadreCaja::CentroElegido() const
{
    const QString texto = Combo_Grupo3->currentText();
    const int actual = Combo_Grupo3->currentIndex();
    const int k = actual >= 0 && Combo_Grupo3->itemText(actual) == texto ? actual
                                                                          : Combo_Grupo3->findText(texto, Qt::MatchExactly);
    if (k >= 0) {
        const QVariant id = Combo_Grupo3->itemData(k);
        return id.isValid() ? std::optional<int>(id.toInt()) : std::nullopt;
    }
    // The list not filled yet: the first centre of that name.
    if (texto.isEmpty())
        return std::nullopt;
    return IdPorNombre(rs_centroshipicos, QStringLiteral("ch"), QStringLiteral("id_ch"), texto);
}

void CuadreCaja::Limpiar_ListView3() { ListView3->removeRows(); }

void CuadreCaja::Command17_Click()
{
    Limpiar_ListView3();
    QDate fecha;
    if (rs_configuracion && rs_configuracion->isOpen() && !rs_configuracion->eof())
        fecha = rs_configuracion->field(QStringLiteral("fecha")).toDate();
    CuadreCajaCentro cuadre;
    try {
        cuadre = CalcularCuadreCaja(conexion_central, CentroElegido(), fecha);
    } catch (const std::exception& e) {
        const auto* dbe = dynamic_cast<const db::DbError*>(&e);
        ui::msgBox(dbe ? dbe->message() : QString::fromUtf8(e.what()), ui::Buttons::Ok, ui::Icon::Critical,
                   TextosAdmin::Titulo, &w_);
        return;
    }
    for (const FilaCuadreCaja& f : cuadre.taquillas)
        ListView3->addRow(TextosFila(f));
    ListView3->addRow({}, QStringLiteral("Space"));
    ListView3->addRow({QStringLiteral("------------------")}, QStringLiteral("Line"));
    const int total = ListView3->addRow(TextosFila(cuadre.total), QStringLiteral("Total"));
    ListView3->setTextColor(total, 0, RojoTotal);
}
