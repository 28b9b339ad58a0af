/*
 * Looks through the table from the top and answers the first matching row's type, or -1 for no
 * match.
 */
#include "boosters/BoosterKinds.hpp"

int BoosterKinds::GiftOfLevel(int level) {
    for (const BoosterKind& k : kAll)
        if (k.freeAtLevel != 0 && k.freeAtLevel == level) return k.type;
    return -1;
}

int BoosterKinds::FillOf(int lantern) {
    for (const BoosterKind& k : kAll)
        if (k.use == BoosterUse::FillLantern && k.lantern == lantern) return k.type;
    return -1;
}
