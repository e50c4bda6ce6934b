// What the filter bar of the administration's tab "B0LETOS" lists and
// names, without the window: the windows of a centre (the box "TAQUILLA")
// and the name of the race panel's racetrack that "Anular Carrera" asks
// about.
#pragma once

#include "platform/db/Database.h"

#include <QString>
#include <QStringList>

// The users of centre `id_ch` whose level is not "Administrador Oculto",
// by key. One statement.
QStringList TaquillasDeCentro(const db::ConnectionPtr& conexion, int id_ch);

// The name of racetrack `id` in a racetracks result as loaded with the
// window (rs_hipodromos: hipodromo, id_hipodromo), walked from its first row
// and left there; `sinNombre` when the result is not open, holds no such
// racetrack or names it with an empty text. No statement.
QString NombreHipodromoCargado(const db::RecordsetPtr& hipodromos, int id, const QString& sinNombre);
