// "Control de Centro Hipicos": the betting centres of centroshipicos, their
// contact and company data, group, commissions, auction settings and
// maximum bets, with the centre lists by group and by text, and the
// renaming of a centre's entry in grupos.
#pragma once

#include "core/Monto.h"
#include "core/Numeros.h"

#include <optional>

#include "masterdata/Mantenimiento.h"

#include <array>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QFrame;
class QGroupBox;
class QLabel;

namespace ui {
class DataGrid;
}

// Readings of the centre's numeric boxes. The workstations write decimals
// with a comma; both readings below take a comma or a point as the decimal
// mark (LeerDecimal), refuse what cannot be read unambiguously ("12.500",
// "12abc") and read the empty box as 0.
// A percentage (por_remate, por_rematecasa, por_ch, por_casa, por_admin):
// rounded to hundredths, within what the column holds (+-99999.99).
bool LeerPorcentaje(const QString& texto, double& valor);
// A maximum bet (apuesta_maxwin, _maxplace, _maxshow): a whole number
// (LeerEntero: "2.5" and "-3" are refused, not rounded) that the column
// holds (up to 2147483647).
NumeroTipeado LeerEnteroCentro(const QString& texto);
// The largest payment of one bet (maxapagarjuegos): an amount rounded to
// cents that the column holds (below 10^12).
std::optional<Monto> LeerMontoCentro(const QString& texto);
// The affiliation number: a whole number (LeerEntero: "0012" is 12, "A12"
// and "12,7" are refused), up to 18 digits.
NumeroTipeado LeerAfiliacion(const QString& texto);

class Form_Hipicos : public Mantenimiento {
    Q_OBJECT
public:
    explicit Form_Hipicos(QWidget* parent = nullptr);

    void Form_Load();

    void Guardar() override;
    void Modificar() override;
    void Eliminar() override;
    void LIMPIAR() override;
    void Mostrar() override;
    void Desbloqueo() override;
    void Bloquear_Text() override;
    void Llenar_datagrip() override;
    db::RecordsetPtr ListaNavegacion() const override;

    void DataGrid1_Click();
    void Combo1_Click();
    void Text_Grupo_Change();
    void Text_Grupo_Enter();
    void Command2_Click();  // "Cambiar Nombre"

    QFrame* Frame_Principal = nullptr;
    std::array<QLabel*, 19> Etiquetas{};  // the caption of each Text_datos(i)
    QComboBox* Combo_grupo = nullptr;
    QDateEdit* DTPicker1 = nullptr;
    QPushButton* Command2 = nullptr;
    QGroupBox* Frame6 = nullptr;
    std::array<QGroupBox*, 2> Frame2{};
    QCheckBox* Check1 = nullptr;
    QComboBox* Combo1 = nullptr;
    QLineEdit* Text_Grupo = nullptr;
    ui::DataGrid* DataGrid1 = nullptr;

    // The id_ch of the first centre the last name search found; empty when
    // it found none.
    QString id_encontrado;

    static const QString MensajeExiste;
    static const QString MensajeNoExiste;
    static const QString MensajeGrupoNoExiste;

protected:
    void closeEvent(QCloseEvent* ev) override;

private:
    // What the boxes hold, read for storing; false (after the message)
    // when a number cannot be read.
    struct Valores {
        std::array<QString, 9> textos;  // boxes 0 to 8, without outer blanks
        std::array<double, 5> porcentajes{};  // boxes 9 to 13
        std::array<qlonglong, 3> maximos{};   // boxes 14 to 16
        Monto maxapagar;                      // box 17
        qlonglong afiliacion = 0;             // box 18
    };
    bool LeerValores(Valores& v);
    qlonglong GrupoElegido(bool ultimo);
    void LlenarGrupos(QComboBox* combo);
    void MostrarCentro(qlonglong id_ch);
    void LlenarLista(const QString& sql, const db::Params& valores, bool porGrupo);
};
