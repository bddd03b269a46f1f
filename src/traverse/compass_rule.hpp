#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "traverse/misclosure.hpp"
#include "traverse/tolerances.hpp"
#include "traverse/traverse.hpp"
#include "traverse/traverse_walk.hpp"

namespace pelgor {

// The angular misclosure of stage 1 as every stage checks it: f against the
// tolerance for the number of angles of the stage's traverse.
struct AngularCheck {
    // Only a traverse oriented at both ends has an angular misclosure;
    // otherwise f stays 0 and no angle is corrected.
    bool computed = true;
    double misclosure = 0;  // f, decimal degrees, computed minus given closing direction
    double tolerance = 0;   // t, seconds
    bool outOfTolerance = false;
};

// Every figure one stage of the compass-rule computation prints.
struct StageResult {
    Walk walk;
    Bearing given;  // from the end point to the end orientation point (oriented end)
    AngularCheck angles;
    // The linear misclosure of this walk in stages 1 and 2; stage 3 repeats
    // that of stage 2. An open end has none: nothing checks the traverse,
    // the figures stay 0 and no increment is corrected.
    bool linearChecked = true;
    LinearMisclosure linear;
    double checkedClosing = 0;  // the distance the line check compares with the tolerance
    bool linesOutOfTolerance = false;
};

// Stage 1: the walk with the measured angles and the angular misclosure.
StageResult angularMisclosureStage(const Traverse& traverse, Walk walk,
                                   const Tolerances& tolerances);

// The angle corrections of stages 2 and 3, decimal degrees: c = −f / n on
// every one of the n = `angleCount` angles; in a closed traverse −f spread
// over the polygon's N = n − 1 angles in whole tenths of a second (the
// first ones take a tenth more), none on the adjoining angle at the start.
WalkCorrections angleCorrections(const StageResult& angularStage, const TraverseKind& kind,
                                 int angleCount);

// Stage 2: the walk with corrected angles and the linear misclosure that the
// increment corrections distribute.
StageResult incrementCorrectionStage(const Traverse& traverse, Walk walk,
                                     const Tolerances& tolerances, const StageResult& angularStage);

// The angle corrections with kx = −fx / P and ky = −fy / P of stage 2;
// nothing for a traverse without length, which has no such factors.
std::optional<WalkCorrections> incrementCorrections(const StageResult& incrementStage,
                                                    WalkCorrections angleCorrections);

// Stage 3: the walk with corrected angles and increments, which gives the
// adjusted stations, and the closing distance left after the adjustment.
StageResult adjustmentStage(const Traverse& traverse, Walk walk, const Tolerances& tolerances,
                            const StageResult& angularStage, const StageResult& incrementStage);

// Whether every figure of a walk, or of a stage, is a finite number: with
// coordinates or distances near the largest doubles the walk overflows.
bool isFinite(const Walk& walk);
bool isFinite(const StageResult& stage);

// The adjusted stations of stage 3, in traverse order, named as stored.
std::vector<ControlPoint> adjustedStations(const Traverse& traverse, const Walk& adjustment);

// The three stages over one traverse.
struct ComputedTraverse {
    Traverse traverse;
    Tolerances tolerances;
    StageResult angular;
    StageResult increments;
    StageResult adjustment;
    WalkCorrections corrections;  // the angles' of stage 1, kx and ky of stage 2
};

// Why a traverse without length cannot be computed.
inline constexpr std::string_view ZeroLengthTraverseMessage =
    "Сумма длин линий хода равна 0: поправки в приращения координат вычислить нельзя. "
    "Вычисление прекращено.";

// Why a traverse whose numbers overflow the walk cannot be computed.
inline constexpr std::string_view OverflowingTraverseMessage =
    "Числа файлов Obcat.txt и Thdat.txt так велики, что координаты хода не вычисляются "
    "(выходят за пределы чисел с плавающей точкой)";

// A traverse without length has no increment corrections: nothing then.
std::optional<ComputedTraverse> adjustByCompassRule(const Traverse& traverse,
                                                    const Tolerances& tolerances);

}  // namespace pelgor
