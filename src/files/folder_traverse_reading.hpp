#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <span>

#include "core/stop.hpp"
#include "files/point_lookup.hpp"
#include "traverse/traverse.hpp"

namespace pelgor {

// The one reading of a folder's traverse, with one policy for every command:
// a missing file, a point missing from the catalogue and a sheet in no
// layout are stops; a file that cannot be read and a number in it that
// cannot be read throw IoError naming the file and the line.

// What to do when the catalogue or the sheet is missing.
inline constexpr std::string_view MissingTraverseFileHint =
    "Выберите рабочую папку, в которой есть Obcat.txt и Thdat.txt, или создайте недостающий "
    "файл (каталог: кнопка \"Добавить точку в файл obcat.txt\", ведомость: кнопка \"Создать "
    "файл Thdat.txt\")";

// Every one of the catalogue and the sheet that the folder lacks, each on a
// line as the user is told it, then what to do.
std::optional<Stop> missingTraverseFile(const std::filesystem::path& folder);

// The traverse's four control points, named in this order.
std::array<ControlPoint*, 4> controlPointsOf(Traverse& traverse);

// Fills in the points' coordinates from one reading of the catalogue; the
// first point the catalogue lacks is the stop.
std::optional<Stop> lookUpControlPoints(const CatalogueLookups& catalogue,
                                        std::span<ControlPoint* const> points);

// The traverse of a folder whose sheet is in its normal layout, with its
// control points from the catalogue, as a computation leaves the files; a
// sheet in another layout asks for a computation first. An end point the
// catalogue lacks is an open end with `openEnd` (the user agreed), else a
// missing point; a traverse that cannot be oriented is a stop too.
OrStop<Traverse> readNormalFolderTraverse(const std::filesystem::path& folder,
                                          bool openEnd = false);

}  // namespace pelgor
