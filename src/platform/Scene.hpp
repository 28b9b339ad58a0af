#pragma once
// A scene owns its objects. Objects are created live (active) unless made
// from an inactive template root; destroying is a flag, flushed at the end of
// the tick, so nothing is freed in the middle of an iteration.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/GameObject.hpp"

namespace hp {

class Engine;

// What a game keeps for one screen (its running level, its listeners). The
// scene only holds it, and lets it go after its objects, so a component can
// reach it until its very last hook.
class SceneContext {
public:
    virtual ~SceneContext() = default;
};

class Scene final {
public:
    Scene(Engine* engine, std::string name);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    Engine& engine() const { return *engine_; }

    GameObject* CreateObject(std::string name, GameObject* parent = nullptr);
    // Copies a template tree whole: every object and component (components
    // clone themselves, then re-point references into the copy). The copy
    // gets the template root's active flag; callers usually SetActive(true).
    GameObject* Instantiate(const GameObject& original, GameObject* parent = nullptr);
    GameObject* Instantiate(const GameObject& original, Vec3 position, Vec3 euler,
                            GameObject* parent = nullptr);
    // Flags the object and its children; they go at the end of the tick.
    void Destroy(GameObject* obj);
    // Destroys after `seconds` of game time (a delayed call).
    void Destroy(GameObject* obj, float seconds);
    // First active object with this name, searching the whole scene.
    GameObject* Find(std::string_view name) const;
    // Keeps an object (a root) alive across scene loads.
    void DontDestroyOnLoad(GameObject* obj);

    // The screen's context, set by whoever builds the screen; null until then.
    SceneContext* context() const { return context_.get(); }
    void SetContext(std::unique_ptr<SceneContext> context) { context_ = std::move(context); }

    // Tick passes, called by the engine.
    void RunStarts();
    void RunFixedUpdates();
    void RunUpdates();
    void RunLateUpdates();
    void FlushDestroyed();

    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
    size_t objectCount() const { return objects_.size(); }
    // Moves persistent roots (and their trees) into another scene.
    void MovePersistentTo(Scene& other);

    // Bookkeeping called by GameObject.
    void OnComponentActive(Component* c, bool active);
    void OnComponentRemoved(Component* c);
    void OnHierarchyChanged() { ++changes_; }

    // Counts the changes of what the scene holds: an object made, moved to
    // another parent, destroyed, a component switched on or off or removed.
    uint64_t changeCount() const { return changes_; }

    // The UI's answer to "what is on top at this point", kept while neither
    // the frame nor the scene's contents change: on a press every button
    // asks, and the answer is the same for all of them.
    struct UiHit {
        uint64_t frame = 0, changes = 0;
        Vec2 point;
        GameObject* object = nullptr;
        bool known = false;
    };
    UiHit& uiHit() const { return uiHit_; }

private:
    friend class GameObject;
    GameObject* CloneTree(const GameObject& src, GameObject* parent, CloneMap& map,
                          std::vector<std::pair<const Component*, Component*>>& comps);
    void DestroyNow(GameObject* obj);
    void Register(Component* c);  // into the start and update lists
    void Adopt(std::unique_ptr<GameObject> obj);

    Engine* engine_;
    std::string name_;
    std::unique_ptr<SceneContext> context_;  // outlives the objects below
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Component*> pendingStart_;
    std::vector<Component*> updatables_, lateUpdatables_, fixedUpdatables_;
    std::vector<GameObject*> destroyQueue_;
    bool updating_ = false;
    uint64_t changes_ = 0;
    mutable UiHit uiHit_;
};

}  // namespace hp
