#pragma once
// What a user is told where a file of the program is kept through a link that the guarded open
// (guardedopen.h) does not follow, or that leads nowhere: which link, why, and what to do, so
// that a link planted by another account, a folder to make private and a share that is not there
// are told apart.

#include <filesystem>
#include <string>
#include <vector>

namespace calvex::services {

enum class LinkUse { Read, Write };

// The text for the first of `files` whose way stops at such a link, empty where none does: for a
// message after a read or a save of them failed. A save makes a file where a link of the
// account's own leads to nothing, so that is told only for `LinkUse::Read`.
std::string refusedLinkText(const std::vector<std::filesystem::path>& files, LinkUse use = LinkUse::Read);

// Shows such a text in a message box of its own, where it is not empty: before a message whose
// words the program fixes, which it does not change.
void showRefusedLink(const std::string& text);
void tellRefusedLink(const std::vector<std::filesystem::path>& files, LinkUse use = LinkUse::Read);

} // namespace calvex::services
