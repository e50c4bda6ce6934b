// A print server of the test's own: cupsd with its configuration, spool and
// socket in a temporary folder, and raw queues whose device keeps each job
// in a file. `lp` reaches it through CUPS_SERVER while it lives; the system's
// print server, if any, is never touched.
#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

namespace testing_support {

class ServidorCups {
public:
    ServidorCups() = default;
    ~ServidorCups();
    ServidorCups(const ServidorCups&) = delete;
    ServidorCups& operator=(const ServidorCups&) = delete;

    // Starts the server and points `lp` at it; false with the reason when
    // cupsd cannot run here.
    bool iniciar(QString* porque);
    // A raw queue whose jobs land, one by one, in `salida`; false with the
    // reason.
    bool agregarCola(const QString& nombre, const QString& salida, QString* porque);

private:
    QString ruta(const QString& nombre) const { return dir_.filePath(nombre); }
    QTemporaryDir dir_;
    QProcess cupsd_;
    QByteArray servidorAntes_;
    bool habiaServidor_ = false;
    bool iniciado_ = false;
};

}  // namespace testing_support
