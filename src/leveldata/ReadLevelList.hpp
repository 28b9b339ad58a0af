#pragma once
// A level list read once, for many games to play: the level checker's
// threads read each data folder once, and every game screen built with it
// reads it (never changes it: each board plays a copy of its own level, whose
// colours the build completes). Only a list whose reading drew no random
// numbers plays exactly as a fresh read, so only such a list is shared.
#include <filesystem>
#include <memory>

#include "leveldata/LoadResult.hpp"
#include "leveldata/MapDataList.hpp"

struct ReadLevelList final {
    std::shared_ptr<const MapDataList> levels;
    LoadResult loaded;

    // Reads `folder`; null when its reading drew random numbers.
    static std::shared_ptr<const ReadLevelList> Read(const std::filesystem::path& folder) {
        auto list = std::make_shared<MapDataList>();
        list->dataFolder = folder;
        auto read = std::make_shared<ReadLevelList>();
        read->loaded = list->LoadAll();
        if (list->randomDraws() > 0) return nullptr;
        read->levels = std::move(list);
        return read;
    }
};
