#pragma once

#include "platform/serial/SerialBackend.h"

#include <QString>

// Modem-control calls on an open tty. Each returns 0, or the errno of the failed call.
namespace platform::modem {

enum Output { Rts = 1, Dtr = 2 };

int setOutputs(int fd, int outputs, bool on);
int readInputs(int fd, ModemLines& lines);
// Blocks until CTS or DSR changes; a signal ends the wait with EINTR.
int waitForInputChange(int fd);
// Further openings are refused while this one lasts.
int makeExclusive(int fd);
// The lines drop when the last holder closes the tty, also when the process dies.
int hangUpOnClose(int fd);

// The tty has no modem-control lines (a pseudo-terminal, for one).
bool lacksModemLines(int error);
QString reason(int error);

} // namespace platform::modem
