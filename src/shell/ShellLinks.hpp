#pragma once
// The two web addresses the screens open: the game's page in the app store
// (its app-details address; the query key `id` carries the package name)
// and the privacy-policy document. Both are configuration, empty until the
// app is given them.
#include <string>

namespace hp {
class Scene;
}

struct ShellLinks final {
    std::string storeAppDetails;  // e.g. https://store.example/apps/details
    std::string packageName = "com.hatchpop.game";
    std::string privacyPolicy;

    // The store page of the game, or "" when no address is configured.
    std::string StorePage() const {
        if (storeAppDetails.empty()) return {};
        const char joint = storeAppDetails.find('?') == std::string::npos ? '?' : '&';
        return storeAppDetails + joint + "id=" + packageName;
    }
};

// What a rate button says on screen when no store address is configured.
inline constexpr const char* kNoStorePage = "No store page in this version, thank you!";
// And when the device is offline.
inline constexpr const char* kOffline = "You are offline: try again when connected.";

// Opens the game's store page (the app's configured links) on the device.
// With no address configured nothing opens: the log says so and the screen
// shows kNoStorePage; false then.
bool OpenStorePage(hp::Scene& scene);
