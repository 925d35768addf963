/*
 * Reports which files in a folder were saved, by way of Linux's inotify. The constructor starts
 * the watch and changedFiles() drains the events queued since the last call, without waiting. If
 * the watch cannot be set up, the descriptor stays at -1 and each call gives an empty set.
 */
#include "reload/shader_watch.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/inotify.h>
#include <unistd.h>

ShaderWatch::ShaderWatch(const std::string& folder)
{
    // Non-blocking, because changedFiles() reads until a read fails; otherwise the last read would
    // wait for the next save.
    inotify = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    // A file is complete when its writer closes it, or when it is renamed
    // into place.
    if (inotify >= 0 && inotify_add_watch(inotify, folder.c_str(), IN_CLOSE_WRITE | IN_MOVED_TO) >= 0)
        return;
    // Printed before close(), which could overwrite errno.
    std::fprintf(stderr, "Shaders in %s will not be rebuilt when saved (F5 still rebuilds them): %s\n",
                 folder.c_str(), std::strerror(errno));
    if (inotify >= 0)
        close(inotify);
    inotify = -1;
}

ShaderWatch::~ShaderWatch()
{
    if (inotify >= 0)
        close(inotify);
}

std::set<std::string> ShaderWatch::changedFiles()
{
    std::set<std::string> names;
    if (inotify < 0)
        return names;
    alignas(inotify_event) char buffer[4096];
    for (;;) {
        const ssize_t length = read(inotify, buffer, sizeof buffer);
        if (length <= 0)
            break; // EAGAIN: nothing more waits
        for (ssize_t at = 0; at < length;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
            if (event->len > 0)
                names.insert(event->name);
            // `len` includes the NULs that pad the name, so this lands on the next event.
            at += ssize_t(sizeof(inotify_event) + event->len);
        }
    }
    return names;
}
