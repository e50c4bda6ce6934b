// What the master-data tests share: a private database with the demo rows
// per suite, the administrator's session, reading rows back, the toolbar's
// state as a text, and clicks on grid rows.
#pragma once

#include "core/Ajustes.h"
#include "core/ModuloDatos.h"
#include "core/Sesion.h"
#include "masterdata/Mantenimiento.h"
#include "platform/ui/RecordsetModel.h"
#include "support/FixtureBase.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace maestros {

using testing_support::ScriptedDialogs;
using testing_support::TestDatabase;

// The seven toolbar buttons as '1' (enabled) and '0', buttons 1 to 7.
inline QString EstadoBarra(const Mantenimiento& m)
{
    QString s;
    for (int i = 1; i <= 7; ++i)
        s += m.BotonActivo(i) ? QLatin1Char('1') : QLatin1Char('0');
    return s;
}

// Clicks a row of a grid with the mouse (the grid must be shown).
inline void ClicFila(ui::DataGrid* grid, int fila)
{
    ASSERT_LT(fila, grid->rows()) << "the grid has " << grid->rows() << " rows";
    int columna = 0;
    while (grid->isColumnHidden(columna))
        ++columna;
    const QModelIndex i = grid->model()->index(fila, columna);
    grid->scrollTo(i);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(i).center());
}

// The row of the grid whose column `columna` shows `texto`; -1 when none.
inline int FilaDe(const ui::DataGrid* grid, int columna, const QString& texto)
{
    for (int r = 0; r < grid->rows(); ++r)
        if (grid->cellText(r, columna) == texto)
            return r;
    return -1;
}

// Shows the record named `nombre` by clicking its row (second column) of the
// window's grid; its name box then holds the name.
inline void ElegirPorNombre(ui::DataGrid* grid, const QLineEdit* nombreMostrado, const QString& nombre)
{
    const int fila = FilaDe(grid, 1, nombre);
    ASSERT_GE(fila, 0) << nombre.toStdString() << " is not in the grid";
    ClicFila(grid, fila);
    ASSERT_EQ(nombreMostrado->text(), nombre);
}

inline QString Textos(const ScriptedDialogs& d) { return d.summary(); }

// The suite's database (with the demo rows) comes from the fixture base; a
// window's suite gives its label in SetUpTestSuite.
class MaestrosTest : public testing_support::DatabaseFixture {
protected:
    void SetUp() override
    {
        // Each test starts from the demo rows.
        tdb->reloadDemoRows();
        tdb->useAsCentral();
        Sesion(NivelUsuario::Administrador);
    }

    static void Sesion(const QString& nivel)
    {
        usuario_actual = nivel == NivelUsuario::Administrador ? QStringLiteral("admin") : QStringLiteral("oculto");
        nombre_usuario_actual = QStringLiteral("Carlos Administrador");
        nivel_usuario_actual = nivel;
        id_ch_actual = 1;
        nombre_ch_actual = QStringLiteral("EL TRÉBOL");
    }

    static db::RecordsetPtr Filas(const QString& sql, const db::Params& p = {}) { return rows(sql, p); }
    static qlonglong Cuenta(const QString& sql, const db::Params& p = {}) { return count(sql, p); }

    // Shows a window offscreen and makes it the active one.
    static void Mostrar(QWidget* w)
    {
        w->show();
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w)) << "the window never became active";
    }
};

}  // namespace maestros
