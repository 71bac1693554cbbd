#pragma once

#include <cstddef>
#include <optional>
#include <string>

// The one read of a file of outside input (tables, level files, tutorial scripts, sim scripts)
// and the one write of a file the game makes: only a regular file is read, up to a size limit,
// and neither blocks on a FIFO or a device.
class FileText {
  public:
    // The largest file read when the caller names no other limit.
    static constexpr size_t kLargest = 8 * 1024 * 1024;

    // The whole text of a regular file of at most `limit` bytes; nullopt with the reason in
    // `error` ("is a folder, not a file", "is larger than ... bytes", ...).
    static std::optional<std::string> Read(const std::string& file, std::string& error,
                                           size_t limit = kLargest);
    // Writes `bytes` as the whole file, synced; false with the reason in `error` when any part
    // cannot be written (a full disk, a FIFO without a reader). A cut regular file is removed.
    static bool Write(const std::string& file, const std::string& bytes, std::string& error);
};
