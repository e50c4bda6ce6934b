// The master-data writes give their result with what became of the write
// (masterdata/EscrituraMaestros): the tests read the result of a write
// that must be done.
#pragma once

#include "masterdata/EscrituraMaestros.h"

#include <gtest/gtest.h>

// The result of a write, which must be done.
template <class R>
R ValorHecho(const Escrito<R>& e)
{
    EXPECT_EQ(e.escritura.desenlace, Desenlace::Hecho) << e.escritura.error.toStdString();
    return e.valor;
}
