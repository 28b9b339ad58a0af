#pragma once
// Names of pictures and sounds become paths below an asset folder; only
// names that cannot leave it are used that way.
#include <string_view>

namespace hp {

// Relative, no empty, "." or ".." parts, no backslash or control characters.
bool IsSafeAssetName(std::string_view name);

}  // namespace hp
