// The picks panel of the results panel (Frame_Picks2, opened by "Piks"):
// the pick game, the per-race view of its sale flags with "Abrir" and
// "Cerrar", and the five result frames (pick 2 to pick 6) with their boxes,
// dividend base, "Procesar Carrera" and "Limpiar". The five frames are one
// frame built and handled from the fixed table of the games
// (picks_results/ResultadosPicks); the panel keeps nothing but the date and
// racetrack of the view on screen, which its rows' races belong to.
#pragma once

#include "picks_results/ResultadosPicks.h"
#include "core/Apariencia.h"

#include <QObject>

#include <array>
#include <vector>

class ContextoAdmin;
class QWidget;
class MarcoResultados;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

namespace ColorPicks {
constexpr quint32 Panel = 0x00400040;
constexpr quint32 Carreras = GrisBoton;
constexpr quint32 NumeroCarrera = 0x00808080;  // grey ground of a row's race number
constexpr quint32 Abierta = 0x0000C000;
constexpr quint32 Cerrada = 0x000000FF;
constexpr quint32 SinMostrar = GrisBoton;
constexpr quint32 Juego = 0x00FAE7C9;
constexpr quint32 JuegoFoco = 0x0080FFFF;
}  // namespace ColorPicks

constexpr int NumFilasVista = 18;

// A result frame: Framep2 .. FrameP6 with Text_DatosP .. Text_DatosP6,
// Combo_Factor(3 .. 7), BtnPick2 .. BtnPick6 and its "Limpiar".
struct MarcoResultadoPick {
    QFrame* marco = nullptr;
    std::vector<QLineEdit*> casillas;
    QComboBox* factor = nullptr;
    QPushButton* procesar = nullptr;
    QPushButton* limpiar = nullptr;
};

class PanelPicks : public QObject {
    Q_OBJECT
public:
    PanelPicks(ContextoAdmin& c, MarcoResultados& m);
    static PanelPicks* De(const QWidget& ventana);

    void Btn_Picks2_Click();
    void Btn_SalirFramePIcks_Click();
    void Combo_Juego2_GotFocus();
    void Combo_Juego2_Click();
    void Btn_ConfPicks_Click();
    void Command5_Click();  // "Abrir"
    void Command3_Click();  // "Cerrar"
    void Btn_PremiarPks_Click();
    // "Procesar Carrera" and "Limpiar" of the frame of a pick of n legs.
    void Procesar(int piernas);
    void Limpiar(int piernas);
    // Key press of box i of a frame (Windows-1252 code, after the frame's
    // filter); true when the key was taken.
    bool Casilla_KeyPress(int piernas, int i, int codigo);

    MarcoResultadoPick& Marco(int piernas) { return marcos_[piernas - 2]; }

    QPushButton* Btn_Picks2 = nullptr;
    QFrame* Frame_Picks2 = nullptr;
    QComboBox* Combo_Juego2 = nullptr;
    QPushButton* Btn_ConfPicks = nullptr;
    QPushButton* Btn_PremiarPks = nullptr;
    QPushButton* Btn_SalirFramePIcks = nullptr;
    QFrame* Frame_PC = nullptr;
    QFrame* FrameCarreras = nullptr;
    std::array<QLabel*, NumFilasVista> LabelCarreras{};
    std::array<QFrame*, NumFilasVista> Frame_Gan{};
    std::array<QCheckBox*, NumFilasVista> Check_Pks{};
    QLabel* Label_MasCarreras = nullptr;  // the view holds more races than rows
    QPushButton* Command5 = nullptr;
    QPushButton* Command3 = nullptr;

protected:
    bool eventFilter(QObject* obj, QEvent* ev) override;

private:
    void construir();
    void construirMarco(const picks_results::MiembroPick& m);
    void abrirCerrar(bool abrir);
    // The game and racetrack of the panel, refused with the view's
    // messages; null when refused.
    const picks_results::MiembroPick* juego();
    std::optional<int> hipodromo();

    ContextoAdmin& c_;
    MarcoResultados& m_;
    std::array<MarcoResultadoPick, picks_results::NumPicks> marcos_{};
    // The view on screen: its date and racetrack, and the race of each row.
    QDate fechaVista_;
    int hipodromoVista_ = 0;
    std::array<int, NumFilasVista> carreraFila_{};
};

// Adds the picks panel to every administration window's results panel
// (after the results subsystem's extension).
void RegistrarResultadosPicks();
