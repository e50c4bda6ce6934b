// "CONFIGURACION DE IMPRESIÓN": shows and changes the workstation's printer
// settings (core/ConfImpresora.h) and writes them to its settings file.
#pragma once

#include <QWidget>

class QComboBox;
class QFrame;
class QLabel;
class QPushButton;

class Form_ConfImpresion : public QWidget {
    Q_OBJECT
public:
    explicit Form_ConfImpresion(QWidget* parent = nullptr);

    QFrame* Shape1 = nullptr;
    QComboBox* Combo1 = nullptr;  // print tickets: "SI" / "NO"
    QComboBox* Combo2 = nullptr;  // the target
    QComboBox* Combo3 = nullptr;  // font size (page printer only)
    QComboBox* Combo4 = nullptr;  // barcode: "SI" / "NO" (page printer only)
    QLabel* N[4] = {};            // captions: PUERTO, TAMAÑO LETRA, CODIGO DE BARRAS, IMPRESIÓN DE TICKET
    QPushButton* Command1 = nullptr;

    // Runs when the window is made: reads the settings file and shows it.
    void Form_Load();
    // A choice from the target list: the size and barcode boxes show only
    // for the page printer ("WINDOWS2:"); empty, they show the settings'
    // size and barcode.
    void Combo2_Click();
    // "Guardar Cambios". A target printing refuses is not saved: a message
    // names the allowed kinds.
    void Command1_Click();

protected:
    void showEvent(QShowEvent* ev) override;

private:
    void MostrarOpcionesPagina(bool visible);
};

inline const QString MensajeCambiosGuardados = QStringLiteral("Los cambios se han realizado con exito");
inline const QString TituloConfImpresion = QStringLiteral("Configuración del Sistema");
