/* Loaded into qxhost by the crash tests (LD_PRELOAD): counts the calls that make a save durable
 * (fsync, link, rename, unlink) and, when QX_KILL_AT is N, sends itself QX_KILL_SIGNAL (default
 * SIGKILL) just before the Nth. QX_CALL_LOG names a file that gets one line per counted call.
 * QX_FLOCK_ERRNO makes every flock fail. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

static long g_calls;

static void Count(const char* name, const char* path) {
    ++g_calls;
    const char* log = getenv("QX_CALL_LOG");
    if (log) {
        char line[4200];
        int size = snprintf(line, sizeof line, "%ld %s %s\n", g_calls, name, path ? path : "-");
        int fd = open(log, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
        if (fd >= 0) {
            if (write(fd, line, (size_t)size) < 0) {
            }
            close(fd);
        }
    }
    const char* at = getenv("QX_KILL_AT");
    if (at && atol(at) == g_calls) {
        const char* signal = getenv("QX_KILL_SIGNAL");
        kill(getpid(), signal ? atoi(signal) : SIGKILL);
    }
}

#define NEXT(name, type) ((type)dlsym(RTLD_NEXT, name))

int fsync(int fd) {
    Count("fsync", NULL);
    return NEXT("fsync", int (*)(int))(fd);
}

int rename(const char* from, const char* to) {
    Count("rename", to);
    return NEXT("rename", int (*)(const char*, const char*))(from, to);
}

int link(const char* from, const char* to) {
    Count("link", to);
    return NEXT("link", int (*)(const char*, const char*))(from, to);
}

int unlink(const char* path) {
    Count("unlink", path);
    return NEXT("unlink", int (*)(const char*))(path);
}

/* QX_FLOCK_ERRNO=N: every flock fails with errno N, as on a file system without locks. */
int flock(int fd, int operation) {
    const char* fail = getenv("QX_FLOCK_ERRNO");
    if (fail) {
        errno = atoi(fail);
        return -1;
    }
    return NEXT("flock", int (*)(int, int))(fd, operation);
}
