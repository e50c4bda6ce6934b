// A context of the administration window's extensions without the window:
// a plain widget with the results panel and the three tabs' pages, the date
// and racetrack the test sets, and the "Premiar" and "Anular Boleto" clicks
// the test makes. What an extension needs beyond it, it takes from the
// shared results that the load reads (configuration, centres, racetracks).
#pragma once

#include "core/ModuloDatos.h"
#include "racecontrol/ContextoAdmin.h"

#include <QFrame>
#include <QPushButton>
#include <QWidget>

#include <array>
#include <functional>
#include <vector>

namespace testing_support {

class ContextoAdminPrueba final : public ContextoAdmin {
public:
    ContextoAdminPrueba()
    {
        ventana_.setObjectName(QStringLiteral("ContextoAdminPrueba"));
        procesar_ = new QFrame(&ventana_);
        procesar_->setObjectName(QStringLiteral("Frame_Procesar"));
        procesar_->hide();
        for (QWidget*& p : paginas_)
            p = new QWidget(&ventana_);
        premiar_ = new QPushButton(&ventana_);
        anular_ = new QPushButton(&ventana_);
    }
    // The extensions are children of the widget: they go before the rest.
    ~ContextoAdminPrueba() override
    {
        const QObjectList hijos = ventana_.children();
        for (QObject* o : hijos)
            if (!o->isWidgetType())
                delete o;
    }

    // What the test sets and reads back.
    QDate dia;
    QString nombreHipodromo;
    int id = 0;

    // The registered extensions on this context, then the window's reads
    // and the load steps they added, as the window's load runs them.
    void instalarYCargar()
    {
        InstalarExtensionesAdmin(*this);
        Abrir_Configuracion();
        Abrir_CentrosHipicos();
        Abrir_Hipodromos();
        for (const auto& paso : pasos_)
            paso();
    }
    void premiar() { premiar_->click(); }
    void anularBoleto() { anular_->click(); }

    QWidget& ventana() const override { return ventana_; }
    QDate fecha() const override { return dia; }
    QString hipodromo() const override { return nombreHipodromo; }
    int idHipodromo() const override { return id; }
    QFrame* marcoProcesar() const override { return procesar_; }
    QWidget* pagina(PaginaAdmin p) const override { return paginas_[static_cast<size_t>(p)]; }
    void alPremiar(QObject* receptor, std::function<void()> accion) override
    {
        QObject::connect(premiar_, &QPushButton::clicked, receptor, [a = std::move(accion)] { a(); });
    }
    void alAnularBoleto(QObject* receptor, std::function<void()> accion) override
    {
        QObject::connect(anular_, &QPushButton::clicked, receptor, [a = std::move(accion)] { a(); });
    }
    void AgregarPasoCarga(std::function<void()> paso) override { pasos_.push_back(std::move(paso)); }

private:
    mutable QWidget ventana_;
    QFrame* procesar_ = nullptr;
    std::array<QWidget*, 3> paginas_{};
    QPushButton* premiar_ = nullptr;
    QPushButton* anular_ = nullptr;
    std::vector<std::function<void()>> pasos_;
};

}  // namespace testing_support
