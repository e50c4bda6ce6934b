// The message box the program shows: Spanish captions on every standard
// button, the default button, title and icon as asked.
#include "platform/ui/Dialogs.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QPushButton>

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

}  // namespace
