#pragma once
// The folders of a run that may not keep its files where its environment points. The libraries
// the program starts (D-Bus, GTK, GLib, dconf, fontconfig, Qt) keep what they keep under HOME and
// the XDG folders, and libdbus, finding no session bus, starts one of its own that writes there
// and outlives the run. Where the home is not the account's own (another account's, as under a
// sudo that keeps HOME; the installation; none), all of them move. Where it is, an XDG folder of
// another account's moves alone (su keeps the account's runtime folder, sudo -E its config and
// cache folders): root, writing there, would take that account its own files, and its dconf could
// no longer write. Before any library starts, they point into the run's own temporary folder,
// which goes at the end, for the run and for the helpers it starts; a program it starts for the
// user, which lives on after it, gets the account's own home (outlivingstart.h).

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <sys/stat.h>

namespace calvex::services {

struct EnvironmentSetting {
    std::string name;
    std::string value;

    bool operator==(const EnvironmentSetting&) const = default;
};

// The way to a path, part by part from its root: the parts that exist, then those that do not.
struct PathWay {
    struct Part {
        std::filesystem::path path;
        struct stat status;
    };
    std::vector<Part> found;
    std::vector<std::filesystem::path> missing;
    // Why the part after the last one found could not be looked up, where it is not missing; 0 where none.
    int error = 0;

    // Whether what lies there, or would be made there, is another account's: the deepest part found
    // is, also where it holds a part this account may not look into. Made there by root, a folder
    // would take that account its own.
    bool othersOwn() const;
};

PathWay pathWay(const std::filesystem::path& path);

// The variables of the folders the libraries keep their files in (HOME, XDG_CONFIG_HOME,
// XDG_CACHE_HOME, XDG_DATA_HOME, XDG_STATE_HOME, XDG_RUNTIME_DIR) that a run moves into its own
// folder, read from the environment as it is now. Where it may keep nothing under its home
// (`wholeHome`), all of them but a runtime folder of the account's own (ownRuntimeFolder()), which
// holds the sockets of its desktop. Else those that name another account's folder; a relative one
// names none, as the XDG rules ignore it, and an unset one stays unset: the account's own
// default serves.
std::vector<std::string> foldersToMove(bool wholeHome);

// What moves the folders named by `moved` (foldersToMove()) into `runFolder` (none: where no
// such folder could be made, paths under which nothing can be made): the home and what lies under
// it to runFolder/home, as the libraries would lay them out there; the runtime folder to
// runFolder/runtime. The connections the run had are kept, as each needs:
// - where HOME moves, what was found through it: XAUTHORITY where unset (Xlib reads the X cookie
//   from $HOME/.Xauthority) and ICEAUTHORITY alike for the session manager's; and
//   DBUS_SESSION_BUS_ADDRESS where none is set: the account's own bus, else an address that
//   reaches none, and GLib's settings then kept in memory (GSETTINGS_BACKEND) where no other place
//   is named for them, as libdbus would else start a bus that writes under the home and outlives
//   the run. A set address is kept: the desktop and its screen reader reach the program through it.
// - where XDG_RUNTIME_DIR moves, WAYLAND_DISPLAY as a full path in the old one: a bare name lies
//   there, and where none is set, libwayland's default socket, only where it exists: Qt, given
//   one, tries Wayland first and warns where no compositor listens (an X11 desktop).
// The folders home and runtime are made, private to the account.
std::vector<EnvironmentSetting> runHomeEnvironment(const std::optional<std::filesystem::path>& runFolder,
                                                   const std::vector<std::string>& moved);

// A folder under which nothing can be made, not even by root: a device file.
inline constexpr const char* noFolder = "/dev/null";

// A session bus address where nothing listens, in `runFolder`, else under noFolder: libdbus 1.14
// knows no address that disables the bus, and with none it starts a bus of its own.
std::string noBusAddress(const std::optional<std::filesystem::path>& runFolder);

// Sets `settings` for the rest of the run and what it starts; made before any thread starts.
void setEnvironment(const std::vector<EnvironmentSetting>& settings);

} // namespace calvex::services
