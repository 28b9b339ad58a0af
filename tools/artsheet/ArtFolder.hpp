#pragma once
// The pictures of an art folder by name: "bubble/0" for <folder>/bubble/0.svg,
// sorted, with '/' between folders whatever the platform.
#include <filesystem>
#include <string>
#include <vector>

namespace artsheet {

std::vector<std::string> ListPictures(const std::filesystem::path& folder);

// The file of a picture name in `folder`.
std::filesystem::path PicturePath(const std::filesystem::path& folder, const std::string& name);

}  // namespace artsheet
