// Lets GoogleTest print Qt values in failure messages.
#pragma once

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QTime>

#include <ostream>

// GoogleTest finds these overloads by argument-dependent lookup, so they stand in the global
// namespace with the Qt types. Bytes 1 and 255 print as 0x01ff.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
inline void PrintTo(const QByteArray& b, std::ostream* os) { *os << "0x" << b.toHex().toStdString(); }
inline void PrintTo(const QDate& d, std::ostream* os) { *os << d.toString(Qt::ISODate).toStdString(); }
inline void PrintTo(const QTime& t, std::ostream* os) { *os << t.toString(Qt::ISODate).toStdString(); }
