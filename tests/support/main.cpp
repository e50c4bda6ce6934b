#include "platform/print/RawPrinter.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/RefreshedList.h"

#include <QDir>
#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // As the program does at start: tests see the texts users see.
    ui::speakSpanish();
    // Every combo box keeps a mouse pick, as in the program.
    ui::keepMousePicks();
    // Tests print into files of their own temporary folders.
    print::setFileFolder(QDir::tempPath());
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
