// The exacta, trifecta and superfecta frames of the sales window
// (subsystem 4), added to every new Form_Venta by RegistrarExtensionExoticas.
#pragma once

#include <QTime>

#include <functional>

// Registers the exotic frames' extension of the sales window (called from
// app/Ventanas.h).
void RegistrarVentasExoticas();

// The clock an exacta ticket prints (the workstation's time at printing);
// tests set their own.
std::function<QTime()>& RelojImpresionExacta();
