#include "services/linkrefusal.h"

#include "services/guardedopen.h"
#include "services/ui.h"

#include <optional>
#include <vector>

#include <pwd.h>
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

std::string textOf(const LinkRefusal& refusal)
{
    using Why = LinkRefusal::Why;
    const std::string link = refusal.link.string();
    const std::string subject = refusal.onTheWay ? "The folder link " + link + " on the way to " + refusal.file.string()
                                                 : "The link " + link;
    const std::string folder = refusal.link.parent_path().string();
    switch (refusal.why) {
    case Why::OthersLink:
        return subject + " was made by the account " + accountName(refusal.account) +
               ". It is not followed, so that no one can lead your saves elsewhere: remove it.";
    case Why::SecondName:
        return subject + " is not followed: it has a second name, which another account may have made. "
                         "Make the link anew, with one name.";
    case Why::OthersFolder:
        return subject + " is not followed: its folder " + folder + " belongs to the account " +
               accountName(refusal.account) +
               ", who could put a link of their own in its place. Keep the link in a folder of your own.";
    case Why::SharedFolder:
        return subject + " is not followed: others or the group of its folder " + folder +
               " may write there, and could put a link of their own in its place. Making the folder yours "
               "alone (chmod go-w " + folder + ") lets the link work.";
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
