#pragma once
// How the run starts a program for the user that lives on after it (the desktop calculator, the
// desktop's opener of a web or mail address). A run whose home lies in its temporary folder
// (runhome.h) removes that folder at its end: such a program gets a home and a working folder
// that outlive the run, and no setting that would lead it into the folder once it is gone.

#include "services/runhome.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace calvex::services {

struct OutlivingStart {
    std::vector<std::string> unset;       // taken out of the run's environment
    std::vector<EnvironmentSetting> set;  // then set
    std::filesystem::path workingFolder;
};

// A folder that outlasts a run whose temporary folder is `runFolder`: `startFolder` where it is an
// existing folder outside the run folder, else `home` where it is a folder, else the root.
std::filesystem::path lastingFolder(const std::filesystem::path& startFolder,
                                    const std::optional<std::filesystem::path>& runFolder,
                                    const std::optional<std::filesystem::path>& home);
// The same for this run now, with the account's home from the password database.
std::filesystem::path lastingFolder();

// How to start such a program from a run with the environment `environment`, started in
// `startFolder`, whose temporary folder is `runFolder`:
// - HOME `accountHome` where it is an existing folder of the account's own, else a path under
//   noFolder: a missing home is not made, nor is anything kept in another account's;
// - none of the variables that name a place in the run folder (its XDG folders, its runtime
//   folder): the program takes its own defaults under its home;
// - the run's bus address where nothing listens moved under noFolder, where no account can ever
//   make a bus listen (the run folder's name may be taken again in /tmp once it is gone): with no
//   address, libdbus and GLib would start a bus that outlives the program; GLib's settings kept
//   in memory with it where the run keeps them so;
// - in lastingFolder(startFolder, runFolder, that home).
// None where the run has no temporary folder: the program is started as the run was.
std::optional<OutlivingStart> outlivingStart(const std::vector<EnvironmentSetting>& environment,
                                             const std::optional<std::filesystem::path>& runFolder,
                                             const std::filesystem::path& startFolder,
                                             const std::optional<std::filesystem::path>& accountHome);

// The same for this run now: the program never leaves the folder it was started in.
std::optional<OutlivingStart> outlivingStart();

} // namespace calvex::services
