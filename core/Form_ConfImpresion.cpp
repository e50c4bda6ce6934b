#include "core/Form_ConfImpresion.h"

#include "core/Numeros.h"
#include "core/Utilidades.h"

#include "core/ConfImpresora.h"
#include "platform/print/RawPrinter.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Twips.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <cmath>
#include <limits>

namespace {

constexpr quint32 ColorFondo = 0x00400040;
constexpr quint32 ColorBlanco = 0x00FFFFFF;
constexpr quint32 ColorBoton = GrisBoton;
const QString PaginaImpresora = QStringLiteral("WINDOWS2:");

// The design's boxes are 2055 twips wide, too narrow for a file's or a
// queue's path: they are widened so a usual path shows whole (a longer
// one scrolls and shows in the tooltip), the captions beside them and the
// window with them.
constexpr int AnchoCaja = 4680;
constexpr int IzquierdaRotulo = 120 + AnchoCaja + 105;
constexpr int AnchoVentana = IzquierdaRotulo + 2415 + 120;
constexpr int AltoVentana = 3720;
constexpr int AnchoBoton = 2055;

QComboBox* nuevoCombo(QWidget* padre, int top, const QStringList& lista)
{
    auto* c = ui::editableCombo(padre);
    c->addItems(lista);
    c->setCurrentIndex(-1);
    c->setFont(ui::designFont(QStringLiteral("Times New Roman"), 12, true));
    ui::placeTwips(c, 120, top, AnchoCaja, 405);
    return c;
}

QLabel* nuevaEtiqueta(QWidget* padre, int top, const QString& texto)
{
    auto* l = new QLabel(texto, padre);
    l->setFont(ui::designFont(QStringLiteral("Verdana"), 9.75, true));
    ui::setForeColor(l, ColorBlanco);
    ui::placeTwips(l, IzquierdaRotulo, top + 60, 2415, 300);
    return l;
}


}  // namespace

Form_ConfImpresion::Form_ConfImpresion(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Form_ConfImpresion"));
    setWindowTitle(QStringLiteral("CONFIGURACION DE IMPRESIÓN"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                   | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(ui::twipsRect(0, 0, AnchoVentana, AltoVentana).size());

    Shape1 = new QFrame(this);
    Shape1->setFrameStyle(QFrame::Box | QFrame::Plain);
    Shape1->setLineWidth(2);
    ui::setBackColor(Shape1, ColorFondo);
    ui::setForeColor(Shape1, ColorBlanco);
    ui::placeTwips(Shape1, 0, 0, AnchoVentana, AltoVentana);

    QStringList puertos;
    for (int i = 1; i <= 10; ++i)
        puertos << QStringLiteral("LPT%1:").arg(i);
    for (int i = 1; i <= 10; ++i)
        puertos << QStringLiteral("COM%1:").arg(i);
    puertos << QStringLiteral("WINDOWS:") << PaginaImpresora;

    const QStringList siNo{QStringLiteral("SI"), QStringLiteral("NO")};
    Combo1 = nuevoCombo(this, 310, siNo);
    Combo2 = nuevoCombo(this, 790, puertos);
    Combo3 = nuevoCombo(this, 1280, {"6", "7", "8", "9", "10", "11", "12"});
    Combo4 = nuevoCombo(this, 1800, siNo);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Combo2->setObjectName(QStringLiteral("Combo2"));
    Combo3->setObjectName(QStringLiteral("Combo3"));
    Combo4->setObjectName(QStringLiteral("Combo4"));

    N[0] = nuevaEtiqueta(this, 790, QStringLiteral("PUERTO"));
    N[1] = nuevaEtiqueta(this, 1280, QStringLiteral("TAMAÑO LETRA"));
    N[2] = nuevaEtiqueta(this, 1800, QStringLiteral("CODIGO DE BARRAS"));
    N[3] = nuevaEtiqueta(this, 310, QStringLiteral("IMPRESIÓN DE TICKET"));

    Command1 = new QPushButton(QStringLiteral("Guardar Cambios"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    ui::setBackColor(Command1, ColorBoton);
    ui::placeTwips(Command1, (AnchoVentana - AnchoBoton) / 2, 2640, AnchoBoton, 735);

    setTabOrder(Combo1, Combo2);
    setTabOrder(Combo2, Combo3);
    setTabOrder(Combo3, Combo4);
    setTabOrder(Combo4, Command1);

    connect(Combo2, &QComboBox::activated, this, [this](int) { Combo2_Click(); });
    // A target longer than the box (a file or a queue's path) scrolls in
    // it and shows whole in its tooltip.
    connect(Combo2, &QComboBox::editTextChanged, Combo2, [this](const QString& t) { Combo2->setToolTip(t); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });

    Form_Load();
}

void Form_ConfImpresion::MostrarOpcionesPagina(bool visible)
{
    Combo3->setVisible(visible);
    Combo4->setVisible(visible);
    N[1]->setVisible(visible);
    N[2]->setVisible(visible);
}

void Form_ConfImpresion::Form_Load()
{
    CentrarForm(this);
    if (!LeerConfImpresion())
        return;
    const QString si = QStringLiteral("SI");
    const QString no = QStringLiteral("NO");
    Combo2->setEditText(puerto_impresion);
    Combo1->setEditText(imprimir_ticket == 1 ? si : no);
    if (puerto_impresion == PaginaImpresora) {
        MostrarOpcionesPagina(true);
        Combo3->setEditText(QString::number(tamano_letra));
        Combo4->setEditText(imprimir_codigobarras == 1 ? si : no);
    } else {
        MostrarOpcionesPagina(false);
    }
}

void Form_ConfImpresion::showEvent(QShowEvent* ev)
{
    QWidget::showEvent(ev);
    MarcoFijoCentrado(this);
}

void Form_ConfImpresion::Combo2_Click()
{
    const bool pagina = Combo2->currentText() == PaginaImpresora;
    MostrarOpcionesPagina(pagina);
    if (!pagina)
        return;
    // Boxes left empty by a load with another target come up with the
    // size and barcode the settings hold, a size never saved as the first
    // of the list; a box with a text keeps it.
    if (Combo3->currentText().isEmpty())
        Combo3->setEditText(tamano_letra > 0 ? QString::number(tamano_letra) : Combo3->itemText(0));
    if (Combo4->currentText().isEmpty())
        Combo4->setEditText(imprimir_codigobarras == 1 ? QStringLiteral("SI") : QStringLiteral("NO"));
}

void Form_ConfImpresion::Command1_Click()
{
    // A typed target must be one printing can use without harm: a port, a
    // device, a queue, the Windows targets or a file of the print folder.
    // Anything else is refused with the allowed kinds and nothing is saved.
    // An empty target is kept: it prints nothing.
    if (!Combo2->currentText().isEmpty()) {
        const print::TargetCheck destino = print::checkTarget(Combo2->currentText());
        if (destino.kind == print::TargetKind::Refused) {
            ui::msgBox(destino.error, ui::Buttons::Ok, ui::Icon::Critical, TituloConfImpresion, this);
            return;
        }
    }
    puerto_impresion = Combo2->currentText();
    // The size is a whole number (the empty box is 0); anything else, or a
    // size beyond what the setting holds, is refused with the reason and
    // nothing more is saved.
    NumeroTipeado tamano = LeerEntero(Combo3->currentText(), 5);
    if (tamano.valido() && tamano.valorEntero() > std::numeric_limits<std::int16_t>::max()) {
        tamano.falla = NumeroTipeado::Falla::MuyGrande;
        tamano.maximo = std::numeric_limits<std::int16_t>::max();
    }
    if (!tamano.valido()) {
        ui::msgBox(MotivoNumero(tamano, QStringLiteral("EL TAMAÑO DE LA LETRA")), ui::Buttons::Ok, ui::Icon::Critical,
                   TituloValidacionDatos, this);
        return;
    }
    tamano_letra = static_cast<std::int16_t>(tamano.valorEntero());
    imprimir_ticket = Combo1->currentText() == QLatin1String("SI") ? 1 : 0;
    imprimir_codigobarras = Combo4->currentText() == QLatin1String("SI") ? 1 : 0;
    if (!GuardarConfImpresion())
        return;
    puerto_impresion = Combo2->currentText();
    ui::msgBox(MensajeCambiosGuardados, ui::Buttons::Ok, ui::Icon::Information, TituloConfImpresion, this);
}
