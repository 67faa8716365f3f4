/*
 * Tests how the program chooses, makes and seeds its data folder, and what a run can still write
 * when no folder is usable. Each case sets the environment or builds folders with scratch helpers,
 * then calls `useUserFolder`, `chooseProgramFolder`, `seedUserFolder`, `initialiseProgramFolder`
 * or `TemporaryFolder::make`. Where a case reads the program's folder state, or runs as another
 * account, it runs in a child process through `testing::inChildProcess`. Such a case calls
 * `setProgramFolder` before the child ends, which removes the run's private folder. Each case then
 * checks that nothing outside the expected folder changed, by comparing `fileListing` before and
 * after.
 */
#include "services/programfolder.h"

#include "services/filereplacement.h"
#include "services/pointsfile.h"
#include "services/resultformat.h"
#include "services/temporaryfolder.h"
#include "services/usercomponentfile.h"

#include "tests/support/environmentscope.h"
#include "tests/support/filesizelimit.h"
#include "tests/support/otheraccount.h"
#include "tests/support/scratchfolder.h"
#include "tests/support/scriptedui.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <thread>
#include <vector>

#include <pwd.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

namespace calvex::services {
namespace {

namespace fs = std::filesystem;
using testing::EnvironmentScope;
using testing::fileListing;
using testing::otherAccount;
using testing::ScratchFolder;

// Suffix of the message when nothing can be shown or kept; rows append it after the reason and its
// full stop.
const std::string cannotSave = " Reports, plots and changes to the data cannot be saved.";
// Suffix of the message when a private folder of the run's own holds what is shown until exit.
const std::string shownNotKept =
    " Reports and plots are shown but not kept after exit; changes to the data cannot be saved.";
const std::string anotherAccounts = "it belongs to another account";

// Makes the folder and its parents and hands it to `otherAccount`, giving the cases a folder of
// another account's.
fs::path othersFolder(const fs::path& folder)
{
    fs::create_directories(folder);
    testing::giveTo(folder, otherAccount);
    return folder;
}

// Returns the permission, setuid, setgid and sticky bits of a path, so results compare directly
// with values such as 0700. A failing `stat` is reported as a test failure and leaves the mode 0.
mode_t modeOf(const fs::path& path)
{
    struct stat status {};
    EXPECT_EQ(::stat(path.c_str(), &status), 0) << path;
    return status.st_mode & 07777;
}

// Each row sets or unsets `XDG_DATA_HOME` and `HOME` and expects the folder, plus the home it was
// found through. A row has no such home where `XDG_DATA_HOME` decided.
TEST(ProgramFolder, UserDataFolderIsTheAccountsOwnWhateverTheEnvironmentLacks)
{
    // The account's home from the password database, used where `HOME` is unset, empty or
    // relative.
    const passwd* account = ::getpwuid(::geteuid());
    ASSERT_NE(account, nullptr);
    const fs::path accountHome = account->pw_dir;
    const struct {
        std::optional<std::string> xdgDataHome, home;
        fs::path expected;
        std::optional<fs::path> expectedHome; // where the folder is found through a home
    } rows[] = {
        {"/data/u", "/home/u", "/data/u/calvex", std::nullopt},
        {"", "/home/u", "/home/u/.local/share/calvex", "/home/u"},
        // The XDG rules ignore a relative path.
        {"relative/data", "/home/u", "/home/u/.local/share/calvex", "/home/u"},
        {std::nullopt, "relative/home", accountHome / ".local/share/calvex", accountHome},
        {std::nullopt, std::nullopt, accountHome / ".local/share/calvex", accountHome},
        {std::nullopt, "", accountHome / ".local/share/calvex", accountHome},
    };
    for (const auto& row : rows) {
        const EnvironmentScope xdg("XDG_DATA_HOME", row.xdgDataHome);
        const EnvironmentScope home("HOME", row.home);
        const auto folder = userDataFolder();
        ASSERT_TRUE(folder);
        EXPECT_EQ(folder->folder, row.expected);
        EXPECT_EQ(folder->home, row.expectedHome);
        // The folder is never placed directly in the system's temporary folder, whichever row.
        EXPECT_NE(folder->folder.parent_path(), fs::temp_directory_path());
    }
}

// A folder made from nothing gets mode 0700, and so does the parent it had to make; the shipped
// files are copied in.
TEST(ProgramFolder, NewUserFolderIsPrivateAndSeeded)
{
    ScratchFolder shipped;
    shipped.write("DATABASE.UFC", "groups");
    const fs::path data = shipped.path() / "home" / "share" / "calvex";
    EXPECT_EQ(useUserFolder(shipped.path(), data), "");
    EXPECT_EQ(programFolder(), data);
    EXPECT_EQ(modeOf(data), 0700u);
    EXPECT_EQ(modeOf(data.parent_path()), 0700u);
    EXPECT_EQ(shipped.read("home/share/calvex/DATABASE.UFC"), "groups");
}

TEST(ProgramFolder, StartRemovesWhatAnEndedRunLeftMidWrite)
{
    ScratchFolder shipped, data;
    // No process has the number pid_max: numbers stay below it.
    std::string pidMax;
    // `pid_max` is one above the highest process number, so names holding it look like temporaries
    // of a process that cannot be running.
    std::getline(std::ifstream("/proc/sys/kernel/pid_max"), pidMax);
    shipped.write("properties.mdb", "shipped");
    const struct {
        std::string name;
        bool removed;
    } rows[] = {
        {"properties.mdb." + pidMax + "-0.tmp", true}, // of the seeding
        {"DATABASE.UFC." + pidMax + "-3.tmp", true},   // of a save
        {"notes." + pidMax + "-4.tmp", false},         // the user's own
    };
    // The first two names carry files the program seeds or saves, and are removed on start; the
    // third carries `notes`, which is not the program's, and stays.
    for (const auto& row : rows)
        data.write(row.name, "cut");
    EXPECT_EQ(useUserFolder(shipped.path(), data.path()), "");
    for (const auto& row : rows)
        EXPECT_EQ(fs::exists(data.file(row.name)), !row.removed) << row.name;
}

// Nothing is made on the way to a folder that cannot be used: not in another account's folder,
// nor in a home that is not the account's own (root started with another account's HOME, an
// account with root's, whose way it may not look into).
TEST(ProgramFolder, UnusableUserFolderIsNamedWithItsReasonAndNothingIsMade)
{
    ScratchFolder shipped;
    // Mode 0777, so children running as either account can write the shipped folder; the cases
    // then show that no account makes anything there.
    fs::permissions(shipped.path(), fs::perms::all); // a build folder every account writes
    shipped.write("a file", "");
    const fs::path others = othersFolder(shipped.file("others"));
    const fs::path othersHome = othersFolder(shipped.file("home"));
    // An existing data folder inside another account's home still counts as that account's, not as
    // usable.
    fs::create_directories(othersHome / ".local/share/calvex"); // left there by an earlier run as root
    const fs::path missingHome = shipped.file("nonexistent");
    // Private to the tests' account; the last row runs as `otherAccount`, which cannot look into
    // it.
    const fs::path rootsHome = testing::privateFolder(shipped.file("root's home"), ::geteuid());
    const struct {
        UserFolder folder;
        std::string reason;
        // Rows run as the tests' account unless they name another.
        uid_t account = ::geteuid();
    } rows[] = {
        {shipped.file("a file") / "calvex", shipped.file("a file").string() + " is not a folder"},
        {shipped.file("a file"), "it is not a folder"},
        {others, anotherAccounts},
        {others / "share/calvex", anotherAccounts},
        {{missingHome / ".local/share/calvex", missingHome}, missingHome.string() + " does not exist"},
        {{othersHome / ".local/share/calvex", othersHome}, anotherAccounts},
        {{rootsHome / ".local/share/calvex", rootsHome}, anotherAccounts, otherAccount},
    };
    // Taken once; every row must leave the shipped folder exactly like this.
    const std::string before = fileListing(shipped.path());
    for (const auto& row : rows) {
        SCOPED_TRACE(row.folder.folder);
        // The program's folder is process-wide state, so each row runs in a fresh child as the
        // row's account.
        testing::inChildProcess(row.account, [&] {
            EXPECT_EQ(useUserFolder(shipped.path(), row.folder),
                      "The data folder " + row.folder.folder.string() + " could not be used: " + row.reason + "." +
                          cannotSave);
            EXPECT_EQ(programFolder(), shipped.path()) << "the program still reads its own files";
            // The shipped folder has no installed marker, so a build folder still receives results
            // when the user folder fails.
            EXPECT_EQ(programFileToWrite(resultPageName), shipped.file(resultPageName))
                << "a build folder keeps its own";
            // Resetting the folder before exit removes anything the run made for itself, so the
            // listing check sees only what the program left.
            setProgramFolder(shipped.path()); // the run's folder goes before the child ends
        });
        EXPECT_EQ(fileListing(shipped.path()), before);
    }
}

// A copy with no folder to write keeps nothing: an installed one run where its own folder cannot
// be used (a `sudo` that keeps HOME, a broken home), also where it could write into its
// installation (the tests run as root), and one whose folder the account cannot write. What it
// shows, it writes into a private folder of the run's own, and reads back from there.
TEST(ProgramFolder, CopyWithNoFolderToWriteShowsItsResultsAndKeepsNothing)
{
    ScratchFolder installation, build, elsewhere;
    // The marker makes this folder count as an installation, which is never written; `build` lacks
    // it.
    installation.write(installedMarkerName, "");
    installation.write("page.htm", "<p>variable</p>");
    build.write("page.htm", "<p>variable</p>");
    elsewhere.write("calvex", "a file");
    const fs::path others = othersFolder(elsewhere.file("others"));
    const fs::path roots = elsewhere.file("roots");
    fs::create_directory(roots);
    // The link leads into the installation, so a home reached through it must still be refused as
    // lying in the installation.
    fs::create_symlink(installation.path(), elsewhere.file("link"));
    const auto runtimeOf = [&](uid_t account) {
        return testing::privateFolder(elsewhere.file("runtime of " + std::to_string(account)), account);
    };
    // Named for the tests running as root, as the last row needs rights to act as `otherAccount`.
    const uid_t root = ::geteuid();
    const struct {
        fs::path shipped;
        std::optional<UserFolder> folder;
        std::string message;
        uid_t account = ::geteuid();
    } rows[] = {
        {installation.path(), others,
         "The data folder " + others.string() + " could not be used: " + anotherAccounts + "."},
        {installation.path(), elsewhere.file("calvex"),
         "The data folder " + elsewhere.file("calvex").string() + " could not be used: it is not a folder."},
        {installation.path(), std::nullopt,
         "No data folder could be found: neither XDG_DATA_HOME nor HOME is set and the account has no home folder."},
        {installation.path(), installation.file("calvex"),
         "The data folder " + installation.file("calvex").string() +
             " could not be used: it lies in the installation."},
        {installation.path(), UserFolder(elsewhere.file("link/.local/share/calvex"), elsewhere.file("link")),
         "The data folder " + elsewhere.file("link/.local/share/calvex").string() +
             " could not be used: it lies in the installation."},
        {build.path(), roots, "The data folder " + roots.string() + " could not be used: " + anotherAccounts + ".",
         otherAccount},
    };
    // One runtime folder per account, private to it, so each child can make its run's folder under
    // its own `XDG_RUNTIME_DIR`.
    const std::map<uid_t, fs::path> runtimes{{root, runtimeOf(root)}, {otherAccount, runtimeOf(otherAccount)}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.message);
        const fs::path& runtime = runtimes.at(row.account);
        const EnvironmentScope runtimeFolder("XDG_RUNTIME_DIR", runtime.string());
        const std::string before = fileListing(row.shipped);
        testing::inChildProcess(row.account, [&] {
            testing::ScriptedUi ui;
            EXPECT_EQ(useUserFolder(row.shipped, row.folder), row.message + shownNotKept);
            EXPECT_EQ(programFolder(), row.shipped) << "the program still reads its own files";
            // Exactly one entry: the run's private folder made for this row.
            ASSERT_EQ(std::distance(fs::directory_iterator(runtime), {}), 1);
            const fs::path shownIn = fs::directory_iterator(runtime)->path();
            EXPECT_EQ(modeOf(shownIn), 0700u);
            EXPECT_EQ(programFileToWrite(resultPageName), shownIn / resultPageName);
            // Data files such as the UNIFAC database have nowhere to go, while result pages do.
            EXPECT_EQ(programFileToWrite(unifacDatabaseName), std::nullopt);

            // With the template `<p>variable</p>` and the value `1`, the page becomes `<p>1</p>`
            // plus CRLF. It is written into the run's folder and read back through `programFile`,
            // which must resolve there.
            ResultLines values{"", "1"};
            EXPECT_TRUE(MakeResultFile(1, values, programFile("page.htm").string()).pageInFile);
            EXPECT_EQ(readWholeFile(programFile(resultPageName), largestPage), "<p>1</p>\r\n");
            // The points file goes to the same run folder, and the reader, given only a name,
            // finds it there.
            EXPECT_TRUE(writeTxyPointsFile({{0.5f, 350.0f, 0.7f}}));
            PointsFileReader points(points1FileName);
            EXPECT_EQ(points.nextSingle(), 0.5f) << "the plots read their points where they were written";
            // A user component is data to keep, so adding one fails with no folder to save it.
            EXPECT_FALSE(appendUserComponent({"probe", "400", "40", "0.2", "300"}));
            // None of these writes brings up a message.
            EXPECT_TRUE(ui.texts().empty());
            setProgramFolder(row.shipped);
            // After `setProgramFolder` the run's folder is gone with its page and points.
            EXPECT_TRUE(fs::is_empty(runtime)) << "the run's folder goes with what it holds";
        });
        EXPECT_EQ(fileListing(row.shipped), before);
        EXPECT_TRUE(fs::is_empty(others));
        // Folders that were refused stay empty after the child ends.
        EXPECT_TRUE(fs::is_empty(roots));
    }

    // Where not even a temporary folder can be made (the system's is open to all and not sticky),
    // nothing is shown either.
    const EnvironmentScope noRuntime("XDG_RUNTIME_DIR", std::nullopt);
    const EnvironmentScope noTemporary("TMPDIR", std::nullopt);
    testing::inChildProcess(root, [] {
        // In a private mount namespace, a fresh tmpfs over `/tmp` with mode 0777 and no sticky bit
        // leaves no acceptable temporary folder. The namespace keeps this mount from reaching the
        // rest of the system. Where the namespace or mounts are not allowed, the case is skipped.
        if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount("tmpfs", "/tmp", "tmpfs", 0, "mode=0777") != 0) {
            std::cout << "SKIP: a run with no temporary folder: no mount namespace here\n";
            return;
        }
        // The installation sits in the fresh `/tmp`, so `/tmp` holds only it unless the program
        // makes something.
        const fs::path shipped = "/tmp/installation";
        fs::create_directory(shipped);
        std::ofstream(shipped / installedMarkerName);
        std::ofstream(shipped / "page.htm") << "<p>variable</p>";
        const std::string before = fileListing(shipped);
        testing::ScriptedUi ui;
        EXPECT_EQ(useUserFolder(shipped, std::nullopt), "No data folder could be found: neither XDG_DATA_HOME nor "
                                                        "HOME is set and the account has no home folder." +
                                                            cannotSave);
        ResultLines values{"", "1"};
        // With no folder to write, making the result page fails and the UI gets one message.
        EXPECT_FALSE(MakeResultFile(1, values, programFile("page.htm").string()).pageInFile);
        EXPECT_EQ(ui.messages(), std::vector<std::string>{"Error in  making result file so exiting"});
        EXPECT_FALSE(writeTxyPointsFile({{0.5f, 350.0f, 0.7f}}));
        EXPECT_EQ(fileListing(shipped), before);
        // Only `installation` is in `/tmp`: the program made no temporary folder in the unguarded
        // one.
        EXPECT_EQ(std::distance(fs::directory_iterator("/tmp"), {}), 1) << "nothing is made there";
    });
}

// A run whose home is not an existing folder of the account's own (root started with another
// account's HOME, a relative or missing one) gets a home of its own in the run's folder before any
// library starts, whatever folder the program chose, and one with its own home but another
// account's runtime folder (kept by su) a runtime folder of its own there; the normal case keeps
// its environment.
TEST(ProgramFolder, StartGivesARunItsOwnFoldersForThoseNotItsOwn)
{
    ScratchFolder scratch;
    const fs::path own = scratch.file("own");
    fs::create_directory(own);
    const fs::path others = othersFolder(scratch.file("others"));
    const fs::path runtime = testing::privateFolder(scratch.file("runtime"), ::geteuid());
    const fs::path othersRuntime = testing::privateFolder(scratch.file("others runtime"), otherAccount);
    const fs::path temporary = testing::privateFolder(scratch.file("tmp"), ::geteuid());
    const EnvironmentScope temporaryFolder("TMPDIR", temporary.string());
    const struct {
        std::string home;
        fs::path runtime;
        bool homeKept, runtimeKept;
    } rows[] = {
        {own.string(), runtime, true, true},
        {others.string(), runtime, false, true},
        {"relative", runtime, false, true},
        {scratch.file("missing").string(), runtime, false, true},
        {own.string(), othersRuntime, true, false},
    };
    const std::string before = fileListing(own) + fileListing(others) + fileListing(othersRuntime);
    for (const auto& row : rows) {
        SCOPED_TRACE(row.home + " " + row.runtime.string());
        const EnvironmentScope home("HOME", row.home);
        const EnvironmentScope runtimeFolder("XDG_RUNTIME_DIR", row.runtime.string());
        // The run's folder is made in the runtime folder where that is the account's own.
        const fs::path madeIn = row.runtimeKept ? runtime : temporary;
        testing::inChildProcess(::geteuid(), [&] {
            // Returns no message: the test binary's folder is a build folder and is used as it is.
            EXPECT_EQ(initialiseProgramFolder(), "") << "the tests' own folder is a build folder";
            const std::string nowHome = std::getenv("HOME");
            const std::string nowRuntime = std::getenv("XDG_RUNTIME_DIR");
            // A run with its own home and runtime folder keeps both variables and makes nothing.
            if (row.homeKept && row.runtimeKept) {
                EXPECT_EQ(nowHome, row.home);
                EXPECT_EQ(nowRuntime, row.runtime);
                EXPECT_TRUE(fs::is_empty(madeIn));
            } else {
                ASSERT_EQ(std::distance(fs::directory_iterator(madeIn), {}), 1);
                const fs::path run = fs::directory_iterator(madeIn)->path();
                EXPECT_EQ(nowHome, row.homeKept ? row.home : (run / "home").string());
                EXPECT_EQ(nowRuntime, row.runtimeKept ? row.runtime : run / "runtime");
                // Checks whichever folder was made new: the runtime where the home was kept,
                // otherwise the home.
                EXPECT_EQ(modeOf(row.homeKept ? nowRuntime : nowHome), 0700u);
            }
            setProgramFolder(scratch.path());
            // Changing the program folder removes the run's folder, the new home and runtime
            // inside it included.
            EXPECT_TRUE(fs::is_empty(madeIn)) << "the run's folder goes with its home";
        });
        EXPECT_EQ(fileListing(own) + fileListing(others) + fileListing(othersRuntime), before);
    }
}

// The run's temporary folder stays the account's own: in the runtime folder only where that is
// the account's own with mode 0700 (under sudo -E it is another's), else in the temporary folder
// only where no other account can remove or rename what is made there, else in /tmp.
TEST(ProgramFolder, TemporaryFolderIsPrivateAndMadeOnlyWhereNoOtherAccountReachesIt)
{
    ScratchFolder scratch;
    // Makes a scratch folder with exactly the given mode and owner, returning its path as a string
    // for the environment.
    const auto folder = [&](const char* name, fs::perms mode, uid_t owner = ::geteuid()) {
        const fs::path made = scratch.file(name);
        fs::create_directory(made);
        fs::permissions(made, mode);
        EXPECT_EQ(::chown(made.c_str(), owner, owner), 0);
        return made.string();
    };
    // 01777, like a shared system temporary folder: open to all, but entries can be removed only
    // by their owners.
    const fs::perms sticky = fs::perms::all | fs::perms::sticky_bit;
    const std::string runtime = folder("runtime", fs::perms::owner_all);
    // Mode 0740: any bit beyond 0700 disqualifies a runtime folder.
    const std::string openRuntime = folder("open runtime", fs::perms::owner_all | fs::perms::group_read);
    const std::string othersRuntime = folder("others runtime", fs::perms::owner_all, otherAccount);
    // Also 0740, but acceptable as `TMPDIR`, since only its owner can remove or rename entries in
    // it.
    const std::string temporary = folder("tmp", fs::perms::owner_all | fs::perms::group_read);
    const std::string shared = folder("shared tmp", sticky);
    const std::string unguarded = folder("unguarded tmp", fs::perms::all);
    const std::string othersTemporary = folder("others tmp", fs::perms::owner_all, otherAccount);
    const struct {
        std::optional<std::string> xdgRuntimeDir, tmpdir;
        std::string expected;
    } rows[] = {
        {runtime, temporary, runtime},
        {openRuntime, temporary, temporary},
        {othersRuntime, temporary, temporary},
        {"relative", shared, shared},
        {std::nullopt, std::nullopt, "/tmp"},
        {std::nullopt, unguarded, "/tmp"},
        {othersRuntime, othersTemporary, "/tmp"},
        {std::nullopt, "relative", "/tmp"},
    };
    for (const auto& row : rows) {
        const EnvironmentScope runtimeFolder("XDG_RUNTIME_DIR", row.xdgRuntimeDir);
        const EnvironmentScope temporaryFolder("TMPDIR", row.tmpdir);
        std::optional<TemporaryFolder> made = TemporaryFolder::make();
        ASSERT_TRUE(made) << row.xdgRuntimeDir.value_or("") << " " << row.tmpdir.value_or("");
        const fs::path path = made->path();
        EXPECT_EQ(path.parent_path(), row.expected);
        // The folder name starts with `calvex-` (7 characters), followed by what makes it unique.
        EXPECT_EQ(path.filename().string().substr(0, 7), "calvex-");
        EXPECT_EQ(modeOf(path), 0700u);
        std::ofstream(path / resultPageName) << "shown";
        // Destroying the `TemporaryFolder` removes the folder along with the page written into it.
        made.reset();
        EXPECT_FALSE(fs::exists(path));
    }
}

TEST(ProgramFolder, SeedingBringsOnlyTheProgramsOwnFilesAndKeepsTheUsers)
{
    // Shipped files, such as the database and pages, replace or join the user's copies. User data,
    // reports and plots are kept, and nothing is brought for them. A lock file stays as it is,
    // even empty. Backups, the installed marker and the executable are never copied.
    const struct {
        const char* name;
        std::optional<std::string> user; // the file in the user's folder before the start
        std::optional<std::string> expected;
    } rows[] = {
        {"properties.mdb", "old database", "shipped properties.mdb"},
        {"1.htm", std::nullopt, "shipped 1.htm"},
        {"Filedatabase.dat", "the user's components", "the user's components"},
        {"DATABASE.UFC", "the user's groups", "the user's groups"},
        {"result.htm", "the user's report", "the user's report"},
        {"points1.dat", std::nullopt, std::nullopt},
        {"points2.dat", "the user's plot", "the user's plot"},
        {"DATABASE.UFC.bak", std::nullopt, std::nullopt},
        {"DATABASE.UFC.lock", "", ""}, // a lock file in use is never replaced
        {installedMarkerName, std::nullopt, std::nullopt},
        {"calvex", std::nullopt, std::nullopt},
    };
    ScratchFolder shipped;
    ScratchFolder user;
    for (const auto& row : rows) {
        shipped.write(row.name, std::string("shipped ") + row.name);
        if (row.user)
            user.write(row.name, *row.user);
    }
    // Executable, so `calvex` stands for the program itself, which seeding leaves behind.
    fs::permissions(shipped.file("calvex"), fs::perms::owner_exec, fs::perm_options::add);

    EXPECT_EQ(seedUserFolder(shipped.path(), user.path()), "");

    for (const auto& row : rows) {
        EXPECT_EQ(fs::exists(user.file(row.name)), row.expected.has_value()) << row.name;
        if (row.expected) {
            EXPECT_EQ(user.read(row.name), *row.expected) << row.name;
        }
    }
}

TEST(ProgramFolder, InstalledCopyUsesTheUserFolderAlsoWhereItCouldWriteItsOwn)
{
    const struct {
        bool marked;
        bool userFolderChosen;
    } rows[] = {{true, true}, {false, false}};
    for (const auto& row : rows) {
        ScratchFolder installation;
        ScratchFolder data;
        installation.write("properties.mdb", "database");
        if (row.marked)
            installation.write(installedMarkerName, "");
        // The installation is writable, so only the marker decides that the user folder is chosen.
        ASSERT_EQ(::access(installation.path().c_str(), W_OK), 0);
        const EnvironmentScope xdg("XDG_DATA_HOME", data.path().string());

        EXPECT_EQ(chooseProgramFolder(installation.path()), "");

        // A marked copy moves to `XDG_DATA_HOME/calvex` and seeds it, while an unmarked one keeps
        // its own folder.
        EXPECT_EQ(programFolder(), row.userFolderChosen ? data.path() / "calvex" : installation.path());
        EXPECT_EQ(fs::exists(data.file("calvex/properties.mdb")), row.userFolderChosen);
    }
}

TEST(ProgramFolder, SeedingOntoAFullDiskKeepsTheEarlierCopies)
{
    ScratchFolder shipped;
    ScratchFolder user;
    shipped.write("properties.mdb", "a newer database");
    user.write("properties.mdb", "old database");
    std::string reason;
    {
        // Caps file writes at 4 bytes for this scope, so the 16-byte newer database cannot be
        // written.
        const testing::FileSizeLimit full(4);
        reason = seedUserFolder(shipped.path(), user.path());
    }
    // The seeding returns the system's message for EFBIG as its reason.
    EXPECT_EQ(reason, std::generic_category().message(EFBIG));
    EXPECT_EQ(user.read("properties.mdb"), "old database");
    // The failed copy leaves the old file intact and no temporary file beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(user.path()), {}), 1) << "no partial copy is left";
}

// Two copies of the program started at the same instant seed one new folder together.
TEST(ProgramFolder, SeedingsAtOnceReportNothingAndLeaveEveryFileWhole)
{
    ScratchFolder shipped;
    // 200000 bytes per file, so concurrent copies are long enough to overlap.
    const std::string large(200000, 'd'); // copies long enough to overlap
    for (const char* name : {"properties.mdb", "1.htm", "help.css", "DATABASE.UFC", "Filedatabase.dat"})
        shipped.write(name, std::string(name) + large);
    constexpr int trials = 30;
    constexpr int starts = 3;
    for (int trial = 0; trial < trials; ++trial) {
        ScratchFolder user;
        // A start barrier: each thread counts itself down and spins until all three have, so the
        // seedings begin together.
        std::atomic<int> waiting{starts};
        std::vector<std::string> reasons(starts);
        std::vector<std::thread> threads;
        for (int i = 0; i < starts; ++i)
            threads.emplace_back([&, i] {
                for (--waiting; waiting > 0;)
                    std::this_thread::yield();
                reasons[i] = seedUserFolder(shipped.path(), user.path());
            });
        for (std::thread& thread : threads)
            thread.join();
        // Every seeding returns an empty reason, as successful ones do throughout these tests.
        EXPECT_EQ(reasons, std::vector<std::string>(starts)) << "trial " << trial;
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(user.path())) {
            // Each file found must equal its shipped copy byte for byte, which shows no seeding
            // left a half-written file.
            names.push_back(entry.path().filename());
            EXPECT_EQ(user.read(names.back()), shipped.read(names.back())) << names.back();
        }
        std::sort(names.begin(), names.end());
        EXPECT_EQ(names, (std::vector<std::string>{"1.htm", "DATABASE.UFC", "Filedatabase.dat", "help.css",
                                                   "properties.mdb"}))
            << "no temporary file is left";
    }
}

} // namespace
} // namespace calvex::services
