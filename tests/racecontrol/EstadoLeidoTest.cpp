// A row's state box is read as a whole number: only "0", "1" and "2" (and
// the empty box, 0) paint the horse's number; a text that holds no whole
// number ("1x", "2,0") is no state and leaves the colour as it was.
#include "AdminComun.h"

using namespace control_carreras;

namespace {

class EstadoLeidoTest : public AdminFixture {};

TEST_F(EstadoLeidoTest, OnlyAWholeStateNumberPaintsTheRow)
{
    caballo(kIdNorte, 1, 1);
    Form_Admin_Win& v = abrir();
    elegir(v, kNorte, QStringLiteral("1"));
    QLineEdit* estado = ctl(v).Text_estado[0];
    QLabel* numero = ctl(v).Label_numero[0];
    ASSERT_EQ(fondo(numero), color(ColorAdmin::Permitida));
    const struct {
        const char* texto;
        quint32 pintado;
    } casos[] = {
        {"1", ColorAdmin::Bloqueada}, {"2x", ColorAdmin::Bloqueada}, {"2,0", ColorAdmin::Bloqueada},
        {"2", ColorAdmin::Cupo},      {"1.0", ColorAdmin::Cupo},     {"-1", ColorAdmin::Cupo},
        {"0", ColorAdmin::Permitida}, {"1 ", ColorAdmin::Bloqueada}, {"", ColorAdmin::Permitida},
    };
    for (const auto& c : casos) {
        estado->setText(QString::fromLatin1(c.texto));
        EXPECT_EQ(fondo(numero), color(c.pintado)) << "'" << c.texto << "'";
    }
    EXPECT_TRUE(d.messages().empty()) << d.summary().toStdString();
}

}  // namespace
