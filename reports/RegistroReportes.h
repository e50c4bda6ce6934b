// Registers the report windows with the main window's menus.
#pragma once

void RegistrarVentanasReportes();
