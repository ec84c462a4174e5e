/*
 * Forks and execs Xvfb, which picks its own display number and writes it to a pipe passed by
 * -displayfd. start() reads that number within 20 s and forms the DISPLAY value from it. stop()
 * sends SIGTERM, waits up to 5 s, then sends SIGKILL and reaps the child. fail() stops any server
 * before recording its reason, and the destructor calls stop().
 */
#include "XvfbServer.h"

#include <QDeadlineTimer>
#include <QFile>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr int startTimeoutMs = 20000;
constexpr int stopTimeoutMs = 5000;

// Reads the line Xvfb writes to its -displayfd once it accepts clients.
QByteArray readReadyLine(int fd, QDeadlineTimer deadline)
{
    QByteArray line;
    // Reads in chunks until a newline arrives, polling with whatever deadline time remains. An
    // interrupted poll retries, while a timeout, a read error or end of file returns an empty
    // line.
    while (!line.endsWith('\n')) {
        pollfd ready {fd, POLLIN, 0};
        const int polled = poll(&ready, 1, int(deadline.remainingTime()));
        if (polled < 0 && errno == EINTR)
            continue;
        char buffer[32];
        const ssize_t got = polled > 0 ? read(fd, buffer, sizeof buffer) : -1;
        if (got <= 0)
            return {};
        line.append(buffer, got);
    }
    return line.trimmed();
}

// In the forked child: only async-signal-safe calls until exec.
[[noreturn]] void execServer(
    pid_t parent, int readyFd, const char* logPath, const char* const* argv)
{
    // The server goes with the test process, even when that one is killed.
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    // If the test process died between fork and prctl, the death signal would never come, so the
    // child exits at once.
    if (getppid() != parent)
        _exit(127);
    // Clears close-on-exec on the write end only, so Xvfb inherits it while the read end closes at
    // exec.
    fcntl(readyFd, F_SETFD, 0);
    const int devNull = open("/dev/null", O_WRONLY);
    const int log = open(logPath, O_WRONLY | O_CREAT | O_TRUNC, 0600);
    dup2(devNull, STDOUT_FILENO);
    dup2(log, STDERR_FILENO);
    execvp(argv[0], const_cast<char* const*>(argv));
    _exit(127);
}

bool waitForExit(pid_t pid, QDeadlineTimer deadline)
{
    while (!deadline.hasExpired()) {
        if (waitpid(pid, nullptr, WNOHANG) == pid)
            return true;
        usleep(10000);
    }
    return false;
}

} // namespace

XvfbServer::XvfbServer(QSize screenSize) : screenSize_(screenSize) { }

XvfbServer::~XvfbServer()
{
    stop();
}

bool XvfbServer::start()
{
    if (!dir_.isValid())
        return fail(QStringLiteral("no temporary directory"));
    int pipeFds[2];
    // Close-on-exec keeps both ends out of any other program the test process starts.
    if (pipe2(pipeFds, O_CLOEXEC) != 0)
        return fail(QString::fromLocal8Bit(strerror(errno)));
    const int readFd = pipeFds[0];
    const int writeFd = pipeFds[1];

    const QByteArray fdText = QByteArray::number(writeFd);
    const QByteArray screen
        = QStringLiteral("%1x%2x24").arg(screenSize_.width()).arg(screenSize_.height()).toLatin1();
    const QByteArray logPath = QFile::encodeName(dir_.filePath(QStringLiteral("Xvfb.log")));
    const char* argv[] = {"Xvfb", "-displayfd", fdText.constData(), "-screen", "0",
        screen.constData(), "-nolisten", "tcp", "-noreset", nullptr};

    const pid_t parent = getpid();
    pid_ = fork();
    if (pid_ == 0)
        execServer(parent, writeFd, logPath.constData(), argv);
    // With the parent's write end closed, an Xvfb that exits before writing gives end of file
    // instead of a wait until the deadline.
    close(writeFd);
    if (pid_ < 0) {
        close(readFd);
        return fail(QStringLiteral("cannot run Xvfb: %1").arg(strerror(errno)));
    }

    // A ready line such as "3\n" becomes the display ":3".
    const QByteArray number = readReadyLine(readFd, QDeadlineTimer(startTimeoutMs));
    close(readFd);
    // fail() stops the server first; the message includes Xvfb's log.
    if (number.isEmpty())
        return fail(QStringLiteral("Xvfb did not start: %1").arg(serverLog()));
    display_ = QStringLiteral(":") + QString::fromLatin1(number);
    return true;
}

void XvfbServer::stop()
{
    // A server that was never started or is already stopped is left alone, so a second call does
    // nothing.
    if (pid_ <= 0)
        return;
    kill(pid_, SIGTERM);
    if (!waitForExit(pid_, QDeadlineTimer(stopTimeoutMs))) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    pid_ = -1;
    display_.clear();
}

bool XvfbServer::fail(const QString& reason)
{
    stop();
    error_ = reason;
    return false;
}

QString XvfbServer::serverLog() const
{
    QFile log(dir_.filePath(QStringLiteral("Xvfb.log")));
    return log.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(log.readAll()) : QString();
}
