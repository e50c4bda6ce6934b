// Opening addresses, starting programs and the computer's name. The hooks
// keep the tests from launching a browser.
#include "platform/sys/System.h"
#include "support/Printers.h"

#include <QFile>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <vector>

namespace {

// Each test calls the system functions and checks both the returned value and what reached the
// outside. Addresses go to a recording hook installed before every test, while programs really
// start until a test installs its own hook. Hooks and the name override outlive the fixture, so
// they are cleared after each test.
class SystemTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Returning true plays a browser that opened the address. The lambda holds this fixture,
        // so it must not stay installed once the fixture is gone.
        sys::setOpenAddressHook([this](const QUrl& u) {
            opened.push_back(u);
            return true;
        });
    }
    void TearDown() override
    {
        sys::setOpenAddressHook({});
        sys::setStartProgramHook({});
        sys::setComputerNameOverride(std::nullopt);
    }
    std::vector<QUrl> opened;
};

TEST_F(SystemTest, OnlyWebAddressesAreOpened)
{
    const struct {
        const char* text;
        const char* opens;  // the address handed to the browser, or null
    } cases[] = {
        {"http://www.morvik.example/descargas/setup.exe", "http://www.morvik.example/descargas/setup.exe"},
        {"HTTPS://Morvik.Example/v10026", "https://morvik.example/v10026"},
        {"  www.morvik.example/nueva  ", "http://www.morvik.example/nueva"},
        {"file:///etc/passwd", nullptr},
        {"/usr/bin/xterm", nullptr},
        {"C:\\Windows\\system32\\cmd.exe", nullptr},
        {"javascript:alert(1)", nullptr},
        {"mailto:soporte@morvik.example", nullptr},
        {"ftp://morvik.example/setup.exe", nullptr},
        {"http://", nullptr},
        {"", nullptr},
    };
    for (const auto& c : cases) {
        opened.clear();
        const bool ok = sys::openAddress(QString::fromLatin1(c.text));
        if (c.opens) {
            EXPECT_TRUE(ok) << c.text;
            // Asserted so that opened[0] below is not read from an empty vector.
            ASSERT_EQ(opened.size(), 1u) << c.text;
            EXPECT_EQ(opened[0].toString(), QString::fromLatin1(c.opens)) << c.text;
        } else {
            EXPECT_FALSE(ok) << c.text;
            EXPECT_TRUE(opened.empty()) << c.text << " reached the browser";
        }
    }
    // The same rule for an address given as a URL.
    EXPECT_FALSE(sys::openAddress(QUrl::fromLocalFile(QStringLiteral("/tmp/x.html"))));
    EXPECT_TRUE(sys::openAddress(QUrl(QStringLiteral("https://morvik.example"))));
    // The last table row left the list empty, so the single entry is the https address and the
    // local file added nothing.
    EXPECT_EQ(opened.size(), 1u);

    // The browser's own failure is passed on.
    sys::setOpenAddressHook([](const QUrl&) { return false; });
    EXPECT_FALSE(sys::openAddress(QStringLiteral("http://morvik.example")));
}

TEST_F(SystemTest, ProgramsStartWithTheirArgumentsOrReportThatTheyCannot)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The spaces and semicolon would split this name into several commands if a shell read it; the
    // file appears under the full name only if it arrives as one argument.
    const QString marker = dir.filePath(QStringLiteral("calc ran; rm -rf x"));
    ASSERT_TRUE(sys::startProgram(QStringLiteral("touch"), {marker}));
    // The program runs on its own after startProgram returns, so the file is polled for up to five
    // seconds.
    EXPECT_TRUE(QTest::qWaitFor([&] { return QFile::exists(marker); }, 5000))
        << "the argument did not reach the program as one argument";

    EXPECT_FALSE(sys::startProgram(QStringLiteral("C:\\Windows\\system32\\calc.exe")));
    EXPECT_FALSE(sys::startProgram(dir.filePath(QStringLiteral("no-such-program"))));
    EXPECT_FALSE(sys::startProgram(QString()));

    QString program;
    QStringList args;
    // From here nothing is really started, so the calculator need not be installed; the hook shows
    // that name and arguments arrive separately and unchanged.
    sys::setStartProgramHook([&](const QString& p, const QStringList& a) {
        program = p;
        args = a;
        return true;
    });
    EXPECT_TRUE(sys::startProgram(QStringLiteral("gnome-calculator"), {QStringLiteral("--mode=basic")}));
    EXPECT_EQ(program, QStringLiteral("gnome-calculator"));
    EXPECT_EQ(args, QStringList{QStringLiteral("--mode=basic")});
}

TEST_F(SystemTest, ComputerNameIsTheHostsNameUnlessSet)
{
    EXPECT_EQ(sys::computerName(), QSysInfo::machineHostName());
    EXPECT_FALSE(sys::computerName().isEmpty());
    sys::setComputerNameOverride(QStringLiteral("CAJA1"));
    EXPECT_EQ(sys::computerName(), QStringLiteral("CAJA1"));
    // An empty optional removes the override, and the host's name is read again.
    sys::setComputerNameOverride(std::nullopt);
    EXPECT_EQ(sys::computerName(), QSysInfo::machineHostName());
}

}  // namespace
