// A control of a window found by its name, as the user finds it on screen.
// A test that drives a window of another subsystem reaches its controls
// this way, never through the window's members. Throws when the window holds
// no control, or more than one, of that name and type, so the test fails
// saying which.
#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <array>
#include <cstddef>

#include <stdexcept>

namespace testing_support {

template <class T>
T* control(const QObject& ventana, const QString& nombre)
{
    const QList<T*> c = ventana.findChildren<T*>(nombre);
    if (c.size() != 1)
        throw std::runtime_error(QStringLiteral("%1 holds %2 controls named %3 of the type asked")
                                     .arg(ventana.objectName())
                                     .arg(c.size())
                                     .arg(nombre)
                                     .toStdString());
    return c.front();
}

// The base of a window's test view: it finds the window's controls by name
// into its members, "Nombre(i)" for the i-th of an array, and keeps the
// names it did not find for the view to report.
class VistaPorNombre : public QObject {
protected:
    VistaPorNombre(QWidget& w, const QString& nombreVista) : QObject(&w), w_(w) { setObjectName(nombreVista); }

    template <class T>
    T* buscar(const QString& nombre)
    {
        T* c = w_.findChild<T*>(nombre);
        if (!c)
            faltan_ << nombre;
        return c;
    }
    template <class T>
    void uno(T*& control, const char* nombre)
    {
        control = buscar<T>(QString::fromLatin1(nombre));
    }
    template <class T, std::size_t M>
    void varios(std::array<T*, M>& controles, const char* nombre)
    {
        for (std::size_t i = 0; i < M; ++i)
            controles[i] = buscar<T>(QStringLiteral("%1(%2)").arg(QString::fromLatin1(nombre)).arg(i));
    }

    QWidget& w_;
    QStringList faltan_;
};

}  // namespace testing_support
