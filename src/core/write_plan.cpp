#include "core/write_plan.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <memory>

#include "core/errors.hpp"
#include "core/file_failures.hpp"
#include "core/temporary_file.hpp"
#include "core/text.hpp"

namespace pelgor::files {

using namespace detail;

namespace {

bool sameBytes(const std::filesystem::path& path, std::string_view bytes) {
    std::error_code error;
    if (std::filesystem::file_size(path, error) != bytes.size() || error) {
        return false;
    }
    try {
        return readBytes(path) == bytes;
    } catch (const IoError&) {
        return false;
    }
}

// Writes the bytes into a character device or a pipe, every write checked.
// `waitForReader`: a pipe nobody reads yet is waited for, as a shell's
// redirection does; otherwise it is refused at once.
void writeInPlace(const std::filesystem::path& path, std::string_view bytes, bool waitForReader) {
    step("открыть файл", path);
    const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC | (waitForReader ? 0 : O_NONBLOCK));
    if (fd < 0) {
        fail("открыть файл", path, errno);
    }
    struct stat status {};
    int error = ::fstat(fd, &status) == 0 ? 0 : errno;
    if (error == 0 && !isStream(status.st_mode)) {
        ::close(fd);
        refuseKind(path, path, status.st_mode);  // something else took the name meanwhile
    }
    if (error == 0 && ::fcntl(fd, F_SETFL, 0) != 0) {  // the writes wait for the reader
        error = errno;
    }
    if (error == 0) {
        error = writeAll(fd, bytes);
    }
    if (::close(fd) != 0 && error == 0) {
        error = errno;
    }
    if (error != 0) {
        fail("записать файл", path, error);
    }
}

// Makes a rename lasting: the folder's entry is flushed too, where the file
// system can. The file is already in place, so a failure here is not one of
// the write.
void flushFolderOf(const std::filesystem::path& file) {
    const auto folder =
        file.parent_path().empty() ? std::filesystem::path(".") : file.parent_path();
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

bool sameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

std::string quoted(const std::filesystem::path& path) {
    return "\"" + path.string() + "\"";
}

// Where an output lands: the name itself when a link there is replaced, the
// file the links lead to otherwise.
struct Landing {
    std::filesystem::path place;
    std::optional<struct stat> status;  // what stands there now
    bool stream = false;                // a device or a pipe, written in place
};

Landing landingOf(const std::filesystem::path& path, AtLink atLink) {
    Landing landing;
    std::error_code error;
    if (atLink == AtLink::Replace) {
        const auto parent =
            path.parent_path().empty() ? std::filesystem::path(".") : path.parent_path();
        const auto folder = std::filesystem::canonical(parent, error);
        landing.place = error ? path : folder / path.filename();
    } else {
        try {
            landing.place = resolvedPath(path);
        } catch (const IoError&) {
            landing.place = path;
        }
    }
    struct stat status {};
    if (::lstat(landing.place.c_str(), &status) == 0) {
        landing.status = status;
    }
    struct stat seen {};
    landing.stream =
        (landing.status && isStream(landing.status->st_mode)) ||
        (atLink == AtLink::Output && ::stat(path.c_str(), &seen) == 0 && isStream(seen.st_mode));
    return landing;
}

// Two landings reach one file; a device or a pipe is never overwritten, so
// it may be reached more than once.
bool overlap(const Landing& a, const Landing& b) {
    if (a.stream || b.stream) {
        return false;
    }
    if (a.status && b.status) {
        return sameFile(*a.status, *b.status);
    }
    return a.place == b.place;
}

// An output checked and ready to be written.
struct Target {
    enum class Way { InPlace, Replace, Unchanged };
    Way way = Way::Replace;
    std::filesystem::path target;  // where the bytes go
    bool waitForReader = false;
    bool replacing = false;  // a regular file stands there
    struct stat old {};
};

Target checked(const std::filesystem::path& path, AtLink atLink, bool keepsTime,
               const std::function<std::string_view()>& bytes) {
    Target t;
    struct stat seen {};
    const bool seenBySystem = atLink == AtLink::Output && ::stat(path.c_str(), &seen) == 0;
    if (seenBySystem && isStream(seen.st_mode)) {
        // Also /dev/stdout and the like, resolved by the system.
        return {Target::Way::InPlace, path, true, false, {}};
    }
    t.target = atLink == AtLink::Replace ? path : resolvedPath(path);
    const bool present = ::lstat(t.target.c_str(), &t.old) == 0;
    if (present && isStream(t.old.st_mode) && atLink == AtLink::Replace) {
        t.way = Target::Way::InPlace;
        return t;
    }
    if (present && !S_ISREG(t.old.st_mode) &&
        !(atLink == AtLink::Replace && S_ISLNK(t.old.st_mode))) {
        refuseKind(path, t.target, t.old.st_mode);
    }
    if (seenBySystem && !(present && sameFile(seen, t.old))) {
        // A name only the system can follow (a descriptor's link): its file is
        // not replaced beside an unknown folder.
        failBecause("записать файл", path, "ссылка ведет к файлу, которого нет в каталогах");
    }
    t.replacing = present && S_ISREG(t.old.st_mode);
    if (t.replacing && ::access(t.target.c_str(), W_OK) != 0 && errno == EACCES) {
        if (!keepsTime && sameBytes(t.target, bytes())) {
            t.way = Target::Way::Unchanged;  // nothing would change
            return t;
        }
        refuseReadOnly(path);
    }
    return t;
}

// Writes the temporary that is to take the target's place.
std::unique_ptr<Temporary> written(
    const std::filesystem::path& path, const Target& t,
    const std::function<void(const std::function<void(std::string_view)>&)>& putBytes,
    const std::optional<timespec>& modified) {
    step("создать файл", path);
    auto temporary = std::make_unique<Temporary>(t.target, path);
    if (t.replacing) {
        // The owner first: changing it may clear the set-id bits of the mode.
        if (::fchown(temporary->fd(), t.old.st_uid, t.old.st_gid) != 0) {
            // Only the superuser may give a file away; it then keeps the writer's.
        }
        if (::fchmod(temporary->fd(), t.old.st_mode & 07777) != 0) {
            fail("записать файл", path, errno);
        }
    }
    putBytes([&](std::string_view bytes) {
        if (const int error = writeAll(temporary->fd(), bytes); error != 0) {
            fail("записать файл", path, error);
        }
    });
    if (modified) {
        const timespec times[2] = {{0, UTIME_OMIT}, *modified};
        ::futimens(temporary->fd(), times);  // a time not kept is no reason to fail
    }
    if (const int error = temporary->close(); error != 0) {
        fail("записать файл", path, error);
    }
    return temporary;
}

// A second name for what stands at the target, so that it can be put back;
// empty when the file system cannot give one.
std::filesystem::path keptAside(const std::filesystem::path& target) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        const auto name = temporaryNameBeside(target);
        if (::linkat(AT_FDCWD, target.c_str(), AT_FDCWD, name.c_str(), 0) == 0) {
            return name;
        }
        if (errno != EEXIST) {
            break;
        }
    }
    return {};
}

// The replacements done so far, taken back when a later one fails.
class Replacements {
  public:
    ~Replacements() {
        for (auto it = done_.rbegin(); !committed_ && it != done_.rend(); ++it) {
            if (!it->aside.empty()) {
                ::rename(it->aside.c_str(), it->target.c_str());
            } else if (!it->existed) {
                ::unlink(it->target.c_str());
            }  // an old file the file system could not keep aside stays replaced
        }
        for (const auto& done : done_) {
            if (committed_ && !done.aside.empty()) {
                ::unlink(done.aside.c_str());
            }
        }
    }
    void replace(const std::filesystem::path& path, const Target& t, Temporary& temporary) {
        const bool present = t.replacing || S_ISLNK(t.old.st_mode);
        const auto aside = present ? keptAside(t.target) : std::filesystem::path();
        const auto undo = [&] {
            if (!aside.empty()) {
                ::unlink(aside.c_str());
            }
        };
        try {
            step("записать файл", path);
            if (replacementFails(path)) {
                fail("записать файл", path, EIO);
            }
        } catch (...) {
            undo();
            throw;
        }
        if (::rename(temporary.path().c_str(), t.target.c_str()) != 0) {
            const int error = errno;
            undo();
            fail("записать файл", path, error);
        }
        temporary.markRenamed();
        done_.push_back({t.target, aside, present});
    }
    void commit() {
        committed_ = true;
        for (const auto& done : done_) {
            flushFolderOf(done.target);
        }
    }

  private:
    struct Done {
        std::filesystem::path target;
        std::filesystem::path aside;
        bool existed;
    };
    std::vector<Done> done_;
    bool committed_ = false;
};

}  // namespace

void WritePlan::add(const std::filesystem::path& path, std::function<std::string()> bytes,
                    AtLink atLink) {
    outputs_.push_back({path, std::move(bytes), atLink, std::nullopt});
}

void WritePlan::add(const std::filesystem::path& path, std::string bytes, AtLink atLink) {
    outputs_.push_back({path, std::move(bytes), atLink, std::nullopt});
}

void WritePlan::addStreamed(const std::filesystem::path& path,
                            std::function<void(const ByteSink&)> write, AtLink atLink) {
    outputs_.push_back({path, std::move(write), atLink, std::nullopt});
}

void WritePlan::addView(const std::filesystem::path& path, std::string_view bytes, AtLink atLink) {
    outputs_.push_back({path, bytes, atLink, std::nullopt});
}

std::string_view WritePlan::bytesOf(const Output& output, std::string& made) {
    if (const auto* held = std::get_if<std::string>(&output.bytes)) {
        return *held;
    }
    if (const auto* view = std::get_if<std::string_view>(&output.bytes)) {
        return *view;
    }
    if (const auto* make = std::get_if<std::function<std::string()>>(&output.bytes)) {
        made = (*make)();
        return made;
    }
    made.clear();
    std::get<std::function<void(const ByteSink&)>>(output.bytes)(
        [&](std::string_view piece) { made.append(piece); });
    return made;
}

void WritePlan::putBytes(const Output& output, std::string& made,
                         const std::function<void(std::string_view)>& put) {
    if (const auto* write = std::get_if<std::function<void(const ByteSink&)>>(&output.bytes)) {
        (*write)(put);
    } else {
        put(bytesOf(output, made));
    }
}

void WritePlan::addCopy(const std::filesystem::path& from, const std::filesystem::path& to) {
    std::string bytes = readBytes(from);
    struct stat source {};
    std::optional<timespec> modified;
    if (::stat(from.c_str(), &source) == 0) {
        modified = source.st_mtim;
    }
    outputs_.push_back({to, std::move(bytes), AtLink::Replace, modified});
}

void WritePlan::keep(const std::filesystem::path& path) {
    kept_.push_back(path);
}

std::optional<std::string> WritePlan::clash() const {
    std::vector<Landing> landings;
    for (const Output& output : outputs_) {
        const Landing landing = landingOf(output.path, output.atLink);
        for (const auto& kept : kept_) {
            if (overlap(landing, landingOf(kept, AtLink::Follow))) {
                return "файл " + quoted(output.path) + " — это файл " + quoted(kept) +
                       ", который команда читает; он не записан поверх";
            }
        }
        for (std::size_t i = 0; i < landings.size(); ++i) {
            if (overlap(landing, landings[i])) {
                return "файлы " + quoted(outputs_[i].path) + " и " + quoted(output.path) +
                       " — один файл; команда не записала бы один поверх другого";
            }
        }
        landings.push_back(landing);
    }
    return std::nullopt;
}

std::vector<std::filesystem::path> WritePlan::commit() {
    if (outputs_.size() + kept_.size() > 1) {
        if (const auto problem = clash()) {
            failBecause("записать файл", outputs_.front().path, *problem);
        }
    }
    std::string made;
    std::vector<Target> targets;
    for (const Output& output : outputs_) {
        targets.push_back(checked(output.path, output.atLink, output.modified.has_value(),
                                  [&] { return bytesOf(output, made); }));
    }
    std::vector<std::unique_ptr<Temporary>> temporaries(outputs_.size());
    for (std::size_t i = 0; i < outputs_.size(); ++i) {
        if (targets[i].way == Target::Way::Replace) {
            temporaries[i] = written(
                outputs_[i].path, targets[i],
                [&](const auto& put) { putBytes(outputs_[i], made, put); }, outputs_[i].modified);
        }
    }
    for (std::size_t i = 0; i < outputs_.size(); ++i) {
        if (targets[i].way == Target::Way::InPlace) {
            writeInPlace(targets[i].target, bytesOf(outputs_[i], made), targets[i].waitForReader);
        }
    }
    Replacements replacements;
    for (std::size_t i = 0; i < outputs_.size(); ++i) {
        if (temporaries[i]) {
            replacements.replace(outputs_[i].path, targets[i], *temporaries[i]);
        }
    }
    replacements.commit();
    std::vector<std::filesystem::path> paths;
    for (const Output& output : outputs_) {
        paths.push_back(output.path);
    }
    return paths;
}

void writeBytes(const std::filesystem::path& path, std::string_view bytes, AtLink atLink) {
    WritePlan plan;
    plan.addView(path, bytes, atLink);
    plan.commit();
}

void writeLines(const std::filesystem::path& path, const std::vector<std::string>& lines,
                AtLink atLink) {
    writeBytes(path, joinLinesCrLf(lines), atLink);
}

void copy(const std::filesystem::path& from, const std::filesystem::path& to) {
    WritePlan plan;
    plan.addCopy(from, to);
    plan.commit();
}

}  // namespace pelgor::files
