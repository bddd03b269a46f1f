#include "network/system_structure.hpp"

#include <map>
#include <numeric>
#include <set>
#include <unordered_map>

namespace pelgor {

namespace {

std::string at(const SystemSheet& sheet, const SheetName& name) {
    return "Лист " + sheet.file + ", строка " + std::to_string(name.line) + ": ";
}

// Sheets joined by the unknowns they share, as disjoint sets.
struct SheetParts {
    std::vector<int> parent;
    explicit SheetParts(std::size_t count) : parent(count) {
        std::iota(parent.begin(), parent.end(), 0);
    }
    int root(int sheet) {
        while (parent[sheet] != sheet) {
            sheet = parent[sheet] = parent[parent[sheet]];
        }
        return sheet;
    }
    void join(int a, int b) { parent[root(a)] = root(b); }
};

class StructureBuilder {
  public:
    explicit StructureBuilder(const TraverseSystem& system) : system_(system) {}

    std::variant<SystemStructure, SystemRefusal> build() {
        if (system_.sheets.empty()) {
            return SystemRefusal{"В системе нет ни одного листа"};
        }
        addCatalogue();
        findNodalPoints();
        if (auto refusal = addStations()) {
            return *refusal;
        }
        if (auto refusal = addEnds()) {
            return *refusal;
        }
        if (auto refusal = addTargets()) {
            return *refusal;
        }
        if (auto refusal = checkParts()) {
            return *refusal;
        }
        numberUnknowns();
        return std::move(result_);
    }

  private:
    const TraverseSystem& system_;
    SystemStructure result_;
    std::unordered_map<std::string, int> index_;
    // New names at a sheet's start or end: the sheets they stand in there.
    std::map<std::string, std::set<int>> endSheets_;
    std::map<std::pair<int, std::string>, int> directionIndex_;
    // Where each direction set was first seen, for its message.
    std::vector<std::pair<int, const SheetName*>> directionSeen_;

    int addPoint(SystemPoint point) {
        const int at = static_cast<int>(result_.points.size());
        index_.emplace(point.name, at);
        result_.points.push_back(std::move(point));
        return at;
    }

    int find(const std::string& name) const {
        const auto it = index_.find(name);
        return it == index_.end() ? -1 : it->second;
    }

    void addCatalogue() {
        for (const auto& known : system_.catalogue) {
            if (find(known.name) < 0) {
                addPoint({known.name, SystemPointKind::Known, known.x, known.y});
            }
        }
    }

    void findNodalPoints() {
        for (int s = 0; s < static_cast<int>(system_.sheets.size()); ++s) {
            const auto& sheet = system_.sheets[s];
            for (const SheetName* end : {&sheet.start, &sheet.end}) {
                if (find(end->name) < 0) {
                    endSheets_[end->name].insert(s);
                }
            }
        }
        for (int s = 0; s < static_cast<int>(system_.sheets.size()); ++s) {
            const auto& sheet = system_.sheets[s];
            for (const SheetName* end : {&sheet.start, &sheet.end}) {
                if (find(end->name) < 0 && endSheets_[end->name].size() >= 2) {
                    SystemPoint nodal{end->name, SystemPointKind::Nodal};
                    nodal.junction = true;
                    result_.nodal.push_back(addPoint(std::move(nodal)));
                }
            }
        }
    }

    std::optional<SystemRefusal> addStations() {
        for (int s = 0; s < static_cast<int>(system_.sheets.size()); ++s) {
            const auto& sheet = system_.sheets[s];
            for (int k = 0; k < static_cast<int>(sheet.stations.size()); ++k) {
                const SheetName& name = sheet.stations[k].point;
                const int existing = find(name.name);
                if (existing >= 0) {
                    const auto& point = result_.points[existing];
                    std::string why;
                    switch (point.kind) {
                        case SystemPointKind::Known:
                            why = "это пункт каталога";
                            break;
                        case SystemPointKind::Nodal:
                            why = "это узловая точка";
                            break;
                        case SystemPointKind::Station:
                            why = "она уже стоит станцией в листе " +
                                  system_.sheets[point.sheet].file;
                            break;
                    }
                    std::string wayOut;
                    if (point.kind == SystemPointKind::Known) {
                        // A point put into the catalogue by hand, or before the
                        // record of a system's points was kept.
                        wayOut = ". Удалите пункт " + name.name +
                                 " из каталога Obcat.txt или восстановите каталог из его копии "
                                 "obcat.bak";
                    }
                    return SystemRefusal{at(sheet, name) + "станция " + name.name + " — " + why +
                                         "; станция системы стоит в одном листе и не может быть "
                                         "пунктом каталога или узловой точкой" +
                                         wayOut};
                }
                if (endSheets_.count(name.name) != 0) {
                    return SystemRefusal{at(sheet, name) + "станция " + name.name +
                                         " служит началом или концом листа " +
                                         system_.sheets[*endSheets_[name.name].begin()].file +
                                         "; ход системы начинается и кончается только на пункте "
                                         "каталога или узловой точке"};
                }
                SystemPoint station{name.name, SystemPointKind::Station};
                station.sheet = s;
                station.station = k;
                addPoint(std::move(station));
            }
        }
        return std::nullopt;
    }

    std::optional<SystemRefusal> addEnds() {
        result_.sheets.resize(system_.sheets.size());
        for (int s = 0; s < static_cast<int>(system_.sheets.size()); ++s) {
            const auto& sheet = system_.sheets[s];
            for (const SheetName* point : sheet.traversePoints()) {
                const int index = find(point->name);
                if (index < 0) {
                    return SystemRefusal{
                        at(sheet, *point) + "точка " + point->name +
                        " не найдена в каталоге и начинает или кончает только этот лист; "
                        "висячий ход в системе не допускается"};
                }
                result_.sheets[s].points.push_back(index);
            }
        }
        return std::nullopt;
    }

    std::optional<SystemRefusal> target(int s, int point, const SheetName& name,
                                        std::optional<AngleTarget>& into) {
        const auto& sheet = system_.sheets[s];
        const int index = find(name.name);
        if (index == point) {
            return SystemRefusal{at(sheet, name) + "ориентирный пункт " + name.name +
                                 " совпадает с точкой, на которой измерен угол"};
        }
        if (index >= 0) {
            into = AngleTarget{AngleTarget::Point, index};
            if (result_.points[index].kind == SystemPointKind::Station) {
                result_.points[index].junction = true;
            }
            return std::nullopt;
        }
        const auto key = std::make_pair(point, name.name);
        auto it = directionIndex_.find(key);
        if (it == directionIndex_.end()) {
            it = directionIndex_.emplace(key, static_cast<int>(result_.directionSets.size())).first;
            result_.directionSets.push_back({point, name.name});
            directionSeen_.emplace_back(s, &name);
        }
        ++result_.directionSets[it->second].angles;
        into = AngleTarget{AngleTarget::Direction, it->second};
        return std::nullopt;
    }

    std::optional<SystemRefusal> addTargets() {
        for (int s = 0; s < static_cast<int>(system_.sheets.size()); ++s) {
            const auto& sheet = system_.sheets[s];
            auto& structure = result_.sheets[s];
            if (sheet.startOrientation) {
                if (auto refusal = target(s, structure.points.front(), *sheet.startOrientation,
                                          structure.startTarget)) {
                    return refusal;
                }
            }
            if (sheet.endOrientation) {
                if (auto refusal = target(s, structure.points.back(), *sheet.endOrientation,
                                          structure.endTarget)) {
                    return refusal;
                }
            }
        }
        for (std::size_t d = 0; d < result_.directionSets.size(); ++d) {
            const auto& set = result_.directionSets[d];
            if (set.angles < 2) {
                const auto& [s, name] = directionSeen_[d];
                return SystemRefusal{
                    at(system_.sheets[s], *name) + "направление на " + set.target + " из точки " +
                    result_.points[set.point].name + " измерено только в этом листе, а у " +
                    set.target +
                    " нет координат; направление без координат должны видеть из точки хотя бы "
                    "два листа"};
            }
        }
        return std::nullopt;
    }

    bool known(int point) const { return result_.points[point].kind == SystemPointKind::Known; }

    bool orientedToKnown(int point, const std::optional<AngleTarget>& target) const {
        return known(point) && target && target->kind == AngleTarget::Point && known(target->index);
    }

    std::optional<SystemRefusal> checkParts() {
        const int count = static_cast<int>(system_.sheets.size());
        SheetParts parts(count);
        // The first sheet that touches each unknown point or direction.
        std::unordered_map<int, int> pointSheet;
        std::vector<int> directionSheet(result_.directionSets.size(), -1);
        auto touch = [&](int s, int point) {
            if (known(point)) {
                return;
            }
            const auto [it, fresh] = pointSheet.emplace(point, s);
            if (!fresh) {
                parts.join(s, it->second);
            }
        };
        for (int s = 0; s < count; ++s) {
            const auto& structure = result_.sheets[s];
            for (int point : structure.points) {
                touch(s, point);
            }
            for (const auto& target : {structure.startTarget, structure.endTarget}) {
                if (!target) {
                    continue;
                }
                if (target->kind == AngleTarget::Point) {
                    touch(s, target->index);
                } else if (directionSheet[target->index] < 0) {
                    directionSheet[target->index] = s;
                } else {
                    parts.join(s, directionSheet[target->index]);
                }
            }
        }
        std::map<int, std::vector<int>> members;
        for (int s = 0; s < count; ++s) {
            members[parts.root(s)].push_back(s);
        }
        for (const auto& [root, sheets] : members) {
            std::set<int> knownEnds;
            bool oriented = false;
            for (int s : sheets) {
                const auto& structure = result_.sheets[s];
                for (int end : {structure.points.front(), structure.points.back()}) {
                    if (known(end)) {
                        knownEnds.insert(end);
                    }
                }
                oriented = oriented ||
                           orientedToKnown(structure.points.front(), structure.startTarget) ||
                           orientedToKnown(structure.points.back(), structure.endTarget);
            }
            if (knownEnds.empty() || (!oriented && knownEnds.size() < 2)) {
                std::string names;
                for (int s : sheets) {
                    names += (names.empty() ? "" : ", ") + system_.sheets[s].file;
                }
                const std::string why =
                    knownEnds.empty()
                        ? "не начинается и не кончается ни на одном пункте каталога"
                        : "опирается на один пункт каталога без ориентирования на пункт каталога, "
                          "и её поворот не определён";
                return SystemRefusal{"Система не определена: часть из листов " + names + " " + why};
            }
        }
        return std::nullopt;
    }

    void numberUnknowns() {
        int next = 0;
        for (auto& point : result_.points) {
            if (point.junction) {
                point.unknown = next;
                next += 2;
            }
        }
        for (auto& set : result_.directionSets) {
            set.unknown = next++;
        }
        result_.junctionUnknowns = next;
    }
};

}  // namespace

std::variant<SystemStructure, SystemRefusal> analyseSystem(const TraverseSystem& system) {
    return StructureBuilder(system).build();
}

}  // namespace pelgor
