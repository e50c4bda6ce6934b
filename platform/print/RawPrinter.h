// Raw printer output: the bytes of a ticket, escape sequences included, go
// unchanged to a device, a file or a print queue. One printout opens its
// target, writes and closes it; the next printout opens it again.
//
// Targets (checkTarget tells them apart; anything else is refused):
//  - "LPT1:" .. "COM1:" ...: a port, written to /dev/lpN-1 and /dev/ttySN-1
//    (setPortDevice puts another device in its place);
//  - a device file under /dev (a character device, never created);
//  - "\\computer\printer": the print queue "printer", which gets the bytes
//    as one raw job (lp -d printer -o raw) when the printout closes;
//  - "WINDOWS:" and "WINDOWS2:", which the ticket printing resolves to the
//    default queue and the page printer before anything is opened here;
//  - a file in the folder the installation names for file printing
//    (setFileFolder), by its whole path, whose earlier content the printout
//    replaces. A path leaving the folder
//    ("..", a link), a link, or a file with other names is refused, so a
//    printout never overwrites a file outside it.
// Text is turned into bytes by the caller (Windows-1252 for the tickets).
// Failure reasons are in Spanish: they reach the clerk as they are.
#pragma once

#include <QByteArray>
#include <QString>

namespace print {

enum class TargetKind { Refused, Port, Device, Queue, DefaultQueue, PagePrinter, File };

struct TargetCheck {
    TargetKind kind = TargetKind::Refused;
    QString path;   // the device or file written, or the queue's name
    QString error;  // why it was refused
};

// What a typed target is, and where it writes; Refused with the reason
// naming the allowed kinds for anything else.
TargetCheck checkTarget(const QString& target);

class RawPrinter {
public:
    RawPrinter();
    // Releases the target. A printout that was not closed is abandoned:
    // what a device or file has received stays, nothing goes to a queue.
    ~RawPrinter();
    RawPrinter(const RawPrinter&) = delete;
    RawPrinter& operator=(const RawPrinter&) = delete;

    // Opens the target; false (and errorString) when it cannot be opened.
    bool open(const QString& target);
    bool isOpen() const { return kind_ != Kind::None; }
    // Writes bytes; false when the target is not open or the write failed,
    // after which the printout is over: the target is released and later
    // writes fail.
    bool write(const QByteArray& bytes);
    // Ends the printout: flushes and closes a device or file, sends the job
    // to a queue. False when that failed; the target is released either way.
    bool close();
    // Releases the target without sending anything to a queue.
    void abort();

    QString errorString() const { return error_; }
    // The device, file path or queue name the open target resolved to.
    QString resolvedTarget() const { return resolved_; }

private:
    enum class Kind { None, File, Queue };
    bool fail(const QString& message);
    bool openFile(const TargetCheck& t);

    Kind kind_ = Kind::None;
    int fd_ = -1;
    QByteArray job_;
    QString resolved_;
    QString error_;
};

// A port name ("LPT1:", "com2", ...): its device; the empty text for any
// other target.
QString portDevice(const QString& target);
// Writes a port to another device (the tests' files); an empty device
// restores the default.
void setPortDevice(const QString& port, const QString& device);

// The folder whose files may be printed into (the installation's
// setting); empty: no file printing.
void setFileFolder(const QString& folder);

// "\\computer\printer": true with the two parts.
bool parsePrinterShare(const QString& target, QString* computer, QString* printer);
// A print queue name that can be passed to the spooler as it is.
bool isValidQueueName(const QString& name);

// The program that takes raw jobs for a queue ("lp"), and how long a job
// may take to be accepted; tests put a script of their own in its place.
void setQueueCommand(const QString& program);
QString queueCommand();
void setQueueTimeoutMs(int ms);

}  // namespace print
