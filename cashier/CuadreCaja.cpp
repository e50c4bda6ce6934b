/*
 * Builds the tab's controls and fills its list on request. A press of Command17 empties the list,
 * takes the date from the shared recordset rs_configuracion, has CalcularCuadreCaja work out the
 * rows for the centre the combo names, and adds them as text with the totals last. The figures
 * live only in the list, so every press starts afresh.
 */
#include "cashier/CuadreCaja.h"

#include "core/ModuloDatos.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Focus.h"
#include "platform/ui/ListView.h"
#include "racecontrol/DisposicionAdmin.h"
#include "racecontrol/ContextoAdmin.h"
#include "racecontrol/Form_Admin_Win.h"  // TextosAdmin

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>


namespace {

using namespace disposicion_admin;

constexpr quint32 Amarillo = 0x0000FFFF;     // RGB 255, 255, 0
// Red is the lowest byte, then green, then blue: 0x000000C0 is RGB 192, 0, 0.
constexpr quint32 RojoTotal = 0x000000C0;    // the totals caption: a red that reads on white

// The cells follow the order of the columns given to setColumns in the constructor; the two must
// change together.
QStringList TextosFila(const FilaCuadreCaja& f)
{
    return {f.usuario, f.venta.formato(), f.premios.formato(), f.porpagar.formato(), f.saldo.formato(),
            f.caja.formato()};
}

}  // namespace

// ---------------------------------------------------------------- the tab

CuadreCaja::CuadreCaja(ContextoAdmin& c) : QObject(&c.ventana()), c_(c)
{
    setObjectName(QStringLiteral("CuadreCaja"));
    QWidget* p = c.pagina(PaginaAdmin::Cuadre);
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

CuadreCaja* CuadreCaja::De(const QWidget& ventana)
{
    // Depends on the object name set in the constructor and on the window being the tab's direct
    // parent; null when there is no such child.
    return ventana.findChild<CuadreCaja*>(QStringLiteral("CuadreCaja"), Qt::FindDirectChildrenOnly);
}

void CuadreCaja::Combo_Grupo3_GotFocus()
{
    const QString texto = Combo_Grupo3->currentText();
    const QSignalBlocker b(Combo_Grupo3);
    LlenarComboCentros(Combo_Grupo3);
    // With no exact match the index is -1, which empties the edit line; restoring the text
    // afterwards keeps a half-typed name.
    Combo_Grupo3->setCurrentIndex(Combo_Grupo3->findText(texto, Qt::MatchExactly));
    Combo_Grupo3->setEditText(texto);
}

std::optional<int> CuadreCaja::CentroElegido() const { return CentroDeCombo(Combo_Grupo3); }

void CuadreCaja::Limpiar_ListView3() { ListView3->removeRows(); }

void CuadreCaja::Command17_Click()
{
    // Emptied before the calculation, so a failure leaves a blank list and not the figures of an
    // earlier press.
    Limpiar_ListView3();
    QDate fecha;
    // Without an open recordset standing on a row, fecha stays an invalid date and is handed on as
    // such.
    if (rs_configuracion && rs_configuracion->isOpen() && !rs_configuracion->eof())
        fecha = rs_configuracion->field(QStringLiteral("fecha")).toDate();
    CuadreCajaCentro cuadre;
    try {
        cuadre = CalcularCuadreCaja(conexion_central, CentroElegido(), fecha);
    } catch (const std::exception& e) {
        ui::msgBox(db::errorText(e), ui::Buttons::Ok, ui::Icon::Critical,
                   TextosAdmin::Titulo, &c_.ventana());
        return;
    }
    for (const FilaCuadreCaja& f : cuadre.taquillas)
        ListView3->addRow(TextosFila(f));
    // These three rows are added even when no centre was chosen and the loop above had nothing to
    // add.
    ListView3->addRow({}, QStringLiteral("Space"));
    ListView3->addRow({QStringLiteral("------------------")}, QStringLiteral("Line"));
    const int total = ListView3->addRow(TextosFila(cuadre.total), QStringLiteral("Total"));
    ListView3->setTextColor(total, 0, RojoTotal);
}
