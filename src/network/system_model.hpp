#pragma once

#include <array>
#include <string>
#include <vector>

#include "network/provisional_values.hpp"
#include "network/system_structure.hpp"
#include "traverse/least_squares.hpp"

namespace pelgor {

// An unknown as one sheet's condensation sees it: a coordinate of one of
// its own inner stations (x of the i-th at 2i, y at 2i + 1) or an unknown of
// the junctions' system.
struct Unknown {
    bool inner = false;
    int index = 0;
};

struct SystemObservation {
    enum Kind { Angle, Leg } kind = Angle;
    int at = 0;              // the angle's point; the leg's first point
    AngleTarget back;        // angles only
    AngleTarget forward;     // the angle's forward side; the leg's second point
    double observed = 0;     // radians or metres
    double sigma = 0;        // a priori, radians or metres
    std::string name;        // the station of an angle; "from" of a leg
    std::string secondName;  // "to" of a leg
};

// One observation linearised: its value at the current unknowns and how it
// changes with each of the (at most six) unknowns it depends on.
struct Linearised {
    double computed = 0;
    int count = 0;
    std::array<Unknown, 6> unknowns{};
    std::array<double, 6> coefficients{};
};

struct SheetModel {
    std::vector<SystemObservation> observations;  // angles in traverse order, then legs
    std::vector<int> inner;     // the points whose coordinates are eliminated in this sheet
    std::vector<int> boundary;  // the junction unknowns its observations touch, ascending
};

// The current values of every unknown.
struct SystemState {
    std::vector<double> junction;            // junction coordinates and target directions
    std::vector<std::vector<double>> inner;  // each sheet's inner coordinates, x y x y …
};

// The observations of a system by sheet, and the unknowns they depend on.
class SystemModel {
  public:
    SystemModel(const TraverseSystem& system, const SystemStructure& structure,
                const AdjustmentWeights& weights);

    const std::vector<SheetModel>& sheets() const { return sheets_; }
    int observationCount() const;
    int unknownCount() const;

    SystemState initialState(const ProvisionalValues& provisional) const;
    PlanePoint coordinates(const SystemState& state, int sheet, int point) const;
    // The observation's value and coefficients at the state.
    Linearised linearise(const SystemState& state, int sheet,
                         const SystemObservation& observation) const;
    // The inner index of a point in its sheet, or −1.
    int innerIndex(int point) const { return innerIndex_[point]; }

  private:
    const SystemStructure& structure_;
    std::vector<SheetModel> sheets_;
    std::vector<int> innerIndex_;

    // Appends the point's coordinates with these coefficients, when they are unknowns.
    void addPartials(int point, double byX, double byY, Linearised& into) const;
};

}  // namespace pelgor
