#pragma once

#include <QString>
#include <QStringList>
#include <ostream>
#include <utility>

// Everything the fakes did, in order ("open ttyUSB0", "RTS on", "box Error: ...").
class EventLog {
public:
    void add(const QString& event) { events_.append(event); }
    const QStringList& events() const { return events_; }
    // The events since the last take, which are then forgotten.
    QStringList take() { return std::exchange(events_, {}); }
    void clear() { events_.clear(); }

private:
    QStringList events_;
};

inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

inline void PrintTo(const QStringList& list, std::ostream* os)
{
    *os << "{";
    for (qsizetype i = 0; i < list.size(); ++i)
        *os << (i ? ", " : "") << '"' << list[i].toStdString() << '"';
    *os << "}";
}
