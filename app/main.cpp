#include "core/Ajustes.h"
#include "core/MenuPrincipal.h"
#include "core/frmLogin.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Twips.h"

#include <QApplication>

#include "app/Ventanas.h"

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Morvik"));
    ui::setApplicationTitle(QStringLiteral("Morvik"));
    ui::installSpanishToolkitTexts();
    ui::useDesignDefaults();
    CargarAjustes();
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
