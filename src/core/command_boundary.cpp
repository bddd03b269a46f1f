#include "core/command_boundary.hpp"

#include <exception>
#include <new>

#include "core/errors.hpp"
#include "core/folder_lock.hpp"

namespace pelgor {

ClickOutcome runAtBoundary(const std::function<CommandResult()>& command,
                           const BoundaryMessages& messages) {
    try {
        return command() == CommandResult::Completed ? ClickOutcome::Completed
                                                     : ClickOutcome::Stopped;
    } catch (const FolderBusy& busy) {
        messages.inform(busy.what());
        return ClickOutcome::Stopped;
    } catch (const IoError& error) {
        messages.showError(error.what());
    } catch (const ConversionError& error) {
        messages.showError(error.what());
    } catch (const std::bad_alloc&) {
        messages.showError("Недостаточно памяти для выполнения команды");
    } catch (const std::exception& error) {
        messages.showError(std::string("Внутренняя ошибка программы: ") + error.what());
    }
    return ClickOutcome::Failed;
}

ClickOutcome writeAtBoundary(const std::filesystem::path& folder,
                             const std::function<CommandResult()>& command,
                             const BoundaryMessages& messages) {
    return runAtBoundary(
        [&] {
            const FolderLock lock(folder);
            return command();
        },
        messages);
}

}  // namespace pelgor
