/*
 * Sets up, for tests, a file reached through a symbolic link in a folder its group may write, and
 * builds the message the program is expected to give about such a link.
 */
#include "tests/support/grouplink.h"

namespace calvex::testing {
namespace fs = std::filesystem;

std::string keepThroughLinkInGroupFolder(const fs::path& folder, const std::string& name)
{
    const fs::path kept = folder / "kept", link = folder / name;
    fs::create_directories(kept);
    fs::permissions(kept, fs::perms::owner_all);
    // kept/ is made owner-only before the file moves in. The link then takes the file's old name,
    // and the folder is opened to its group.
    fs::rename(link, kept / name);
    fs::create_symlink(kept / name, link);
    fs::permissions(folder, fs::perms::owner_all | fs::perms::group_all | fs::perms::others_read |
                                fs::perms::others_exec);
    return sharedFolderText(link);
}

std::string sharedFolderText(const fs::path& link, bool readersFolder)
{
    const std::string folder = link.parent_path().string();
    return "The link " + link.string() + " is not followed: others or the group of its folder " + folder +
           " may write there, and could put a link of their own in its place. " +
           (readersFolder ? "Making the folder yours alone (chmod go-w " + folder + ") lets the link work."
                          : std::string("Keep the link in a folder of your own."));
}

} // namespace calvex::testing
