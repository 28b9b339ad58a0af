/*
 * Makes the engine's one service holder on first use. Scene loads and store writes are passed on
 * as its events. UseStore sets the callbacks on the store, and a change of store or the destructor
 * clears them.
 */
#include "services/AppServices.hpp"

#include <memory>

#include "platform/PreferenceStore.hpp"

AppServices::~AppServices() {
    // The store may outlive the app's run (a test's, the runner's).
    if (store_) {
        // The callbacks hold a bare pointer to this object's events, so they must not outlive it.
        store_->onWrite = nullptr;
        store_->onWriteFailed = nullptr;
    }
}

AppServices& AppServices::Of(hp::Engine& engine) {
    if (auto* app = dynamic_cast<AppServices*>(engine.appContext.get())) return *app;
    auto made = std::make_unique<AppServices>();
    AppServices& app = *made;
    // Only ownership moves to the engine; the object stays put, so app remains valid.
    engine.appContext = std::move(made);
    AppEvents* events = &app.events;
    app.sceneLoaded_ = engine.scenes.sceneLoaded.Connect(
        [events](hp::Scene& scene) { events->scene.Emit(scene.name()); });
    return app;
}

void AppServices::UseStore(hp::Engine& engine, hp::PreferenceStore* store) {
    AppServices& app = Of(engine);
    if (app.store_ && app.store_ != store) {
        app.store_->onWrite = nullptr;
        app.store_->onWriteFailed = nullptr;
    }
    engine.prefs = store;
    app.store_ = store;
    if (!store) return;
    AppEvents* events = &app.events;
    store->onWrite = [events](std::string_view key, int value) { events->pref.Emit(key, value); };
    store->onWriteFailed = [events](std::string_view line) { events->prefRefused.Emit(line); };
}
