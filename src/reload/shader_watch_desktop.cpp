#include "reload/shader_watch.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/inotify.h>
#include <unistd.h>

namespace {

// A file is complete when its writer closes it, or when it is renamed into
// place; the folder itself may go away or be moved.
constexpr std::uint32_t watchedEvents = IN_CLOSE_WRITE | IN_MOVED_TO | IN_DELETE_SELF | IN_MOVE_SELF;

} // namespace

ShaderWatch::ShaderWatch(const std::string& folder_) : folder(folder_)
{
    inotify = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (inotify >= 0 && watchFolder())
        return;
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

bool ShaderWatch::watchFolder()
{
    watch = inotify_add_watch(inotify, folder.c_str(), watchedEvents);
    return watch >= 0;
}

SavedShaders ShaderWatch::saved()
{
    SavedShaders saved;
    if (inotify < 0)
        return saved;
    alignas(inotify_event) char buffer[4096];
    for (;;) {
        const ssize_t length = read(inotify, buffer, sizeof buffer);
        if (length <= 0)
            break; // EAGAIN: nothing more waits
        for (ssize_t at = 0; at < length;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
            if (event->mask & IN_Q_OVERFLOW) {
                saved.everyFile = true;
            } else if (event->wd != watch) {
                // From a watch given up before: nothing to do with the folder now.
            } else if (event->mask & IN_MOVE_SELF) {
                // Moved away, the folder is no longer the one at the path.
                inotify_rm_watch(inotify, watch);
                watch = -1;
            } else if (event->mask & IN_IGNORED) {
                watch = -1; // removed, and its watch with it
            } else if (event->len > 0) {
                saved.files.insert(event->name);
            }
            at += ssize_t(sizeof(inotify_event) + event->len);
        }
    }
    // A folder made again in its place holds files of its own.
    if (watch < 0 && watchFolder())
        saved.everyFile = true;
    return saved;
}
