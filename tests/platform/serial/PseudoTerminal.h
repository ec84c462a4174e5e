#pragma once

#include <QString>
#include <pty.h>
#include <unistd.h>
#include <utility>

// A pseudo-terminal pair whose slave path stands in for a serial port. The master stays
// open so that the slave can be opened and closed again and again.
class PseudoTerminal {
public:
    PseudoTerminal()
    {
        char name[128] = {};
        int slave = -1;
        if (::openpty(&master_, &slave, name, nullptr, nullptr) == 0) {
            ::close(slave);
            path_ = QString::fromLocal8Bit(name);
        }
    }
    ~PseudoTerminal()
    {
        if (master_ >= 0)
            ::close(master_);
    }
    PseudoTerminal(const PseudoTerminal&) = delete;
    PseudoTerminal& operator=(const PseudoTerminal&) = delete;

    bool isValid() const { return !path_.isEmpty(); }
    // "/dev/pts/N"
    const QString& path() const { return path_; }
    // The master reads and sets the slave's terminal settings.
    int master() const { return master_; }

    // Hangs up the slave, as an adapter pulled out hangs up its tty.
    void closeMaster()
    {
        if (master_ >= 0)
            ::close(std::exchange(master_, -1));
    }

    bool setHangUpOnClose(bool on) const
    {
        termios settings {};
        if (::tcgetattr(master_, &settings) != 0)
            return false;
        settings.c_cflag = on ? settings.c_cflag | HUPCL : settings.c_cflag & ~HUPCL;
        return ::tcsetattr(master_, TCSANOW, &settings) == 0;
    }

private:
    int master_ = -1;
    QString path_;
};
