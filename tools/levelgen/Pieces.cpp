#include "Pieces.hpp"

#include <initializer_list>

#include "leveldata/Const.hpp"

namespace levelgen {

int MatchColour(const Piece& p) {
    if (p.type == kNoType || Const::isChain(p.type)) return -1;
    if (Const::isNormal(p.inner)) return p.inner;
    if (Const::isNormal(p.type)) return p.type;
    return -1;
}

bool IsPlainColour(const Piece& p) {
    return Const::isNormal(p.type) && p.sub == 0 && p.inner == -1;
}

bool MustFall(int type) {
    return type == Const::Metal || type == Const::Spike || type == Const::Death ||
           Const::isBumper(type) || Const::isGift(type) || Const::isCannon(type);
}

bool IsColourNeighbour(const Piece& p) {
    return Const::isNormal(p.type) || p.type == Const::Question || Const::isRandomID(p.type);
}

bool IsLockOrChain(int type) {
    return Const::isLock(type) || Const::isChain(type);
}

bool ArePartners(int a, int b, Axis axis) {
    auto in = [b](std::initializer_list<int> list) {
        for (int v : list)
            if (v == b) return true;
        return false;
    };
    switch (axis) {
        case Axis::Row:
            switch (a) {
                case 16:
                    return in({16, 19, 35, 38, 44, 47});
                case 19:
                    return in({16, 35, 38});
                case 35:
                    return in({16, 19, 35, 47});
                case 38:
                    return in({16, 19, 38, 44});
                case 44:
                    return in({16, 38});
                case 47:
                    return in({16, 35});
                default:
                    return false;
            }
        case Axis::DownRight:
            switch (a) {
                case 17:
                    return in({17, 20, 36, 39, 45, 48});
                case 20:
                    return in({17, 36, 39});
                case 36:
                    return in({17, 20, 36, 48});
                case 39:
                    return in({17, 20, 39, 45});
                case 45:
                    return in({17, 39});
                case 48:
                    return in({17, 36});
                default:
                    return false;
            }
        case Axis::DownLeft:
            switch (a) {
                case 18:
                    return in({18, 21, 37, 40, 46, 49});
                case 21:
                    return in({18, 37, 40});
                case 37:
                    return in({18, 21, 37, 49});
                case 40:
                    return in({18, 21, 40, 46});
                case 46:
                    return in({18, 40});
                case 49:
                    return in({18, 37});
                default:
                    return false;
            }
    }
    return false;
}

}  // namespace levelgen
