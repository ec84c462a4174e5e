/*
 * Wraps the tty modem-control ioctls, turning a call's -1 into the errno it left and success into
 * 0.
 */
#include "platform/serial/ModemControl.h"

#include <cerrno>
#include <cstring>
#include <linux/serial.h>
#include <sys/ioctl.h>
#include <termios.h>

namespace platform::modem {

namespace {

// Must be called straight after the system call, before anything else can overwrite errno.
int result(int returned)
{
    return returned == -1 ? errno : 0;
}

int outputBits(int outputs)
{
    // Maps the Rts and Dtr flags onto kernel TIOCM bits: Rts | Dtr sets both bits, 0 sets none.
    return ((outputs & Rts) ? TIOCM_RTS : 0) | ((outputs & Dtr) ? TIOCM_DTR : 0);
}

} // namespace

int setOutputs(int fd, int outputs, bool on)
{
    const int bits = outputBits(outputs);
    // TIOCMBIS raises and TIOCMBIC lowers only the given bits, leaving the other line as it was.
    return result(::ioctl(fd, on ? TIOCMBIS : TIOCMBIC, &bits));
}

int readInputs(int fd, ModemLines& lines)
{
    int bits = 0;
    if (const int error = result(::ioctl(fd, TIOCMGET, &bits)))
        return error;
    lines = {.cts = (bits & TIOCM_CTS) != 0, .dsr = (bits & TIOCM_DSR) != 0};
    return 0;
}

int countInputChanges(int fd, InputChangeCounts& counts)
{
    serial_icounter_struct driverCounts {};
    if (const int error = result(::ioctl(fd, TIOCGICOUNT, &driverCounts)))
        return error;
    counts = {.cts = driverCounts.cts, .dsr = driverCounts.dsr};
    return 0;
}

int waitForInputChange(int fd)
{
    return result(::ioctl(fd, TIOCMIWAIT, TIOCM_CTS | TIOCM_DSR));
}

bool lacksModemLines(int error)
{
    return error == ENOTTY;
}

QString reason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

} // namespace platform::modem
