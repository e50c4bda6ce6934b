// A control of a window found by its name, as the user finds it on screen.
// A test that drives a window of another subsystem reaches its controls
// this way, never through the window's members. Throws when the window holds
// no control, or more than one, of that name and type, so the test fails
// saying which.
#pragma once

#include <QList>
#include <QObject>
#include <QString>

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

}  // namespace testing_support
