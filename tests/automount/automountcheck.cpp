// Reads and saves a file kept through a link of the user's own to a share mounted on demand
// (autofs), each time from a moment the share is not mounted: the system mounts such a share only
// for a lookup that asks for a folder, and a way walked one name at a time can meet the empty
// folder the share is mounted on instead. Not a ctest test: it needs such shares, and a command
// that returns once they are unmounted again.
// Usage: calvex_automount_check [--settle COMMAND] FOLDER...
//   FOLDER   a writable folder on such a share; list.ufc is written there, and removed again
//   COMMAND  run by the shell before each read and save; without it the share may still be
//            mounted from the check's own write, and the check proves less
// The private folders that hold the links are made under $TMPDIR, else /tmp.

#include "services/filereplacement.h"
#include "services/guardedopen.h"
#include "services/linkrefusal.h"

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include <stdlib.h> // mkdtemp

namespace {

namespace fs = std::filesystem;
using Links = std::vector<std::pair<std::string, fs::path>>;

// Far above the few bytes written here.
constexpr std::size_t ceiling = 1 << 16;

struct Case {
    const char* name;
    Links (*links)(const fs::path& share); // made in the private folder, in this order
    fs::perms folderMode;
    bool reaches; // whether the way reaches the share's file
};

// The mount point is a middle name of every way here, reached through a link of the user's own.
const Case cases[] = {
    {"link", [](const fs::path& share) { return Links{{"DATABASE.UFC", share / "list.ufc"}}; },
     fs::perms::owner_all, true},
    {"folder link", [](const fs::path& share) { return Links{{"via", share}, {"DATABASE.UFC", "via/list.ufc"}}; },
     fs::perms::owner_all, true},
    {"folder link above the mount point",
     [](const fs::path& share) {
         return Links{{"up", share.parent_path()}, {"DATABASE.UFC", "up" / share.filename() / "list.ufc"}};
     },
     fs::perms::owner_all, true},
    // Others of the group could put a link of their own in its place: it is not followed.
    {"link in a group-writable folder",
     [](const fs::path& share) { return Links{{"DATABASE.UFC", share / "list.ufc"}}; },
     fs::perms::owner_all | fs::perms::group_all, false},
    // Where the share is not there, the user is told which link leads nowhere.
    {"link to a share that is not there",
     [](const fs::path& share) { return Links{{"DATABASE.UFC", share.parent_path() / "calvex-no-share/list.ufc"}}; },
     fs::perms::owner_all, false},
};

std::optional<std::string> readDirectly(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    return in ? std::optional(std::move(bytes)) : std::nullopt;
}

bool writeDirectly(const fs::path& file, const std::string& bytes)
{
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << bytes;
    out.close();
    return !out.fail();
}

std::string reason(int error) { return error ? calvex::services::systemReason(error) : "fails"; }

// A folder only this account may enter, made anew, as a user keeps their links.
std::optional<fs::path> privateFolder()
{
    std::error_code error;
    const fs::path base = fs::temp_directory_path(error);
    std::string name = ((error ? fs::path("/tmp") : base) / "calvex-automount-XXXXXX").string();
    return ::mkdtemp(name.data()) ? std::optional<fs::path>(name) : std::nullopt;
}

// One case on one share, with the links in `folder`, printed; true where it came out as it should.
bool check(const fs::path& share, const Case& row, const fs::path& folder, const std::string& settleCommand)
{
    const auto settle = [&] { return settleCommand.empty() || std::system(settleCommand.c_str()) == 0; };
    const fs::path onShare = share / "list.ufc";
    const std::string before = std::string("calvex automount check: ") + row.name + "\n";
    const std::string after = before + "saved\n";
    if (!writeDirectly(onShare, before)) {
        std::cout << "cannot write " << onShare.string() << ": " << reason(errno) << "\n";
        return false;
    }
    std::error_code made;
    for (const auto& [name, target] : row.links(share))
        if (!made)
            fs::create_symlink(target, folder / name, made);
    if (!made)
        fs::permissions(folder, row.folderMode, made);
    if (made) {
        std::cout << "cannot make the links in " << folder.string() << ": " << made.message() << "\n";
        return false;
    }
    const fs::path file = folder / "DATABASE.UFC";

    bool settled = settle();
    errno = 0;
    const std::optional<std::string> got = calvex::services::readWholeFile(file, ceiling);
    const std::string read = !got ? reason(errno) : *got == before ? "works" : "wrong bytes";
    // Asked before the save, which replaces a link that is not followed.
    const std::string refusal = calvex::services::refusedLinkText({file}, calvex::services::LinkUse::Read);
    settled = settle() && settled;
    const std::error_code saved = calvex::services::writeReplacing(file, after);
    const bool stillLink = fs::is_symlink(fs::symlink_status(file));
    const std::optional<std::string> now = readDirectly(onShare);

    std::string save;
    bool good = false;
    if (row.reaches) {
        save = saved ? saved.message() : !stillLink ? "the link was replaced" : now != after ? "wrong bytes" : "works";
        good = read == "works" && save == "works";
    } else {
        save = now == before ? "kept off the share" : "went through the link";
        good = !got && !refusal.empty() && now == before;
    }
    std::cout << "read: " << read << "  save: " << save << (settled ? "" : "  (the settle command failed)") << "\n";
    if (!row.reaches)
        std::cout << "    told: " << (refusal.empty() ? "(nothing)" : refusal) << "\n";
    return good && settled;
}

} // namespace

int main(int argc, char** argv)
{
    std::string settleCommand;
    std::vector<fs::path> shares;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--settle" && i + 1 < argc)
            settleCommand = argv[++i];
        else
            shares.push_back(fs::absolute(argument).lexically_normal());
    }
    if (shares.empty()) {
        std::cerr << "Usage: calvex_automount_check [--settle COMMAND] FOLDER...\n";
        return 2;
    }
    bool allGood = true;
    for (fs::path share : shares) {
        // A trailing slash would leave the folder without a name of its own.
        if (share.filename().empty())
            share = share.parent_path();
        for (const Case& row : cases) {
            std::cout << share.string() << "  " << row.name << "  ";
            const std::optional<fs::path> folder = privateFolder();
            if (!folder) {
                std::cout << "cannot make a private folder under $TMPDIR: " << reason(errno) << "\n";
                return 1;
            }
            allGood = check(share, row, *folder, settleCommand) && allGood;
            std::error_code ignored;
            fs::remove_all(*folder, ignored);
            fs::remove(share / "list.ufc", ignored);
        }
    }
    return allGood ? 0 : 1;
}
