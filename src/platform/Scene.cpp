/*
 * Owns a scene's objects and drives the hooks of their components. Creation and cloning hand
 * objects to Adopt; a component that becomes active goes through Register into the start and
 * update lists, which the Run passes walk. Destruction has two halves: Destroy flags a tree and
 * switches its components off at once, and FlushDestroyed later calls OnDestroy and frees the
 * objects. A removed component leaves a null in the lists, swept after a pass, so that indices
 * stay valid while hooks run.
 */
#include "platform/Scene.hpp"

#include <algorithm>

#include "platform/Engine.hpp"

namespace hp {

Scene::Scene(Engine* engine, std::string name) : engine_(engine), name_(std::move(name)) {}

Scene::~Scene() {
    // Children first is not needed: every object is flagged, then freed.
    for (auto& o : objects_) o->destroyed_ = true;
    // OnDisable runs across the whole scene before the first OnDestroy, and nothing is freed until
    // both rounds are over, so the hooks can still reach other objects. wasActive_ is cleared
    // before OnDisable, so a nested switch-off does not call the hook twice.
    for (auto& o : objects_)
        for (auto& c : o->components_) {
            c->StopAllSequences();
            if (c->wasActive_) {
                c->wasActive_ = false;
                c->OnDisable();
            }
        }
    for (auto& o : objects_)
        for (auto& c : o->components_) c->OnDestroy();
    objects_.clear();
    context_.reset();
}

// sceneIndex_ is the object's slot in objects_. DestroyNow and MovePersistentTo use it to take an
// object out without a search, so code that moves a slot must update it. scene_ is set here
// because objects also arrive from another scene.
void Scene::Adopt(std::unique_ptr<GameObject> obj) {
    ++changes_;
    obj->sceneIndex_ = objects_.size();
    obj->scene_ = this;
    objects_.push_back(std::move(obj));
}

GameObject* Scene::CreateObject(std::string name, GameObject* parent) {
    auto obj = std::make_unique<GameObject>(this, std::move(name));
    GameObject* raw = obj.get();
    Adopt(std::move(obj));
    if (parent) raw->SetParent(parent, false);
    return raw;
}

// Fills map with original-to-copy pairs for objects, transforms and components, which OnCloned
// needs to re-point references. comps lists the components parent before child, and that becomes
// the order of the OnCloned and Awake calls.
GameObject* Scene::CloneTree(const GameObject& src, GameObject* parent, CloneMap& map,
                             std::vector<std::pair<const Component*, Component*>>& comps) {
    auto obj = std::make_unique<GameObject>(this, src.name);
    GameObject* copy = obj.get();
    copy->tag = src.tag;
    copy->transform.localPosition = src.transform.localPosition;
    copy->transform.localEulerAngles = src.transform.localEulerAngles;
    copy->transform.localScale = src.transform.localScale;
    // Built inactive so that no hook runs before the whole tree is copied.
    copy->activeSelf_ = false;
    copy->activeInHierarchy_ = false;
    Adopt(std::move(obj));
    map.map[&src] = copy;
    map.map[&src.transform] = &copy->transform;
    if (parent) {
        copy->parent_ = parent;
        parent->children_.push_back(copy);
    }
    for (auto& c : src.components_) {
        std::unique_ptr<Component> cc = c->Clone();
        cc->gameObject_ = copy;
        map.map[c.get()] = cc.get();
        comps.emplace_back(c.get(), cc.get());
        copy->components_.push_back(std::move(cc));
    }
    for (GameObject* ch : src.children_) CloneTree(*ch, copy, map, comps);
    return copy;
}

GameObject* Scene::Instantiate(const GameObject& original, GameObject* parent) {
    CloneMap map;
    std::vector<std::pair<const Component*, Component*>> comps;
    GameObject* root = CloneTree(original, nullptr, map, comps);
    // OnCloned waits for the complete map, since a component may refer to something copied after
    // it. Awake is a second pass, so the first Awake already finds the OnCloned calls of the whole
    // tree done.
    for (auto& [from, to] : comps) to->OnCloned(map);
    for (auto& [from, to] : comps) to->Awake();
    // Restore the active flags of the copy as they were in the template.
    std::vector<std::pair<GameObject*, const GameObject*>> stack{{root, &original}};
    // Walks copy and template in step, pairing children by index; CloneTree appended them in the
    // template's order.
    while (!stack.empty()) {
        auto [c, o] = stack.back();
        stack.pop_back();
        c->activeSelf_ = o->activeSelf_;
        for (size_t i = 0; i < c->children_.size(); ++i) stack.push_back({c->children_[i], o->children_[i]});
    }
    root->activeInHierarchy_ = true;  // forces the propagation below to run from "off"
    root->activeInHierarchy_ = false;
    if (parent) {
        root->parent_ = parent;
        parent->children_.push_back(root);
    }
    root->UpdateActiveInHierarchy(parent ? parent->activeInHierarchy_ : true);
    return root;
}

// The placement is applied last, so Awake still sees the local transform copied from the template.
GameObject* Scene::Instantiate(const GameObject& original, Vec3 position, Vec3 euler,
                               GameObject* parent) {
    GameObject* obj = Instantiate(original, parent);
    obj->transform.setPosition(position);
    obj->transform.setEulerAngles(euler);
    return obj;
}

// Only the top object is queued, because DestroyNow takes its children along. Sequences and active
// components stop right away, while the memory stays valid until the flush. A subtree flagged
// earlier is skipped, and a second call for the same object does nothing.
void Scene::Destroy(GameObject* obj) {
    if (!obj || obj->destroyed_) return;
    ++changes_;
    std::vector<GameObject*> stack{obj};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        if (o->destroyed_) continue;
        o->destroyed_ = true;
        for (auto& c : o->components_) {
            c->StopAllSequences();
            OnComponentActive(c.get(), false);
        }
        for (GameObject* ch : o->children_) stack.push_back(ch);
    }
    destroyQueue_.push_back(obj);
}

void Scene::Destroy(GameObject* obj, float seconds) {
    if (!obj) return;
    Ref<GameObject> ref(obj);
    // The reference is resolved when the call fires, so an object that is gone by then is ignored.
    // Asking the object for its scene also covers one that has moved to another scene meanwhile.
    engine_->tweens.DelayedCall(seconds, [ref] {
        if (GameObject* o = ref.get()) o->scene()->Destroy(o);
    });
}

// Searches in storage order. Removals move the last object into the freed slot, so among objects
// of the same name the oldest is not necessarily the one found.
GameObject* Scene::Find(std::string_view name) const {
    for (auto& o : objects_)
        if (!o->destroyed_ && o->activeInHierarchy_ && o->name == name) return o.get();
    return nullptr;
}

void Scene::DontDestroyOnLoad(GameObject* obj) {
    if (!obj) return;
    // MovePersistentTo looks for the flag on parentless objects only, so a child has to be
    // detached to be kept.
    if (obj->parent_) obj->SetParent(nullptr, true);
    obj->persistent_ = true;
}

// Switching a component off leaves it in its lists, so switching it on again must not add a second
// entry: it would then be updated twice per pass.
void Scene::Register(Component* c) {
    auto add = [c](std::vector<Component*>& list) {
        if (std::find(list.begin(), list.end(), c) == list.end()) list.push_back(c);
    };
    if (!c->started_ && c->hasStart_) add(pendingStart_);
    if (c->hasUpdate_) add(updatables_);
    if (c->hasLateUpdate_) add(lateUpdatables_);
    if (c->hasFixedUpdate_) add(fixedUpdatables_);
}

void Scene::OnComponentActive(Component* c, bool active) {
    // Only real changes get through, which keeps OnEnable and OnDisable strictly alternating. The
    // new state is stored before the hook, so a nested call with the same state returns here.
    if (c->wasActive_ == active) return;
    ++changes_;
    c->wasActive_ = active;
    if (active) {
        Register(c);
        c->OnEnable();
    } else {
        c->OnDisable();
    }
}

void Scene::OnComponentRemoved(Component* c) {
    ++changes_;
    // Overwrites instead of erasing, since a hook may remove a component while RunStarts or
    // RunList is walking the list.
    for (auto* list : {&pendingStart_, &updatables_, &lateUpdatables_, &fixedUpdatables_})
        std::replace(list->begin(), list->end(), c, static_cast<Component*>(nullptr));
}

void Scene::RunStarts() {
    // Start runs once, before the first update of an active component.
    for (size_t i = 0; i < pendingStart_.size(); ++i) {
        Component* c = pendingStart_[i];
        if (!c || c->started_ || !c->wasActive_) continue;
        c->started_ = true;
        c->Start();
    }
    pendingStart_.erase(std::remove_if(pendingStart_.begin(), pendingStart_.end(),
                                       [](Component* c) { return !c || c->started_; }),
                        pendingStart_.end());
}

namespace {
template <class F>
void RunList(std::vector<Component*>& list, F&& call) {
    // Entries added by a hook wait for the next pass: with 3 in the list and a fourth registered
    // during the call, only the first 3 run now. Access is by index because that addition may
    // reallocate the vector.
    const size_t n = list.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = list[i];
        if (c && c->isActiveAndEnabled()) call(c);
    }
    list.erase(std::remove(list.begin(), list.end(), nullptr), list.end());
}
}  // namespace

void Scene::RunFixedUpdates() {
    RunList(fixedUpdatables_, [](Component* c) { c->FixedUpdate(); });
}
void Scene::RunUpdates() {
    RunList(updatables_, [](Component* c) {
        // A component whose Start is still pending is passed over but stays listed, so its updates
        // begin after RunStarts has reached it.
        if (c->started_ || !c->hasStart_) c->Update();
    });
}
void Scene::RunLateUpdates() {
    RunList(lateUpdatables_, [](Component* c) { c->LateUpdate(); });
}

void Scene::DestroyNow(GameObject* obj) {
    // Works on a copy, because each child removes itself from obj->children_. Children therefore
    // get OnDestroy and are freed before their parent.
    for (GameObject* ch : std::vector<GameObject*>(obj->children_)) DestroyNow(ch);
    for (auto& c : obj->components_) {
        c->OnDestroy();
        OnComponentRemoved(c.get());
    }
    if (obj->parent_) {
        auto& sib = obj->parent_->children_;
        sib.erase(std::remove(sib.begin(), sib.end(), obj), sib.end());
        obj->parent_ = nullptr;
    }
    obj->children_.clear();
    // Fills the gap with the last object instead of shifting the rest: removing slot 1 of 5 puts
    // the object from slot 4 into slot 1 and sets its sceneIndex_ to 1. The pop then frees obj.
    size_t i = obj->sceneIndex_;
    if (objects_.back().get() != obj) {
        std::swap(objects_[i], objects_.back());
        objects_[i]->sceneIndex_ = i;
    }
    objects_.pop_back();
}

void Scene::FlushDestroyed() {
    // OnDestroy hooks may destroy more objects. Those land in the emptied destroyQueue_ and are
    // handled by another round of the loop.
    while (!destroyQueue_.empty()) {
        std::vector<GameObject*> queue;
        queue.swap(destroyQueue_);
        for (GameObject* o : queue) {
            // A child flagged on its own may already be gone with its parent.
            bool alive = false;
            for (auto& p : objects_)
                if (p.get() == o) { alive = true; break; }
            if (alive) DestroyNow(o);
        }
    }
}

void Scene::MovePersistentTo(Scene& other) {
    // Roots are collected first, because moving objects reorders objects_.
    std::vector<GameObject*> roots;
    for (auto& o : objects_)
        if (o->persistent_ && !o->parent_ && !o->destroyed_) roots.push_back(o.get());
    for (GameObject* root : roots) {
        std::vector<GameObject*> tree{root};
        // The list grows while it is walked, which gathers all descendants; an index survives the
        // reallocation where an iterator would not.
        for (size_t i = 0; i < tree.size(); ++i)
            for (GameObject* ch : tree[i]->children_) tree.push_back(ch);
        for (GameObject* o : tree) {
            for (auto& c : o->components_) {
                // Registrations change scene without OnDisable or OnEnable, and a pending Start
                // stays pending in the new scene. Inactive components are not registered now;
                // OnComponentActive does that when they are switched on.
                OnComponentRemoved(c.get());
                if (c->wasActive_) other.Register(c.get());
            }
        }
        for (GameObject* o : tree) {
            size_t i = o->sceneIndex_;
            std::unique_ptr<GameObject> owned = std::move(objects_[i]);
            if (i != objects_.size() - 1) {
                objects_[i] = std::move(objects_.back());
                objects_[i]->sceneIndex_ = i;
            }
            objects_.pop_back();
            other.Adopt(std::move(owned));
        }
    }
}

}  // namespace hp
