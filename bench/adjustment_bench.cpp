// The pure least-squares adjustment with every station's covariance, on
// traverses of 1,000, 10,000 and 100,000 stations that wander at random,
// with angles typed to a tenth of a second and legs to the millimetre.

#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>
#include <random>

#include "traverse/least_squares.hpp"

namespace {

using namespace pelgor;

Traverse wanderingTraverse(int stations) {
    std::mt19937 random(7);
    std::uniform_real_distribution<double> unit(0, 1);
    const double degree = std::numbers::pi / 180;
    Traverse t;
    t.startOrientation = {"pp2222", 6000000, 500000, 0};
    t.start = {"pp1111", 6000100, 500000, 0};
    double x = t.start.x;
    double y = t.start.y;
    double back = 180;
    const auto angleTo = [&](double direction) {
        double angle = direction - back;
        angle = angle < 0 ? angle + 360 : angle;
        const double seconds = std::round(angle * 36000) / 10;  // to 0.1″
        return MeasuredAngle{std::floor(seconds / 3600), 0, std::fmod(seconds, 3600)};
    };
    for (int i = 0; i <= stations; ++i) {
        const double direction = unit(random) * 360;
        const double length = std::round((50 + unit(random) * 100) * 1000) / 1000;
        if (i == 0) {
            t.startAngle = angleTo(direction);
            t.firstDistance = length;
        } else {
            t.stations.push_back({"       T", "T", angleTo(direction), length});
        }
        x += length * std::cos(direction * degree);
        y += length * std::sin(direction * degree);
        back = direction < 180 ? direction + 180 : direction - 180;
    }
    t.end = {"pp5555", x, y, 0};
    t.endAngle = angleTo(33.3);
    t.endOrientation = {"pp4444", x + 100 * std::cos(33.3 * degree),
                        y + 100 * std::sin(33.3 * degree), 0};
    return t;
}

void AdjustByLeastSquares(benchmark::State& state) {
    const Traverse traverse = wanderingTraverse(static_cast<int>(state.range(0)));
    const AdjustmentWeights weights = defaultWeights(defaultTolerances());
    for (auto _ : state) {
        auto outcome = adjustByLeastSquares(traverse, weights);
        if (!std::holds_alternative<LeastSquaresAdjustment>(outcome)) {
            state.SkipWithError(std::get<AdjustmentRefusal>(outcome).message.c_str());
            break;
        }
        state.counters["rounds"] = std::get<LeastSquaresAdjustment>(outcome).iterations;
        benchmark::DoNotOptimize(outcome);
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(AdjustByLeastSquares)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

}  // namespace

BENCHMARK_MAIN();
