// Cashing and cancelling, added to the sales and administration windows.
#pragma once

void RegistrarCajero();
