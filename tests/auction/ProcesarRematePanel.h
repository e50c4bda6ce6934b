// The administration window as an administrator leaves it to settle the
// auction: loaded, its clock stopped, the results panel open on "Procesar
// Remate" with its processing frame.
#pragma once

#include "auction/MarcoProcesarRemate.h"
#include "racecontrol/Form_Admin_Win.h"
#include "results/MarcoResultados.h"
#include "support/Controles.h"

#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

struct PanelProcesarRemate {
    std::unique_ptr<Form_Admin_Win> admin;
    MarcoResultados* panel = nullptr;
    MarcoProcesarRemate* procesar = nullptr;

    // Opens the window and the frame; a failure says what is missing.
    ::testing::AssertionResult AbrirProcesarRemate()
    {
        admin = std::make_unique<Form_Admin_Win>();
        admin->Form_Load();
        testing_support::control<QTimer>(*admin, QStringLiteral("Timer1"))->stop();
        panel = MarcoResultados::De(*admin);
        if (!panel)
            return ::testing::AssertionFailure() << "the administration window has no results panel";
        panel->Bton_Procesar_Click();
        procesar = MarcoProcesarRemate::De(*admin);
        if (!procesar)
            return ::testing::AssertionFailure() << "the results panel has no auction processing frame";
        return ::testing::AssertionSuccess();
    }
};
