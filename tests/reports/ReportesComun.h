// The base of the report suites: the suite's database holds the report
// day (DiaReportes.h) and stands also for the workstation's local report
// database (its rpt_ tables made by Crear_BDLocal); the templates are the
// program's own (reports/templates).
#pragma once

#include "DiaReportes.h"

#include "core/Ajustes.h"
#include "core/BDLocal.h"
#include "core/ModuloDatos.h"
#include "core/Sesion.h"
#include "platform/ui/ListView.h"
#include "support/FixtureBase.h"

#include <QComboBox>
#include <QTemporaryDir>

namespace reportes_prueba {

// The rows of a list as "cell|cell|...", leaving out the blank and dashed
// rows (keys "Space" and "Line") that close the balance per window.
inline QStringList FilasMostradas(const ui::ListView* lista)
{
    QStringList out;
    for (int i = 0; i < lista->rowCount(); ++i)
        if (lista->key(i) != QLatin1String("Space") && lista->key(i) != QLatin1String("Line"))
            out << lista->rowTexts(i).join(QLatin1Char('|'));
    return out;
}

// The one box of a listing that found nothing.
inline void EsperarNoEncontrado(const testing_support::ScriptedDialogs& d)
{
    ASSERT_EQ(d.messages().size(), 1u) << d.summary().toStdString();
    EXPECT_EQ(d.messages()[0].text, QStringLiteral("No se encontro Ningun registro"));
    EXPECT_EQ(d.messages()[0].title, QStringLiteral(" Busqueda "));
    EXPECT_EQ(d.messages()[0].icon, ui::Icon::Information);
}

class ReportesFixture : public testing_support::DialogFixture {
protected:
    static void AbrirSuite(const char* etiqueta)
    {
        OpenSuiteDatabase(etiqueta, false);
        InsertarDia(conn());
        anteriores = new AjustesInstalacion(Ajustes());
        FijarAjustes(AjustesDePrueba());
        Crear_BDLocal();
    }
    static void TearDownTestSuite()
    {
        FijarAjustes(*anteriores);
        delete anteriores;
        anteriores = nullptr;
        DatabaseFixture::TearDownTestSuite();
    }
    static AjustesInstalacion AjustesDePrueba()
    {
        AjustesInstalacion a = *anteriores;
        a.conexion_central = tdb->connectionString();
        a.conexion_local = tdb->connectionString();
        a.base_local = tdb->name();
        a.tiempo_conexion = 3;
        a.limite_segundos = 5;
        a.carpeta_reportes = QStringLiteral(MORVIK_SOURCE_DIR "/reports/templates");
        a.impresion_pdf.clear();
        return a;
    }
    void SetUp() override
    {
        FijarAjustes(AjustesDePrueba());
        tdb->useAsCentral();
        tdb->useAsLocal();
        Sesion(NivelUsuario::Administrador, Sur);
    }
    static void Sesion(const QString& nivel, int centro)
    {
        nivel_usuario_actual = nivel;
        id_ch_actual = centro;
        nombre_ch_actual = centro == Sur ? NombreSur : NombreNorte;
    }
    // A centre box as the user leaves it: the item of that key chosen, or a
    // typed text (no item).
    static void Elegir(QComboBox* combo, int id_ch)
    {
        const int i = combo->findData(id_ch);
        ASSERT_GE(i, 0) << "no item for centre " << id_ch;
        combo->setCurrentIndex(i);
    }
    static void Escribir(QComboBox* combo, const QString& texto)
    {
        combo->setCurrentIndex(-1);
        combo->setEditText(texto);
    }
    // The rows of a local report table as texts, in the order they were
    // added.
    static QStringList FilasLocales(const QString& consulta)
    {
        QStringList out;
        const auto rs = conn()->query(consulta);
        for (rs->moveFirst(); !rs->eof(); rs->moveNext()) {
            QStringList celdas;
            for (int i = 0; i < rs->columnCount(); ++i)
                celdas << rs->field(i).toString();
            out << celdas.join(QStringLiteral("|"));
        }
        return out;
    }

    inline static AjustesInstalacion* anteriores = nullptr;
};

}  // namespace reportes_prueba
