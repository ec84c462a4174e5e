/* Modem-control lines for pseudo-terminals, which have none, so that the real serial
 * backend can be tested without a serial device. Preloaded (LD_PRELOAD), it answers
 * TIOCMGET, TIOCMSET, TIOCMBIS and TIOCMBIC on pseudo-terminal slaves from memory, and
 * refuses TIOCGICOUNT and TIOCMIWAIT, as a pseudo-terminal does, unless a test asks for the CTS
 * and DSR change counts (vexolan_fake_modem_count_changes()); then TIOCMIWAIT waits for a
 * change as a serial driver does, and a signal interrupts it. Like the kernel on a real port, an
 * opening raises both outputs when the tty's saved rate is not B0, a change of the rate to B0
 * lowers them and a change away from B0 raises them, and at the last close of a slave the
 * outputs drop if HUPCL is set then. When VEXOLAN_MODEM_RECORD names a file,
 * every change of an output line and every last close of an emulated tty is appended to it:
 * "raise RTS", "lower RTS DTR", "close". Tests set CTS and DSR through
 * vexolan_fake_modem_set_inputs(), found with dlsym(). When VEXOLAN_FAKE_PORT names a slave
 * ("/dev/pts/3"), udev's tty enumeration lists it first, as "pts/3", so that a whole program
 * can pick it from its port list. */
#define _GNU_SOURCE
#include <dirent.h>
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <linux/serial.h>
#include <pthread.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

/* The definition a wrapper stands in front of, looked up once at each place; any thread may
 * come first. Not looked up at every call: a forked child must not need the loader's lock. */
#define REAL(name, type)                                                                     \
    ({                                                                                       \
        static void *cached;                                                                 \
        void *found = __atomic_load_n(&cached, __ATOMIC_RELAXED);                            \
        if (!found) {                                                                        \
            found = dlsym(RTLD_NEXT, name);                                                  \
            __atomic_store_n(&cached, found, __ATOMIC_RELAXED);                              \
        }                                                                                    \
        (type) found;                                                                        \
    })

enum { MAX_TTYS = 32, OUTPUTS = TIOCM_RTS | TIOCM_DTR, INPUTS = TIOCM_CTS | TIOCM_DSR };

struct emulated_tty {
    dev_t device;
    int bits;
    int cts_changes, dsr_changes;
    int unplugged; /* every modem-control call fails with EIO */
};

static struct emulated_tty ttys[MAX_TTYS];
static int tty_count;
static int changes_counted;
static pthread_mutex_t lock = PTHREAD_MUTEX_INITIALIZER;

static int is_pty_slave(dev_t device)
{
    return major(device) >= 136 && major(device) <= 143;
}

static int device_of_fd(int fd, dev_t *device)
{
    struct stat st;
    if (fstat(fd, &st) != 0 || !S_ISCHR(st.st_mode) || !is_pty_slave(st.st_rdev))
        return 0;
    *device = st.st_rdev;
    return 1;
}

/* Called with the lock held; NULL when the table is full or `add` is 0. */
static struct emulated_tty *find_tty(dev_t device, int add)
{
    for (int i = 0; i < tty_count; ++i)
        if (ttys[i].device == device)
            return &ttys[i];
    if (!add || tty_count == MAX_TTYS)
        return NULL;
    memset(&ttys[tty_count], 0, sizeof ttys[tty_count]);
    ttys[tty_count].device = device;
    return &ttys[tty_count++];
}

static void record(const char *event, int bits)
{
    const char *path = getenv("VEXOLAN_MODEM_RECORD");
    if (!path || !*path)
        return;
    char line[64];
    snprintf(line, sizeof line, "%s%s%s\n", event, (bits & TIOCM_RTS) ? " RTS" : "",
             (bits & TIOCM_DTR) ? " DTR" : "");
    const int fd = open(path, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0)
        return;
    if (write(fd, line, strlen(line)) < 0)
        perror("fake modem lines: record");
    close(fd);
}

static int count_changes(dev_t device, struct serial_icounter_struct *counts)
{
    if (!__atomic_load_n(&changes_counted, __ATOMIC_SEQ_CST)) {
        errno = ENOTTY;
        return -1;
    }
    pthread_mutex_lock(&lock);
    struct emulated_tty *tty = find_tty(device, 1);
    if (tty && tty->unplugged) {
        pthread_mutex_unlock(&lock);
        errno = EIO;
        return -1;
    }
    memset(counts, 0, sizeof *counts);
    if (tty) {
        counts->cts = tty->cts_changes;
        counts->dsr = tty->dsr_changes;
    }
    pthread_mutex_unlock(&lock);
    return 0;
}

/* The changes of the lines in `mask`, or -1 when the tty is unplugged. */
static int changes_of(dev_t device, int mask)
{
    pthread_mutex_lock(&lock);
    struct emulated_tty *tty = find_tty(device, 1);
    const int changes = !tty || tty->unplugged ? -1
                        : ((mask & TIOCM_CTS) ? tty->cts_changes : 0)
                              + ((mask & TIOCM_DSR) ? tty->dsr_changes : 0);
    pthread_mutex_unlock(&lock);
    return changes;
}

/* Sleeps in short slices, so that a signal interrupts it as it does the kernel's wait. */
static int wait_for_change(dev_t device, int mask)
{
    if (!__atomic_load_n(&changes_counted, __ATOMIC_SEQ_CST)) {
        errno = ENOTTY;
        return -1;
    }
    const int before = changes_of(device, mask);
    for (;;) {
        const int now = changes_of(device, mask);
        if (now < 0 || before < 0) {
            errno = EIO;
            return -1;
        }
        if (now != before)
            return 0;
        const struct timespec slice = {0, 100000};
        if (nanosleep(&slice, NULL) != 0) {
            errno = EINTR;
            return -1;
        }
    }
}

static int emulate(dev_t device, unsigned long request, int *arg)
{
    pthread_mutex_lock(&lock);
    struct emulated_tty *tty = find_tty(device, 1);
    if (!tty || tty->unplugged) {
        pthread_mutex_unlock(&lock);
        errno = tty ? EIO : ENOMEM;
        return -1;
    }
    const int outputs = arg ? *arg & OUTPUTS : 0;
    switch (request) {
    case TIOCMGET: *arg = tty->bits; break;
    case TIOCMSET: tty->bits = (tty->bits & INPUTS) | outputs; break;
    case TIOCMBIS: tty->bits |= outputs; break;
    case TIOCMBIC: tty->bits &= ~outputs; break;
    }
    pthread_mutex_unlock(&lock);
    if (request == TIOCMSET)
        record("set", outputs);
    else if (request == TIOCMBIS)
        record("raise", outputs);
    else if (request == TIOCMBIC)
        record("lower", outputs);
    return 0;
}

static void change_outputs(dev_t device, int on)
{
    pthread_mutex_lock(&lock);
    struct emulated_tty *tty = find_tty(device, 1);
    if (tty && !tty->unplugged)
        tty->bits = on ? tty->bits | OUTPUTS : tty->bits & ~OUTPUTS;
    pthread_mutex_unlock(&lock);
    record(on ? "raise" : "lower", OUTPUTS);
}

static int at_b0(const struct termios *settings)
{
    return cfgetospeed(settings) == B0;
}

static int after_open(int fd)
{
    dev_t device = 0;
    struct termios settings;
    if (fd >= 0 && device_of_fd(fd, &device) && tcgetattr(fd, &settings) == 0
        && !at_b0(&settings))
        change_outputs(device, 1);
    return fd;
}

#define OPEN_WRAPPER(name)                                                                   \
    int name(const char *path, int flags, ...)                                               \
    {                                                                                        \
        va_list args;                                                                        \
        va_start(args, flags);                                                               \
        const mode_t mode = va_arg(args, mode_t);                                            \
        va_end(args);                                                                        \
        return after_open(REAL(#name, int (*)(const char *, int, ...))(path, flags, mode));  \
    }
OPEN_WRAPPER(open)
OPEN_WRAPPER(open64)

int tcsetattr(int fd, int when, const struct termios *settings)
{
    dev_t device = 0;
    struct termios before;
    const int emulated = device_of_fd(fd, &device) && tcgetattr(fd, &before) == 0;
    const int result
        = REAL("tcsetattr", int (*)(int, int, const struct termios *))(fd, when, settings);
    if (result == 0 && emulated && at_b0(&before) != at_b0(settings))
        change_outputs(device, at_b0(&before));
    return result;
}

int ioctl(int fd, unsigned long request, ...)
{
    va_list args;
    va_start(args, request);
    void *arg = va_arg(args, void *);
    va_end(args);

    dev_t device = 0;
    const int modem_request = request == TIOCMGET || request == TIOCMSET
                              || request == TIOCMBIS || request == TIOCMBIC;
    if ((modem_request || request == TIOCGICOUNT || request == TIOCMIWAIT)
        && device_of_fd(fd, &device)) {
        if (modem_request)
            return emulate(device, request, (int *)arg);
        if (request == TIOCMIWAIT)
            return wait_for_change(device, (int)(unsigned long)arg);
        return count_changes(device, (struct serial_icounter_struct *)arg);
    }
    return REAL("ioctl", int (*)(int, unsigned long, ...))(fd, request, arg);
}

/* Whether another descriptor of this process is open on the device. The others are looked at
 * through their /proc links, never used: other threads open and close theirs meanwhile. */
static int held_elsewhere(int fd, dev_t device)
{
    DIR *dir = opendir("/proc/self/fd");
    if (!dir)
        return 0;
    int held = 0;
    for (struct dirent *entry; !held && (entry = readdir(dir));) {
        struct stat st;
        held = entry->d_name[0] != '.' && atoi(entry->d_name) != fd
               && fstatat(dirfd(dir), entry->d_name, &st, 0) == 0 && S_ISCHR(st.st_mode)
               && st.st_rdev == device;
    }
    closedir(dir);
    return held;
}

int close(int fd)
{
    dev_t device = 0;
    if (device_of_fd(fd, &device) && !held_elsewhere(fd, device)) {
        /* Like the last close of a real port: the outputs drop if it hangs up. */
        struct termios settings;
        const int hangs_up = tcgetattr(fd, &settings) == 0 && (settings.c_cflag & HUPCL);
        pthread_mutex_lock(&lock);
        struct emulated_tty *tty = find_tty(device, 0);
        if (tty && hangs_up)
            tty->bits &= INPUTS;
        pthread_mutex_unlock(&lock);
        if (tty)
            record("close", 0);
    }
    return REAL("close", int (*)(int))(fd);
}

void vexolan_fake_modem_set_inputs(const char *path, int cts, int dsr)
{
    struct stat st;
    if (stat(path, &st) != 0)
        return;
    pthread_mutex_lock(&lock);
    struct emulated_tty *tty = find_tty(st.st_rdev, 1);
    if (tty) {
        tty->cts_changes += !(tty->bits & TIOCM_CTS) != !cts;
        tty->dsr_changes += !(tty->bits & TIOCM_DSR) != !dsr;
        tty->bits = (tty->bits & OUTPUTS) | (cts ? TIOCM_CTS : 0) | (dsr ? TIOCM_DSR : 0);
    }
    pthread_mutex_unlock(&lock);
}

int vexolan_fake_modem_outputs(const char *path)
{
    struct stat st;
    if (stat(path, &st) != 0)
        return -1;
    pthread_mutex_lock(&lock);
    struct emulated_tty *tty = find_tty(st.st_rdev, 0);
    const int bits = tty ? tty->bits & OUTPUTS : 0;
    pthread_mutex_unlock(&lock);
    return bits;
}

void vexolan_fake_modem_count_changes(int counted)
{
    __atomic_store_n(&changes_counted, counted, __ATOMIC_SEQ_CST);
}

void vexolan_fake_modem_set_unplugged(const char *path, int unplugged)
{
    struct stat st;
    if (stat(path, &st) != 0)
        return;
    pthread_mutex_lock(&lock);
    struct emulated_tty *tty = find_tty(st.st_rdev, 1);
    if (tty)
        tty->unplugged = unplugged;
    pthread_mutex_unlock(&lock);
}

/* The listed pseudo-terminal: one enumeration entry and one device, told apart from udev's own
 * objects by their addresses. */
struct udev;
struct udev_device;
struct udev_enumerate;
struct udev_list_entry;

static char fake_entry, fake_device;
static struct udev_list_entry *entry_after_fake;
static const char fake_syspath[] = "/sys/devices/virtual/vexolan/fake-port";

static const char *fake_port(void)
{
    const char *path = getenv("VEXOLAN_FAKE_PORT");
    return path && strncmp(path, "/dev/", 5) == 0 ? path : NULL;
}

static int is_fake_device(struct udev_device *device)
{
    return device == (struct udev_device *)&fake_device;
}

struct udev_list_entry *udev_enumerate_get_list_entry(struct udev_enumerate *enumerate)
{
    struct udev_list_entry *first = REAL("udev_enumerate_get_list_entry",
                                         struct udev_list_entry * (*)(struct udev_enumerate *))(
        enumerate);
    if (!fake_port())
        return first;
    __atomic_store_n(&entry_after_fake, first, __ATOMIC_SEQ_CST);
    return (struct udev_list_entry *)&fake_entry;
}

struct udev_list_entry *udev_list_entry_get_next(struct udev_list_entry *entry)
{
    if (entry == (struct udev_list_entry *)&fake_entry)
        return __atomic_load_n(&entry_after_fake, __ATOMIC_SEQ_CST);
    return REAL("udev_list_entry_get_next",
                struct udev_list_entry * (*)(struct udev_list_entry *))(entry);
}

const char *udev_list_entry_get_name(struct udev_list_entry *entry)
{
    if (entry == (struct udev_list_entry *)&fake_entry)
        return fake_syspath;
    return REAL("udev_list_entry_get_name", const char *(*)(struct udev_list_entry *))(entry);
}

struct udev_device *udev_device_new_from_syspath(struct udev *context, const char *syspath)
{
    if (syspath && strcmp(syspath, fake_syspath) == 0)
        return (struct udev_device *)&fake_device;
    return REAL("udev_device_new_from_syspath",
                struct udev_device * (*)(struct udev *, const char *))(context, syspath);
}

const char *udev_device_get_devnode(struct udev_device *device)
{
    if (is_fake_device(device))
        return fake_port();
    return REAL("udev_device_get_devnode", const char *(*)(struct udev_device *))(device);
}

const char *udev_device_get_sysname(struct udev_device *device)
{
    if (is_fake_device(device))
        return fake_port() + 5;
    return REAL("udev_device_get_sysname", const char *(*)(struct udev_device *))(device);
}

/* Its own parent: a tty without one is taken for a virtual console and not listed. */
struct udev_device *udev_device_get_parent(struct udev_device *device)
{
    if (is_fake_device(device))
        return device;
    return REAL("udev_device_get_parent", struct udev_device * (*)(struct udev_device *))(
        device);
}

const char *udev_device_get_driver(struct udev_device *device)
{
    if (is_fake_device(device))
        return "vexolan-fake";
    return REAL("udev_device_get_driver", const char *(*)(struct udev_device *))(device);
}

const char *udev_device_get_property_value(struct udev_device *device, const char *key)
{
    if (is_fake_device(device))
        return NULL;
    return REAL("udev_device_get_property_value",
                const char *(*)(struct udev_device *, const char *))(device, key);
}

struct udev_device *udev_device_unref(struct udev_device *device)
{
    if (is_fake_device(device))
        return NULL;
    return REAL("udev_device_unref", struct udev_device * (*)(struct udev_device *))(device);
}
