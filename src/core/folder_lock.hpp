#pragma once

#include <chrono>
#include <filesystem>
#include <stdexcept>

namespace pelgor {

// The folder's lock could not be taken: another program (a second window,
// pelgor-cli, a script) kept it for longer than the wait, or the lock file
// cannot be opened or locked. The message names the folder, and the lock
// file when it is the cause.
class FolderBusy : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The name of the lock file in a working folder. It stays there: removing it
// while another program waits on it would let two programs in at once.
inline constexpr std::string_view FolderLockFile = ".pelgor.lock";

// One writer per folder: an exclusive advisory lock on the folder's lock
// file, held while the object lives and released by the system when the
// program dies. A folder where the lock file cannot be created (one the user
// may only read) is not locked: nothing can be written there anyway. Any
// other failure to lock stops the command: no lock, no write. The lock file
// is created usable by everyone the folder lets write, whatever the umask.
// Once the lock is held, the temporaries a killed program left are removed.
class FolderLock {
  public:
    // Waits for the lock up to the wait set below; throws FolderBusy when it
    // stays taken.
    explicit FolderLock(const std::filesystem::path& folder);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    // How long a second program waits before it refuses (5 s; tests shorten it).
    static void setWait(std::chrono::milliseconds wait);

  private:
    int fd_ = -1;
};

}  // namespace pelgor
