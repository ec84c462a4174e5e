/* Modem-control lines for pseudo-terminals, which have none, so that the real serial
 * backend can be tested without a serial device. Preloaded (LD_PRELOAD), it answers
 * TIOCMGET, TIOCMSET, TIOCMBIS and TIOCMBIC on pseudo-terminal slaves from memory, and
 * refuses TIOCMIWAIT unless a test asks for it (vexolan_fake_modem_support_wait()). When VEXOLAN_MODEM_RECORD names a file,
 * every change of an output line and every close of an emulated tty is appended to it:
 * "raise RTS", "lower RTS DTR", "close". Tests set CTS and DSR through
 * vexolan_fake_modem_set_inputs(), found with dlsym(). */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <pthread.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <time.h>
#include <unistd.h>

enum { MAX_TTYS = 32, OUTPUTS = TIOCM_RTS | TIOCM_DTR, INPUTS = TIOCM_CTS | TIOCM_DSR };

struct emulated_tty {
    dev_t device;
    int bits;
};

static struct emulated_tty ttys[MAX_TTYS];
static int tty_count;
static int wait_supported;
static int waiting; /* threads inside an emulated TIOCMIWAIT */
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
    ttys[tty_count].device = device;
    ttys[tty_count].bits = 0;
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

static int input_bits(dev_t device)
{
    pthread_mutex_lock(&lock);
    struct emulated_tty *tty = find_tty(device, 1);
    const int bits = tty ? tty->bits & INPUTS : 0;
    pthread_mutex_unlock(&lock);
    return bits;
}

/* Blocks until CTS or DSR changes; a signal handler ends the wait with EINTR. */
static int wait_for_inputs(dev_t device)
{
    const int before = input_bits(device);
    __atomic_add_fetch(&waiting, 1, __ATOMIC_SEQ_CST);
    const struct timespec step = {0, 1000000};
    int result = 0;
    while (input_bits(device) == before) {
        if (nanosleep(&step, NULL) != 0 && errno == EINTR) {
            result = -1;
            break;
        }
    }
    __atomic_sub_fetch(&waiting, 1, __ATOMIC_SEQ_CST);
    return result;
}

static int emulate(dev_t device, unsigned long request, int *arg)
{
    pthread_mutex_lock(&lock);
    struct emulated_tty *tty = find_tty(device, 1);
    if (!tty) {
        pthread_mutex_unlock(&lock);
        errno = ENOMEM;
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

int ioctl(int fd, unsigned long request, ...)
{
    static int (*real_ioctl)(int, unsigned long, ...);
    if (!real_ioctl)
        real_ioctl = (int (*)(int, unsigned long, ...))dlsym(RTLD_NEXT, "ioctl");
    va_list args;
    va_start(args, request);
    void *arg = va_arg(args, void *);
    va_end(args);

    dev_t device;
    const int modem_request = request == TIOCMGET || request == TIOCMSET
                              || request == TIOCMBIS || request == TIOCMBIC;
    if ((modem_request || request == TIOCMIWAIT) && device_of_fd(fd, &device)) {
        if (modem_request)
            return emulate(device, request, (int *)arg);
        if (__atomic_load_n(&wait_supported, __ATOMIC_SEQ_CST))
            return wait_for_inputs(device);
        errno = EINVAL;
        return -1;
    }
    return real_ioctl(fd, request, arg);
}

int close(int fd)
{
    static int (*real_close)(int);
    if (!real_close)
        real_close = (int (*)(int))dlsym(RTLD_NEXT, "close");
    dev_t device;
    if (device_of_fd(fd, &device)) {
        /* Like the hang-up on close of a real port: the outputs drop. */
        pthread_mutex_lock(&lock);
        struct emulated_tty *tty = find_tty(device, 0);
        if (tty)
            tty->bits &= INPUTS;
        pthread_mutex_unlock(&lock);
        if (tty)
            record("close", 0);
    }
    return real_close(fd);
}

void vexolan_fake_modem_set_inputs(const char *path, int cts, int dsr)
{
    struct stat st;
    if (stat(path, &st) != 0)
        return;
    pthread_mutex_lock(&lock);
    struct emulated_tty *tty = find_tty(st.st_rdev, 1);
    if (tty)
        tty->bits = (tty->bits & OUTPUTS) | (cts ? TIOCM_CTS : 0) | (dsr ? TIOCM_DSR : 0);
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

void vexolan_fake_modem_support_wait(int supported)
{
    __atomic_store_n(&wait_supported, supported, __ATOMIC_SEQ_CST);
}

int vexolan_fake_modem_waiting(void)
{
    return __atomic_load_n(&waiting, __ATOMIC_SEQ_CST);
}
