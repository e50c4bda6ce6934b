// The paste of a text box's context menu, as a user picks it: the menu
// opened by the box's context-menu event, its paste action triggered.
#pragma once

#include "core/FiltrosTeclado.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>

#include <gtest/gtest.h>

#include <memory>

namespace testing_support {

inline void PegarConElMenu(QLineEdit* campo)
{
    QContextMenuEvent ev(QContextMenuEvent::Mouse, QPoint(1, 1), campo->mapToGlobal(QPoint(1, 1)));
    QApplication::sendEvent(campo, &ev);
    std::unique_ptr<QMenu> menu(campo->findChild<QMenu*>());
    ASSERT_NE(menu, nullptr) << "no context menu";
    QAction* pegar = AccionPegar(menu.get());
    ASSERT_NE(pegar, nullptr) << "no paste in the context menu";
    pegar->trigger();
}

}  // namespace testing_support
