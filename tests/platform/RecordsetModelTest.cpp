// The table model and data grid over real results of the test database.
#include "platform/ui/RecordsetModel.h"
#include "platform/ui/Twips.h"
#include "support/FixtureBase.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

using testing_support::TestDatabase;

namespace {

// These tests run queries against one database shared by the suite and feed the results to the
// table model and the grid. The two helpers supply results with different column sets: four
// columns over all the racecourses, or names alone filtered by a pattern. That difference drives
// the checks on which layout survives a change of result. The tests only read the inserted rows,
// so the expected row counts and positions hold in whatever order they run.
class RecordsetModelTest : public testing_support::DatabaseFixture {
protected:
    // Runs once for the suite, and the database has to be open before the insert. The ids have
    // gaps, so a row's index never equals its key: row 2 holds id 31, and a test that confused the
    // two would fail.
    static void SetUpTestSuite()
    {
        OpenSuiteDatabase("platform_grid", false);
        exec(QStringLiteral(
            "INSERT INTO hipodromos (id_hipodromo, hipodromo, estatus, id_clase) VALUES "
            "(7, 'GULFSTREAM PARK', 1, 1), (12, 'LA RINCONADA', 0, 2), (31, 'VALPARAÍSO SPORTING', 1, 1), "
            "(40, 'SANTA ANITA', 1, 3)"));
    }

    // The sort fixes rows 0 to 3 as ids 7, 12, 31 and 40, which the tests rely on by index. The
    // fourth column is NULL in every row, to tell a missing value from an empty text.
    static db::RecordsetPtr hipodromos()
    {
        return tdb->conn()->query(QStringLiteral(
            "SELECT id_hipodromo, hipodromo, estatus, NULL AS nada FROM hipodromos ORDER BY id_hipodromo"));
    }
    // The pattern is bound as a parameter. With the inserted names "%A%" matches all four,
    // "%SANTA%" one and "ZZZ%" none.
    static db::RecordsetPtr nombres(const QString& like)
    {
        return tdb->conn()->query(QStringLiteral("SELECT hipodromo FROM hipodromos WHERE hipodromo LIKE ? ORDER BY hipodromo"),
                                  {like});
    }

};

TEST_F(RecordsetModelTest, ShowsEveryColumnAndRowWithNamesOrCaptions)
{
    auto rs = hipodromos();
    rs->move(2);  // a window's browse list stands on its third row
    ui::RecordsetModel model;
    model.setRecordset(rs);

    // The size is asserted first because the loop below walks a fixed 4 by 4 table.
    ASSERT_EQ(model.rowCount(), 4);
    ASSERT_EQ(model.columnCount(), 4);
    const QStringList expected[] = {
        {"7", "GULFSTREAM PARK", "1", ""},
        {"12", "LA RINCONADA", "0", ""},
        {"31", QStringLiteral("VALPARAÍSO SPORTING"), "1", ""},
        {"40", "SANTA ANITA", "1", ""},
    };
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c)
            EXPECT_EQ(model.data(model.index(r, c)).toString(), expected[r][c]) << "row " << r << " column " << c;
    }
    // The same cell gave an empty string through data() above; field() still shows that the
    // database value was NULL.
    EXPECT_TRUE(model.field(0, 3).isNull());
    EXPECT_TRUE(model.field(9, 0).isNull()) << "a cell outside the result reads as no value";
    EXPECT_EQ(model.text(-1, 0), QString());
    // Showing the rows never moves the result's own current row.
    EXPECT_EQ(rs->position(), 2);
    EXPECT_EQ(rs->field(QStringLiteral("hipodromo")).toString(), QStringLiteral("VALPARAÍSO SPORTING"));

    EXPECT_EQ(model.headerData(1, Qt::Horizontal).toString(), QStringLiteral("hipodromo"));
    // The null third caption falls back to the column's own name, while the fourth replaces
    // "nada". The spaces around a caption are kept.
    model.setCaptions({QStringLiteral(" ID "), QStringLiteral(" HIPODROMO "), QString(), QStringLiteral(" CLASE ")});
    const QString headers[] = {" ID ", " HIPODROMO ", "estatus", " CLASE "};
    for (int c = 0; c < 4; ++c)
        EXPECT_EQ(model.headerData(c, Qt::Horizontal).toString(), headers[c]) << "column " << c;

    // Only the horizontal part is given; the model adds the vertical centring itself. A column
    // with no alignment set returns an invalid value, which leaves the choice to the view.
    model.setAlignment(0, Qt::AlignHCenter);
    EXPECT_EQ(model.data(model.index(1, 0), Qt::TextAlignmentRole).value<Qt::Alignment>(),
              Qt::AlignHCenter | Qt::AlignVCenter);
    EXPECT_FALSE(model.data(model.index(1, 1), Qt::TextAlignmentRole).isValid());

    EXPECT_EQ(model.text(1, 2), QStringLiteral("0"));
}

TEST_F(RecordsetModelTest, AnotherResultKeepsTheLayoutOnlyForTheSameColumns)
{
    ui::RecordsetModel model;
    model.setRecordset(nombres(QStringLiteral("%A%")));
    model.setCaptions({QStringLiteral(" HIPODROMO ")});
    model.setAlignment(0, Qt::AlignRight);
    EXPECT_EQ(model.rowCount(), 4);

    // Created after the first fill, so the count of one belongs to the second fill alone.
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    model.setRecordset(nombres(QStringLiteral("%SANTA%")));
    EXPECT_EQ(reset.count(), 1);
    ASSERT_EQ(model.rowCount(), 1);
    EXPECT_EQ(model.text(0, 0), QStringLiteral("SANTA ANITA"));
    EXPECT_EQ(model.headerData(0, Qt::Horizontal).toString(), QStringLiteral(" HIPODROMO "));
    EXPECT_TRUE(model.data(model.index(0, 0), Qt::TextAlignmentRole).isValid());

    // Other columns: the captions and alignments of the old ones go.
    model.setRecordset(hipodromos());
    EXPECT_EQ(model.headerData(0, Qt::Horizontal).toString(), QStringLiteral("id_hipodromo"))
        << "captions of other columns were carried over";
    EXPECT_FALSE(model.data(model.index(0, 0), Qt::TextAlignmentRole).isValid());

    // A result without rows, an unopened one and none at all show nothing.
    model.setRecordset(nombres(QStringLiteral("ZZZ%")));
    // A query that matches nothing still has its column, so the header can be shown; the unopened
    // result below has neither rows nor columns.
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_EQ(model.columnCount(), 1);
    model.setRecordset(std::make_shared<db::Recordset>());
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_EQ(model.columnCount(), 0);
    model.setRecordset(nullptr);
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_EQ(model.text(0, 0), QString());
}

TEST_F(RecordsetModelTest, GridClickGivesTheRowsKeyFromItsHiddenFirstColumn)
{
    ui::DataGrid grid;
    grid.resize(600, 300);
    grid.setRecordset(hipodromos());
    grid.setCaptions({QString(), QStringLiteral(" HIPODROMO "), QStringLiteral(" ESTATUS ")});
    // Three widths for four columns: zero hides the key column, and the fourth, given none, stays
    // visible.
    grid.setColumnWidthsTwips({0, 4000, 1000});
    grid.show();
    // The click positions come from visualRect, so the grid must be on screen and laid out before
    // they are asked for.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));

    EXPECT_TRUE(grid.isColumnHidden(0));
    EXPECT_EQ(grid.columnWidth(1), ui::twipsToPixels(4000));
    EXPECT_EQ(grid.columnWidth(2), ui::twipsToPixels(1000));
    EXPECT_FALSE(grid.isColumnHidden(3));
    EXPECT_EQ(grid.currentRow(), 0) << "a fill makes the first row current";
    EXPECT_EQ(grid.keyText(), QStringLiteral("7"));

    QSignalSpy clicks(&grid, &ui::DataGrid::rowClicked);
    const QModelIndex cell = grid.model()->index(2, 1);
    // visualRect gives viewport coordinates, so the click is sent to the viewport and not to the
    // grid itself. Row 2 is id 31; its key is read from column 0 although that column is hidden
    // and the click landed on column 1.
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.visualRect(cell).center());
    ASSERT_EQ(clicks.count(), 1);
    EXPECT_EQ(grid.currentRow(), 2);
    EXPECT_EQ(grid.keyText(), QStringLiteral("31"));
    EXPECT_EQ(grid.currentText(), QStringLiteral("VALPARAÍSO SPORTING"));
    EXPECT_EQ(grid.cellText(3, 1), QStringLiteral("SANTA ANITA"));
    EXPECT_TRUE(grid.selectionModel()->isRowSelected(2, QModelIndex())) << "the whole row is selected";
    EXPECT_EQ(grid.editTriggers(), QAbstractItemView::NoEditTriggers);

    // A new fill of the same columns keeps the widths; the click on a row
    // then reads the new rows.
    grid.setRecordset(tdb->conn()->query(QStringLiteral(
        "SELECT id_hipodromo, hipodromo, estatus, NULL AS nada FROM hipodromos WHERE estatus = 1 ORDER BY hipodromo")));
    EXPECT_TRUE(grid.isColumnHidden(0));
    EXPECT_EQ(grid.columnWidth(1), ui::twipsToPixels(4000));
    // The filter drops LA RINCONADA and the sort is now by name: GULFSTREAM PARK, SANTA ANITA,
    // VALPARAÍSO SPORTING. Row 1 is therefore id 40, where the earlier fill had id 12, so a stale
    // key would show.
    ASSERT_EQ(grid.rows(), 3);
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.visualRect(grid.model()->index(1, 2)).center());
    // The same spy is still counting, so two means one click before the new fill and one after it;
    // the fill itself emits none.
    EXPECT_EQ(clicks.count(), 2);
    EXPECT_EQ(grid.keyText(), QStringLiteral("40"));
    // currentText follows the clicked cell, here the estatus column, while keyText stays with
    // column 0.
    EXPECT_EQ(grid.currentText(), QStringLiteral("1"));

    // A width of one twip is under a pixel: the column is not seen.
    grid.setColumnWidthTwips(2, 1);
    EXPECT_TRUE(grid.isColumnHidden(2));
}

TEST_F(RecordsetModelTest, EmptyGridHasNoCurrentRowAndAClickOnItIsNoRowClick)
{
    ui::DataGrid grid;
    grid.resize(400, 200);
    grid.setRecordset(nombres(QStringLiteral("ZZZ%")));
    grid.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    QSignalSpy clicks(&grid, &ui::DataGrid::rowClicked);
    // The point lies inside the viewport but over no row, as the result is empty.
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, QPoint(20, 20));
    EXPECT_EQ(clicks.count(), 0);
    EXPECT_EQ(grid.currentRow(), -1);
    EXPECT_EQ(grid.keyText(), QString());
    EXPECT_EQ(grid.currentText(), QString());
    // Other columns: widths given for them are dropped.
    grid.setColumnWidthsTwips({0});
    EXPECT_TRUE(grid.isColumnHidden(0));
    grid.setRecordset(hipodromos());
    EXPECT_FALSE(grid.isColumnHidden(0)) << "a width given for other columns hid the key column";
    EXPECT_EQ(grid.rows(), 4);
}

// Up to 1000 rows the sample is every row; beyond that it stays at 1000, so the cost of measuring
// a long result is bounded. The second half checks the price of that: a wide value the sample
// missed must still widen its column once it is scrolled into view.
TEST_F(RecordsetModelTest, ALongResultIsMeasuredByASampleAndAValueShownIsNeverCut)
{
    const struct {
        int filas;
        int muestra;
    } casos[] = {{0, 0}, {1, 1}, {2, 2}, {999, 999}, {1000, 1000}, {1001, 1000}, {100000, 1000}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.filas);
        const std::vector<int> m = ui::DataGrid::sampleRows(c.filas);
        ASSERT_EQ(static_cast<int>(m.size()), c.muestra);
        if (m.empty())
            continue;
        // Both ends belong to the sample. With one row they are the same row, 0.
        EXPECT_EQ(m.front(), 0);
        EXPECT_EQ(m.back(), c.filas - 1);
        // adjacent_find looks for a neighbour pair whose left value is greater than or equal to
        // the right one; finding none proves the rows strictly increase. For 1001 rows that means
        // exactly one is left out.
        EXPECT_TRUE(std::adjacent_find(m.begin(), m.end(), std::greater_equal<int>()) == m.end())
            << "rows repeated or out of order";
    }

    // A long value in a row the sample leaves out.
    constexpr int Filas = 3000;
    const std::vector<int> m = ui::DataGrid::sampleRows(Filas);
    // The search starts at row 1500 and walks forward. A sample of 1000 cannot fill the 1500 rows
    // from there to the end, so it stops at a row inside the result.
    int fuera = Filas / 2;
    while (std::find(m.begin(), m.end(), fuera) != m.end())
        ++fuera;
    const QString largo(80, QLatin1Char('W'));
    ui::DataGrid grid;
    grid.resize(400, 300);
    // seq_1_to_3000 is a MariaDB sequence table that counts from 1 while grid rows count from 0,
    // hence fuera + 1. The other rows hold a single 'x', so nothing in the sample is wide.
    grid.setRecordset(tdb->conn()->query(
        QStringLiteral("SELECT seq, IF(seq = ?, ?, 'x') AS valor FROM seq_1_to_3000 ORDER BY seq"), {fuera + 1, largo}));
    grid.setColumnWidthsTwips({600, 600});
    grid.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    // Measured with the grid's own font, so the comparison holds whatever font the test machine
    // uses.
    const int ancho = QFontMetrics(grid.font()).horizontalAdvance(largo);
    EXPECT_LT(grid.columnWidth(1), ancho) << "a row outside the sample set the width";
    EXPECT_EQ(grid.columnWidth(0), ui::twipsToPixels(600));

    // Scrolled into view, the value widens its column.
    grid.scrollTo(grid.model()->index(fuera, 1));
    // The wait keeps the event loop running, so a widening done after scrollTo returns is still
    // seen.
    EXPECT_TRUE(QTest::qWaitFor([&] { return grid.columnWidth(1) >= ancho; }, 2000))
        << "the value shown is cut: the column is " << grid.columnWidth(1) << " px, the value " << ancho;
    EXPECT_EQ(grid.cellText(fuera, 1), largo);
    EXPECT_EQ(grid.columnWidth(0), ui::twipsToPixels(600)) << "a column whose values fit was widened";
}

}  // namespace
