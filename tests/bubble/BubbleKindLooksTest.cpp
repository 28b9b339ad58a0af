// Every bubble kind the loader accepts can be shown: its template exists,
// shows the picture its row names, and that picture is a file of the art
// folder. Kinds sharing a template name share one object.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "bubble/BubbleTestScene.hpp"
#include "leveldata/BubbleKinds.hpp"
#include "leveldata/LevelBounds.hpp"
#include "platform/PictureCatalog.hpp"

namespace {

using leveldata::BubbleKind;

TEST(BubbleKindLooks, EveryShownKindHasItsTemplateAndPictureFile) {
    BubbleTestScene t;
    hp::PictureCatalog catalog;
    catalog.SetArtFolder(HATCHPOP_SOURCE_ASSETS "/art");
    std::map<std::string, hp::GameObject*> byName;
    for (const BubbleKind& kind : leveldata::kBubbleKinds) {
        SCOPED_TRACE(kind.name);
        if (kind.load == leveldata::KindLoad::Placeholder) {
            // Never on a board as itself: a colour takes its place first.
            EXPECT_EQ(kind.picture, nullptr);
            continue;
        }
        ASSERT_NE(kind.picture, nullptr);
        ASSERT_NE(kind.templateName, nullptr);
        EXPECT_TRUE(leveldata::IsShownType(kind.id));
        hp::GameObject* look = t.templates->GetBubbleWithID(kind.id);
        ASSERT_NE(look, nullptr);
        EXPECT_EQ(look->name, kind.templateName);
        EXPECT_EQ(BubbleTestScene::Picture(look), kind.picture);
        EXPECT_TRUE(catalog.Has(kind.picture)) << kind.picture << " has no file";
        auto [at, added] = byName.emplace(kind.templateName, look);
        if (!added) {
            EXPECT_EQ(at->second, look) << "a second " << kind.templateName;
        }
    }
    // The pooled looks are the ones the visual pool hands out.
    for (const BubbleKind& kind : leveldata::kBubbleKinds) {
        if (!kind.picture) continue;
        EXPECT_EQ(t.templates->GetBubbleWithID(kind.id)->GetComponent<MSprite>() != nullptr,
                  kind.pooled)
            << kind.name;
    }
}

TEST(BubbleKindLooks, EveryFigureHasItsTemplateAndPictureFile) {
    BubbleTestScene t;
    hp::PictureCatalog catalog;
    catalog.SetArtFolder(HATCHPOP_SOURCE_ASSETS "/art");
    for (const leveldata::FigureKind& figure : leveldata::kFigureKinds) {
        SCOPED_TRACE(figure.name);
        EXPECT_TRUE(leveldata::IsFigure(figure.id));
        hp::GameObject* look = t.templates->GetBubbleWithSubID(figure.id);
        ASSERT_NE(look, nullptr);
        EXPECT_EQ(look->name, figure.templateName);
        EXPECT_EQ(BubbleTestScene::Picture(look), figure.picture);
        EXPECT_TRUE(catalog.Has(figure.picture)) << figure.picture << " has no file";
    }
}

}  // namespace
