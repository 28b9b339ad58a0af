#include "platform/SceneManager.hpp"

#include "platform/Engine.hpp"
#include "platform/Log.hpp"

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
    Pending& p = *pending_;
    if (!p.scene) p.scene = std::make_unique<Scene>(&engine, p.load->name);
    const auto& stages = p.builder->stages;
    // A synchronous load runs every stage now; a background one, one per tick.
    do {
        if (p.nextStage < stages.size()) stages[p.nextStage++](*p.scene);
        p.load->progress = stages.empty() ? 0.9f : 0.9f * p.nextStage / stages.size();
    } while (!p.async && p.nextStage < stages.size());
    if (p.nextStage < stages.size()) return;
    std::unique_ptr<Pending> done = std::move(pending_);
    activeName_ = done->load->name;
    engine.SetScene(std::move(done->scene));
    done->load->progress = 1;
    done->load->isDone = true;
}

}  // namespace hp
