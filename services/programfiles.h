#pragma once
// The names of the program's own files in its folder, for the folder's chooser and for the
// readers and writers of each file alike.

#include <array>

namespace calvex::services {

// The report page, and the plot data files that the charts are drawn from.
inline constexpr const char* resultPageName = "result.htm";
inline constexpr const char* points1FileName = "points1.dat";
inline constexpr const char* points2FileName = "points2.dat";

// The components the user typed, and the UNIFAC component database with its backup.
inline constexpr const char* userComponentFileName = "Filedatabase.dat";
inline constexpr const char* unifacDatabaseName = "DATABASE.UFC";
inline constexpr const char* unifacDatabaseBackupName = "DATABASE.UFC.bak";

// The files the program itself replaces in its folder through a temporary file of its own
// (filereplacement.h). The start removes leftover temporary files of these names, and of the
// files it copies into the per-user folder, and of no other.
inline constexpr std::array<const char*, 3> replacedProgramFiles{unifacDatabaseName, unifacDatabaseBackupName,
                                                                 resultPageName};

// The lock file that saves of DATABASE.UFC take turns through; never shipped nor copied, as a
// copy put in its place would part copies of the program waiting for the one they hold.
inline constexpr const char* unifacDatabaseLockName = "DATABASE.UFC.lock";

// The install rules put a file of this name beside an installed executable. An installed copy
// writes only into the account's own folder, also where it could write into its installation
// (run by root or by the installation's owner): every account would else meet that one's reports
// and components.
inline constexpr const char* installedMarkerName = "installed";

} // namespace calvex::services
