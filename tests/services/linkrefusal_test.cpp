// What a user is told of a link on the way to a file of the program that is not followed, or leads
// nowhere: which link, why, and what to do. The tests run as root, so root's links are the
// account's own, and another account's are nobody's.
#include "services/linkrefusal.h"

#include "services/filereplacement.h"

#include "tests/support/grouplink.h"
#include "tests/support/otheraccount.h"
#include "tests/support/scratchfolder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <regex>
#include <string>

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace calvex::services {
namespace {

namespace fs = std::filesystem;
using testing::ScratchFolder;

// The account that owns the planted links and folders in the first test, and the account that
// reads the messages in the second.
constexpr uid_t other = testing::otherAccount; // "nobody"
// Used where a message must name an account by number, since the text then reads "with the number"
// followed by it.
constexpr uid_t planter = 65533;                // an account with no name on this computer

// Each row builds a link layout as root in a fresh scratch folder, then checks the exact text
// refusedLinkText gives for it. An empty expected text means the link is followed and nothing is
// told.
TEST(LinkRefusal, TextNamesTheLinkWhyAndWhatToDo)
{
    // Changing the owner of links and folders to another account needs root, and the expected
    // texts rely on root being the account whose own links these are.
    ASSERT_EQ(::geteuid(), 0u) << "the tests run as root";
    // `folder` holds the link DATABASE.UFC, `home` (0700) the file it leads to, `shared` (0777)
    // a folder link on the way to it where a row puts one.
    struct Paths {
        // folder holds the link, home holds the target list.ufc, and shared is a folder all may
        // write, where some rows put a folder link; link is always folder/DATABASE.UFC.
        fs::path folder, home, shared, link;
    };
    const struct {
        const char* what;
        // Applied only after make has run, so the folder ends with this mode whatever make did to
        // it, including a change of owner.
        mode_t folderMode;
        std::function<void(const Paths&)> make; // the link and what it leads to
        // Whether the link is judged for a read or a save; a missing target refuses a read but not
        // a save that can create it.
        LinkUse use;
        // Built from the row's paths, since the scratch folder differs each run; the empty string
        // stands for no refusal.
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
             // lchown changes the owner of the link itself, not of list.ufc, so only the link
             // becomes another account's.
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
             // The link stays root's; only its folder passes to nobody, and that folder is what
             // the message blames.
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
             // On Linux, link() does not follow a symlink given as its source, so this gives the
             // link itself a second name in the sticky folder.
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
             // The folder link via sits in the link's own folder and belongs to nobody, while
             // DATABASE.UFC reaches list.ufc through the relative path via/list.ufc; the message
             // names via, not DATABASE.UFC.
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
             // The folder link lies in shared, which the loop sets to 0777, while DATABASE.UFC
             // lies in folder at 0755, so both the blame and the chmod command fall on shared.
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
             // A read of a missing file cannot succeed; the reason given is the C library's text
             // for ENOENT.
             return "The link " + p.link.string() + " leads to " + (p.home / "missing").string() +
                    ", which cannot be opened: No such file or directory.";
         }},
        {"the account's own link to a file not there, saved: the save makes it", 0755,
         [](const Paths& p) { fs::create_symlink(p.home / "missing", p.link); }, LinkUse::Write,
         [](const Paths&) { return ""; }},
        {"the account's own link into a folder not there, saved", 0755,
         [](const Paths& p) { fs::create_symlink(p.home / "gone" / "list.ufc", p.link); }, LinkUse::Write,
         [](const Paths& p) {
             // A save may create list.ufc but not the folder gone, so this save is refused while
             // the row before it is not.
             return "The link " + p.link.string() + " leads to " + (p.home / "gone" / "list.ufc").string() +
                    ", which cannot be opened: No such file or directory.";
         }},
        {"the account's own link to a FIFO", 0755,
         [](const Paths& p) {
             // A FIFO opens but is not a regular file, so the reason given is not an error text.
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
             // DATABASE.UFC leads to ring and ring leads back to it, so resolving fails with
             // ELOOP; the message gives the target as the link holds it, the bare name ring.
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
        // A new scratch folder for each row, so no row sees another's links or modes.
        const ScratchFolder top;
        Paths paths{top.file("folder"), top.file("home"), top.file("shared"), top.file("folder") / "DATABASE.UFC"};
        fs::create_directories(paths.home);
        fs::create_directories(paths.shared);
        fs::create_directories(paths.folder);
        top.write("home/list.ufc", "bytes");
        ASSERT_EQ(::chmod(paths.home.c_str(), 0700), 0);
        // Set explicitly, since create_directories leaves the mode to the umask.
        ASSERT_EQ(::chmod(paths.shared.c_str(), 0777), 0);
        row.make(paths);
        ASSERT_EQ(::chmod(paths.folder.c_str(), row.folderMode), 0);

        // The list begins with a path that is not there, and the expected text still names only
        // the link, so such an entry adds nothing to the message.
        EXPECT_EQ(refusedLinkText({top.file("no such file"), paths.link}, row.use), row.text(paths));
    }
}

// Every claim of `text`, a message after a read or a save of `file` failed, checked against the
// file system by the account that reads it: the link named is one, in a folder that is there; a
// target named is the link's, and cannot be opened from the link's folder for the reason given;
// a folder named holds the link; a command runs as printed, and the same read or save then
// works; where none is given, the account could not have changed the folder's mode; a link it is
// told to remove it may remove, and one it may not, the folder's owner named may.
void expectEveryClaimSo(const std::string& text, const fs::path& file, LinkUse use)
{
    // Repeats the read or save, used to check the result after a printed command has run;
    // writeReplacing is falsy on success, as its negation shows.
    const auto works = [&] {
        return use == LinkUse::Read ? readWholeFile(file, 1024).has_value() : !writeReplacing(file, "saved");
    };
    // Reused by every match below, so each group that is needed is copied into a string before the
    // next match overwrites it.
    std::smatch part;
    // The lazy path ends at " on the way to" or at the first of the three verbs. Example: "The
    // folder link /h/prog/lists on the way to /h/prog/DATABASE.UFC leads to ../moved, …" gives the
    // link /h/prog/lists, how "leads to" and rest "../moved, …".
    static const std::regex told(
        "The (folder )?link (.+?)(?: on the way to .+)? (leads to|is not followed:|was made by) (.*)");
    ASSERT_TRUE(std::regex_match(text, part, told)) << text;
    const bool folderLink = part[1].matched;
    // Every folder check below uses the folder holding the named link, not the folder of the file
    // asked for.
    const fs::path link = part[2].str(), folder = link.parent_path();
    const std::string how = part[3].str(), rest = part[4].str();
    // is_symlink looks at the entry itself without following it.
    EXPECT_TRUE(fs::is_symlink(link)) << "the link named is one";
    EXPECT_TRUE(fs::is_directory(folder)) << "its folder is there";
    // Matches the lower-case "its folder" of the shared-folder and foreign-owner texts, not the
    // capital "Its folder" of the removal text handled below.
    static const std::regex folderNamed("its folder (.+?) (?:may write there|belongs to)");
    if (std::regex_search(rest, part, folderNamed)) {
        EXPECT_EQ(fs::path(part[1].str()), folder) << "the folder named holds the link";
    }

    // The first group is greedy, so the reason is what follows the last ", which cannot be opened:
    // ", less the final full stop.
    static const std::regex unreachable("(.+), which cannot be opened: (.+)\\.");
    if (how == "leads to") {
        ASSERT_TRUE(std::regex_match(rest, part, unreachable)) << rest;
        const fs::path target = part[1].str();
        const std::string reason = part[2].str();
        std::error_code error;
        // With an error_code, a failed read gives an empty path instead of throwing, so the check
        // fails rather than ending the test.
        EXPECT_EQ(fs::read_symlink(link, error), target) << "the link named names the target given";
        // Relative targets such as ring or ../moved are opened from the link's own folder, as the
        // kernel resolves them; O_PATH gives a handle for openat without needing read access.
        const int from = ::open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
        // As the way there opens it: a folder link's target as a folder.
        const int flags = folderLink ? O_RDONLY | O_DIRECTORY : use == LinkUse::Read ? O_RDONLY : O_WRONLY | O_CREAT;
        // O_NONBLOCK keeps the open of a FIFO from waiting for a writer; the mode 0600 applies
        // only if O_CREAT makes the file.
        const int opened = ::openat(from, target.c_str(), flags | O_NONBLOCK | O_CLOEXEC, 0600);
        // Saved at once, before fstat or close can change errno.
        const int failure = errno;
        struct stat seen {};
        if (reason == "it is not a file")
            EXPECT_TRUE(opened >= 0 && ::fstat(opened, &seen) == 0 && !S_ISREG(seen.st_mode));
        else
            EXPECT_TRUE(opened < 0 && ::strerrordesc_np(failure) == reason) << "the target opens, or fails otherwise";
        // Both descriptors are closed in either branch; a failed open left -1 and is skipped.
        for (const int fd : {opened, from})
            if (fd >= 0)
                ::close(fd);
        // A "leads to" message makes no claim beyond its target, so nothing further is checked.
        return;
    }

    // Only the sticky-folder text ends this way, naming the folder and its owner as the account
    // that can remove the link.
    static const std::regex keeper(
        "Its folder (.+) does not let you remove it; the account (.+), whose folder it is, can\\.$");
    if (how == "was made by") {
        if (std::regex_search(rest, part, keeper)) {
            EXPECT_EQ(fs::path(part[1].str()), folder) << "the folder named holds the link";
            struct stat seen {};
            ASSERT_EQ(::stat(folder.c_str(), &seen), 0);
            const passwd* owner = ::getpwuid(seen.st_uid);
            // An owner without a passwd entry is named "with the number" and its id, the form the
            // texts use for planter.
            EXPECT_EQ(part[2].str(), owner ? owner->pw_name : "with the number " + std::to_string(seen.st_uid));
            // The folder is sticky, so the reader's unlink of another account's link in it must
            // fail.
            EXPECT_NE(::unlink(link.c_str()), 0) << "the account may remove the link after all";
        } else {
            ASSERT_TRUE(rest.ends_with(": remove it.")) << rest;
            // The plain "remove it." must be possible: the unlink succeeds and deletes the link,
            // which is why it comes after every check that needs the link.
            EXPECT_EQ(::unlink(link.c_str()), 0) << "the account may not remove the link";
        }
        return;
    }

    // The command is whatever sits in the parentheses at the end of the text.
    static const std::regex command("\\((chmod go-w .+)\\) lets the link work\\.$");
    if (std::regex_search(rest, part, command)) {
        // std::system runs it through the shell, so the quoting printed for a folder name with a
        // blank or a quote must survive the shell.
        EXPECT_EQ(std::system(part[1].str().c_str()), 0) << "the command works as printed";
        EXPECT_TRUE(works()) << "and then the " << (use == LinkUse::Read ? "read" : "save") << " works";
    } else {
        struct stat seen {};
        ASSERT_EQ(::stat(folder.c_str(), &seen), 0);
        // 07755 clears only the group and others write bits; for lab at 02775 it asks for 02755. A
        // failure means the reader does not own the folder and could not have followed such a
        // command.
        EXPECT_NE(::chmod(folder.c_str(), seen.st_mode & 07755), 0)
            << "the account could have made the folder private, and is not told how";
    }
}

// Each message of a link that is not followed or leads nowhere, read by an account that is not
// root, holds in every word: the rows are what users met where a link was blamed whose target
// opens, a folder named that was not the link's, and a command that failed as printed.
TEST(LinkRefusal, EveryClaimIsSoForTheAccountThatReadsIt)
{
    // Root builds each layout and hands it over; the checks themselves run in a child process as
    // nobody.
    ASSERT_EQ(::geteuid(), 0u) << "the tests run as root";
    // Passed as the child's extra group at the end of each row, so the group write bit on lab
    // applies to the reader.
    constexpr gid_t lab = 65530; // a group of the reader's, which root's shared folder belongs to
    // The mode is set after creation, since create_directories leaves it to the umask.
    const auto folder = [](const fs::path& path, mode_t mode) {
        fs::create_directories(path);
        ASSERT_EQ(::chmod(path.c_str(), mode), 0);
    };
    // `top` holds home (the reader's own) and lab (root's, its group's to write).
    const struct {
        const char* what;
        std::function<void(const fs::path& top)> make; // as root; home is the reader's afterwards
        const char* file;                              // asked for, in top
        LinkUse use;
        // Given home, so the expected text holds the scratch folder's actual path.
        std::function<std::string(const fs::path& home)> text;
    } rows[] = {
        {"a file deleted behind a folder link that opens",
         [&](const fs::path& top) {
             // dlink leads to data, which opens, so the message must blame DATABASE.UFC, whose
             // target gone.ufc is missing, naming that target as written, through dlink.
             folder(top / "home/data/lists", 0755);
             fs::create_symlink("data", top / "home/dlink");
             fs::create_symlink(top / "home/dlink/lists/gone.ufc", top / "home/prog/DATABASE.UFC");
         },
         "home/prog/DATABASE.UFC", LinkUse::Read,
         [](const fs::path& home) {
             return "The link " + (home / "prog/DATABASE.UFC").string() + " leads to " +
                    (home / "dlink/lists/gone.ufc").string() + ", which cannot be opened: No such file or directory.";
         }},
        {"a save into a folder not there behind a folder link that opens",
         [&](const fs::path& top) {
             // data exists but nolists does not, so even a save that may create the file is
             // refused.
             folder(top / "home/data", 0755);
             fs::create_symlink("data", top / "home/dlink");
             fs::create_symlink(top / "home/dlink/nolists/gone.ufc", top / "home/prog/DATABASE.UFC");
         },
         "home/prog/DATABASE.UFC", LinkUse::Write,
         [](const fs::path& home) {
             return "The link " + (home / "prog/DATABASE.UFC").string() + " leads to " +
                    (home / "dlink/nolists/gone.ufc").string() + ", which cannot be opened: No such file or directory.";
         }},
        {"a chain of links whose last target is gone",
         [](const fs::path& top) {
             // DATABASE.UFC leads to first, first to second and second to gone.ufc; only second
             // leads nowhere, so it alone is named, with its target as written.
             fs::create_symlink("first", top / "home/prog/DATABASE.UFC");
             fs::create_symlink("second", top / "home/prog/first");
             fs::create_symlink("gone.ufc", top / "home/prog/second");
         },
         "home/prog/DATABASE.UFC", LinkUse::Read,
         [](const fs::path& home) {
             return "The link " + (home / "prog/second").string() +
                    " leads to gone.ufc, which cannot be opened: No such file or directory.";
         }},
        {"a folder link on the way whose target is gone",
         [](const fs::path& top) {
             // lists leads to ../moved, which is not there, so the folder link on the way is
             // blamed rather than DATABASE.UFC.
             fs::create_symlink("../moved", top / "home/prog/lists");
             fs::create_symlink("lists/list.ufc", top / "home/prog/DATABASE.UFC");
         },
         "home/prog/DATABASE.UFC", LinkUse::Write,
         [](const fs::path& home) {
             return "The folder link " + (home / "prog/lists").string() + " on the way to " +
                    (home / "prog/DATABASE.UFC").string() +
                    " leads to ../moved, which cannot be opened: No such file or directory.";
         }},
        {"the reader's own link in its own group folder, named with a blank and a quote",
         [&](const fs::path& top) {
             // Made by root at 0775, then given with home to the reader, so the folder is the
             // reader's own but its group may write it. The expected command quotes the name for
             // the shell, closing, escaping and reopening the single quotes around the apostrophe.
             folder(top / "home/My Calvex's", 0775);
             fs::create_symlink(top / "home/kept/list.ufc", top / "home/My Calvex's/DATABASE.UFC");
         },
         "home/My Calvex's/DATABASE.UFC", LinkUse::Read,
         [](const fs::path& home) {
             const fs::path link = home / "My Calvex's/DATABASE.UFC";
             return "The link " + link.string() + " is not followed: others or the group of its folder " +
                    link.parent_path().string() +
                    " may write there, and could put a link of their own in its place. Making the folder yours "
                    "alone (chmod go-w '" + home.string() + "/My Calvex'\\''s') lets the link work.";
         }},
        {"a link in a group folder reached through a folder link and ..",
         [&](const fs::path& top) {
             // pl is reached as alias/pl but lives in real/inner, so ../sh/x resolves from
             // real/inner to real/sh/x, not from home; the message must name real/sh/x.
             folder(top / "home/real/inner", 0755);
             folder(top / "home/real/sh", 0775);
             fs::create_symlink("real/inner", top / "home/alias");
             fs::create_symlink("../sh/x", top / "home/real/inner/pl");
             fs::create_symlink(top / "home/kept/list.ufc", top / "home/real/sh/x");
         },
         "home/alias/pl", LinkUse::Read,
         [](const fs::path& home) { return testing::sharedFolderText(home / "real/sh/x"); }},
        {"the reader's own link in root's folder, its group's to write",
         [&](const fs::path& top) {
             // lab is root's, with group lab able to write it and the set-group-ID bit set; it
             // sits beside home, so giveTo leaves it root's.
             folder(top / "lab", 02775);
             ASSERT_EQ(::chown((top / "lab").c_str(), 0, lab), 0);
             fs::create_symlink(top / "home/kept/list.ufc", top / "lab/DATABASE.UFC");
             // The link is made the reader's, so it is the reader's own link in a folder the
             // reader may write but not chmod.
             ASSERT_EQ(::lchown((top / "lab/DATABASE.UFC").c_str(), other, other), 0);
         },
         "lab/DATABASE.UFC", LinkUse::Read,
         [](const fs::path& home) {
             return testing::sharedFolderText(home.parent_path() / "lab/DATABASE.UFC", false);
         }},
        {"another account's link in root's sticky folder",
         [&](const fs::path& top) {
             // All may write here, but the folder is sticky, so the reader cannot remove another
             // account's entry, and the text points to root.
             folder(top / "lab", 01777);
             fs::create_symlink(top / "home/kept/list.ufc", top / "lab/DATABASE.UFC");
             // planter has no name, so the message gives its number.
             ASSERT_EQ(::lchown((top / "lab/DATABASE.UFC").c_str(), planter, planter), 0);
         },
         "lab/DATABASE.UFC", LinkUse::Read,
         [](const fs::path& home) {
             const fs::path lab = home.parent_path() / "lab";
             return "The link " + (lab / "DATABASE.UFC").string() + " was made by the account with the number " +
                    std::to_string(planter) + ". It is not followed, so that no one can lead your saves elsewhere. "
                    "Its folder " + lab.string() +
                    " does not let you remove it; the account root, whose folder it is, can.";
         }},
        {"another account's link in root's folder, its group's to write",
         [&](const fs::path& top) {
             // Like the sticky row, but only the group may write and the folder is not sticky, so
             // the reader, in group lab, may remove the link and is told to.
             folder(top / "lab", 02775);
             ASSERT_EQ(::chown((top / "lab").c_str(), 0, lab), 0);
             fs::create_symlink(top / "home/kept/list.ufc", top / "lab/DATABASE.UFC");
             ASSERT_EQ(::lchown((top / "lab/DATABASE.UFC").c_str(), planter, planter), 0);
         },
         "lab/DATABASE.UFC", LinkUse::Read,
         [](const fs::path& home) {
             return "The link " + (home.parent_path() / "lab/DATABASE.UFC").string() +
                    " was made by the account with the number " + std::to_string(planter) +
                    ". It is not followed, so that no one can lead your saves elsewhere: remove it.";
         }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        const ScratchFolder top;
        // Lets the reader pass through top to reach home and lab.
        ASSERT_EQ(::chmod(top.path().c_str(), 0755), 0);
        const fs::path home = top.file("home");
        folder(home / "prog", 0755);
        // The target lives in a folder only its owner may enter, which after giveTo is the reader.
        folder(home / "kept", 0700);
        top.write("home/kept/list.ufc", "bytes");
        row.make(top.path());
        // Runs after make, so everything made under home, links included, becomes the reader's,
        // while lab stays root's.
        testing::giveTo(home, other);
        const fs::path file = top.file(row.file);
        // Runs the checks as nobody, with lab as an extra group.
        testing::inChildProcess(
            other,
            [&] {
                // First shows that the read or save itself fails for the reader; writeReplacing is
                // truthy on failure.
                EXPECT_TRUE(row.use == LinkUse::Read ? !readWholeFile(file, 1024) : !!writeReplacing(file, "saved"))
                    << "the link stops the " << (row.use == LinkUse::Read ? "read" : "save");
                // Only the file asked for is passed, unlike the list in the first test.
                const std::string text = refusedLinkText({file}, row.use);
                EXPECT_EQ(text, row.text(home));
                // Runs last, since it may remove the link, change a folder's mode or save the
                // file.
                expectEveryClaimSo(text, file, row.use);
            },
            {lab});
    }
}

} // namespace
} // namespace calvex::services
