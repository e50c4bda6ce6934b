// "Hipódromos": the racetracks of hipodromos (name, status, class) and, in
// the frame "REGLAS", the payout caps of a class (hipodromos_reglas).
#pragma once

#include "masterdata/Hipodromos.h"
#include "masterdata/Mantenimiento.h"

#include <array>
#include <optional>

class QComboBox;
class QFrame;
class QLabel;

namespace ui {
class DataGrid;
}

class Form_Hipodromos : public Mantenimiento {
    Q_OBJECT
public:
    explicit Form_Hipodromos(QWidget* parent = nullptr);

    void Form_Load();

    void Guardar() override;
    void Modificar() override;
    void Eliminar() override;
    void LIMPIAR() override;
    void Mostrar() override;
    void Desbloqueo() override;
    void Bloquear_Text() override;
    void Llenar_datagrip() override;
    db::RecordsetPtr ListaNavegacion() const override { return rs_lista; }

    void Text_Hipodromo_Change();
    void DataGrid1_Click();
    void Command1_Click();            // "REGLAS"
    void Btn_GuardarGeneral_Click();  // "GUARDAR CAMBIOS"
    void Btn_Salir_Click();           // "SALIR"

    QFrame* Frame_Principal = nullptr;
    QLineEdit* Text_Hipodromo = nullptr;
    QFrame* Shape1 = nullptr;
    std::array<QLabel*, 14> N{};
    QComboBox* Combo1 = nullptr;
    QComboBox* Combo_Clase = nullptr;
    QPushButton* Command1 = nullptr;
    ui::DataGrid* DataGrid1 = nullptr;
    QFrame* FrameReglas = nullptr;
    std::array<QLineEdit*, TopesClase::Cantidad> Text_datos2{};
    QPushButton* Btn_GuardarGeneral = nullptr;
    QPushButton* Btn_Salir = nullptr;

    // The browse list, which the grid shows too: the window's own result.
    db::RecordsetPtr rs_lista;
    // The racetrack shown (its id_hipodromo); empty while none is.
    std::optional<qlonglong> id_mostrado;
    // The class whose caps the frame holds; empty when its fill failed.
    std::optional<qlonglong> clase_reglas;

    static const QString MensajeNombreExiste;
    static const QString MensajeClaseInvalida;
    static const QString MensajeNoExiste;
    static const QString MensajeSinClase;
    static const QString MensajeClaseNoExiste;

protected:
    bool eventFilter(QObject* obj, QEvent* ev) override;

private:
    void LlenarLista(const std::optional<QString>& filtro);
    void LlenarClases();
    // The racetrack as the fields hold it.
    FichaHipodromo Ficha() const;
    void AvisarClaseInvalida();
    void CargarReglas();
};
