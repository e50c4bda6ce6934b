// Message and input boxes are wide enough for their titles: a window
// manager cuts a title that its bar cannot hold ("CODIG… OLETO"), so a box
// shown is at least as wide as its title in the bar's bold font beside the
// bar's icon and buttons.
#include "platform/ui/Dialogs.h"

#include <QApplication>
#include <QFontMetrics>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace {

// What a title bar needs at 96 dpi: the title in a bold font of at least 11
// points, and about 160 pixels for its icon and its three buttons.
int anchoBarra(const QString& titulo)
{
    QFont f = QApplication::font();
    f.setBold(true);
    f.setPointSizeF(std::max(f.pointSizeF(), 11.0));
    return QFontMetrics(f).horizontalAdvance(titulo) + 160;
}

// The titles the windows give their boxes, the four a user saw cut first.
const char* const kTitulos[] = {
    "CODIGO DEL BOLETO", "INGRESE EL MOTIVO", "Seguridad del Sistema", "Cambio de Porcentaje",
    "AUTORIZACIÓN DE LA ANULACIÓN", "¿Los datos están Correctos?", "REDONDEAR REMATE", "buscar",
};

TEST(TitulosCajasTest, EveryBoxShownIsWideEnoughForItsTitle)
{
    for (const char* t : kTitulos) {
        const QString titulo = QString::fromUtf8(t);
        SCOPED_TRACE(t);
        const std::unique_ptr<QMessageBox> mensaje =
            ui::makeMessageBox({QStringLiteral("1"), titulo, ui::Buttons::Ok, ui::Icon::Critical});
        mensaje->show();
        const std::unique_ptr<QInputDialog> entrada =
            ui::makeInputDialog({QStringLiteral("Ingrese:"), titulo, QString(), false});
        entrada->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(mensaje.get()));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(entrada.get()));
        EXPECT_EQ(mensaje->windowTitle(), titulo);
        EXPECT_EQ(entrada->windowTitle(), titulo);
        EXPECT_GE(mensaje->width(), anchoBarra(titulo)) << "message box: its title is cut";
        EXPECT_GE(entrada->width(), anchoBarra(titulo)) << "input box: its title is cut";
        // A secret's box too, and its Spanish buttons.
        const std::unique_ptr<QInputDialog> clave = ui::makeInputDialog({QStringLiteral("Clave:"), titulo, QString(), true});
        clave->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(clave.get()));
        EXPECT_GE(clave->width(), anchoBarra(titulo));
        EXPECT_EQ(clave->textEchoMode(), QLineEdit::Password);
        EXPECT_EQ(clave->okButtonText(), QStringLiteral("Aceptar"));
        EXPECT_EQ(clave->cancelButtonText(), QStringLiteral("Cancelar"));
    }
}

}  // namespace
