#include "platform/SceneManager.hpp"

#include "platform/Engine.hpp"
#include "platform/Log.hpp"
#include "platform/PreferenceStore.hpp"

namespace hp {

void SceneManager::Register(std::string name, SceneBuilder builder) {
    builders_[std::move(name)] = std::move(builder);
}

std::shared_ptr<SceneLoad> SceneManager::LoadScene(const std::string& name) {
    auto load = LoadSceneAsync(name);
    if (pending_) pending_->async = false;
    return load;
}

std::shared_ptr<SceneLoad> SceneManager::LoadSceneAsync(const std::string& name) {
    auto load = std::make_shared<SceneLoad>();
    load->name = name;
    auto it = builders_.find(name);
    if (it == builders_.end()) {
        Log("Scene not found: " + name);
        return load;
    }
    pending_ = std::make_unique<Pending>();
    pending_->load = load;
    pending_->builder = &it->second;
    pending_->async = true;
    return load;
}

void SceneManager::EndOfTick(Engine& engine) {
    if (!pending_) return;
    // Held here while its stages run: a stage may itself ask for the next
    // load (a loading screen does), which must not free this one.
    std::unique_ptr<Pending> p = std::move(pending_);
    if (!p->scene) {
        p->scene = std::make_unique<Scene>(&engine, p->load->name);
        // A new screen shows the store as it stands, with what another copy
        // of the game sharing it committed meanwhile.
        if (engine.prefs) engine.prefs->Refresh();
    }
    const auto& stages = p->builder->stages;
    // A synchronous load runs every stage now; a background one, one per tick.
    do {
        if (p->nextStage < stages.size()) stages[p->nextStage++](*p->scene);
        p->load->progress = stages.empty() ? 0.9f : 0.9f * p->nextStage / stages.size();
    } while (!p->async && p->nextStage < stages.size());
    if (p->nextStage < stages.size()) {
        if (!pending_) pending_ = std::move(p);  // else a newer request replaced it
        return;
    }
    // Done: switch; a load asked for meanwhile stays pending for later ticks.
    activeName_ = p->load->name;
    engine.SetScene(std::move(p->scene));
    p->load->progress = 1;
    p->load->isDone = true;
    sceneLoaded.Emit(engine.scene());
}

}  // namespace hp
