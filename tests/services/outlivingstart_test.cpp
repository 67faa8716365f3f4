#include "services/outlivingstart.h"

#include "tests/support/otheraccount.h"
#include "tests/support/scratchfolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include <unistd.h>

namespace calvex::services {
namespace {

namespace fs = std::filesystem;
using Environment = std::map<std::string, std::string>;

// A program started from a run whose home lies in its temporary folder takes the account's own
// home, its own XDG folders and a bus address that no account can make listen, and runs in a
// folder that outlives the run; what leads elsewhere (the X cookie, the Wayland socket, the
// account's own bus, a folder beside the run's) is passed on as it is.
TEST(OutlivingStart, ProgramsStartedGetAHomeAndAFolderThatOutliveTheRun)
{
    const testing::ScratchFolder scratch;
    const fs::path run = testing::privateFolder(scratch.file("run"), ::geteuid());
    const fs::path ownHome = testing::privateFolder(scratch.file("own home"), ::geteuid());
    const fs::path othersHome = testing::privateFolder(scratch.file("others home"), testing::otherAccount);
    const fs::path outside = testing::privateFolder(scratch.file("started here"), ::geteuid());
    const fs::path inside = testing::privateFolder(run / "home", ::geteuid());
    const std::string beside = scratch.file("run2").string();
    const std::string noBus = "unix:path=/dev/null/no-bus";
    const std::string ownBus = "unix:path=/run/user/0/bus";
    const Environment kept = {{"XAUTHORITY", "/home/a/.Xauthority"},
                              {"WAYLAND_DISPLAY", "/run/user/1000/wayland-0"},
                              {"PATH", "/usr/bin:/bin"},
                              {"BESIDE", beside},
                              {"GSETTINGS_BACKEND", "memory"}};
    Environment runs = kept;
    runs.insert({{"HOME", (run / "home").string()},
                  {"XDG_CONFIG_HOME", (run / "home/.config").string()},
                  {"XDG_CACHE_HOME", (run / "home/.cache").string()},
                  {"XDG_DATA_HOME", (run / "home/.local/share").string()},
                  {"XDG_STATE_HOME", (run / "home/.local/state").string()},
                  {"XDG_RUNTIME_DIR", (run / "runtime").string()}});

    const struct {
        const char* what;
        std::optional<fs::path> runFolder;
        std::optional<fs::path> accountHome;
        fs::path startFolder;
        std::string busAddress;
        std::string home, workingFolder; // expected
        std::string expectedBus;
    } rows[] = {
        {"own home, started outside the run folder", run, ownHome, outside, noBusAddress(run), ownHome, outside, noBus},
        {"own home, started in the run folder", run, ownHome, inside, noBusAddress(run), ownHome, ownHome, noBus},
        {"the account's own bus", run, ownHome, outside, ownBus, ownHome, outside, ownBus},
        {"another account's home, started in the run folder", run, othersHome, inside, noBusAddress(run),
         "/dev/null/home", "/", noBus},
        {"no home in the password database, started in a folder since removed", run, std::nullopt,
         scratch.file("removed"), noBusAddress(run), "/dev/null/home", "/", noBus},
        {"a missing home", run, scratch.file("missing"), outside, noBusAddress(run), "/dev/null/home", outside,
         noBus},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        Environment environment = runs;
        environment["DBUS_SESSION_BUS_ADDRESS"] = row.busAddress;
        std::vector<EnvironmentSetting> settings;
        for (const auto& [name, value] : environment)
            settings.push_back({name, value});

        const std::optional<OutlivingStart> start =
            outlivingStart(settings, row.runFolder, row.startFolder, row.accountHome);
        ASSERT_TRUE(start);
        for (const std::string& name : start->unset)
            environment.erase(name);
        for (const auto& [name, value] : start->set)
            environment[name] = value;

        Environment expected = kept;
        expected["HOME"] = row.home;
        expected["DBUS_SESSION_BUS_ADDRESS"] = row.expectedBus;
        EXPECT_EQ(environment, expected);
        EXPECT_EQ(start->workingFolder, row.workingFolder);
    }
    // A run with no temporary folder starts them as it is.
    EXPECT_FALSE(outlivingStart({{"HOME", ownHome.string()}}, std::nullopt, outside, ownHome));
}

} // namespace
} // namespace calvex::services
