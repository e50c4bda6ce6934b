// The filter bar and the grids of the tab: the window box of a clicked
// centre, two centres of one name kept apart, the grid click that gives
// the ticket actions a row number, and the column heads of each listing.
#include "BusquedaComun.h"

#include "cashier/AnulacionAdmin.h"
#include "support/MousePick.h"

#include <QTabWidget>

namespace busqueda_test {
namespace {

class BarraBoletosTest : public BusquedaFixture {
protected:
    static void SetUpTestSuite()
    {
        BusquedaFixture::SetUpTestSuite();
        // A second centre named as the first, with a window and a ticket of its own.
        gemelo = CentrosBoletos::InsertarCentro(conn(), centros->norte.ch);
        const TaquillaDia x1 = CentrosBoletos::InsertarTaquilla(conn(), gemelo, QStringLiteral("DBx1"));
        boletoGemelo = insertTicketRow(conn(), {.carrera = 4, .caballo = 2, .win = QStringLiteral("3.00"),
                                                .id_usuario = x1.id_usuario, .id_ch = gemelo.id_ch,
                                                .fecha = dia->fecha});
    }

    void clic(int fila, int columna)
    {
        ui::DataGrid* g = b->DataGrid_Tickets;
        emit g->clicked(g->model()->index(fila, columna));
    }

    static QStringList items(const QComboBox* c)
    {
        QStringList r;
        for (int i = 0; i < c->count(); ++i)
            r << c->itemText(i);
        return r;
    }

    inline static CentroDia gemelo;
    inline static qlonglong boletoGemelo = 0;
};

TEST_F(BarraBoletosTest, ACentreClickListsItsWindowsAndTwinNamesStayApart)
{
    b->Combo_Grupo2_GotFocus();
    std::vector<int> norte;
    for (int i = 0; i < b->Combo_Grupo2->count(); ++i)
        if (b->Combo_Grupo2->itemText(i) == centros->norte.ch)
            norte.push_back(i);
    ASSERT_EQ(norte.size(), 2u);
    EXPECT_EQ(b->Combo_Grupo2->itemText(b->Combo_Grupo2->count() - 1), QStringLiteral("TODOS"));

    for (int i : norte) {
        const bool esGemelo = b->Combo_Grupo2->itemData(i).toInt() == gemelo.id_ch;
        SCOPED_TRACE(esGemelo ? "the twin" : "the first");
        b->Combo_Grupo2->setCurrentIndex(i);
        b->Combo_Grupo2_Click(i);
        // The hidden administrator of the centre is no window.
        EXPECT_EQ(items(b->Combo8), esGemelo ? (QStringList{"DBx1", "TODOS"}) : (QStringList{"DBa1", "DBa2", "TODOS"}));
        EXPECT_EQ(b->Combo8->currentText(), QString());

        elegirJuego(QStringLiteral("WPS"));
        b->Combo8->setEditText(QStringLiteral("TODOS"));
        d.clear();
        s->BtonBuscarBOletos_Click();
        EXPECT_EQ(pagina().claves, esGemelo ? QStringList{QString::number(boletoGemelo)}
                                            : clavesDe({"W6", "W3", "W2", "W1"}));
        // The window of the other centre of that name is none of this one.
        b->Combo8->setEditText(esGemelo ? QStringLiteral("DBa1") : QStringLiteral("DBx1"));
        d.clear();
        s->BtonBuscarBOletos_Click();
        ASSERT_EQ(d.messages().size(), 1u);
        EXPECT_EQ(d.messages()[0].text, BusquedaBoletos::MensajeSinTaquilla);
    }
}

TEST_F(BarraBoletosTest, AGridClickGivesTheRowNumberOnlyFromAWinPlaceShowListing)
{
    QLineEdit* texto = AnulacionAdmin::De(*w)->Text_boleto;
    const struct {
        const char* juego;
        bool llena;
    } casos[] = {{"WPS", true}, {"EXACTA", false}, {"SUPERFECTA", false}, {"PICK3", false}, {"TODOS", true}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.juego);
        barra(QString::fromUtf8(c.juego), QString(), QString(), QString(), QString(), QString());
        s->BtonBuscarBOletos_Click();
        ASSERT_GE(b->DataGrid_Tickets->rows(), 2);
        for (int columna : {0, 5, 12}) {
            texto->setText(QStringLiteral("previo"));
            clic(1, columna);
            EXPECT_EQ(texto->text(), c.llena ? b->DataGrid_Tickets->cellText(1, 0) : QStringLiteral("previo"))
                << "column " << columna;
        }
    }
    // The number given is the one "Cobrar" finds: the second newest ticket.
    barra(QStringLiteral("WPS"), QString(), QString(), QString(), QString(), QString());
    s->BtonBuscarBOletos_Click();
    clic(1, 7);
    EXPECT_EQ(texto->text(), QString::number((*dia)[QStringLiteral("W6")].clave));
}

TEST_F(BarraBoletosTest, EachListingHeadsItsColumns)
{
    const auto cabeza = [&](const ui::DataGrid* g, int c) {
        return g->model()->headerData(c, Qt::Horizontal).toString();
    };
    const struct {
        const char* juego;
        QStringList cabezas;  // columns 0, 3, 5, 6
        QStringList cabezas2;
    } casos[] = {
        {"WPS", {" Nº ", " H ", " CAB ", " WIN "}, {}},
        {"EXACTA", {" Nº ", " H. ", " JUGADA ", " MONTO "}, {}},
        {"PICK3", {"id_exotica", "id_hipodromo", "jugada", "monto"}, {}},
        {"SUPERFECTA", {" Nº ", " H. ", " JUGADA ", " MONTO "}, {}},
        {"TODOS", {" Nº ", " H ", " CAB ", " WIN "}, {"id_exotica", "id_hipodromo", "jugada", "monto"}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.juego);
        barra(QString::fromUtf8(c.juego), QString(), QString(), QString(), QString(), QString());
        s->BtonBuscarBOletos_Click();
        EXPECT_EQ((QStringList{cabeza(b->DataGrid_Tickets, 0), cabeza(b->DataGrid_Tickets, 3),
                               cabeza(b->DataGrid_Tickets, 5), cabeza(b->DataGrid_Tickets, 6)}),
                  c.cabezas);
        if (!c.cabezas2.isEmpty()) {
            EXPECT_FALSE(s->DataGrid_Tickets2->isHidden());
            EXPECT_EQ((QStringList{cabeza(s->DataGrid_Tickets2, 0), cabeza(s->DataGrid_Tickets2, 3),
                                   cabeza(s->DataGrid_Tickets2, 5), cabeza(s->DataGrid_Tickets2, 6)}),
                      c.cabezas2);
            EXPECT_LT(b->DataGrid_Tickets->geometry().bottom(), s->DataGrid_Tickets2->geometry().top());
        } else {
            EXPECT_TRUE(s->DataGrid_Tickets2->isHidden());
        }
    }
}

// The game and the centre picked with the mouse stay chosen, the centre's
// click lists its windows, and the search lists what the same bar set by
// the keyboard lists; the focus leaving and coming back keeps both.
TEST_F(BarraBoletosTest, AGameAndACentrePickedWithTheMouseStayChosenAndDriveTheSearch)
{
    elegirJuego(QStringLiteral("WPS"));
    elegirCentro(centros->sur.ch);
    s->BtonBuscarBOletos_Click();
    const Pagina tecleada = pagina();
    ASSERT_FALSE(tecleada.claves.isEmpty());
    s->Combo_Juegos->setEditText(QString());
    b->Combo_Grupo2->setEditText(QString());
    b->Combo8->clear();
    d.clear();

    w->resize(1366, 768);
    testing_support::control<QTabWidget>(*w, QStringLiteral("SSTab1"))->setCurrentWidget(w->contexto().pagina(PaginaAdmin::Boletos));
    ASSERT_TRUE(pickWithMouse(s->Combo_Juegos, QStringLiteral("WPS")));
    EXPECT_EQ(s->Combo_Juegos->currentText(), QStringLiteral("WPS"));
    ASSERT_TRUE(pickWithMouse(b->Combo_Grupo2, centros->sur.ch));
    EXPECT_EQ(b->Combo_Grupo2->currentText(), centros->sur.ch);
    EXPECT_EQ(b->CentroElegido(), std::optional<int>(centros->sur.id_ch));
    EXPECT_EQ(items(b->Combo8), (QStringList{"DBb1", "TODOS"}));

    s->BtonBuscarBOletos_Click();
    EXPECT_TRUE(d.messages().empty()) << d.summary().toStdString();
    EXPECT_EQ(pagina(), tecleada);
    if (const QString carpeta = qEnvironmentVariable("VENTANAS_GRAB"); !carpeta.isEmpty())
        w->grab().save(carpeta + QStringLiteral("/boletos_busqueda.png"));

    // Away and back: the lists are read again and the choices stay.
    s->Combo7->setFocus();
    QApplication::processEvents();
    s->Combo_Juegos->setFocus();
    b->Combo_Grupo2->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(s->Combo_Juegos->currentText(), QStringLiteral("WPS"));
    EXPECT_EQ(b->Combo_Grupo2->currentText(), centros->sur.ch);
    EXPECT_EQ(b->CentroElegido(), std::optional<int>(centros->sur.id_ch));
}

}  // namespace
}  // namespace busqueda_test
