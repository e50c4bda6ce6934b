// The message box the program shows: Spanish captions on every standard
// button, the default button, title and icon as asked, a box as wide as its
// title; and the program's language, Spanish whatever the machine's.
#include "platform/ui/Dialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCalendarWidget>
#include <QDateEdit>
#include <QFontMetrics>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

QStringList Textos(const QMessageBox& box)
{
    QStringList t;
    for (QAbstractButton* b : box.buttons())
        t << b->text();
    std::sort(t.begin(), t.end());
    return t;
}

TEST(Dialogos, StandardButtonsSpeakSpanish)
{
    const struct {
        ui::Buttons botones;
        QStringList textos;  // sorted
    } casos[] = {
        {ui::Buttons::Ok, {QStringLiteral("Aceptar")}},
        {ui::Buttons::OkCancel, {QStringLiteral("Aceptar"), QStringLiteral("Cancelar")}},
        {ui::Buttons::YesNo, {QStringLiteral("No"), QStringLiteral("Sí")}},
        {ui::Buttons::YesNoCancel, {QStringLiteral("Cancelar"), QStringLiteral("No"), QStringLiteral("Sí")}},
        {ui::Buttons::RetryCancel, {QStringLiteral("Cancelar"), QStringLiteral("Reintentar")}},
        {ui::Buttons::AbortRetryIgnore, {QStringLiteral("Anular"), QStringLiteral("Omitir"), QStringLiteral("Reintentar")}},
    };
    for (const auto& c : casos) {
        ui::MessageRequest r{QStringLiteral("texto"), QStringLiteral("titulo"), c.botones, ui::Icon::Question, {}};
        const auto box = ui::makeMessageBox(r);
        EXPECT_EQ(Textos(*box), c.textos) << Textos(*box).join(QLatin1Char(',')).toStdString();
        EXPECT_EQ(box->windowTitle(), QStringLiteral("titulo"));
        EXPECT_EQ(box->icon(), QMessageBox::Question);
    }
    ui::MessageRequest r{QStringLiteral(" ¿Esta usted seguro de querer borrar este registro?"), QStringLiteral("confirmar"),
                         ui::Buttons::YesNo, ui::Icon::Question, ui::Answer::No};
    const auto box = ui::makeMessageBox(r);
    ASSERT_NE(box->defaultButton(), nullptr);
    EXPECT_EQ(box->defaultButton()->text(), QStringLiteral("No"));
}

// A window manager draws the title in its bar with the bar's icon and
// buttons beside it; a box narrower than that shows "Configuraci… el
// Sistema". The box is at least as wide as the title in a bold 11-point
// font plus 120 pixels for the bar's icon and three buttons.
TEST(Dialogos, ABoxShowsItsTitleWhole)
{
    QFont fuente = QApplication::font();
    fuente.setBold(true);
    fuente.setPointSizeF(std::max(fuente.pointSizeF(), 11.0));
    const struct {
        const char* texto;
        const char* titulo;
    } casos[] = {
        {"Los cambios se han realizado con exito", "Configuración del Sistema"},
        {"Hecho", "Configuración del Sistema"},
        {"SE HA LIMPIADO LA CARRERA  CON EXITO", "CONFIRMACION DE LA EXACTA"},
        {"No se encontro Ningun registro", " Busqueda "},
    };
    for (const auto& c : casos) {
        const QString titulo = QString::fromUtf8(c.titulo);
        SCOPED_TRACE(c.titulo);
        const auto box = ui::makeMessageBox(
            {QString::fromUtf8(c.texto), titulo, ui::Buttons::Ok, ui::Icon::Information, {}});
        box->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(box.get()));
        EXPECT_GE(box->width(), QFontMetrics(fuente).horizontalAdvance(titulo) + 120);
        EXPECT_EQ(box->windowTitle(), titulo);
        box->hide();
    }
}

// The date pickers name months and days in Spanish whatever the machine's
// language: the test program starts as the program does, and the start
// turns an English default into Spanish.
TEST(Idioma, DatePickersNameMonthsAndDaysInSpanish)
{
    const auto comprobar = [] {
        QDateEdit d(QDate(2026, 12, 17));
        d.setCalendarPopup(true);
        d.setDisplayFormat(QStringLiteral("dddd d 'de' MMMM yyyy"));
        EXPECT_EQ(d.text(), QStringLiteral("jueves 17 de diciembre 2026"));
        EXPECT_EQ(d.calendarWidget()->locale().monthName(1), QStringLiteral("enero"));
        EXPECT_EQ(d.calendarWidget()->locale().dayName(1), QStringLiteral("lunes"));
        EXPECT_EQ(d.locale().decimalPoint(), QStringLiteral(","));
    };
    {
        SCOPED_TRACE("as the test program started");
        comprobar();
    }
    const QLocale antes;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    ui::speakSpanish();
    {
        SCOPED_TRACE("after an English default");
        comprobar();
    }
    QLocale::setDefault(antes);
}

}  // namespace
