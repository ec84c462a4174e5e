/*
 * Opens a tty for use as a switch. It takes a lock file, opens the device non-blocking and
 * exclusively, and sets it raw at zero baud. Any failed step closes the descriptor and throws an
 * error naming the port.
 */
#include "platform/serial/SwitchTty.h"

#include "platform/serial/ModemControl.h"
#include "platform/serial/SerialBackend.h"

#include <QDir>
#include <QFileInfo>
#include <cerrno>
#include <fcntl.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

namespace platform {

namespace {

QString lockDirectory()
{
    for (const char* candidate : {"/var/lock", "/run/lock"}) {
        const QFileInfo directory(QString::fromLatin1(candidate));
        if (directory.isDir() && directory.isWritable())
            return directory.filePath();
    }
    // Falls back to the system's temporary directory when neither lock directory is writable.
    return QDir::tempPath();
}

QString devicePath(const QString& name)
{
    // A bare name such as ttyUSB0 becomes /dev/ttyUSB0; a full path is used as given.
    return name.startsWith(QLatin1Char('/')) ? name : QStringLiteral("/dev/") + name;
}

// "LCK..ttyUSB0", "LCK..pts_3", where other serial programs look for it.
QString lockFilePath(const QString& path)
{
    QString device = path;
    // Strips /dev/ and turns the remaining slashes into underscores, so /dev/pts/3 gives
    // LCK..pts_3.
    if (device.startsWith(QStringLiteral("/dev/")))
        device.remove(0, 5);
    return lockDirectory() + QStringLiteral("/LCK..")
        + device.replace(QLatin1Char('/'), QLatin1Char('_'));
}

int lockError(QLockFile::LockError error)
{
    switch (error) {
    case QLockFile::LockFailedError:
        return EBUSY;
    case QLockFile::PermissionError:
        return EACCES;
    case QLockFile::NoError:
    case QLockFile::UnknownError:
        break;
    }
    return EIO;
}

} // namespace

SwitchTty::SwitchTty(const QString& name) : name_(name)
{
    const QString path = devicePath(name);
    lock(path);
    // O_NOCTTY keeps the tty from becoming the controlling terminal, and O_NONBLOCK keeps the open
    // from waiting for carrier.
    fd_ = ::open(QFile::encodeName(path).constData(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd_ == -1)
        fail(errno);
    // TIOCEXCL makes later opens of the tty fail while this descriptor holds it.
    if (::ioctl(fd_, TIOCEXCL) == -1)
        fail(errno);
    configure();
}

SwitchTty::~SwitchTty()
{
    if (fd_ != -1)
        ::close(fd_);
}

void SwitchTty::lock(const QString& path)
{
    lock_ = std::make_unique<QLockFile>(lockFilePath(path));
    // A lock left by a process that died is taken over.
    lock_->setStaleLockTime(0);
    if (!lock_->tryLock())
        fail(lockError(lock_->error()));
}

// B0 lowers both lines now and keeps later openings silent.
void SwitchTty::configure()
{
    termios settings {};
    if (::tcgetattr(fd_, &settings) == -1)
        fail(errno);
    ::cfmakeraw(&settings);
    // CLOCAL ignores carrier, HUPCL drops the lines on the last close, and clearing CRTSCTS turns
    // off hardware flow control so that RTS stays under this code's control.
    settings.c_cflag = (settings.c_cflag | CLOCAL | HUPCL) & ~CRTSCTS;
    ::cfsetospeed(&settings, B0);
    ::cfsetispeed(&settings, B0);
    if (::tcsetattr(fd_, TCSANOW, &settings) == -1)
        fail(errno);
}

void SwitchTty::fail(int error)
{
    if (fd_ != -1)
        ::close(fd_);
    fd_ = -1;
    throw serialError(openPortAction, name_, modem::reason(error));
}

} // namespace platform
