#include "services/guardedopen.h"

#include <cerrno>
#include <climits>
#include <cstddef>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace calvex::services {
namespace fs = std::filesystem;
namespace {

// Eight links in a row on the way to a file, a folder's included, each looked at twice should its
// name change between the look and the open: more than any way to a file of the program's takes.
constexpr int mostLooks = 16;

// The name in /proc of what this process holds open at `fd`: the very file or folder, whatever
// has been renamed since.
std::string heldName(int fd) { return "/proc/self/fd/" + std::to_string(fd); }

// What the link open at `link` (O_PATH, not followed) names; read from the link itself, not by
// its name, which another account may have put something else under since it was looked at.
std::optional<fs::path> linkTarget(int link)
{
    char target[PATH_MAX];
    const ssize_t length = ::readlinkat(link, "", target, sizeof target);
    if (length < 0)
        return std::nullopt;
    if (static_cast<std::size_t>(length) == sizeof target) {
        errno = ENAMETOOLONG;
        return std::nullopt;
    }
    return fs::path(std::string(target, static_cast<std::size_t>(length)));
}

// Why a link, looked at as `link` in a folder looked at as `folder`, may not be followed; none
// where it may: one the account or root made, under a name no other account can have given it.
// Only an account that may write a folder renames what it holds, and in a sticky folder only the
// owner of the name or of the folder; root may anywhere, and is trusted. A link with a second
// name is not followed: another account may have made that name, in a sticky folder where it may
// make names.
std::optional<LinkRefusal::Why> whyNotFollowed(const struct stat& link, const struct stat& folder)
{
    const uid_t self = ::geteuid();
    const bool othersWrite = (folder.st_mode & (S_IWGRP | S_IWOTH)) != 0;
    if (link.st_uid != self && link.st_uid != 0)
        return LinkRefusal::Why::OthersLink;
    if (link.st_nlink != 1)
        return LinkRefusal::Why::SecondName;
    if (folder.st_uid != self && folder.st_uid != 0)
        return LinkRefusal::Why::OthersFolder;
    if (othersWrite && (folder.st_mode & S_ISVTX) == 0)
        return LinkRefusal::Why::SharedFolder;
    return std::nullopt;
}

// A name that leads to the folder open at `folder`, looked at as `seen`, for a message: `walked`,
// the way the walk came, where it does (the names a user gave); else the system's own name for
// it, since a ".." after a folder link climbs out of where the link leads, not where it is.
fs::path folderName(int folder, const struct stat& seen, const fs::path& walked)
{
    struct stat there {};
    if (walked.is_absolute() && ::stat(walked.c_str(), &there) == 0 && sameFile(there, seen))
        return walked;
    std::error_code error;
    const fs::path own = fs::read_symlink(heldName(folder), error);
    if (!error && own.is_absolute() && ::stat(own.c_str(), &there) == 0 && sameFile(there, seen))
        return own;
    return walked;
}

// The way to a file, walked one name at a time: each name is looked up in the folder open at
// `m_folder`, the very one whose permissions decide whether a link there is followed, so that a
// folder on the way renamed, or swapped for a link, meanwhile leads the walk nowhere else.
class Way {
public:
    // A link followed on the way, and what it names: its name leads to it, for a message.
    struct Followed {
        fs::path link;
        fs::path target;
        bool onTheWay = false; // a folder link, not the file's own name
    };

    // `naming`: the folders walked through are named as they really are, for a message about a
    // link met on the way; an open has no use for names.
    explicit Way(bool naming = false) : m_naming(naming) {}

    // From `file`'s folder, opened by the name it was given: a build folder may be reached
    // through a link of another account's, which set up the program folder for the group.
    bool start(const fs::path& file)
    {
        m_names.assign(1, {file.filename().empty() ? "." : file.filename().string(), noLink});
        const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
        return enter(Descriptor(::open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC)), folder);
    }

    // Walks to the last name, following the links that may be followed, a folder link too, each
    // taking one of `looks`: true with that name looked up in folder(), and what it holds open
    // (O_PATH, not followed) at entry(), -1 where nothing is there. False with errno set where a
    // folder on the way is missing or no folder (ENOTDIR) or a link that is not followed (ELOOP),
    // a link cannot be read, or the looks run out (ELOOP). A link not followed is told by
    // refusal(), at the end of the way too.
    bool walk(int& looks)
    {
        m_entry = Descriptor();
        m_refusal.reset();
        if (looks <= 0) {
            errno = ELOOP;
            return false;
        }
        while (!m_names.empty()) {
            m_current = std::move(m_names.back());
            m_names.pop_back();
            const std::string& name = m_current.name;
            const bool last = m_names.empty();
            // A folder on the way is asked for as one: on a share mounted on demand, only that
            // makes the system mount it, where the name may hold the mount's own empty folder.
            Descriptor entry(last ? -1 : ::openat(m_folder.get(), name.c_str(),
                                                  O_PATH | O_NOFOLLOW | O_DIRECTORY | O_CLOEXEC));
            if (!entry && (last || errno == ENOTDIR))
                entry = Descriptor(::openat(m_folder.get(), name.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
            if (!entry)
                return last && errno == ENOENT;
            struct stat seen {};
            if (::fstat(entry.get(), &seen) != 0)
                return false;
            const std::optional<LinkRefusal::Why> refused =
                S_ISLNK(seen.st_mode) ? whyNotFollowed(seen, m_folderSeen) : std::nullopt;
            if (S_ISLNK(seen.st_mode) && !refused) {
                if (--looks <= 0) {
                    errno = ELOOP;
                    return false;
                }
                const std::optional<fs::path> target = linkTarget(entry.get());
                if (!target)
                    return false;
                m_followed.push_back({m_at / name, *target, !last});
                if (target->is_absolute() && !enter(Descriptor(::open("/", O_PATH | O_DIRECTORY | O_CLOEXEC)), "/"))
                    return false;
                push(*target, static_cast<int>(m_followed.size()) - 1);
                m_throughLink = true;
                continue;
            }
            if (refused) {
                m_refusal = LinkRefusal{*refused, {}, m_at / name, !last,
                                        *refused == LinkRefusal::Why::OthersLink ? seen.st_uid : m_folderSeen.st_uid,
                                        {}, {}};
            }
            if (last) {
                m_entry = std::move(entry);
                m_seen = seen;
                return true;
            }
            if (!S_ISDIR(seen.st_mode)) {
                errno = S_ISLNK(seen.st_mode) ? ELOOP : ENOTDIR;
                return false;
            }
            m_folder = std::move(entry);
            m_folderSeen = seen;
            nameFolder((m_at / name).lexically_normal());
        }
        errno = ENOENT;
        return false;
    }

    // The last name walked to, to be looked up again: another process changed what it holds.
    void again() { m_names.push_back(m_current); }

    int folder() const { return m_folder.get(); }
    const std::string& name() const { return m_current.name; }
    int entry() const { return m_entry.get(); }
    const struct stat& seen() const { return m_seen; }
    bool throughLink() const { return m_throughLink; }
    // The link the walk did not follow, where it met one; its file is left to the caller.
    const std::optional<LinkRefusal>& refusal() const { return m_refusal; }
    // The link whose target holds the name the walk ended at, none where that name is the
    // file's own: a link whose target cannot be opened is that one, not a folder link before it.
    const Followed* endedIn() const
    {
        return m_current.by == noLink ? nullptr : &m_followed[static_cast<std::size_t>(m_current.by)];
    }
    GuardedName reached() { return {std::move(m_folder), m_current.name, m_throughLink}; }

private:
    static constexpr int noLink = -1;

    // A name still to walk, and which followed link's target it is of (in m_followed).
    struct Name {
        std::string name;
        int by = noLink;
    };

    bool enter(Descriptor folder, const fs::path& at)
    {
        if (!folder || ::fstat(folder.get(), &m_folderSeen) != 0)
            return false;
        m_folder = std::move(folder);
        nameFolder(at);
        return true;
    }

    void nameFolder(const fs::path& walked)
    {
        m_at = m_naming ? folderName(m_folder.get(), m_folderSeen, walked) : walked;
    }

    // The names of `way`, the target of the followed link `by`, to walk next, in their order; a
    // way ending in a slash names a folder.
    void push(const fs::path& way, int by)
    {
        const std::size_t end = m_names.size();
        for (const fs::path& name : way.relative_path())
            m_names.insert(m_names.begin() + static_cast<std::ptrdiff_t>(end),
                           {name.empty() ? "." : name.string(), by});
        if (m_names.size() == end)
            m_names.push_back({".", by}); // the root folder itself
    }

    bool m_naming = false;
    Descriptor m_folder;
    struct stat m_folderSeen {};
    fs::path m_at; // a name of m_folder, to name a link to the user; its real one where m_naming
    std::vector<Name> m_names; // still to walk, the next one last
    Name m_current;
    Descriptor m_entry;
    struct stat m_seen {};
    bool m_throughLink = false;
    std::optional<LinkRefusal> m_refusal;
    std::vector<Followed> m_followed; // at most as many as the looks
};

// The regular file open (O_PATH) at `entry`, opened with `flags`: that very file, through its
// entry in /proc, so that whatever is renamed into its place meanwhile (a FIFO that would keep
// the open waiting) is never opened. A file under a lease is waited for there, as open(2) waits.
// -1 with errno ENOENT where the system has no /proc (a chroot).
int reopen(int entry, int flags)
{
    return ::open(heldName(entry).c_str(), (flags & ~(O_CREAT | O_EXCL | O_TRUNC | O_NOFOLLOW)) | O_CLOEXEC);
}

// Without /proc: `name` in `folder`, a regular file when it was looked at as `seen`, opened by
// its name only while it still is. O_NONBLOCK keeps a FIFO put in its place meanwhile from
// keeping the open waiting; a file under a lease is refused with it (EWOULDBLOCK) instead of
// waited for. -1 with `changed` set where the name stands for another file now.
int openByName(int folder, const std::string& name, int flags, const struct stat& seen, bool& changed)
{
    changed = false;
    Descriptor opened(::openat(folder, name.c_str(),
                               (flags & ~(O_CREAT | O_EXCL | O_TRUNC)) | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (!opened) {
        changed = errno == ELOOP || errno == ENOENT;
        return -1;
    }
    struct stat status {};
    if (::fstat(opened.get(), &status) != 0)
        return -1;
    changed = !sameFile(status, seen);
    const int fileFlags = changed ? -1 : ::fcntl(opened.get(), F_GETFL);
    if (fileFlags < 0 || ::fcntl(opened.get(), F_SETFL, fileFlags & ~O_NONBLOCK) != 0)
        return -1;
    return opened.release();
}

} // namespace

Descriptor& Descriptor::operator=(Descriptor&& other) noexcept
{
    if (this != &other) {
        reset();
        m_fd = std::exchange(other.m_fd, -1);
    }
    return *this;
}

void Descriptor::reset()
{
    const int error = errno;
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
    errno = error;
}

int openGuarded(const fs::path& file, int flags, mode_t mode, bool* throughLink)
{
    Way way;
    if (!way.start(file))
        return -1;
    for (int looks = mostLooks; way.walk(looks); --looks) {
        int fd = -1;
        if (way.entry() < 0) {
            if ((flags & O_CREAT) == 0) {
                errno = ENOENT;
                return -1;
            }
            // O_EXCL makes nothing where anything holds the name, a dangling link included.
            fd = ::openat(way.folder(), way.name().c_str(), flags | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
            if (fd < 0 && errno == EEXIST) {
                way.again();
                continue;
            }
        } else {
            if (!S_ISREG(way.seen().st_mode)) {
                errno = S_ISLNK(way.seen().st_mode) ? ELOOP : EINVAL;
                return -1;
            }
            fd = reopen(way.entry(), flags);
            if (fd < 0 && errno == ENOENT) {
                bool changed = false;
                fd = openByName(way.folder(), way.name(), flags, way.seen(), changed);
                if (changed) {
                    way.again();
                    continue;
                }
            }
        }
        if (fd >= 0 && throughLink)
            *throughLink = way.throughLink();
        return fd;
    }
    return -1;
}

std::optional<LinkRefusal> refusedLink(const fs::path& file, bool toWrite)
{
    Way way(true);
    if (!way.start(file))
        return std::nullopt;
    int looks = mostLooks;
    const bool walked = way.walk(looks);
    const int error = errno;
    std::optional<LinkRefusal> refusal = way.refusal();
    if (const Way::Followed* link = way.endedIn(); !refusal && link) {
        std::string reason;
        if (!walked)
            reason = systemReason(error);
        else if (way.entry() < 0 && !toWrite)
            reason = systemReason(ENOENT);
        else if (way.entry() >= 0 && !S_ISREG(way.seen().st_mode))
            reason = "it is not a file";
        if (!reason.empty())
            refusal = LinkRefusal{LinkRefusal::Why::Unreachable, {}, link->link, link->onTheWay, 0, link->target,
                                  reason};
    }
    if (refusal)
        refusal->file = file;
    return refusal;
}

std::string systemReason(int error)
{
    const char* const words = ::strerrordesc_np(error);
    return words ? words : "error " + std::to_string(error);
}

std::optional<GuardedName> followedName(const fs::path& file)
{
    Way way;
    int looks = mostLooks;
    if (!way.start(file) || !way.walk(looks))
        return std::nullopt;
    return way.reached();
}

} // namespace calvex::services
