// "IINGRESO DE CARRERAS": the race cards. For a racetrack, a date and a race
// number the administrator enters the horses one by one (name, number, post
// time), looking names up in the names already used; the lower half lists
// the race's horses, where each row scratches, reinstates, renames or
// deletes its horse; the right-hand grid shows any stored race and deletes
// it; the buttons on the right purge old race, log and auction rows.
#pragma once

#include "masterdata/Carreras.h"

#include <QString>
#include <QWidget>

#include <array>

class QComboBox;
class QDateEdit;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace ui {
class DataGrid;
}

class Form_Carreras : public QWidget {
    Q_OBJECT
public:
    static constexpr int Filas = 26;

    explicit Form_Carreras(QWidget* parent = nullptr);

    // Window load: both dates at the workstation's date, the frame centred.
    void Form_Load();

    // Named procedures: the horse rows from the left-hand choice, and the
    // right-hand grid from the right-hand choice.
    void MostrarCarrera();
    void Llenar_DataGrid();

    // Event handlers. A KeyPress handler takes the key's Windows-1252 code
    // and returns the code to keep (0 swallows the key).
    void Bton_Salir_Click();
    void Combo_Hipodromo_GotFocus();
    void Text_caballo_Change();
    int Text_caballo_KeyPress(int KeyAscii);
    void DataGrid_Carrera_Click();
    int DataGrid_Carrera_KeyPress(int KeyAscii);  // Enter: the second way to choose a name
    void Text_CaballoSel_GotFocus();
    int Text_CaballoSel_KeyPress(int KeyAscii);
    int Text_nucab_KeyPress(int KeyAscii);
    void Boton_Aceptar_Click();
    void Combo_Carreras_Change();
    void Combo_Carreras_Click();
    void Combo_Carreras2_Change();
    void Combo_Carreras2_Click();
    void Bton_Ret_Click(int Index);
    void Bton_Ret_DblClick(int Index);
    void Bton_Eliminar_Click(int Index);
    int Label_caballos_KeyPress(int Index, int KeyAscii);
    void Command1_Click();
    void Command3_Click();
    void Command4_Click();
    void Command5_Click();
    void Command6_Click();

    // The horse name currently chosen.
    QString caballo_seleccionado;

    // The horse each row shows (none: key 0).
    const CaballoCarrera& filaCaballo(int i) const { return filas_[static_cast<size_t>(i)]; }

    QFrame* Frame_Principal = nullptr;
    QFrame* Shape_Carrera = nullptr;   // the yellow panel behind date, race and post time
    QFrame* Shape_Derecha = nullptr;   // the white border around the right-hand side
    QFrame* Shape_Caballo = nullptr;   // the panel behind the chosen name and number
    std::array<QLabel*, 9> Label1{};
    QComboBox* Combo_Hipodromo = nullptr;
    QLineEdit* Text_caballo = nullptr;
    ui::DataGrid* DataGrid_Carrera = nullptr;
    QDateEdit* DTPicker1 = nullptr;
    QComboBox* Combo_Carreras = nullptr;
    std::array<QComboBox*, 2> Combo_Tiempo{};
    QLineEdit* Text_CaballoSel = nullptr;
    QLineEdit* Text_nucab = nullptr;
    QPushButton* Boton_Aceptar = nullptr;
    QPushButton* Command1 = nullptr;
    QDateEdit* DTPicker2 = nullptr;
    QComboBox* Combo_Carreras2 = nullptr;
    ui::DataGrid* DataGrid_Carrera2 = nullptr;
    QPushButton* Command6 = nullptr;
    QPushButton* Command3 = nullptr;
    QPushButton* Command4 = nullptr;
    QPushButton* Command5 = nullptr;
    QPushButton* Bton_Salir = nullptr;
    std::array<QLineEdit*, Filas> Label_numero{};
    std::array<QLineEdit*, Filas> Label_caballos{};
    std::array<QToolButton*, Filas> Bton_Ret{};
    std::array<QToolButton*, Filas> Bton_Eliminar{};

protected:
    bool eventFilter(QObject* obj, QEvent* ev) override;
    void closeEvent(QCloseEvent* ev) override;
    void showEvent(QShowEvent* ev) override;

private:
    void crearControles();
    // The race chosen on the left (DTPicker1, Combo_Carreras) and on the
    // right (DTPicker2, Combo_Carreras2), both on the racetrack of
    // Combo_Hipodromo. Raise db::DbError when the racetrack lookup fails.
    ClaveCarrera carreraIzquierda();
    void cambiarRetiro(const CaballoCarrera& c, bool retirar);
    ClaveCarrera carreraDerecha();
    // Shows a failed statement's message; `accion` says what was not done.
    // The box of a write not done or not known (none when done); true when
    // done.
    bool avisarEscritura(const ResultadoEscritura& r, const QString& alHacer, const QString& quedo,
                         const QString& revise);
    void mostrarFallo(const QString& accion, const QString& detalle);
    void avisoValidacion(const QString& texto, QWidget* campo);
    // Clears Text_caballo, which runs the name search over all names, also
    // when the box is empty already.
    void limpiarTextCaballo();

    std::array<CaballoCarrera, Filas> filas_{};
    bool maximizada_ = false;
};
