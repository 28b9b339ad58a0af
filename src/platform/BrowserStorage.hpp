#pragma once
// Files that outlast the page. On the desktop every file is on the disk and
// there is nothing to do. In the browser the game's files live in memory;
// the page mounts a folder kept in the browser's own storage (IndexedDB)
// and reads it back before the game starts. Whatever is written there is
// copied back to that storage after each commit, a whole snapshot at a time,
// so a closed tab finds every file as one commit left it, never half-written.
#include <filesystem>

namespace hp::browser_storage {

// The folder the page keeps (empty on the desktop).
std::filesystem::path KeptFolder();
// False when the browser refused its storage (a private window): the page
// then has no kept folder and the game keeps its progress in memory only.
bool Available();
// Copies the kept folder to the browser's storage (after a commit); one
// copy at a time, the last asked for always made. Nothing on the desktop.
void Keep();

}  // namespace hp::browser_storage
