#pragma once
// The sounds a running level asks for, handed to the app's sound service
// for as long as the connection lives.
#include "level/LevelContext.hpp"
#include "platform/Engine.hpp"
#include "platform/Signal.hpp"
#include "services/AudioClipManager.hpp"

inline hp::Connection ForwardLevelSounds(LevelContext& level, hp::Engine& engine) {
    hp::Engine* app = &engine;
    return level.events.sound.Connect([app](std::string_view operation) {
        if (AudioClipManager* audio = AudioClipManager::GetInstance(*app)) audio->Play(operation);
    });
}
