#include "core/Ajustes.h"
#include "core/BDLocal.h"
#include "core/FijarCodigoAnulacion.h"
#include "core/MenuPrincipal.h"
#include "core/frmLogin.h"
#include "platform/print/RawPrinter.h"
#include "platform/ui/BusyCursor.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/RefreshedList.h"
#include "platform/ui/Twips.h"

#include <QApplication>

#include <cstdio>

#include "app/Ventanas.h"

int main(int argc, char* argv[])
{
    // "--fijar-codigo-anulacion N": stores the hash of override code N
    // (read from the standard input) in the settings file and ends; it
    // needs no display.
    for (int i = 1; i < argc; ++i) {
        if (QString::fromLocal8Bit(argv[i]) == OpcionFijarCodigoAnulacion) {
            QCoreApplication app(argc, argv);
            return FijarCodigoAnulacion(QCoreApplication::arguments(), RutaAjustes(), stdin, stderr);
        }
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Morvik"));
    ui::setApplicationTitle(QStringLiteral("Morvik"));
    ui::speakSpanish();
    ui::keepMousePicks();
    ui::useDesignDefaults();
    ui::BusyCursorDuringActions busyCursor;
    CargarAjustes();
    print::setFileFolder(Ajustes().carpeta_impresion);
    // "--crear-bd-local": creates the workstation's local report database
    // and its tables (what "Crear Credenciales de Impresión" does) and ends;
    // the demo's run script sets a workstation up with it.
    if (QCoreApplication::arguments().contains(QStringLiteral("--crear-bd-local"))) {
        try {
            Crear_BDLocal();
            return 0;
        } catch (const std::exception& e) {
            fprintf(stderr, "morvik: the local report database was not created: %s\n", e.what());
            return 1;
        }
    }
    // The settings file's risks (readable by others, a code left in the
    // clear) are told before anyone logs in.
    AvisarAjustesAlIniciar();
    RegistrarVentanasCore();
    RegistrarVentanasSubsistemas();

    frmLogin login;
    Form_MenuPrincipal* menu = nullptr;
    QObject::connect(&login, &frmLogin::ingresoAceptado, [&menu] {
        menu = new Form_MenuPrincipal();
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->showMaximized();
        menu->Form_Load();
    });
    login.show();
    login.Form_Load();
    return app.exec();
}
