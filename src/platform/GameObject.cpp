/*
 * Keeps an object's components and its place in the tree, and tells the scene when a component's
 * active state may have changed. Attach reports its new component directly; SetActive and
 * SetParent go through UpdateActiveInHierarchy, which carries the change down the children. Parent
 * links and child lists are raw pointers that SetParent changes together.
 */
#include "platform/GameObject.hpp"

#include <algorithm>

#include "platform/Engine.hpp"
#include "platform/Scene.hpp"

namespace hp {

namespace {
uint64_t NextCreationIndex() {
    thread_local uint64_t next = 0;
    return next++;
}
}  // namespace

GameObject::GameObject(Scene* scene, std::string n)
    : name(std::move(n)), scene_(scene), creationIndex_(NextCreationIndex()) {}

GameObject::~GameObject() = default;

void GameObject::Attach(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    raw->gameObject_ = this;
    components_.push_back(std::move(c));
    // The owner and the list entry are set before Awake, so the hook can already look up its
    // object and sibling components.
    raw->Awake();
    scene_->OnComponentActive(raw, raw->isActiveAndEnabled());
}

void GameObject::RemoveComponent(Component* c) {
    auto it = std::find_if(components_.begin(), components_.end(),
                           [c](auto& p) { return p.get() == c; });
    if (it == components_.end()) return;
    // Held here so that the component outlives its own hooks, though lookups on the object no
    // longer find it.
    std::unique_ptr<Component> owned = std::move(*it);
    components_.erase(it);
    if (owned->wasActive_) {
        owned->wasActive_ = false;
        owned->OnDisable();
    }
    owned->StopAllSequences();
    owned->OnDestroy();
    scene_->OnComponentRemoved(owned.get());
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    UpdateActiveInHierarchy(parent_ ? parent_->activeInHierarchy_ : true);
}

void GameObject::UpdateActiveInHierarchy(bool parentActive) {
    bool now = parentActive && activeSelf_;
    // Descendants depend on this flag and their own, so an unchanged value ends the walk here.
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    for (auto& c : components_) {
        if (!now) c->StopAllSequences();
        scene_->OnComponentActive(c.get(), c->isActiveAndEnabled());
    }
    for (GameObject* ch : children_) ch->UpdateActiveInHierarchy(now);
}

void GameObject::SetParent(GameObject* newParent, bool worldPositionStays) {
    if (newParent == parent_ || newParent == this) return;
    if (scene_) scene_->OnHierarchyChanged();
    // Read before the links change, since world values are worked out through the parent.
    Vec3 pos = transform.position();
    Vec3 euler = transform.eulerAngles();
    Vec3 scale = transform.lossyScale();
    if (parent_) {
        auto& sib = parent_->children_;
        sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    }
    parent_ = newParent;
    if (parent_) parent_->children_.push_back(this);
    if (worldPositionStays) {
        transform.setPosition(pos);
        transform.setEulerAngles(euler);
        Vec3 ps = parent_ ? parent_->transform.lossyScale() : Vec3{1, 1, 1};
        // World scale 6 under a parent scale of 2 gives local 3; a parent axis of 0 keeps the
        // world value.
        auto div = [](float a, float b) { return b == 0 ? a : a / b; };
        transform.localScale = {div(scale.x, ps.x), div(scale.y, ps.y), div(scale.z, ps.z)};
    }
    UpdateActiveInHierarchy(parent_ ? parent_->activeInHierarchy_ : true);
}

GameObject* GameObject::FindChild(std::string_view path) const {
    const GameObject* cur = this;
    // For "a/b" the first pass finds child a and leaves "b". Among children of the same name the
    // first wins, and an empty path returns this object.
    while (!path.empty() && cur) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const GameObject* next = nullptr;
        for (GameObject* ch : cur->children_)
            if (ch->name == part) {
                next = ch;
                break;
            }
        cur = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<GameObject*>(cur);
}

}  // namespace hp
