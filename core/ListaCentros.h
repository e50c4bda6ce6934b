// The centres of rs_centroshipicos as the items of a centre box: each name
// with its id_ch (the result left on its first row), then "TODOS"; for a
// box that reads its list again on demand (ui/RefreshedList).
#pragma once

#include "platform/ui/RefreshedList.h"

ui::ListItems ListaCentros();
