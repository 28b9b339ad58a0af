/*
 * Holds one tutorial hint as plain values: when it shows, how it is dismissed, which level it
 * belongs to, and its texts and arrows.
 */
#pragma once
// One tutorial hint of the tutorial list file; built from all its fields at once.
#include <string>
#include <utility>
#include <vector>

#include "leveldata/DismissMethod.hpp"
#include "leveldata/TutorialAppear.hpp"
#include "leveldata/TutorialArrowItem.hpp"

struct TutorialItem final {
    TutorialAppear tutorialAppear = TutorialAppear::afterReadyGo;  // "@tutorialAppear"
    DismissMethod dismissMethod = DismissMethod::afterFiveSecond;  // "@dismissMethod"
    // Together with level this names a game level the way MapDataList's WorldOf and IndexOf do:
    // game level 47 is world 5, level 7.
    int world = 0;                                                 // "@world"
    int level = 0;                                                 // "@level"
    float xloc = 0;                                                // "@xloc"
    float yloc = 0;                                                // "@yloc"
    // The key has an extra s here, and useArtTemplate's key ends in Prefab, so search for the key
    // text as well as the field name.
    bool showOnce = false;                                         // "@showsOnce"
    bool disableGameInput = false;                                 // "@disableGameInput"
    bool fillSnake = false;                                        // "@fillSnake"
    bool fillHorz = false;                                         // "@fillHorz"
    bool fillBomb = false;                                         // "@fillBomb"
    bool fillFirework = false;                                     // "@fillFirework"
    std::string sui;                                               // "@sui"
    std::string text;                                              // "@text"
    std::string useArtTemplate;                                    // "@useArtPrefab"
    std::vector<TutorialArrowItem> tutorialArrows;                 // "TutorialArrow"

    // Has to be spelled out, since the constructor below suppresses the implicit one.
    TutorialItem() = default;
    // Parameters follow the order of the fields. The six bools stand side by side, as do the two
    // ints and the two floats, so swapped arguments still compile. Strings and arrows are taken by
    // value and moved in, which spares a copy for temporaries.
    TutorialItem(TutorialAppear tutorialAppear_, DismissMethod dismissMethod_, int world_,
                 int level_, float xloc_, float yloc_, bool showOnce_, bool disableGameInput_,
                 bool fillSnake_, bool fillHorz_, bool fillBomb_, bool fillFirework_,
                 std::string sui_, std::string text_, std::string useArtTemplate_,
                 std::vector<TutorialArrowItem> tutorialArrows_)
        : tutorialAppear(tutorialAppear_),
          dismissMethod(dismissMethod_),
          world(world_),
          level(level_),
          xloc(xloc_),
          yloc(yloc_),
          showOnce(showOnce_),
          disableGameInput(disableGameInput_),
          fillSnake(fillSnake_),
          fillHorz(fillHorz_),
          fillBomb(fillBomb_),
          fillFirework(fillFirework_),
          sui(std::move(sui_)),
          text(std::move(text_)),
          useArtTemplate(std::move(useArtTemplate_)),
          tutorialArrows(std::move(tutorialArrows_)) {}

    // Compares every field, arrows in order and floats exactly; a field added later joins in by
    // itself.
    bool operator==(const TutorialItem&) const = default;
};
