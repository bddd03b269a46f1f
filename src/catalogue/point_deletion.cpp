#include "catalogue/point_deletion.hpp"

#include <utility>

#include "catalogue/catalogue_text.hpp"
#include "core/file_system.hpp"
#include "core/point_line.hpp"
#include "core/text.hpp"
#include "core/text_reader.hpp"
#include "files/catalogue_normalization.hpp"
#include "files/catalogue_reversal.hpp"
#include "files/file_names.hpp"

namespace pelgor {

CommandResult deletePoint(MainForm& form) {
    PointDeletion deletion;
    deletion.target = trimmed(cutToBytes(form.window.text(Control::Edit5), NameFieldBytes));
    const auto path = form.file(CatalogueFile);
    if (!files::exists(path)) {
        form.window.inform("В каталоге нет файла Obcat.txt");
        return CommandResult::Stopped;
    }
    // Deleting changes the catalogue: one the user may not write is refused
    // before the backup is touched.
    files::requireWritable(path);
    // The backup is complete before anything replaces the catalogue.
    const std::string backup = joinLinesCrLf(files::readLines(path));
    // The points as the normalization reads them. A catalogue it would
    // refuse is refused before anything is written: rewriting it would lose
    // what its lines hold, and the backup of an earlier delete with it.
    std::optional<std::string> points = checkedCatalogueText(form, backup);
    if (!points) {
        return CommandResult::Stopped;
    }
    files::writeBytes(form.file(CatalogueBackupFile), backup);
    ReversedCatalogue reversed = reverseCatalogueLines(*points);
    points.reset();
    files::writeBytes(form.file(CatalogueScratchFile), reversed.text);

    // The count still includes the points to remove; the normalization
    // corrects it.
    deletion.catalogue = "     " + std::to_string(reversed.pointCount) + "\r\n";
    form.window.setPaneLines(Control::Memo1, {});
    TextReader reader(std::move(reversed.text), std::string(CatalogueScratchFile));
    reader.skipLine();
    while (!reader.atEnd()) {
        const ReversedPoint point = readReversedPoint(reader);
        if (point.name == deletion.target) {
            ++deletion.removed;
            continue;
        }
        deletion.catalogue.append(pointLine(point.name, point.x, point.y, point.h)).append("\r\n");
    }
    FinishPointDeletion(form, deletion);
    const CommandResult normalization = form.click(Control::Button7);
    return deletion.removed == 0 ? CommandResult::Stopped : normalization;
}

void FinishPointDeletion(MainForm& form, const PointDeletion& deletion) {
    files::writeBytes(form.file(CatalogueFile), deletion.catalogue, files::AtLink::Follow);
    files::remove(form.file(CatalogueScratchFile));
    showCatalogueText(form, deletion.catalogue);
    if (deletion.removed == 0) {
        form.window.inform("В файле Obcat.txt нет точки с именем " + deletion.target);
    } else if (deletion.removed > 1) {
        // The user meant one point; several lines held its name.
        form.window.inform("Из файла Obcat.txt удалено точек с именем " + deletion.target + ": " +
                           std::to_string(deletion.removed));
    }
}

}  // namespace pelgor
