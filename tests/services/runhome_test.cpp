/*
 * Tests `runHomeEnvironment`, which computes the environment settings that give a run a home and
 * runtime folder of its own while keeping its desktop connections. Each case sets the environment
 * through scoped variables, builds folders and sockets owned by the tests' account or
 * `otherAccount`, then compares the returned settings with the expected map. Where a run folder is
 * given, it also checks that any home or runtime folder made there is mode 0700. The two tests
 * pass `foldersToMove(true)` and `foldersToMove(false)`, and differ in which variables they expect
 * back.
 */
#include "services/runhome.h"

#include "tests/support/environmentscope.h"
#include "tests/support/otheraccount.h"
#include "tests/support/scratchfolder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace calvex::services {
namespace {

namespace fs = std::filesystem;
using testing::EnvironmentScope;
using Settings = std::map<std::string, std::string>;

// A session bus as the system makes one: a socket of the account's in its runtime folder.
void makeBus(const fs::path& socket)
{
    // Binds a Unix stream socket at the path and closes it; the socket file stays behind for the
    // code under test to find.
    const int descriptor = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(descriptor, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The address is zeroed and at most `sun_path` minus one bytes are copied, so the path stays
    // terminated.
    std::strncpy(address.sun_path, socket.c_str(), sizeof address.sun_path - 1);
    EXPECT_EQ(::bind(descriptor, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0) << socket;
    ::close(descriptor);
}

// Uses `lstat`, so a link is not followed: the path itself must be a socket owned by the effective
// account.
bool isOwnSocket(const fs::path& path)
{
    struct stat status {};
    return ::lstat(path.c_str(), &status) == 0 && S_ISSOCK(status.st_mode) && status.st_uid == ::geteuid();
}

// The five settings every run-folder case expects: `HOME` at base/home, and each XDG folder at its
// usual place under it.
Settings homeIn(const fs::path& base)
{
    return {{"HOME", (base / "home").string()},
            {"XDG_CONFIG_HOME", (base / "home/.config").string()},
            {"XDG_CACHE_HOME", (base / "home/.cache").string()},
            {"XDG_DATA_HOME", (base / "home/.local/share").string()},
            {"XDG_STATE_HOME", (base / "home/.local/state").string()}};
}

// Everything a library keeps goes into the run's folder; every connection the run had is kept:
// the X and session-manager cookies found through the old home, the Wayland socket named in the
// old runtime folder, the bus address set or the account's own bus; where it has none, an address
// where nothing listens, as libdbus would otherwise start a bus that outlives the run.
TEST(RunHome, LibrariesKeepTheirFilesInTheRunsFolderAndTheRunKeepsItsConnections)
{
    testing::ScratchFolder scratch;
    const fs::path run = testing::privateFolder(scratch.file("run folder"), ::geteuid());
    // The space in `run folder` appears as `%20`, escaped as in a bus address; nothing listens at
    // this path.
    const std::string runAddress = "unix:path=" + scratch.path().string() + "/run%20folder/no-bus";
    const fs::path ownRuntime = testing::privateFolder(scratch.file("own runtime"), ::geteuid());
    makeBus(ownRuntime / "bus");
    const fs::path bareRuntime = testing::privateFolder(scratch.file("bare"), ::geteuid());
    const fs::path othersRuntime = testing::privateFolder(scratch.file("others"), testing::otherAccount);
    const fs::path waylandRuntime = testing::privateFolder(scratch.file("wayland"), testing::otherAccount);
    makeBus(waylandRuntime / "wayland-0");
    // Where this machine runs a session of the tests' account, its bus is the account's own.
    const fs::path sessionBus = fs::path("/run/user") / std::to_string(::geteuid()) / "bus";
    // If the machine has a session bus of the tests' account, the run is pointed at it. Otherwise
    // it gets the dead address, with settings kept in memory.
    const Settings noOwnBus = isOwnSocket(sessionBus)
                                  ? Settings{{"DBUS_SESSION_BUS_ADDRESS", "unix:path=" + sessionBus.string()}}
                                  : Settings{{"DBUS_SESSION_BUS_ADDRESS", runAddress}, {"GSETTINGS_BACKEND", "memory"}};

    using Variable = std::optional<std::string>;
    const struct {
        const char* what;
        Variable home, xauthority, xdgRuntimeDir, waylandDisplay, busAddress;
        std::optional<fs::path> runFolder;
        // Merged over `homeIn`, and then `bus` is merged over that.
        Settings expected; // besides the home's
        Settings bus = {};
    } rows[] = {
        {"root with an account's HOME and runtime folder, no bus address (sudo --preserve-env=HOME,...)",
         "/home/a", std::nullopt, othersRuntime.string(), "wayland-1", std::nullopt, run,
         {{"XAUTHORITY", "/home/a/.Xauthority"},
          {"ICEAUTHORITY", "/home/a/.ICEauthority"},
          {"WAYLAND_DISPLAY", othersRuntime.string() + "/wayland-1"},
          {"XDG_RUNTIME_DIR", (run / "runtime").string()}},
         noOwnBus},
        {"the account's own runtime folder and bus, its X cookie named", "/home/a", "/home/a/cookie",
         ownRuntime.string(), "wayland-0", std::nullopt, run,
         {{"ICEAUTHORITY", "/home/a/.ICEauthority"},
          {"DBUS_SESSION_BUS_ADDRESS", "unix:path=" + scratch.path().string() + "/own%20runtime/bus"}}},
        {"no Wayland socket named nor at the default place in another's runtime folder (an X11 desktop)", "/",
         std::nullopt, othersRuntime.string(), std::nullopt, "unix:path=/bus", run,
         {{"XAUTHORITY", "/.Xauthority"},
          {"ICEAUTHORITY", "/.ICEauthority"},
          {"XDG_RUNTIME_DIR", (run / "runtime").string()}}},
        {"Wayland's default socket in another's runtime folder", "/", std::nullopt, waylandRuntime.string(),
         std::nullopt, "unix:path=/bus", run,
         {{"XAUTHORITY", "/.Xauthority"},
          {"ICEAUTHORITY", "/.ICEauthority"},
          {"WAYLAND_DISPLAY", waylandRuntime.string() + "/wayland-0"},
          {"XDG_RUNTIME_DIR", (run / "runtime").string()}}},
        {"an own runtime folder with no bus, no HOME", std::nullopt, std::nullopt, bareRuntime.string(), std::nullopt,
         std::nullopt, run, {}, noOwnBus},
        {"no run folder, no runtime folder, the Wayland socket by its path", "/home/a", "", std::nullopt,
         "/run/w/socket", "unix:path=/bus", std::nullopt,
         {{"ICEAUTHORITY", "/home/a/.ICEauthority"}, {"XDG_RUNTIME_DIR", "/dev/null/runtime"}}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        const EnvironmentScope home("HOME", row.home);
        const EnvironmentScope xauthority("XAUTHORITY", row.xauthority);
        // Always unset, so the `ICEAUTHORITY` expected in rows comes from the old home.
        const EnvironmentScope iceauthority("ICEAUTHORITY", std::nullopt);
        const EnvironmentScope runtime("XDG_RUNTIME_DIR", row.xdgRuntimeDir);
        const EnvironmentScope wayland("WAYLAND_DISPLAY", row.waylandDisplay);
        const EnvironmentScope bus("DBUS_SESSION_BUS_ADDRESS", row.busAddress);
        const EnvironmentScope settingsBackend("GSETTINGS_BACKEND", std::nullopt);
        // Cleared for each row, so a folder left by an earlier row cannot pass the mode and owner
        // checks.
        fs::remove_all(run / "home");
        fs::remove_all(run / "runtime");

        Settings settings;
        for (const EnvironmentSetting& setting : runHomeEnvironment(row.runFolder, foldersToMove(true)))
            settings.emplace(setting.name, setting.value);

        // Without a run folder the home settings are rooted at `/dev/null`, which cannot hold
        // folders, as the last row expects.
        Settings expected = homeIn(row.runFolder.value_or("/dev/null"));
        expected.insert(row.expected.begin(), row.expected.end());
        expected.insert(row.bus.begin(), row.bus.end());
        EXPECT_EQ(settings, expected);
        // With no run folder nothing is made, so there is nothing to inspect.
        if (!row.runFolder)
            continue;
        for (const char* folder : {"HOME", "XDG_RUNTIME_DIR"}) {
            struct stat status {};
            // Only folders the settings point at are checked: each must exist, be 0700 and belong
            // to the running account.
            if (expected.contains(folder)) {
                ASSERT_EQ(::stat(expected.at(folder).c_str(), &status), 0) << folder << " is made";
                EXPECT_EQ(status.st_mode & 0777, 0700u) << folder;
                EXPECT_EQ(status.st_uid, ::geteuid()) << folder;
            }
        }
    }
}

// Where the home is the account's own, a folder of another account's kept from its session (su
// keeps its runtime folder, sudo -E its config and cache folders) moves, and that one alone: root
// would take that account its own folders. The connections through it are kept; a bus address
// unset stays so, as the account's own home serves.
TEST(RunHome, AFolderOfAnotherAccountMovesAloneWhereTheHomeIsOwn)
{
    testing::ScratchFolder scratch;
    const fs::path run = testing::privateFolder(scratch.file("run"), ::geteuid());
    const fs::path own = testing::privateFolder(scratch.file("own"), ::geteuid());
    const fs::path others = testing::privateFolder(scratch.file("others"), testing::otherAccount);
    // All five folder variables; each row puts the one under test at its value and the others in
    // the account's own folder.
    const char* const folders[] = {"XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME",
                                   "XDG_RUNTIME_DIR"};
    const struct {
        const char* variable;
        fs::path value;
        Settings expected;
        // A bus address is set unless a row says otherwise; the unset case shows it is not filled
        // in.
        std::optional<std::string> busAddress = "unix:path=/bus";
    } rows[] = {
        {"XDG_CONFIG_HOME", others, {{"XDG_CONFIG_HOME", (run / "home/.config").string()}}},
        {"XDG_CACHE_HOME", others / "cache", {{"XDG_CACHE_HOME", (run / "home/.cache").string()}}},
        {"XDG_DATA_HOME", others / "data/deeper", {{"XDG_DATA_HOME", (run / "home/.local/share").string()}}},
        {"XDG_STATE_HOME", others, {{"XDG_STATE_HOME", (run / "home/.local/state").string()}}},
        {"XDG_RUNTIME_DIR", others, {{"XDG_RUNTIME_DIR", (run / "runtime").string()}}},
        {"XDG_RUNTIME_DIR", others, {{"XDG_RUNTIME_DIR", (run / "runtime").string()}}, std::nullopt},
        {"XDG_CONFIG_HOME", own / "config", {}},
        {"XDG_CACHE_HOME", others.lexically_relative(fs::current_path()), {}}, // the XDG rules ignore it
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.variable) + "=" + row.value.string());
        const EnvironmentScope home("HOME", own.string());
        const EnvironmentScope bus("DBUS_SESSION_BUS_ADDRESS", row.busAddress);
        const EnvironmentScope wayland("WAYLAND_DISPLAY", std::nullopt);
        std::vector<std::unique_ptr<EnvironmentScope>> scopes;
        for (const char* folder : folders)
            scopes.push_back(std::make_unique<EnvironmentScope>(
                folder, folder == std::string_view(row.variable) ? row.value : own / folder));
        fs::remove_all(run / "home");
        fs::remove_all(run / "runtime");

        Settings settings;
        // Unlike the previous test, only the variable whose folder is another's is returned: no
        // home and no bus settings.
        for (const EnvironmentSetting& setting : runHomeEnvironment(run, foldersToMove(false)))
            settings.emplace(setting.name, setting.value);

        EXPECT_EQ(settings, row.expected);
        for (const auto& [variable, folder] : row.expected) {
            // The first component of the setting's path below the run folder, `home` or `runtime`,
            // is the folder that had to be made.
            const fs::path made = run / *fs::path(folder).lexically_relative(run).begin(); // its home or runtime
            // `owner_all` is 0700: the made folder is private to the account.
            EXPECT_EQ(fs::status(made).permissions(), fs::perms::owner_all) << variable << " is made private";
        }
    }
}

} // namespace
} // namespace calvex::services
