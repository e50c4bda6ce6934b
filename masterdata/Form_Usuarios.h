// "CONTROL DE USUARIOS": the accounts of usuarios, their levels and
// passwords, and the suspension, reactivation and release of every user of
// a betting centre at once.
#pragma once

#include "masterdata/Mantenimiento.h"
#include "masterdata/Usuarios.h"

#include <array>

class QComboBox;
class QDateEdit;
class QFrame;
class QLabel;

namespace ui {
class DataGrid;
}

class Form_Usuarios : public Mantenimiento {
    Q_OBJECT
public:
    explicit Form_Usuarios(QWidget* parent = nullptr);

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

    void DataGrid_Usuarios_Click();
    void Combo_Carreras2_Click();
    void Command1_Click();  // "Suspender"
    void Command2_Click();  // "Activar"
    void Command3_Click();  // "Limpiar"

    QFrame* Frame_Principal = nullptr;
    std::array<QLabel*, 9> Label1{};
    QComboBox* Combo_estatus = nullptr;
    QComboBox* Combo_grupo = nullptr;
    QComboBox* Combo_nivel = nullptr;
    QDateEdit* DTPicker1 = nullptr;
    QFrame* Line1 = nullptr;
    QComboBox* Combo_Carreras2 = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;
    QPushButton* Command3 = nullptr;
    ui::DataGrid* DataGrid_Usuarios = nullptr;

    // The browse list: the window's own result.
    db::RecordsetPtr rs_lista;

    static const QString MensajeCentroInvalido;
    static const QString MensajeUsuarioExiste;
    static const QString MensajeNoExiste;

protected:
    void closeEvent(QCloseEvent* ev) override;

private:
    void LlenarCentros(QComboBox* combo);
    // The user as the fields hold it, with this date.
    FichaUsuario Ficha(const QDate& fecha) const;
    void AvisarCentroInvalido();
    void AccionCentro(AccionUsuariosCentro accion);
};
