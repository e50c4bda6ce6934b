// What a part that a later subsystem adds to the administration window
// ("ADMINISTRACION DE CARRERAS") may read of the window and ask of it. The
// window gives each extension this context, never itself: an extension
// depends on these few promises, not on the window's controls, and a test
// can run an extension on a context of its own.
#pragma once

#include <QDate>
#include <QString>

#include <functional>

class QFrame;
class QObject;
class QWidget;

// The tabs an extension fills.
enum class PaginaAdmin {
    Boletos,  // "B0LETOS"
    Remate,   // "REMATE"
    Cuadre,   // "CUADRE DE CAJA"
};

class ContextoAdmin {
public:
    virtual ~ContextoAdmin() = default;

    // The window: the owner of the extension's objects (an extension is a
    // child of it, found again by its name) and the parent of its message
    // boxes.
    virtual QWidget& ventana() const = 0;

    // What it reads, as the window's controls show it now.
    virtual QDate fecha() const = 0;          // the date picker "FECHA"
    virtual QString hipodromo() const = 0;    // the racetrack, as its box shows it
    virtual int idHipodromo() const = 0;      // the key of the racetrack last chosen (0: none)

    // Where it puts its controls: the results panel over the "GENERAL" tab
    // (hidden until an extension shows it) and the other tabs' pages.
    virtual QFrame* marcoProcesar() const = 0;
    virtual QWidget* pagina(PaginaAdmin p) const = 0;

    // What it may ask: an action run on each click of the race actions'
    // "Premiar" or "Anular Boleto" while receptor lives, and a step run by
    // the window's load after the window's own.
    virtual void alPremiar(QObject* receptor, std::function<void()> accion) = 0;
    virtual void alAnularBoleto(QObject* receptor, std::function<void()> accion) = 0;
    virtual void AgregarPasoCarga(std::function<void()> paso) = 0;

    // What it tells: an action of its own changed race rows in the database
    // (a processing closed the sale, a reset): the race panel and its sale
    // indicators show again what the database holds of the race on show.
    virtual void carreraCambiada() {}
};

// A part of the administration window that a later subsystem adds: it runs
// on every new window once its controls exist and before its load.
using ExtensionAdmin = std::function<void(ContextoAdmin&)>;
void RegistrarExtensionAdmin(ExtensionAdmin extension);
// Drops every registered extension (tests).
void BorrarExtensionesAdmin();
// Runs the registered extensions, in their order, on a context.
void InstalarExtensionesAdmin(ContextoAdmin& contexto);
