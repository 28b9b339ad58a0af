/*
 * Turns a provider's name into the kits kept in AppServices::adKits. Two of the names put a new
 * provider on the engine's current scene and store its kits, while kOff stores empty ones.
 */
#include "ads/AdProvider.hpp"

#include "ads/HouseAds.hpp"
#include "platform/Engine.hpp"
#include "platform/ScriptedAds.hpp"
#include "services/AppServices.hpp"

namespace AdProvider {

const std::vector<std::string>& Names() {
    static const std::vector<std::string> kNames{kHouse, kOff, kTest};
    return kNames;
}

bool IsName(const std::string& name) {
    for (const std::string& n : Names())
        if (n == name) return true;
    return false;
}

bool Install(hp::Engine& engine, const std::string& name) {
    AppServices& app = AppServices::Of(engine);
    if (name == kHouse) {
        app.adKits = HouseAds::Install(engine.scene())->Kits();
    } else if (name == kTest) {
        app.adKits = hp::ScriptedAds::Install(engine.scene())->Kits();
    } else if (name == kOff) {
        app.adKits = {};
    } else {
        // An unknown name leaves the kits set earlier as they were.
        return false;
    }
    return true;
}

}  // namespace AdProvider
