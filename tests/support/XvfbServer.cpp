#include "XvfbServer.h"

#include <QDeadlineTimer>
#include <QFile>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

constexpr int startTimeoutMs = 20000;
constexpr int stopTimeoutMs = 5000;

// Reads the line Xvfb writes to its -displayfd once it accepts clients.
QByteArray readReadyLine(int fd, QDeadlineTimer deadline)
{
    QByteArray line;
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

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Duplicating onto itself clears close-on-exec in the child only.
    posix_spawn_file_actions_adddup2(&actions, writeFd, writeFd);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(
        &actions, STDERR_FILENO, logPath.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int spawned
        = posix_spawnp(&pid_, "Xvfb", &actions, nullptr, const_cast<char**>(argv), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(writeFd);
    if (spawned != 0) {
        pid_ = -1;
        close(readFd);
        return fail(QStringLiteral("cannot run Xvfb: %1").arg(strerror(spawned)));
    }

    const QByteArray number = readReadyLine(readFd, QDeadlineTimer(startTimeoutMs));
    close(readFd);
    if (number.isEmpty())
        return fail(QStringLiteral("Xvfb did not start: %1").arg(serverLog()));
    display_ = QStringLiteral(":") + QString::fromLatin1(number);
    return true;
}

void XvfbServer::stop()
{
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
