#pragma once
// The one open of a file of the program folder, for every reader and writer there. Several
// accounts may write that folder (a build folder shared by a group), so any name in it may be a
// symbolic link another account planted, to a file only the running account may change, to a
// name where nothing is yet, or to a FIFO that would keep a read waiting; or a link of the running
// account's own that another account renamed onto a name the program writes. A link is followed
// only where it is the account's own (or root's) and no other account can have given it its name:
// a user may keep DATABASE.UFC elsewhere through a link in a folder of their own.

#include <filesystem>
#include <optional>
#include <string>
#include <utility>

#include <sys/stat.h>
#include <sys/types.h>

namespace calvex::services {

// Opens `file` as open(2) would with `flags` (O_RDONLY, O_WRONLY or O_RDWR, with O_CREAT and
// O_APPEND where wanted; O_TRUNC is not taken: empty the file once it is opened and locked). A
// symbolic link is followed only where the running account or root owns it, it has no second
// name, and the folder holding it lets no other account rename it: one that only the account and
// root may write, or a sticky one of theirs; so is each link on the way its target names, a link
// to a folder too. `file`'s own folder is opened by the name it was given; from there the way is
// walked one name at a time, each looked up in the very folder whose permissions were looked at.
// What is reached at the end must be a regular file, and that very file is opened, whatever
// another account renames meanwhile. A file another process holds under a lease is waited for,
// as open(2) waits. Where O_CREAT is given and nothing holds the name, the file is made with
// O_EXCL, so that a link planted in between is never followed. -1 with errno set otherwise: ELOOP
// for a link that is not followed, a folder link on the way too (or too many links in a row),
// EINVAL for something else than a regular file. `throughLink`, when given, tells whether a link
// was followed.
int openGuarded(const std::filesystem::path& file, int flags, mode_t mode = 0666, bool* throughLink = nullptr);

// A descriptor closed at the end of its owner's life, errno kept as it was; -1 holds none.
class Descriptor {
public:
    Descriptor() = default;
    explicit Descriptor(int fd) : m_fd(fd) {}
    ~Descriptor() { reset(); }
    Descriptor(Descriptor&& other) noexcept : m_fd(std::exchange(other.m_fd, -1)) {}
    Descriptor& operator=(Descriptor&& other) noexcept;
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int get() const { return m_fd; }
    explicit operator bool() const { return m_fd >= 0; }
    // The descriptor, no longer closed here.
    int release() { return std::exchange(m_fd, -1); }

private:
    void reset();
    int m_fd = -1;
};

// Where the links that openGuarded follows lead from `file`: the name it would open, `file` in
// `folder`, which holds nothing, something that is no link, or a link that is not followed, and
// whether a link was followed on the way. `folder` (O_PATH) is the very folder that name was
// looked up in: a writer that makes, renames and removes names beside the file does so there
// (openat, renameat), so that a folder on the way renamed meanwhile leads it nowhere else. None
// with errno set where a folder on the way is missing, a link cannot be read, a folder link on
// the way is not followed, or too many follow in a row (ELOOP both).
struct GuardedName {
    Descriptor folder;
    std::string file;
    bool throughLink = false;
};
std::optional<GuardedName> followedName(const std::filesystem::path& file);

// Why the way openGuarded walks to a file stops at a link, so that a user can be told which link
// and what to do: one it does not follow, or one it follows to nothing that can be opened.
struct LinkRefusal {
    enum class Why {
        OthersLink,   // another account made it: `account`
        SecondName,   // it has a second name, which another account may have made
        OthersFolder, // its folder is `account`'s, who may rename what it holds
        SharedFolder, // others or the folder's group may write its folder
        Unreachable,  // followed, it leads to `target`, which cannot be opened: `reason`; of links on
                      // the way, the one whose target holds the name the way stopped at
    };
    Why why = Why::Unreachable;
    std::filesystem::path file;   // the file asked for
    std::filesystem::path link;   // the link, by a name of the folder it really is in
    bool onTheWay = false;        // a folder link on the way, not the file's own name
    uid_t account = 0;
    std::filesystem::path target; // what the link names
    std::string reason;           // why that cannot be opened, in the system's words
};

// What stops the way to `file` at a link, none where nothing of the kind does: for a message
// after a read or a save failed. Where `toWrite`, a followed link to a name that holds nothing
// is no refusal, since a save makes the file there.
std::optional<LinkRefusal> refusedLink(const std::filesystem::path& file, bool toWrite = false);

// The system's reason for `error`, in its own English words whatever the desktop's language:
// every other word of a message is English.
std::string systemReason(int error);

// Whether two looks (stat, fstat, lstat) saw the same file: a name may stand for another one since.
inline bool sameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

} // namespace calvex::services
