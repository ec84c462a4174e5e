#pragma once

#include "platform/serial/SerialBackend.h"

#include <QString>

// Modem-control calls on an open tty. Each returns 0, or the errno of the failed call.
namespace platform::modem {

enum Output { Rts = 1, Dtr = 2 };

int setOutputs(int fd, int outputs, bool on);
int readInputs(int fd, ModemLines& lines);

// How often CTS and DSR have changed since the driver started counting.
struct InputChangeCounts {
    int cts = 0;
    int dsr = 0;
    friend bool operator==(const InputChangeCounts&, const InputChangeCounts&) = default;
};
// Fails on ttys whose driver keeps no counts (pseudo-terminals, for one).
int countInputChanges(int fd, InputChangeCounts& counts);

// Blocks until CTS or DSR changes after the call; a signal interrupts it (EINTR). Fails where
// the driver cannot wait for changes (pseudo-terminals, for one).
int waitForInputChange(int fd);

// The tty has no modem-control lines (a pseudo-terminal, for one).
bool lacksModemLines(int error);
QString reason(int error);

} // namespace platform::modem
