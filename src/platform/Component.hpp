#pragma once
// Base of every behaviour attached to a scene object. The engine calls the
// lifecycle hooks: Awake when the component is added, OnEnable/OnDisable when
// it starts or stops being active (its object active in the hierarchy and
// the component enabled), Start before its first update, Update and
// LateUpdate once per tick while active, FixedUpdate on each physics step,
// OnDestroy when it goes. Components own the timed sequences they start.
#include <memory>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>

#include "platform/Handle.hpp"

namespace hp {

class GameObject;
class Transform;
class Scene;
class Engine;
class Task;
class SequenceHandle;

// Maps the objects and components of a template to those of its copy, so a
// copied component can re-point references that lie inside the copied tree.
struct CloneMap {
    std::unordered_map<const void*, void*> map;
    template <class T>
    T* Remap(T* original) const {
        if (!original) return nullptr;
        auto it = map.find(original);
        return it == map.end() ? original : static_cast<T*>(it->second);
    }
};

class Component : public Trackable {
public:
    Component() = default;
    Component(const Component& o);
    Component& operator=(const Component&) = delete;
    ~Component() override = default;

    GameObject* gameObject() const { return gameObject_; }
    Transform& transform() const;
    Scene& scene() const;
    Engine& engine() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool on);
    // Active: enabled and the object active in the hierarchy.
    bool isActiveAndEnabled() const;

    // Starts a timed sequence owned by this component. The sequence runs at
    // once up to its first wait; afterwards only the scheduler resumes it. It
    // ends when it returns, when StopAllSequences is called, or when this
    // component's object is deactivated or destroyed.
    SequenceHandle StartSequence(Task task);
    void StopSequence(const SequenceHandle& h);
    void StopAllSequences();

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void FixedUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // A copy of this component for a copied template; called before the copy
    // is attached. OnCloned then lets it re-point references into the copy.
    virtual std::unique_ptr<Component> Clone() const = 0;
    virtual void OnCloned(const CloneMap&) {}

    int sequenceCount = 0;  // live sequences owned; kept by the scheduler

    template <class T>
    void DetectHooks() {
        hasUpdate_ = !std::is_same_v<decltype(&T::Update), void (Component::*)()>;
        hasLateUpdate_ = !std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>;
        hasFixedUpdate_ = !std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>;
        hasStart_ = !std::is_same_v<decltype(&T::Start), void (Component::*)()>;
    }

private:
    friend class GameObject;
    friend class Scene;
    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool wasActive_ = false;  // last state reported through OnEnable/OnDisable
    bool started_ = false;
    bool hasUpdate_ = false, hasLateUpdate_ = false, hasFixedUpdate_ = false, hasStart_ = false;
};

// Gives a component its Clone() from its copy constructor. Base is
// Component or another abstract component class (such as Graphic).
template <class T, class Base = Component>
class ComponentOf : public Base {
public:
    std::unique_ptr<Component> Clone() const override {
        return std::make_unique<T>(static_cast<const T&>(*this));
    }
};

// Whether `c` is exactly a T (not a subclass). Every component type is
// defined once in the program (nothing is loaded at run time), so its type
// record is one object and comparing addresses is enough; the type records'
// own == would compare their names character by character whenever the
// types differ, and components are looked up every frame.
template <class T>
bool IsExactly(const Component& c) {
    return &typeid(c) == &typeid(T);
}

}  // namespace hp
