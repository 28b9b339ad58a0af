// The sounds the bubble kinds' rows name are operations of the sound
// service's table: a misspelt name would play nothing, silently.
#include <gtest/gtest.h>

#include "leveldata/BubbleKinds.hpp"
#include "services/AudioClipManager.hpp"

namespace {

TEST(BubbleKindSounds, EverySoundARowNamesIsAnOperation) {
    EXPECT_FALSE(AudioClipManager::HasOperation("SpikeHits"));
    EXPECT_TRUE(AudioClipManager::HasOperation(leveldata::kUnknownKind.dropSound));
    for (const leveldata::BubbleKind& kind : leveldata::kBubbleKinds) {
        SCOPED_TRACE(kind.name);
        ASSERT_NE(kind.dropSound, nullptr);
        EXPECT_TRUE(AudioClipManager::HasOperation(kind.dropSound)) << kind.dropSound;
        EXPECT_STREQ(AudioClipManager::DropSound(kind.id), kind.dropSound);
        if (kind.answerSound) {
            EXPECT_TRUE(AudioClipManager::HasOperation(kind.answerSound)) << kind.answerSound;
        }
        // A landing answer the player must notice is heard.
        const bool loud = kind.landing == leveldata::Landing::TakesShot ||
                          kind.landing == leveldata::Landing::GoesOff || kind.goesOffWithBabies;
        if (loud) {
            EXPECT_NE(kind.answerSound, nullptr);
        }
    }
}

}  // namespace
