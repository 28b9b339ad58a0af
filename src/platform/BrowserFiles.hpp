#pragma once
// Files the player hands over or takes away in a page: a document offered
// as a download, and a file the player picks with the browser's file
// picker, copied into the page's memory. Nothing of this exists on the
// desktop, where the game reads and writes its files itself (hp::kInPage).
#include <filesystem>
#include <string>
#include <string_view>

namespace hp::browser_files {

// Offers `text` as a download named `name`; false where there is no page.
bool Offer(std::string_view name, std::string_view text, std::string_view type);
// Opens the browser's file picker (it must follow a touch or a click); what
// the player picks comes later through TakePicked.
void Pick(std::string_view accept);
// The file picked since the last call (a copy in the page's memory), once;
// empty when none came.
std::filesystem::path TakePicked();

}  // namespace hp::browser_files
