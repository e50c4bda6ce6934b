// The results panel of the administration window (Frame_Procesar, "Premio
// del Caballo", on the tab "GENERAL"): the finishing order of a race with
// its dead heats and win/place/show dividends, the auction winner, the
// exotic dividends with their bases, the racetrack and centre selectors,
// and the buttons that process the win/place/show results ("Procesar
// Div.") and reset them ("Limpiar Carrera"). The panel stores nothing: each
// button reads the boxes when it is pressed. The race panel's "Premiar"
// opens it.
#pragma once

#include "racecontrol/ContextoAdmin.h"
#include "results/DividendosExoticos.h"
#include "results/Resultados.h"
#include "core/EscrituraVerificada.h"
#include "platform/ui/Dialogs.h"

#include <QObject>

#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace ColorResultados {
constexpr quint32 Caballo = 0x00FAE7C9;    // horse boxes and the selectors
constexpr quint32 Dividendo = 0x0080FFFF;  // dividend boxes, auction winner, exotic dividends
constexpr quint32 Carrera = 0x00FFFFFF;    // the race box, yellow (&H0000FFFF) while it has the focus
constexpr quint32 CarreraFoco = 0x0000FFFF;
constexpr quint32 HipicosFoco = 0x0000FFFF;
}  // namespace ColorResultados

// The column of picture buttons on the panel's right (pixels): each button
// 56 x 44 at Izquierda + 20, its caption beneath at Izquierda + 2, clear of
// the finishing grid.
namespace ColumnaBotones {
constexpr int Izquierda = 476;
constexpr int AnchoRotulo = 104;
constexpr int ProcesarRemate = 22;  // the top of the auction settlement's button
}  // namespace ColumnaBotones

class MarcoResultados : public QObject {
    Q_OBJECT
public:
    explicit MarcoResultados(ContextoAdmin& c);

    // The panel of an administration window (null before the extension).
    static MarcoResultados* De(const QWidget& ventana);

    // Opens the panel ("Premiar").
    void Bton_Procesar_Click();
    void Btn_SalirProcesar_Click();
    void Combo_Hipodromo_GotFocus();
    void Combo_Hipodromo_LostFocus();
    void Combo_Hipicos_GotFocus();
    // Key presses (Windows-1252 codes); true when the key was taken.
    bool Text_Datos_KeyPress(int i, int codigo);
    bool Text_divExoticas_KeyPress(int i, int codigo);
    // "Procesar Div.": the win/place/show results and prizes of the race.
    void Boton_procesar_Click();
    // "Limpiar Carrera": every result of the race undone (results/LimpiezaCarrera).
    void BtnLimpiar_Click();
    // "Exacta", "Trifecta", "Superfecta": the game's dividend, prizes and
    // refunds (one procedure for the three). Check_Limpiar has no effect:
    // every processing replaces the game's earlier marks and prizes.
    void Btn_Exacta_Click();
    void Btn_Trifecta_Click();
    void Btn_Superfecta_Click();

    // The boxes as typed now.
    CasillasResultado Casillas() const;

    // What every processing button of the panel (and of the picks panel
    // inside it) shares: a refusal's box, the failure's box ("INTENTE
    // NUEVAMENTE ", nothing of the action kept), the centres as loaded with
    // the window, and the click itself: the checks, the question when
    // `preparar` says the race (game) was processed before, the
    // processing, and what became of it: the confirmation, the failure's
    // box, or, when its reply was lost and could not be looked up,
    // SinConfirmar(`que`).
    void rechazar(const Rechazo& r);
    void fallo();
    // What a reset that settles a lost reply found: done (`hecho`, with its
    // title), not done ("INTENTE NUEVAMENTE "), or not known (`desconocido`).
    void avisar(Desenlace desenlace, const QString& hecho, const QString& titulo, const QString& desconocido);
    std::vector<CentroHipico> centros() const;
    template <class Preparar, class Procesar>
    void procesar(Preparar preparar, Procesar procesar, const QString& texto, const QString& titulo,
                  const QString& que);

    QComboBox* Combo_Hipodromo = nullptr;
    QComboBox* Combo_Hipicos = nullptr;
    std::array<QLineEdit*, NumCasillas> Text_Datos{};
    QLabel* Label15 = nullptr;  // Label15(0), "Carrera" beside the race box
    std::array<QLineEdit*, 3> Text_divExoticas{};
    std::array<QComboBox*, 3> Combo_Factor{};
    QPushButton* Btn_Exacta = nullptr;
    QPushButton* Btn_Trifecta = nullptr;
    QPushButton* Btn_Superfecta = nullptr;
    QCheckBox* Check_Limpiar = nullptr;
    QPushButton* Boton_procesar = nullptr;
    QPushButton* BtnLimpiar = nullptr;
    QPushButton* Btn_SalirProcesar = nullptr;

protected:
    bool eventFilter(QObject* obj, QEvent* ev) override;

private:
    void construir();
    void procesarExotica(JuegoExotico j);
    ContextoAdmin& c_;
};

// A processing click: the checks, the question when the race (game) was
// processed before, the processing, the confirmation. A refusal shows its
// message; any failure "INTENTE NUEVAMENTE ", with nothing of it kept; a
// lost reply that could not be looked up says so.
template <class Preparar, class Procesar>
void MarcoResultados::procesar(Preparar preparar, Procesar procesar, const QString& texto, const QString& titulo,
                               const QString& que)
{
    try {
        const auto p = preparar();
        if (p.rechazo) {
            rechazar(*p.rechazo);
            return;
        }
        if (p.procesada &&
            ui::msgBox(TextosResultados::YaProcesada, ui::Buttons::YesNo, ui::Icon::Critical,
                       TextosResultados::TituloYaProcesada, &c_.ventana(), ui::Answer::No) != ui::Answer::Yes)
            return;
        const auto r = procesar(p);
        switch (r.desenlace) {
        case Desenlace::Hecho:
            break;
        case Desenlace::NoHecho:
            fallo();
            return;
        case Desenlace::Desconocido:
            ui::msgBox(TextosResultados::SinConfirmar(que), ui::Buttons::Ok, ui::Icon::Critical,
                       TextosResultados::TituloError, &c_.ventana());
            return;
        }
        if (r.rechazo) {
            rechazar(*r.rechazo);
            return;
        }
    } catch (const std::exception&) {
        fallo();
        return;
    }
    // The window shows what the processing left (the race's sale closed)
    // while it says so.
    c_.carreraCambiada();
    ui::msgBox(texto, ui::Buttons::Ok, ui::Icon::Information, titulo, &c_.ventana());
}

