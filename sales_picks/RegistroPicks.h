// The pick frame of the sales window (pick 2 to pick 6), added to every new
// Form_Venta by RegistrarExtensionPicks.
#pragma once

#include <QTime>

#include <functional>

// Registers the pick frame's extension of the sales window (called from
// app/Ventanas.h).
void RegistrarVentasPicks();

// The clock a pick ticket prints (the workstation's time at printing);
// tests set their own.
std::function<QTime()>& RelojImpresionPick();
