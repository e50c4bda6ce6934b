// Fixes the cipher's key and offset for a test and restores the run's
// settings afterwards.
#pragma once

#include "core/Ajustes.h"

class CifradoFijo {
public:
    CifradoFijo(const QString& clave, int desplazamiento) : antes_(Ajustes())
    {
        AjustesInstalacion a = antes_;
        a.clave_cifrado = clave;
        a.desplazamiento_cifrado = desplazamiento;
        FijarAjustes(a);
    }
    ~CifradoFijo() { FijarAjustes(antes_); }
    CifradoFijo(const CifradoFijo&) = delete;
    CifradoFijo& operator=(const CifradoFijo&) = delete;

private:
    AjustesInstalacion antes_;
};

inline QByteArray Bytes(std::initializer_list<int> v)
{
    QByteArray b;
    for (int x : v)
        b.append(static_cast<char>(x));
    return b;
}
