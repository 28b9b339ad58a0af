#pragma once
// The advertising providers the app can run with, by the names of the
// command line's --ads: "house" (our own advertisements, the default),
// "off" (no advertisement ever; videos are never ready) and "test" (a
// provider with nothing to show, whose advertisements all load at once and
// play out by themselves in the next frame, the videos rewarded; a test may
// set otherwise, see hp::ScriptedAds).
#include <string>
#include <vector>

namespace hp {
class Engine;
}

namespace AdProvider {

inline constexpr const char* kHouse = "house";
inline constexpr const char* kOff = "off";
inline constexpr const char* kTest = "test";

const std::vector<std::string>& Names();
bool IsName(const std::string& name);

// Makes the named provider the app's (AppServices::adKits), on an object of
// the engine's current scene kept across screens; call it before the first
// screen with the advertising service. False, with nothing installed, for
// a name that is none of the above.
bool Install(hp::Engine& engine, const std::string& name);

}  // namespace AdProvider
