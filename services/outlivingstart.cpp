/*
 * Builds the start of a program that must outlive the run. It sets HOME to a folder of the
 * account's own, or to a path under noFolder, and replaces the run's own bus address. It drops
 * every variable that names an absolute path inside the run folder, and then lastingFolder picks a
 * working folder. The overloads without arguments read this process's environment, current folder,
 * run folder and home, and pass them to the versions with arguments.
 */
#include "services/outlivingstart.h"

#include "services/programfolder.h"
#include "services/temporaryfolder.h"

#include <system_error>

#include <sys/stat.h>
#include <unistd.h>

namespace calvex::services {
namespace fs = std::filesystem;
namespace {

// True only for an absolute path to an existing folder (stat follows links) whose owner is the
// effective account.
bool isOwnFolder(const fs::path& folder)
{
    struct stat status {};
    return folder.is_absolute() && ::stat(folder.c_str(), &status) == 0 && S_ISDIR(status.st_mode) &&
           status.st_uid == ::geteuid();
}

} // namespace

std::optional<OutlivingStart> outlivingStart(const std::vector<EnvironmentSetting>& environment,
                                             const std::optional<fs::path>& runFolder, const fs::path& startFolder,
                                             const std::optional<fs::path>& accountHome)
{
    if (!runFolder)
        return std::nullopt;
    OutlivingStart start;
    // Example: a home of another account's, or a relative one, fails isOwnFolder, so HOME becomes
    // noFolder/home, which nothing here creates.
    const fs::path home = accountHome && isOwnFolder(*accountHome) ? *accountHome : fs::path(noFolder) / "home";
    start.set.push_back({"HOME", home.string()});
    const std::string runsBus = noBusAddress(runFolder);
    for (const auto& [name, value] : environment) {
        // HOME was already pushed to `set`, so the run's own value is skipped here and is not
        // unset as well.
        if (name == "HOME")
            continue;
        // The address is compared as a whole string, so only the exact address noBusAddress gives
        // for this run folder is replaced. Any other absolute value inside the run folder is unset
        // instead.
        if (name == "DBUS_SESSION_BUS_ADDRESS" && value == runsBus)
            start.set.push_back({name, noBusAddress(std::nullopt)});
        else if (fs::path(value).is_absolute() && liesIn(value, *runFolder))
            start.unset.push_back(name);
    }
    start.workingFolder = lastingFolder(startFolder, runFolder, home);
    return start;
}

fs::path lastingFolder(const fs::path& startFolder, const std::optional<fs::path>& runFolder,
                       const std::optional<fs::path>& home)
{
    std::error_code error;
    // `error` only keeps is_directory from throwing: a folder that cannot be looked at counts as
    // none.
    const auto isFolder = [&](const fs::path& folder) { return folder.is_absolute() && fs::is_directory(folder, error); };
    if (isFolder(startFolder) && !(runFolder && liesIn(startFolder, *runFolder)))
        return startFolder;
    return home && isFolder(*home) ? *home : fs::path("/");
}

fs::path lastingFolder()
{
    std::error_code error;
    return lastingFolder(fs::current_path(error), runFolder(), accountHome());
}

std::optional<OutlivingStart> outlivingStart()
{
    std::vector<EnvironmentSetting> environment;
    for (char** variable = environ; *variable; ++variable) {
        const std::string setting(*variable);
        const std::size_t equals = setting.find('=');
        if (equals != std::string::npos)
            environment.push_back({setting.substr(0, equals), setting.substr(equals + 1)});
    }
    std::error_code error;
    return outlivingStart(environment, runFolder(), fs::current_path(error), accountHome());
}

} // namespace calvex::services
