#include "core/Ajustes.h"
#include "core/ModuloDatos.h"

#include <QApplication>
#include <QLabel>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Morvik"));
    CargarAjustes();
    cadena_conexion = Ajustes().conexion_central;
    Conectar_Servidor(cadena_conexion);

    QString estado = QStringLiteral("Sin conexión con el servidor");
    if (conexion_central->isOpen()) {
        try {
            Abrir_Configuracion();
            estado = QStringLiteral("Conectado. Fecha de la jugada: %1")
                         .arg(rs_configuracion->field(QStringLiteral("fecha")).toDate().toString(QStringLiteral("dd-MM-yyyy")));
        } catch (const db::DbError& e) {
            estado = e.message();
        }
    }
    QLabel ventana(estado);
    ventana.setWindowTitle(QStringLiteral("Morvik"));
    ventana.resize(480, 120);
    ventana.show();
    return app.exec();
}
