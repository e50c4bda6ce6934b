// A suite of the administration window with the auction monitor as its only
// part: its own database, the monitor registered alone, and the parts
// cleared again after the suite.
#pragma once

#include "auction/RegistroSubasta.h"
#include "racecontrol/ContextoAdmin.h"
#include "support/FixtureBase.h"

class MonitorFixture : public testing_support::DialogFixture {
protected:
    static void AbrirMonitor(const char* base)
    {
        OpenSuiteDatabase(base, true);
        BorrarExtensionesAdmin();
        RegistrarMonitorRemate();
    }
    static void TearDownTestSuite()
    {
        BorrarExtensionesAdmin();
        DatabaseFixture::TearDownTestSuite();
    }
};
