/*
 * Fills the obstacle settings from a fixed table and turns screen points into table points through
 * the lookup grid in dict. The grid covers only the lower-left quarter of the screen, so
 * processDictOutput clamps and rounds the point, folds it into that quarter, reads one entry and
 * mirrors the answer back. Bad input is logged: an unknown id changes nothing, and too small a
 * grid gives the zero vector.
 */
#include "game/state/GameValues.h"

#include <cmath>
#include <cstddef>

#include "engine/core/Log.h"
#include "engine/core/Screen.h"

namespace game {
namespace {

struct ObstacleVariation {
    int numOfMapFeatureObj;
    GameValues::MapFeatureObjs obj;
    GameValues::MapFeatureObjMoves move;
    GameValues::StickSpinOptions spin;
};

using Obj = GameValues::MapFeatureObjs;
using Move = GameValues::MapFeatureObjMoves;
using Spin = GameValues::StickSpinOptions;

// Indexed by variation id; no row spins anticlockwise, the generator turns a second stick itself.
constexpr std::array<ObstacleVariation, 17> kObstacleVariations{{
    {0, Obj::Circle, Move::FixedPlace, Spin::SpinOff},
    {1, Obj::Circle, Move::FixedPlace, Spin::SpinOff},
    {1, Obj::Circle, Move::HorizontalMove, Spin::SpinOff},
    {2, Obj::Circle, Move::FixedPlace, Spin::SpinOff},
    {2, Obj::Circle, Move::HorizontalMove, Spin::SpinOff},
    {2, Obj::Circle, Move::VerticalMove, Spin::SpinOff},
    {1, Obj::Stick, Move::FixedPlace, Spin::SpinOff},
    {1, Obj::Stick, Move::FixedPlace, Spin::ClockwiseSpin},
    {1, Obj::Stick, Move::HorizontalMove, Spin::SpinOff},
    {1, Obj::Stick, Move::HorizontalMove, Spin::ClockwiseSpin},
    {2, Obj::Stick, Move::FixedPlace, Spin::SpinOff},
    {2, Obj::Stick, Move::FixedPlace, Spin::ClockwiseSpin},
    {2, Obj::Stick, Move::HorizontalMove, Spin::SpinOff},
    {2, Obj::Stick, Move::VerticalMove, Spin::SpinOff},
    {2, Obj::Stick, Move::HorizontalMove, Spin::ClockwiseSpin},
    {2, Obj::Stick, Move::VerticalMove, Spin::ClockwiseSpin},
    {2, Obj::Portal, Move::FixedPlace, Spin::SpinOff},
}};

// NaN goes to the low edge so a broken position can never become an index.
double ClampToScreen(double v, double high) {
    // Written as a negation because an ordered comparison with NaN is false: v < 0.0 would let NaN
    // through to the integer cast.
    if (!(v >= 0.0)) return 0.0;
    return v > high ? high : v;
}

// Halves go to the even neighbour, independent of the floating-point rounding mode.
int RoundHalfToEven(double v) {
    // For example, 2.5 gives 2, 3.5 gives 4 and 2.6 gives 3.
    const double low = std::floor(v);
    const double frac = v - low;
    const int n = static_cast<int>(low);
    if (frac > 0.5) return n + 1;
    if (frac < 0.5) return n;
    return (n % 2 == 0) ? n : n + 1;
}

}  // namespace

// The range check comes before the cast to size_t, where a negative id would wrap to a huge index.
// Id 9, for example, gives one stick that moves horizontally and spins clockwise.
void GameValues::SetObstacleVariation(int obstacleVariationID) {
    if (obstacleVariationID < 0 ||
        obstacleVariationID >= static_cast<int>(kObstacleVariations.size())) {
        engine::Log::Warning("SetObstacleVariation: unknown obstacle variation ",
                             obstacleVariationID, ", obstacles left as they are");
        return;
    }
    const ObstacleVariation& row = kObstacleVariations[static_cast<size_t>(obstacleVariationID)];
    numOfMapFeatureObj = row.numOfMapFeatureObj;
    MapFeatureObj = row.obj;
    MapFeatureObjMove = row.move;
    StickSpinOption = row.spin;
}

engine::Vector2 GameValues::processDictOutput(engine::Vector3 screenPos) {
    const int b = static_cast<int>(std::floor(engine::Screen::width() * 0.5));
    const int g = static_cast<int>(std::floor(engine::Screen::height() * 0.5));

    // One more than the half size each way, because the centre lines belong to the stored quarter:
    // a 1080 x 1920 screen gives b = 540 and g = 960, and needs 541 * 961 = 519901 points.
    const size_t needed = static_cast<size_t>(b + 1) * static_cast<size_t>(g + 1);
    if (dict.size() < needed) {
        // needed is at least 1, so even an empty grid differs from the initial zeros and gets its
        // first warning.
        if (dict.size() != warnedGridSize_ || needed != warnedNeededSize_) {
            engine::Log::Warning("processDictOutput: lookup grid has ", dict.size(),
                                 " points, the screen needs ", needed,
                                 "; answering the table centre");
            warnedGridSize_ = dict.size();
            warnedNeededSize_ = needed;
        }
        return engine::Vector2::zero();
    }
    // Cleared so that the same bad grid is reported again if it returns after a good one.
    warnedGridSize_ = 0;
    warnedNeededSize_ = 0;

    const int u = RoundHalfToEven(ClampToScreen(screenPos.x, 2.0 * b));
    const int t = RoundHalfToEven(ClampToScreen(screenPos.y, 2.0 * g));
    // Folds the right half onto the left: with b = 540, u = 700 reads column 380, and the sign of
    // x is flipped on return. u = b stays on the centre column.
    const int column = u < b ? u : 2 * b - u;
    const int row = t < g ? t : 2 * g - t;

    // Entries run column by column, g + 1 rows to a column.
    const engine::Vector2 e =
        dict[static_cast<size_t>(column) * static_cast<size_t>(g + 1) + static_cast<size_t>(row)];
    // The other three screen quarters are mirrors of the stored lower-left one.
    return {screenPos.x > static_cast<float>(b) ? -e.x : e.x,
            screenPos.y > static_cast<float>(g) ? -e.y : e.y};
}

}  // namespace game
