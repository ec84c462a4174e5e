/*
 * Forwards termination signals through a socket pair. The handler writes the signal number as one
 * byte. A QSocketNotifier on the other end wakes the owning thread, where readPending emits
 * received for each byte. Handlers are installed only once the socket and notifier exist.
 */
#include "platform/ui/TerminationSignals.h"

#include <QSocketNotifier>
#include <array>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace platform {
namespace {

constexpr std::array<int, 3> handledSignals {SIGTERM, SIGINT, SIGHUP};
// [0] is written by the handler, [1] read on the owning thread.
int signalPipe[2] = {-1, -1};

// Only async-signal-safe calls here: the number goes through the socket.
void onSignal(int signalNumber)
{
    const int savedErrno = errno;
    const unsigned char byte = static_cast<unsigned char>(signalNumber);
    // The socket is non-blocking, so a full buffer loses the byte rather than stalling the
    // handler.
    [[maybe_unused]] const ssize_t written = ::write(signalPipe[0], &byte, 1);
    errno = savedErrno;
}

} // namespace

TerminationSignals::TerminationSignals(QObject* parent) : QObject(parent)
{
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, signalPipe) != 0) {
        qWarning("Termination signals keep their defaults: %s", std::strerror(errno));
        return;
    }
    notifier_ = new QSocketNotifier(signalPipe[1], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &TerminationSignals::readPending);
    struct sigaction action { };
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int signalNumber : handledSignals)
        ::sigaction(signalNumber, &action, nullptr);
}

TerminationSignals::~TerminationSignals()
{
    if (!notifier_)
        return;
    // Defaults come back first so that no handler writes to a closed or reused descriptor.
    for (int signalNumber : handledSignals)
        std::signal(signalNumber, SIG_DFL);
    delete notifier_;
    for (int& end : signalPipe) {
        ::close(end);
        end = -1;
    }
}

void TerminationSignals::readPending()
{
    unsigned char byte = 0;
    // Drains every waiting byte; the non-blocking read fails once the socket is empty, which ends
    // the loop.
    while (::read(signalPipe[1], &byte, 1) == 1)
        emit received(byte);
}

} // namespace platform
