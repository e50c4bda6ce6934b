#include "auction/MarcoProcesarRemate.h"

#include "auction/LiquidacionCarrera.h"
#include "core/ModuloDatos.h"
#include "core/Numeros.h"
#include "platform/ui/Dialogs.h"
#include "racecontrol/Form_Admin_Win.h"
#include "results/MarcoResultados.h"

#include <QLabel>
#include <QLineEdit>
#include <QComboBox>
#include <QPushButton>
#include <QStyle>

namespace {

const QString kValidacion = QStringLiteral("VALIDACIÓN DE DATOS");
constexpr int CasillaGanadorRemate = 21;

void Critico(const QString& texto)
{
    ui::msgBox(texto, ui::Buttons::Ok, ui::Icon::Critical, kValidacion);
}

int Numero(const QLineEdit* t)
{
    return static_cast<int>(Val(t->text()));
}

}  // namespace

MarcoProcesarRemate::MarcoProcesarRemate(Form_Admin_Win& w, MarcoResultados& panel)
    : QObject(&w), w_(w), panel_(panel)
{
    setObjectName(QStringLiteral("MarcoProcesarRemate"));
    Btn_ProcesarRemate = new QPushButton(w.Frame_Procesar);
    Btn_ProcesarRemate->setObjectName(QStringLiteral("Btn_ProcesarRemate"));
    Btn_ProcesarRemate->setGeometry(496, 262, 56, 44);
    Btn_ProcesarRemate->setIcon(Btn_ProcesarRemate->style()->standardIcon(QStyle::SP_BrowserReload));
    auto* rotulo = new QLabel(QStringLiteral("Procesar Remate"), w.Frame_Procesar);
    rotulo->setAlignment(Qt::AlignCenter);
    rotulo->setGeometry(470, 308, 108, 20);
    connect(Btn_ProcesarRemate, &QPushButton::clicked, this, [this] { Btn_ProcesarRemate_Click(); });
}

MarcoProcesarRemate* MarcoProcesarRemate::De(const Form_Admin_Win& w)
{
    return w.findChild<MarcoProcesarRemate*>(QStringLiteral("MarcoProcesarRemate"), Qt::FindDirectChildrenOnly);
}

void MarcoProcesarRemate::Btn_ProcesarRemate_Click()
{
    try {
        const auto& d = panel_.Text_Datos;
        ProcesoRemate p;
        p.carrera.carrera = Numero(d[0]);
        if (p.carrera.carrera == 0)
            return Critico(QStringLiteral("DEBE COLOCAR UN NUMERO DE CARRERA"));
        const auto rs = conexion_central->query(
            QStringLiteral("select c.fecha, (select h.id_hipodromo from hipodromos h where h.hipodromo = ? limit 1) "
                           "as id_hipodromo, (select ch.id_ch from centroshipicos ch where ch.ch = ? limit 1) as id_ch "
                           "from configuracion c"),
            {panel_.Combo_Hipodromo->currentText(), panel_.Combo_Hipicos->currentText()});
        if (rs->eof())
            throw db::DbError(QStringLiteral("No hay fila de configuración"));
        p.carrera.fecha = rs->field(QStringLiteral("fecha")).toDate();
        if (rs->field(QStringLiteral("id_hipodromo")).isNull())
            return Critico(QStringLiteral("DEBE SELECCIONAR UN HIPODROMO"));
        p.carrera.id_hipodromo = rs->field(QStringLiteral("id_hipodromo")).toInt();
        const QString centro = panel_.Combo_Hipicos->currentText();
        if (!centro.isEmpty() && centro != QLatin1String("TODOS")) {
            if (rs->field(QStringLiteral("id_ch")).isNull())
                return Critico(QStringLiteral("DEBE SELECCIONAR UN HIPICO O COLOCAR LA PALABRA TODOS"));
            p.id_ch = rs->field(QStringLiteral("id_ch")).toInt();
        }
        // The auction winner as the result entry reads it: box 21, else box 1.
        p.ganador = Numero(d[CasillaGanadorRemate]);
        if (p.ganador == 0)
            p.ganador = Numero(d[1]);
        p.segundo = Numero(d[5]);

        const ResultadoProcesoRemate r = ProcesarRemateCentros(conexion_central, p);
        if (r.escritura.desenlace != Desenlace::Hecho)
            return AvisarEscritura(r.escritura, TextosProcesoRemate);
        using Estado = ResultadoProcesoRemate::Estado;
        if (r.estado == Estado::CaballoInvalido)
            return Critico(MensajeCaballoValido);
        if (r.estado == Estado::SinFilas || r.filas == 0) {
            QString texto = QStringLiteral("No se encontro Ningun registro");
            if (!r.omitidos.isEmpty())
                texto = QStringLiteral("NO SE LIQUIDO NINGUN CENTRO:\n") + r.omitidos.join(QLatin1Char('\n'));
            ui::msgBox(texto, ui::Buttons::Ok, ui::Icon::Information, QStringLiteral(" Busqueda "));
            return;
        }
        TextosEscritura textos = TextosProcesoRemate;
        if (!r.omitidos.isEmpty())
            textos.hecho += QStringLiteral("\nCENTROS NO LIQUIDADOS:\n") + r.omitidos.join(QLatin1Char('\n'));
        AvisarEscritura(r.escritura, textos);
        d[CasillaGanadorRemate]->setText(QString::number(p.ganador));
        d[2]->setFocus();
    } catch (const db::DbError& e) {
        ui::msgBox(e.message(), ui::Buttons::Ok, ui::Icon::Critical, QStringLiteral("Modificacion del Ganador"));
    }
}

void RegistrarProcesarRemate()
{
    RegistrarExtensionAdmin([](Form_Admin_Win& w) {
        if (MarcoResultados* panel = MarcoResultados::De(w))
            new MarcoProcesarRemate(w, *panel);
    });
}
