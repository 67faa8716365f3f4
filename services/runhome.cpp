#include "services/runhome.h"

#include "services/temporaryfolder.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <utility>

#include <sys/stat.h>
#include <unistd.h>

namespace calvex::services {
namespace fs = std::filesystem;
namespace {

// A D-Bus address value: bytes outside the few the address syntax leaves as they are, %-escaped.
std::string busAddressValue(const std::string& text)
{
    constexpr std::string_view kept = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-_/.\\*";
    constexpr std::string_view digits = "0123456789abcdef";
    std::string escaped;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (kept.find(c) != std::string_view::npos)
            escaped += c;
        else
            escaped += {'%', digits[byte >> 4], digits[byte & 0xf]};
    }
    return escaped;
}

std::string busAddress(const fs::path& socket) { return "unix:path=" + busAddressValue(socket.string()); }

// The account's own session bus, where it has one: in its own runtime folder (libdbus's own
// choice where no address is set), else where the system puts it for a session of the account's.
std::optional<fs::path> ownSessionBus()
{
    std::vector<fs::path> places;
    if (const std::optional<fs::path> runtime = ownRuntimeFolder())
        places.push_back(*runtime / "bus");
    places.push_back(fs::path("/run/user") / std::to_string(::geteuid()) / "bus");
    for (const fs::path& place : places) {
        struct stat status {};
        if (::lstat(place.c_str(), &status) == 0 && S_ISSOCK(status.st_mode) && status.st_uid == ::geteuid())
            return place;
    }
    return std::nullopt;
}

// Where each folder moves in the run's folder: under its home as the libraries lay it out.
constexpr std::pair<const char*, const char*> runPlaces[] = {
    {"HOME", "home"},
    {"XDG_CONFIG_HOME", "home/.config"},
    {"XDG_CACHE_HOME", "home/.cache"},
    {"XDG_DATA_HOME", "home/.local/share"},
    {"XDG_STATE_HOME", "home/.local/state"},
    {"XDG_RUNTIME_DIR", "runtime"},
};

bool moves(const std::vector<std::string>& moved, const char* variable)
{
    return std::find(moved.begin(), moved.end(), variable) != moved.end();
}

bool isSocket(const fs::path& path)
{
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 && S_ISSOCK(status.st_mode);
}

} // namespace

bool PathWay::othersOwn() const { return !found.empty() && found.back().status.st_uid != ::geteuid(); }

PathWay pathWay(const fs::path& path)
{
    PathWay way;
    fs::path part;
    for (const fs::path& name : path) {
        part /= name;
        struct stat status {};
        if (way.missing.empty() && ::stat(part.c_str(), &status) == 0) {
            way.found.push_back({part, status});
            continue;
        }
        if (way.missing.empty() && errno != ENOENT) {
            way.error = errno;
            break;
        }
        way.missing.push_back(part);
    }
    return way;
}

std::vector<std::string> foldersToMove(bool wholeHome)
{
    std::vector<std::string> moved;
    for (const auto& [variable, place] : runPlaces) {
        const char* value = std::getenv(variable);
        const bool ownRuntime = std::string_view(variable) == "XDG_RUNTIME_DIR" && ownRuntimeFolder();
        if (wholeHome ? !ownRuntime : value && *value == '/' && pathWay(value).othersOwn())
            moved.emplace_back(variable);
    }
    return moved;
}

std::vector<EnvironmentSetting> runHomeEnvironment(const std::optional<fs::path>& runFolder,
                                                   const std::vector<std::string>& moved)
{
    const fs::path base = runFolder.value_or(noFolder);
    std::vector<EnvironmentSetting> settings;

    if (moves(moved, "HOME")) {
        // What was found through the home is found where it was.
        if (const char* oldHome = std::getenv("HOME"); oldHome && *oldHome) {
            const std::string folder = std::string(oldHome) + (std::strcmp(oldHome, "/") == 0 ? "" : "/");
            for (const auto& [variable, file] :
                 {std::pair{"XAUTHORITY", ".Xauthority"}, {"ICEAUTHORITY", ".ICEauthority"}})
                if (!std::getenv(variable))
                    settings.push_back({variable, folder + file});
        }
        if (const char* bus = std::getenv("DBUS_SESSION_BUS_ADDRESS"); !bus || !*bus) {
            const std::optional<fs::path> own = ownSessionBus();
            settings.push_back({"DBUS_SESSION_BUS_ADDRESS", own ? busAddress(*own) : noBusAddress(runFolder)});
            // GLib's settings are written through the bus; with none, they are kept for the run alone.
            if (!own && !std::getenv("GSETTINGS_BACKEND"))
                settings.push_back({"GSETTINGS_BACKEND", "memory"});
        }
    }
    if (const char* oldRuntime = std::getenv("XDG_RUNTIME_DIR"); oldRuntime && moves(moved, "XDG_RUNTIME_DIR")) {
        const char* display = std::getenv("WAYLAND_DISPLAY");
        // libwayland's default where none is named.
        const std::string socket = std::string(oldRuntime) + "/" + (display ? display : "wayland-0");
        if (display ? *display != '/' : isSocket(socket))
            settings.push_back({"WAYLAND_DISPLAY", socket});
    }

    for (const auto& [variable, place] : runPlaces) {
        if (!moves(moved, variable))
            continue;
        settings.push_back({variable, (base / place).string()});
        // The libraries make what lies below the run's home, where they need it.
        if (runFolder)
            ::mkdir((base / *fs::path(place).begin()).c_str(), 0700);
    }
    return settings;
}

std::string noBusAddress(const std::optional<fs::path>& runFolder)
{
    return busAddress(runFolder.value_or(noFolder) / "no-bus");
}

void setEnvironment(const std::vector<EnvironmentSetting>& settings)
{
    for (const EnvironmentSetting& setting : settings)
        ::setenv(setting.name.c_str(), setting.value.c_str(), 1);
}

} // namespace calvex::services
