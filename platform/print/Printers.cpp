/*
 * Answers from Qt's list of print queues, with a process-wide override for the default name.
 */
#include "platform/print/Printers.h"

#include <QPrinterInfo>

namespace print {

namespace {
std::optional<QString> g_defaultOverride;
}

QString defaultPrinterName()
{
    // An override holding the empty text counts too: it simulates having no default printer.
    if (g_defaultOverride)
        return *g_defaultOverride;
    return QPrinterInfo::defaultPrinterName();
}

void setDefaultPrinterOverride(std::optional<QString> name) { g_defaultOverride = std::move(name); }

bool printerExists(const QString& name)
{
    return !name.isEmpty() && !QPrinterInfo::printerInfo(name).isNull();
}

}  // namespace print
