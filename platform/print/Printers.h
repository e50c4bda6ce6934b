// The system's print queues as the program sees them.
#pragma once

#include <QString>

#include <optional>

namespace print {

// The name of the default print queue; the empty text when there is none.
QString defaultPrinterName();
// Makes defaultPrinterName() answer a fixed name (tests); nullopt restores
// the system's answer.
void setDefaultPrinterOverride(std::optional<QString> name);

// True when a print queue of that name exists.
bool printerExists(const QString& name);

}  // namespace print
