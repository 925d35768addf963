/*
 * Mounts and unmounts a size-limited tmpfs by shell commands.
 */
#include "support/small_disk.h"

#include "support/program_run.h"

SmallDisk::SmallDisk(int kilobytes)
{
    isMounted = shell("mount -t tmpfs -o size=" + std::to_string(kilobytes) + "k tmpfs " + dir.path() +
                      " >/dev/null 2>&1") == 0;
}

SmallDisk::~SmallDisk()
{
    // This body runs before dir's destructor, which cannot remove a directory while something is
    // mounted on it.
    if (isMounted)
        shell("umount " + dir.path() + " >/dev/null 2>&1");
}
