#include "catalogue/point_deletion.hpp"

#include <utility>

#include "catalogue/catalogue_text.hpp"
#include "core/file_system.hpp"
#include "core/large_buffer.hpp"
#include "core/point_line.hpp"
#include "core/text.hpp"
#include "core/text_reader.hpp"
#include "files/catalogue_reversal.hpp"
#include "files/file_names.hpp"
#include "input_file_commands/catalogue_normalization.hpp"

namespace pelgor {

namespace {

// The catalogue read whole, its line ends made CR LF, checked as the
// normalization checks it, the backup written: the checked text, or nothing
// after the user was told why the catalogue is refused. A catalogue of
// millions of points is never held as a list of lines, nor twice.
std::optional<std::string> checkedWithBackup(MainForm& form, const std::filesystem::path& path) {
    std::string backup = withCrLfLineEnds(files::readBytes(path));
    // A catalogue the normalization would refuse is refused before anything
    // is written: rewriting it would lose what its lines hold, and the
    // backup of an earlier delete with it. When the quick look takes it, the
    // backup is written first and the check then works on the text itself.
    const bool taken = !backup.empty() && !catalogueRefusal(backup);
    if (taken) {
        files::writeBytes(form.file(CatalogueBackupFile), backup);
        return checkedCatalogueText(form, std::move(backup));
    }
    std::optional<std::string> points = checkedCatalogueText(form, backup);
    if (points) {
        files::writeBytes(form.file(CatalogueBackupFile), backup);
    }
    return points;
}

}  // namespace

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
    std::optional<std::string> points = checkedWithBackup(form, path);
    if (!points) {
        return CommandResult::Stopped;
    }
    ReversedCatalogue reversed = reverseCatalogueLines(*points);
    points.reset();
    files::writeBytes(form.file(CatalogueScratchFile), reversed.text);

    // The count still includes the points to remove; the normalization
    // corrects it.
    deletion.catalogue = "     " + std::to_string(reversed.pointCount) + "\r\n";
    reserveLarge(deletion.catalogue, reversed.text.size() + reversed.pointCount * 8 + 32);
    form.window.setPaneLines(Control::Memo1, {});
    {
        TextReader reader(std::move(reversed.text), std::string(CatalogueScratchFile));
        reader.skipLine();
        while (!reader.atEnd()) {
            const ReversedPoint point = readReversedPoint(reader);
            if (point.name == deletion.target) {
                ++deletion.removed;
                continue;
            }
            deletion.catalogue.append(pointLine(point.name, point.x, point.y, point.h))
                .append("\r\n");
        }
    }
    const bool removed = deletion.removed > 0;
    // Let go before the normalization below builds its own copies.
    FinishPointDeletion(form, std::move(deletion));
    const CommandResult normalization = form.click(Control::Button7);
    return removed ? normalization : CommandResult::Stopped;
}

void FinishPointDeletion(MainForm& form, PointDeletion deletion) {
    files::writeBytes(form.file(CatalogueFile), deletion.catalogue, files::AtLink::Follow);
    files::remove(form.file(CatalogueScratchFile));
    showCatalogueText(form, std::move(deletion.catalogue));
    if (deletion.removed == 0) {
        form.window.inform("В файле Obcat.txt нет точки с именем " + deletion.target);
    } else if (deletion.removed > 1) {
        // The user meant one point; several lines held its name.
        form.window.inform("Из файла Obcat.txt удалено точек с именем " + deletion.target + ": " +
                           std::to_string(deletion.removed));
    }
}

}  // namespace pelgor
