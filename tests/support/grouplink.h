#pragma once
// A file of a scratch program folder kept as a user with a private group and umask 002 keeps it:
// through a link of the account's own in a folder that its group may write, which the program
// does not follow.

#include <filesystem>
#include <string>

namespace calvex::testing {

// Moves `name` of `folder` into a private folder beside it, kept/ (0700), puts a link of the
// tests' account to it in its place and makes `folder` one its group may write (0775); the words
// the program tells of that link.
std::string keepThroughLinkInGroupFolder(const std::filesystem::path& folder, const std::string& name);

// The words for a link of the account's own whose folder others or its group may write: with a
// command that makes the folder private where `readersFolder`, the folder of the account that
// reads them; else (root's shared folder) none, since the account may not change its mode.
std::string sharedFolderText(const std::filesystem::path& link, bool readersFolder = true);

} // namespace calvex::testing
