// The auction window "Remate Internacional": a separate top-level window
// that runs the auction of one race at a time on a board of 16 horse rows
// for the operator's centre. This file holds its shell (menus, the
// open-race frame, the arrows, the calculator), the board's loading and
// state, the 5-second refresh, the entry of bids, buyers and
// pot with the keys that carry the entry along, the invalidation of a
// horse, the pot rounding, the percentage change and the house purchase of
// every horse.
//
// What the cells hold, their stored texts, the totals, the percentage and
// the check of a typed amount live in the board's model (TableroRemate);
// the window shows it and hands it what is typed. The controls are the
// window's own; tests find them by their object names.
//
// Each bid, buyer and pot cell remembers its stored text. Leaving a cell
// stores it (one statement) only when its value differs from the stored
// one, so a board never writes a stale value over what another workstation
// stored. A bid or pot the board refuses (a text that is no amount, more
// than an amount column holds, or more than the totals hold) is never
// stored: the user is told why and the cell shows the stored value again.
// A store that fails marks its cell, which is stored again when next left
// and which the refresh leaves alone. The totals show only what is stored,
// whatever a cell shows meanwhile; the cells of a row without a horse take
// nothing.
#pragma once

#include "auction/Remates.h"
#include "auction/TableroRemate.h"
#include "platform/ui/RefreshedList.h"

#include <QDateTime>
#include <QMainWindow>
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>

class QComboBox;
class QDateEdit;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;
class QAction;
class Pulsable;

class Form_SubastaINT_2T : public QMainWindow {
    Q_OBJECT
public:
    static constexpr int N = FilasTablero;

    static constexpr int IntentosClave = BloqueoClave::Intentos;
    static constexpr int MinutosBloqueo = BloqueoClave::Minutos;

    // A board with a memory of its own, or sharing the run's memory (its
    // race and the percentage change's guard) with the board windows
    // opened before it.
    explicit Form_SubastaINT_2T(QWidget* parent = nullptr, std::shared_ptr<MemoriaTablero> memoria = nullptr);
    ~Form_SubastaINT_2T() override;

    // The board's model: its cells, totals, percentage, race and guard.
    TableroRemate& tablero() { return tablero_; }
    const TableroRemate& tablero() const { return tablero_; }

    // Handlers.
    void Form_Load();
    void ac_menu_Click();
    void cal_menu_Click();
    void salirsubasta_menu_Click();
    void cpm_Click();
    void dupli_menu_Click();
    void Combo_Hipodromo_GotFocus();
    void Combo_Hipodromo_Click();
    void Bton_AbriC_Click();
    void Btn_Left_Click();
    void Btn_Right_Click();
    void Image1_Click() { ac_menu_Click(); }
    void Image2_Click() { cal_menu_Click(); }
    void Image4_Click();
    // The board's race report: settles the race shown, stores the house
    // share, prints "REPORTE REMATE".
    void Btn_Imprimir_Click();
    // The frame "REPORTE POR CARRERA": a race of a racetrack racing on the
    // business date, chosen in the frame, reported short or full, or its
    // buyer tickets printed.
    void reporte_menu_Click();
    void Image7_Click();
    void Combo_Hipo2_GotFocus();
    void Combo_Hipo2_Click();
    void Command_rpt_resumido_Click();
    void Command6_Click();
    void Command7_Click();
    // The frame "REPORTE DIARIO": the daily auction report of its date.
    void rpt_dia_Click();
    void Image3_Click();
    void Command4_Click();
    void Timer2_Timer();

    // The board's cells (i: the row, 0 to 15). The key handlers take the
    // Windows-1252 code of a key press, or the key of a key down, and
    // return whether they took the key.
    bool Text_Tabla1_KeyPress(int i, int codigo);
    bool Text_Tabla2_KeyPress(int i, int codigo);
    bool Text_Mesa1_KeyPress(int i, int codigo);
    bool Text_Mesa2_KeyPress(int i, int codigo);
    bool Text_Pote_KeyPress(int codigo);
    bool Celda_KeyDown(const QLineEdit* celda, int tecla);
    void Text_Tabla1_LostFocus(int i);
    void Text_Tabla2_LostFocus(int i);
    void Text_Mesa1_LostFocus(int i);
    void Text_Mesa2_LostFocus(int i);
    void Text_Pote_LostFocus();
    // "REDONDEAR REMATE": the pot that makes the board total a final amount.
    void Label2_Click();
    // A click on a horse's number asks, once the double-click interval has
    // passed without a second click, and invalidates the horse; a
    // double-click restores an invalidated horse and does nothing to
    // another.
    void Label_numero_Click(int i);
    void Label_numero_DblClick(int i);
    void InvalidarFila(int i);
    bool clicPendiente(int i) const;

    // Board procedures.
    void LIMPIAR();
    void LimpiarTG();
    void CargarCarrera();
    void MostrarCarrera(const EstadoRemate& estado);
    void Cuadrar();
    void Calcular();
    void Calcular_Tabla1();
    void Calcular_Tabla2();

    // Whether the board shows a race whose cells take typing.
    bool tableroBloqueado() const { return bloqueado_; }
    // The text a cell was last loaded with, refreshed to or stored as: a
    // cell whose text differs holds a change not stored yet.
    QString guardado(const QLineEdit* celda) const;
    // How a cell stands against its stored value: stored, or its store
    // failed (it is stored again when next left).
    using EstadoCelda = TableroRemate::EstadoCelda;
    EstadoCelda estadoCelda(const QLineEdit* celda) const;

protected:
    bool eventFilter(QObject* o, QEvent* ev) override;
    void closeEvent(QCloseEvent* ev) override;

private:
    // Controls, each named as itself (a control array's element as
    // "Text_Tabla1(3)"): tests find them by their names.
    QWidget* Frame_principal = nullptr;
    QFrame* Frame_OpenRace = nullptr;
    QComboBox* Combo_Hipodromo = nullptr;
    QComboBox* Combo_C_hip = nullptr;
    QPushButton* Bton_AbriC = nullptr;
    Pulsable* Image4 = nullptr;
    QLabel* Label_carrera = nullptr;
    std::array<QLabel*, 2> Label_Barner{};
    QLabel* Label_estado = nullptr;
    QLabel* Label_Hipodromo = nullptr;
    Pulsable* Btn_Left = nullptr;
    Pulsable* Image1 = nullptr;
    Pulsable* Btn_Imprimir = nullptr;
    Pulsable* Image2 = nullptr;
    Pulsable* Btn_Right = nullptr;
    QTimer* Timer2 = nullptr;

    QFrame* Frame_ReporteCarrera = nullptr;
    QComboBox* Combo_Hipo2 = nullptr;
    QDateEdit* DTPicker1 = nullptr;
    QComboBox* Combo_Carreras = nullptr;
    QPushButton* Command_rpt_resumido = nullptr;
    QPushButton* Command6 = nullptr;
    QPushButton* Command7 = nullptr;
    Pulsable* Image7 = nullptr;

    QFrame* Frame_Diario = nullptr;
    QDateEdit* DTPicker2 = nullptr;
    QPushButton* Command4 = nullptr;
    Pulsable* Image3 = nullptr;

    Pulsable* Label2 = nullptr;  // "Pote": its click rounds the pot
    QLabel *Label1 = nullptr, *Label3 = nullptr, *Label4 = nullptr, *Label5 = nullptr,
           *Label6 = nullptr;
    QLineEdit* Text_Pote = nullptr;
    QLineEdit* text_total_t1 = nullptr;
    QLineEdit* text_total_t2 = nullptr;
    QLineEdit* Text_TotalTabla = nullptr;

    std::array<Pulsable*, N> Label_numero{};
    std::array<QLabel*, N> Label_caballos{};
    std::array<QLineEdit*, N> Text_Tabla1{}, Text_Mesa1{}, Text_Tabla2{}, Text_Mesa2{};
    // A row's banner ("RETIRADO", "INVALIDADO") over the row.
    std::array<QLineEdit*, N> Text_ETI_RET{};

    QAction *cpm = nullptr, *cal_menu = nullptr, *salirsubasta_menu = nullptr, *dupli_menu = nullptr,
            *ac_menu = nullptr, *reporte_menu = nullptr, *rpt_dia = nullptr;

    void construir();
    void construirFila(int i);
    void construirReportes();
    // The racetracks racing on the business date; none when they cannot be
    // read.
    std::optional<ui::ListItems> listaHipodromos();
    void cajaHipodromos(QComboBox* combo);
    // The frame's race for a report: the date of DTPicker1, the racetrack
    // named in Combo_Hipo2 and the race Combo_Carreras begins with; none,
    // after the message, when the racetrack is no racetrack.
    std::optional<ClaveCarrera> carreraDelMarco();
    void ponerCarrera();
    void aplicarEstado(bool abierta);
    // A row as the model holds it: its horse, its banner (scratched,
    // invalidated), which of its cells take the focus and typing, the house
    // colour of its bids and its cells' texts.
    void mostrarFila(int i);
    void mostrarTablero();
    // A row's mark (scratched, invalidated) in front of its row.
    void levantarMarca(int i);
    void fijarNumero(int i, int nu_caballo);
    void fijarCelda(QLineEdit* celda, const QString& texto);
    void casaResaltada(int tanda, int i);
    std::optional<ClaveCarrera> carreraMostrada() const;
    // Stores a cell when its value differs from the stored one. `siempre`:
    // whatever the user's level (the automatic round-2 bid, Enter in the
    // pot, the pot rounding).
    void guardarPuja(int i, int tanda, bool siempre);
    void guardarComprador(int i, int tanda);
    void guardarPote(bool siempre);
    // Runs one store of a cell: on success the stored text follows; on a
    // failure or a row that is gone the cell is marked and the user told once.
    void escribirCelda(QLineEdit* celda, const QString& que, const std::function<qlonglong()>& escribir);
    void marcarCelda(QLineEdit* celda, EstadoCelda estado, const QString& aviso);
    // The server already holds what the cell shows: it is its stored text.
    void yaGuardada(QLineEdit* celda);
    // The amount of a bid or pot cell, when the board takes it: a text that
    // is no amount, one beyond what an amount column holds, or a changed
    // amount the board's totals cannot hold is refused with a message that
    // says why, and the cell (and every total) shows its stored text again.
    std::optional<Monto> montoAceptado(QLineEdit* celda, bool pote);
    // Stores the cell that has the focus before the board changes race or
    // the window closes.
    void guardarCeldaConFoco();
    bool mover(QWidget* destino);
    // The nearest row above row i that takes entry (neither invalidated,
    // scratched nor hidden); -1 when there is none.
    int filaAnterior(int i) const;
    QString nombreFila(int i) const;
    void restaurarFila(int i);
    // The model's cell of an entry control.
    std::optional<CeldaTablero> celdaDe(const QObject* control) const;
    // The control shows the model's text and mark of its cell; the totals
    // show the model's totals.
    void mostrarCelda(QLineEdit* celda);
    void mostrarTotales();
    // A cell's text changed on screen (typed, or cleared by the board).
    void celdaEscrita(QLineEdit* celda);

    TableroRemate tablero_;
    std::map<const QObject*, std::pair<int, int>> celdas_;  // cell: column (0 T1, 1 M1, 2 T2, 3 M2), row
    std::array<QTimer*, N> clics_{};
    bool bloqueado_ = false;
    bool exceso_ = false;        // the race has more horses than the board
    bool cargada_ = false;       // a race is on the board
    bool refrescando_ = false;
    std::optional<CargaRemate> carga_;
};
