#pragma once

#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pelgor {

struct CataloguePoint {
    double x = 0;  // northing, metres
    double y = 0;  // easting, metres
    double h = 0;  // height, metres
};

// Looks a point up by name in a catalogue in the normal layout: line 1 is
// skipped; on every further line the first 8 bytes, trimmed, are the name
// and three numbers follow. The first line whose name equals `name` byte for
// byte wins; records after it are never read. Nothing when no line matches.
// A number that cannot be read before the match throws IoError naming the
// file and the line.
std::optional<CataloguePoint> lookUpPoint(const std::filesystem::path& catalogue,
                                          std::string_view name);

// Several lookups served by one reading of the catalogue. Each find gives
// exactly what lookUpPoint would give for that name at construction time,
// including the IoError of a record that lookup would have had to read; so a
// bad record after a name's match never affects that name.
class CatalogueLookups {
  public:
    // How the catalogue's bytes are known to be laid out.
    enum class Layout {
        AsFound,  // anything: every record before a match is read and checked
        Normal,   // as the normalization wrote them: a record per line, every one readable
    };

    CatalogueLookups(const std::filesystem::path& catalogue,
                     std::initializer_list<std::string_view> names);
    // The same from the catalogue's bytes; `fileName` names it in errors. In
    // the normal layout only the matching records' numbers need reading,
    // which gives the same points.
    CatalogueLookups(std::string bytes, std::string fileName,
                     std::initializer_list<std::string_view> names,
                     Layout layout = Layout::AsFound);

    // `name` must be one of the names given at construction.
    std::optional<CataloguePoint> find(std::string_view name) const;

  private:
    void findInNormalLines(const std::string& bytes, const std::string& fileName);

    struct Entry {
        std::string name;
        std::optional<CataloguePoint> point;
    };
    std::vector<Entry> entries_;
    std::string readError_;  // set when the reading stopped at a bad record
};

// The message the computation shows for a name missing from the catalogue.
std::string pointNotFoundMessage(std::string_view name);

}  // namespace pelgor
