#include "services/linkrefusal.h"

#include "services/guardedopen.h"
#include "services/ui.h"

#include <optional>
#include <vector>

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace calvex::services {
namespace fs = std::filesystem;
namespace {

// The account's name, else its number: an account may have no entry on this computer (a file
// server's files).
std::string accountName(uid_t account)
{
    std::vector<char> buffer(16384);
    passwd entry {};
    passwd* found = nullptr;
    if (::getpwuid_r(account, &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_name)
        return found->pw_name;
    return "with the number " + std::to_string(account);
}

// `path` as one word of a shell command, quoted where a blank or another sign would split or
// change it, so that a command is pasted as it is printed.
std::string shellWord(const std::string& path)
{
    constexpr const char* plain = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_@%+=:,./-";
    if (!path.empty() && path.find_first_not_of(plain) == std::string::npos)
        return path;
    std::string word = "'";
    for (const char sign : path)
        word += sign == '\'' ? std::string("'\\''") : std::string(1, sign);
    return word + "'";
}

// The owner of `folder` where the account may not remove another account's name from it, none
// where it may: it may write and search there, and in a sticky folder it owns the folder or is
// root. The folder's owner can remove it then, as it may change the folder's mode.
std::optional<uid_t> keeperOfOthersNames(const fs::path& folder)
{
    struct stat seen {};
    if (::stat(folder.c_str(), &seen) != 0)
        return std::nullopt;
    const uid_t self = ::geteuid();
    const bool mayWrite = ::faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) == 0;
    if (mayWrite && ((seen.st_mode & S_ISVTX) == 0 || seen.st_uid == self || self == 0))
        return std::nullopt;
    return seen.st_uid;
}

std::string textOf(const LinkRefusal& refusal)
{
    using Why = LinkRefusal::Why;
    const std::string link = refusal.link.string();
    const std::string subject = refusal.onTheWay ? "The folder link " + link + " on the way to " + refusal.file.string()
                                                 : "The link " + link;
    const std::string folder = refusal.link.parent_path().string();
    switch (refusal.why) {
    case Why::OthersLink: {
        const std::string made = subject + " was made by the account " + accountName(refusal.account) +
                                 ". It is not followed, so that no one can lead your saves elsewhere";
        if (const std::optional<uid_t> keeper = keeperOfOthersNames(refusal.link.parent_path()))
            return made + ". Its folder " + folder + " does not let you remove it; the account " +
                   accountName(*keeper) + ", whose folder it is, can.";
        return made + ": remove it.";
    }
    case Why::SecondName:
        return subject + " is not followed: it has a second name, which another account may have made. "
                         "Make the link anew, with one name.";
    case Why::OthersFolder:
        return subject + " is not followed: its folder " + folder + " belongs to the account " +
               accountName(refusal.account) +
               ", who could put a link of their own in its place. Keep the link in a folder of your own.";
    case Why::SharedFolder:
        // Only the folder's owner may change its mode: root's shared folder stays as it is.
        return subject + " is not followed: others or the group of its folder " + folder +
               " may write there, and could put a link of their own in its place. " +
               (refusal.account == ::geteuid()
                    ? "Making the folder yours alone (chmod go-w " + shellWord(folder) + ") lets the link work."
                    : std::string("Keep the link in a folder of your own."));
    case Why::Unreachable:
        return subject + " leads to " + refusal.target.string() + ", which cannot be opened: " + refusal.reason + ".";
    }
    return {};
}

} // namespace

std::string refusedLinkText(const std::vector<fs::path>& files, LinkUse use)
{
    for (const fs::path& file : files)
        if (const std::optional<LinkRefusal> refusal = refusedLink(file, use == LinkUse::Write))
            return textOf(*refusal);
    return {};
}

void showRefusedLink(const std::string& text)
{
    if (!text.empty())
        ui().message(text);
}

void tellRefusedLink(const std::vector<fs::path>& files, LinkUse use) { showRefusedLink(refusedLinkText(files, use)); }

} // namespace calvex::services
