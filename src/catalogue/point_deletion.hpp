#pragma once

#include <cstddef>
#include <string>

#include "form/main_form.hpp"

namespace pelgor {

// What the delete command has prepared when it closes its files.
struct PointDeletion {
    std::string target;     // the name to delete, cut to 8 bytes and trimmed
    std::string catalogue;  // the new "Obcat.txt", every kept point as a point line
    std::size_t removed = 0;
};

// "Удалить точку из файла obcat.txt :": drops every point named as Edit5 says,
// keeping the former catalogue in "obcat.bak", and then runs the catalogue
// normalization. Stopped when the catalogue is missing or holds no such
// point (the catalogue is rewritten all the same).
CommandResult deletePoint(MainForm& form);

// The closing steps of the delete: the new catalogue replaces the old one in
// one step, "obv.txt" is removed, Memo1 shows the catalogue, and the user is
// told when no point, or more than one, was removed.
void FinishPointDeletion(MainForm& form, PointDeletion deletion);

}  // namespace pelgor
