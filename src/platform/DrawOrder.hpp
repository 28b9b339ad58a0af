#pragma once
// Where a graphic falls in the drawing order: the world first, then each
// canvas by its sorting order (ties by which canvas came first); inside that,
// by the graphic's sorting order, then depth (larger z is farther and draws
// first), then creation order, then its place among the graphics of one
// object. The UI's hit test uses the same order to find what is on top.
#include <compare>
#include <cstdint>

namespace hp {

class GameObject;

struct DrawOrder {
    int layer = 0;  // 0 world, 1 canvas
    int canvasOrder = 0;
    uint64_t canvasCreation = 0;
    int sortingOrder = 0;
    float nearness = 0;  // -z, so that farther sorts first
    uint64_t creation = 0;
    uint32_t part = 0;

    auto operator<=>(const DrawOrder&) const = default;

    static DrawOrder Of(const GameObject& obj, int sortingOrder, uint32_t part = 0);
    // The same, with the object's canvas root (or nullptr) and its world z
    // already found.
    static DrawOrder Of(const GameObject& obj, const GameObject* canvasRoot, float z,
                        int sortingOrder, uint32_t part);
};

}  // namespace hp
