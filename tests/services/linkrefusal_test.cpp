// What a user is told of a link on the way to a file of the program that is not followed, or leads
// nowhere: which link, why, and what to do. The tests run as root, so root's links are the
// account's own, and another account's are nobody's.
#include "services/linkrefusal.h"

#include "tests/support/grouplink.h"
#include "tests/support/otheraccount.h"
#include "tests/support/scratchfolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

namespace calvex::services {
namespace {

namespace fs = std::filesystem;
using testing::ScratchFolder;

constexpr uid_t other = testing::otherAccount; // "nobody"

TEST(LinkRefusal, TextNamesTheLinkWhyAndWhatToDo)
{
    ASSERT_EQ(::geteuid(), 0u) << "the tests run as root";
    // `folder` holds the link DATABASE.UFC, `home` (0700) the file it leads to, `shared` (0777)
    // a folder link on the way to it where a row puts one.
    struct Paths {
        fs::path folder, home, shared, link;
    };
    const struct {
        const char* what;
        mode_t folderMode;
        std::function<void(const Paths&)> make; // the link and what it leads to
        LinkUse use;
        std::function<std::string(const Paths&)> text;
    } rows[] = {
        {"a link of the account's own in a folder of its own", 0755,
         [](const Paths& p) { fs::create_symlink(p.home / "list.ufc", p.link); }, LinkUse::Read,
         [](const Paths&) { return ""; }},
        {"a file, no link", 0777, [](const Paths& p) { fs::copy_file(p.home / "list.ufc", p.link); }, LinkUse::Read,
         [](const Paths&) { return ""; }},
        {"another account's link", 0755,
         [](const Paths& p) {
             fs::create_symlink(p.home / "list.ufc", p.link);
             ASSERT_EQ(::lchown(p.link.c_str(), other, other), 0);
         },
         LinkUse::Read,
         [](const Paths& p) {
             return "The link " + p.link.string() +
                    " was made by the account nobody. It is not followed, so that no one can lead your saves "
                    "elsewhere: remove it.";
         }},
        {"the account's own link in a folder its group may write", 0775,
         [](const Paths& p) { fs::create_symlink(p.home / "list.ufc", p.link); }, LinkUse::Write,
         [](const Paths& p) { return testing::sharedFolderText(p.link); }},
        {"the account's own link in a folder others may write", 0757,
         [](const Paths& p) { fs::create_symlink(p.home / "list.ufc", p.link); }, LinkUse::Read,
         [](const Paths& p) { return testing::sharedFolderText(p.link); }},
        {"the account's own link in another account's folder", 0755,
         [](const Paths& p) {
             fs::create_symlink(p.home / "list.ufc", p.link);
             ASSERT_EQ(::chown(p.folder.c_str(), other, other), 0);
         },
         LinkUse::Read,
         [](const Paths& p) {
             return "The link " + p.link.string() + " is not followed: its folder " + p.folder.string() +
                    " belongs to the account nobody, who could put a link of their own in its place. Keep the "
                    "link in a folder of your own.";
         }},
        {"a link with a second name, in a sticky folder", 01777,
         [](const Paths& p) {
             fs::create_symlink(p.home / "list.ufc", p.link);
             ASSERT_EQ(::link(p.link.c_str(), (p.folder / "second").c_str()), 0);
         },
         LinkUse::Read,
         [](const Paths& p) {
             return "The link " + p.link.string() +
                    " is not followed: it has a second name, which another account may have made. Make the link "
                    "anew, with one name.";
         }},
        {"another account's folder link on the way", 0755,
         [](const Paths& p) {
             fs::create_symlink(p.home, p.folder / "via");
             ASSERT_EQ(::lchown((p.folder / "via").c_str(), other, other), 0);
             fs::create_symlink("via/list.ufc", p.link);
         },
         LinkUse::Read,
         [](const Paths& p) {
             return "The folder link " + (p.folder / "via").string() + " on the way to " + p.link.string() +
                    " was made by the account nobody. It is not followed, so that no one can lead your saves "
                    "elsewhere: remove it.";
         }},
        {"the account's own folder link on the way, in a folder all may write", 0755,
         [](const Paths& p) {
             fs::create_symlink(p.home, p.shared / "via");
             fs::create_symlink(p.shared / "via" / "list.ufc", p.link);
         },
         LinkUse::Write,
         [](const Paths& p) {
             return "The folder link " + (p.shared / "via").string() + " on the way to " + p.link.string() +
                    " is not followed: others or the group of its folder " + p.shared.string() +
                    " may write there, and could put a link of their own in its place. Making the folder yours "
                    "alone (chmod go-w " +
                    p.shared.string() + ") lets the link work.";
         }},
        {"the account's own link to a file not there, read", 0755,
         [](const Paths& p) { fs::create_symlink(p.home / "missing", p.link); }, LinkUse::Read,
         [](const Paths& p) {
             return "The link " + p.link.string() + " leads to " + (p.home / "missing").string() +
                    ", which cannot be opened: No such file or directory.";
         }},
        {"the account's own link to a file not there, saved: the save makes it", 0755,
         [](const Paths& p) { fs::create_symlink(p.home / "missing", p.link); }, LinkUse::Write,
         [](const Paths&) { return ""; }},
        {"the account's own link into a folder not there, saved", 0755,
         [](const Paths& p) { fs::create_symlink(p.home / "gone" / "list.ufc", p.link); }, LinkUse::Write,
         [](const Paths& p) {
             return "The link " + p.link.string() + " leads to " + (p.home / "gone" / "list.ufc").string() +
                    ", which cannot be opened: No such file or directory.";
         }},
        {"the account's own link to a FIFO", 0755,
         [](const Paths& p) {
             ASSERT_EQ(::mkfifo((p.home / "pipe").c_str(), 0600), 0);
             fs::create_symlink(p.home / "pipe", p.link);
         },
         LinkUse::Read,
         [](const Paths& p) {
             return "The link " + p.link.string() + " leads to " + (p.home / "pipe").string() +
                    ", which cannot be opened: it is not a file.";
         }},
        {"the account's own links in a ring", 0755,
         [](const Paths& p) {
             fs::create_symlink("ring", p.link);
             fs::create_symlink("DATABASE.UFC", p.folder / "ring");
         },
         LinkUse::Read,
         [](const Paths& p) {
             return "The link " + p.link.string() +
                    " leads to ring, which cannot be opened: Too many levels of symbolic links.";
         }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        const ScratchFolder top;
        Paths paths{top.file("folder"), top.file("home"), top.file("shared"), top.file("folder") / "DATABASE.UFC"};
        fs::create_directories(paths.home);
        fs::create_directories(paths.shared);
        fs::create_directories(paths.folder);
        top.write("home/list.ufc", "bytes");
        ASSERT_EQ(::chmod(paths.home.c_str(), 0700), 0);
        ASSERT_EQ(::chmod(paths.shared.c_str(), 0777), 0);
        row.make(paths);
        ASSERT_EQ(::chmod(paths.folder.c_str(), row.folderMode), 0);

        EXPECT_EQ(refusedLinkText({top.file("no such file"), paths.link}, row.use), row.text(paths));
    }
}

} // namespace
} // namespace calvex::services
