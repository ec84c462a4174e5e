/*
 * Opens serial devices through a locked, exclusive tty, drives RTS and DTR by ioctl, and watches
 * CTS and DSR with a ModemLineWatcher. Each device remembers the lines it raised so that
 * destroying it lowers them. It reports its loss at most once, whichever comes first: a hang-up
 * seen by the socket notifier on the UI thread, or unreadable lines found on the watcher thread.
 */
#include "platform/serial/QtSerialBackend.h"

#include "platform/serial/ModemControl.h"
#include "platform/serial/ModemLineWatcher.h"
#include "platform/serial/SwitchTty.h"

#include <QSerialPortInfo>
#include <QSocketNotifier>
#include <QtGlobal>
#include <atomic>
#include <cerrno>
#include <unistd.h>

namespace platform {

namespace {

void warn(const QString& action, const QString& name, int error)
{
    qWarning("%s", qPrintable(serialError(action, name, modem::reason(error)).text()));
}

// Reads away whatever arrived; false once the tty is hung up or gone.
bool stillThere(int fd)
{
    char discarded[256];
    for (;;) {
        const ssize_t got = ::read(fd, discarded, sizeof discarded);
        if (got > 0)
            continue;
        if (got == -1 && errno == EINTR)
            continue;
        // EAGAIN means the non-blocking tty is merely empty and still open; end of file or any
        // other error means it is hung up or gone.
        return got == -1 && errno == EAGAIN;
    }
}

class QtSerialDevice final : public SerialDevice {
public:
    explicit QtSerialDevice(const QString& name) : name_(name), tty_(name)
    {
        // The kernel raised the lines if this is the first opening since the device appeared.
        const int lowered = modem::setOutputs(fd(), modem::Rts | modem::Dtr, false);
        if (lowered != 0 && !modem::lacksModemLines(lowered))
            throw serialError(openPortAction, name, modem::reason(lowered));
    }

    ~QtSerialDevice() override
    {
        // Stops the notifier and joins the watcher thread before lowering the lines, so no
        // callback runs against a device being torn down.
        hangUpWatch_.reset();
        watcher_.reset();
        if (raised_ != 0) {
            if (const int error = modem::setOutputs(fd(), raised_, false))
                warn(QStringLiteral("lower the lines on port"), name_, error);
        }
    }

    void setRts(bool on) override { setOutput(modem::Rts, "RTS", on); }
    void setDtr(bool on) override { setOutput(modem::Dtr, "DTR", on); }

    ModemLines watchInputLines(std::function<void(ModemLines)> changed) override
    {
        ModemLines lines;
        const int error = modem::readInputs(fd(), lines);
        // A tty without modem lines reports both off and gets no watcher.
        if (modem::lacksModemLines(error))
            return {};
        if (error != 0)
            throw serialError(
                QStringLiteral("read CTS and DSR on port"), name_, modem::reason(error));
        watcher_ = std::make_unique<ModemLineWatcher>(
            fd(), lines, std::move(changed), [this] { reportLoss(); });
        return lines;
    }

    // An unplugged adapter hangs up its tty, which wakes the notifier at once; the line
    // watcher, when there is one, may find the lines unreadable first.
    void onLost(std::function<void()> lost) override
    {
        lost_ = std::move(lost);
        // Watches the descriptor for readability, which a hang-up also signals.
        hangUpWatch_ = std::make_unique<QSocketNotifier>(fd(), QSocketNotifier::Read);
        QObject::connect(hangUpWatch_.get(), &QSocketNotifier::activated, [this] {
            if (stillThere(fd()))
                return;
            hangUpWatch_->setEnabled(false);
            reportLoss();
        });
    }

private:
    int fd() const { return tty_.fd(); }

    void reportLoss()
    {
        // The exchange lets only the first caller through, whichever thread it runs on.
        if (lost_ && !lossReported_.exchange(true))
            lost_();
    }

    void setOutput(modem::Output output, const char* line, bool on)
    {
        if (const int error = modem::setOutputs(fd(), output, on))
            throw serialError(lineAction(line, on), name_, modem::reason(error));
        // Keeps the raised lines as a bit mask: raising Rts then Dtr gives 3, and lowering Rts
        // after that leaves 2.
        raised_ = on ? raised_ | output : raised_ & ~output;
    }

    const QString name_;
    SwitchTty tty_;
    std::unique_ptr<ModemLineWatcher> watcher_;
    std::unique_ptr<QSocketNotifier> hangUpWatch_;
    std::function<void()> lost_;
    std::atomic<bool> lossReported_ = false;
    int raised_ = 0;
};

} // namespace

QStringList QtSerialBackend::availablePorts() const
{
    QStringList names;
    // Lists only the short names; SwitchTty's devicePath prefixes them with /dev/.
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts())
        names.append(info.portName());
    return names;
}

std::unique_ptr<SerialDevice> QtSerialBackend::open(const QString& name)
{
    return std::make_unique<QtSerialDevice>(name);
}

} // namespace platform
