#pragma once
// A stand-in for a screen of the game until its real one exists: the
// screen's name as a title, and a button that goes on to the next screen.
// The loading screen goes on by itself, loading its target in the
// background.
#include <string>

namespace hp {

class Scene;

class PlaceholderScreen final {
public:
    PlaceholderScreen() = delete;
    static void Build(Scene& scene, const std::string& title, const std::string& next,
                      bool loadsNextAtOnce);
};

}  // namespace hp
