// "CONTROL DE CIERRE DE CARRERAS": while it is open, every 10 seconds it
// closes the sales of every race of the business date whose post time has
// passed against the server time; it lists the day's races with their sale
// state and moves the post times of open races by a number of minutes.
// A separate top-level window of fixed size, centred on the screen, with no
// taskbar entry.
//
// The automatic closing (Timer1) reads the configuration row and runs one
// UPDATE (racecontrol/CierreCarreras); it shows no box, and a tick while
// another is still running does nothing. When it closed something the list
// shows every race of the day. Frame_Cerrador stops it with a click (red)
// and starts it with a double-click (green).
#pragma once

#include "racecontrol/CierreCarreras.h"
#include "core/AvisoEscritura.h"

#include <QString>
#include <QWidget>

#include <array>

class Pulsable;
class QComboBox;
class QLabel;
class QPushButton;
class QTimer;
namespace ui {
class DataGrid;
}

namespace TextosVeC {
inline const QString Titulo = QStringLiteral("CONTROL DE CIERRE DE CARRERAS");
inline const QString ErrorCarrera = QStringLiteral("Error actualizando la carrera: ");
inline const QString TituloError = QStringLiteral("VERIFICARLA AL RATO");
inline const QString CorrimientoDesconocido =
    TextoDesconocido(QStringLiteral("CORRER LA HORA DE LA CARRERA"), QStringLiteral("QUEDÓ CORRIDA"),
                     QStringLiteral("REVISE LA HORA DE LA CARRERA ANTES DE CORRERLA DE NUEVO"));
inline const QString AyudaCerrador = QStringLiteral("Activador del cerrador automatico");
}  // namespace TextosVeC

class Form_VeC : public QWidget {
    Q_OBJECT
public:
    explicit Form_VeC(QWidget* parent = nullptr);

    // Centres the window; the automatic closing runs, the list is empty.
    void Form_Load();

    void Timer1_Timer();
    void Frame_Cerrador_Click();
    void Frame_Cerrador_DblClick();
    void Combo_Hip_GotFocus();
    void Combo_Hipodromo_GotFocus();
    void Combo1_GotFocus();
    void Command1_Click();  // "Ver Todas"
    void Command2_Click();  // "Ver Abiertas"
    void Command3_Click();  // "Ver Cerradas"
    void Btn_Minutes_Click(int index);  // 0 "+" later, 1 "-" earlier

    Pulsable* Frame_Cerrador = nullptr;
    QTimer* Timer1 = nullptr;
    QComboBox* Combo_Hip = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;
    QPushButton* Command3 = nullptr;
    ui::DataGrid* DataGrid1 = nullptr;
    QComboBox* Combo_Hipodromo = nullptr;
    QComboBox* Combo1 = nullptr;
    QComboBox* Combo_Tiempo = nullptr;
    std::array<QPushButton*, 2> Btn_Minutes{};

protected:
    void closeEvent(QCloseEvent* ev) override;

private:
    // The list of the day `fecha` (the configuration row's date), its
    // columns set as Ver_DatagridC sets them.
    void mostrarLista(ListaCarreras lista, const QString& hipodromo, const QDate& fecha);
    // A list button: the configuration row read again, then the list; an
    // error ends the click without a message.
    void verLista(ListaCarreras lista);
    void fijarCerrador(bool activo);
    void llenarHipodromos(QComboBox* combo, bool conTodos);

    bool cerrando_ = false;
};
