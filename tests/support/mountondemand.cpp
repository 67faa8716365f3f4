// Loaded with LD_PRELOAD into a test program, this gives a folder the rule of a share that the
// system mounts on demand (autofs), which this machine's kernel cannot show: a lookup of the
// folder named in CALVEX_MOUNT_ON_DEMAND (a full path, read at every call) by its last name, with
// openat, reaches the share only where it asks for a folder (O_DIRECTORY) or for a file to open;
// a lookup for a bare handle (O_PATH) without it lands on the automounter's own empty folder,
// CALVEX_MOUNT_STANDIN, as a browse-mode or direct map's does while the share is not mounted.

#include <cstdarg>
#include <cstdlib>
#include <string>

#include <dlfcn.h>
#include <fcntl.h>
#include <limits.h>
#include <unistd.h>

namespace {

using Openat = int(int, const char*, int, ...);

std::string folderOf(int fd)
{
    if (fd == AT_FDCWD) {
        char here[PATH_MAX];
        return ::getcwd(here, sizeof here) ? here : "";
    }
    char path[PATH_MAX];
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    const ssize_t length = ::readlink(self.c_str(), path, sizeof path);
    return length > 0 ? std::string(path, static_cast<std::size_t>(length)) : "";
}

// Where a lookup of `name` in the folder open at `fd` lands under the rule: the stand-in folder,
// or none where it reaches what the name holds.
const char* standIn(int fd, const char* name, int flags)
{
    const char* share = std::getenv("CALVEX_MOUNT_ON_DEMAND");
    const char* stand = std::getenv("CALVEX_MOUNT_STANDIN");
    if (!share || !stand || (flags & O_PATH) == 0 || (flags & O_DIRECTORY) != 0)
        return nullptr;
    const std::string looked = name[0] == '/' ? std::string(name) : folderOf(fd) + "/" + name;
    return looked == share ? stand : nullptr;
}

int openWithRule(int fd, const char* name, int flags, mode_t mode)
{
    static auto* const realOpenat = reinterpret_cast<Openat*>(::dlsym(RTLD_NEXT, "openat"));
    if (const char* stand = standIn(fd, name, flags))
        return realOpenat(AT_FDCWD, stand, flags, mode);
    return realOpenat(fd, name, flags, mode);
}

} // namespace

// Tells a test that the rule is in force.
extern "C" int calvex_mount_on_demand_rules() { return 1; }

extern "C" int openat(int fd, const char* name, int flags, ...)
{
    va_list arguments;
    va_start(arguments, flags);
    const mode_t mode = (flags & (O_CREAT | O_TMPFILE)) != 0 ? static_cast<mode_t>(va_arg(arguments, unsigned)) : 0;
    va_end(arguments);
    return openWithRule(fd, name, flags, mode);
}

// The same call under its other name, where a program is built with 64-bit file offsets named so.
extern "C" int openat64(int fd, const char* name, int flags, ...) __attribute__((alias("openat")));
