// A MariaDB server of one test program's own (scripts/db.sh, its own data
// folder and loopback port), which the test may kill at once (kill -9, as a
// machine that fails) and start again on the same data: crash recovery
// included, as at an installation.
//
// Folder: MORVIK_TEST_DB_DIR with "-caidas" added; port:
// MORVIK_TEST_CAIDAS_PORT, else the test server's port plus 10. Started by
// the constructor (created the first time), stopped by the destructor.
#pragma once

#include <QString>

namespace testing_support {

class ServidorPropio {
public:
    ServidorPropio();
    ~ServidorPropio();
    ServidorPropio(const ServidorPropio&) = delete;
    ServidorPropio& operator=(const ServidorPropio&) = delete;

    int port() const { return port_; }
    // kill -9 of the server; returns once the process is gone. Not sooner
    // than 3 s after it started: the program tells a restarted server from
    // the one before by its start, to the second.
    void matar();
    // Returns once the server has run 3 s (at once when it has): a test
    // calls it before it starts what the kill will cut, so the kill is not
    // delayed.
    void esperarArranque() const;
    // Starts it again on the same data (after matar); returns once it
    // answers. Its log is written out by commits only (not by the
    // once-a-second timer), so what no commit followed is lost with a kill.
    void arrancar();
    // The server's pid (0 when not running).
    qint64 pid() const;

private:
    void script(const QString& orden);
    QString carpeta_;
    qint64 arranque_ = 0;  // ms since 1970 when it last answered
    int port_ = 0;
};

}  // namespace testing_support
