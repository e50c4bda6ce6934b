// "Control de Centro Hipicos": the betting centres of centroshipicos, their
// contact and company data, group, commissions, auction settings and
// maximum bets, with the centre lists by group and by text, and the
// renaming of a centre's entry in grupos.
#pragma once

#include "masterdata/Centros.h"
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
    // The refusal of percentage box i (9 to 13) holding `texto`: the box
    // by its caption and frame, the text, and why.
    static QString MotivoCajaPorcentaje(int i, const QString& texto);

protected:
    void closeEvent(QCloseEvent* ev) override;

private:
    // The centre the fields hold, read for storing; false (after the
    // message, with the focus on the box) when a number cannot be read.
    bool LeerValores(FichaCentro& v);
    void LlenarGrupos(QComboBox* combo);
    void MostrarCentro(qlonglong id_ch);
    // Shows a centre list in the grid, with the captions of the group
    // list or of the other two.
    void MostrarLista(const db::RecordsetPtr& lista, bool porGrupo);
};
