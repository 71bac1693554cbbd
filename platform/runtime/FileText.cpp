/*
 * Reads and writes whole files through POSIX descriptors and puts the reason for a failure in
 * `error`. Read checks the kind and size of what it opened before it takes any bytes; Write goes
 * through writing, syncing and closing, and keeps the first failure.
 */
#include "platform/runtime/FileText.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

std::string SystemError(int error) {
    return std::strerror(error);
}

// Why a file of this kind is not read as a text.
std::string KindProblem(const struct stat& info) {
    if (S_ISDIR(info.st_mode)) return "is a folder, not a file";
    if (S_ISFIFO(info.st_mode)) return "is a FIFO, not a regular file";
    if (S_ISCHR(info.st_mode) || S_ISBLK(info.st_mode)) return "is a device, not a regular file";
    if (!S_ISREG(info.st_mode)) return "is not a regular file";
    return "";
}

struct Descriptor {
    int fd = -1;
    ~Descriptor() {
        if (fd >= 0) close(fd);
    }
};

}  // namespace

std::optional<std::string> FileText::Read(const std::string& file, std::string& error,
                                          size_t limit) {
    // Not blocking: opening a FIFO for reading waits for a writer otherwise.
    Descriptor in{open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)};
    if (in.fd < 0) {
        error = "cannot be read: " + SystemError(errno);
        return std::nullopt;
    }
    struct stat info {};
    // Asks the open descriptor rather than the path, so the file checked is the file read even if
    // the path is replaced meanwhile.
    if (fstat(in.fd, &info) != 0) {
        error = "cannot be read: " + SystemError(errno);
        return std::nullopt;
    }
    // An empty reason means a regular file, so a read that succeeds leaves `error` empty.
    error = KindProblem(info);
    if (!error.empty()) return std::nullopt;
    const auto tooLarge = [&] {
        error = "is larger than " + std::to_string(limit) + " bytes";
        return std::nullopt;
    };
    if (static_cast<size_t>(info.st_size) > limit) return tooLarge();
    std::string text;
    char buffer[65536];
    while (true) {
        const ssize_t got = read(in.fd, buffer, sizeof buffer);
        if (got == 0) break;
        if (got < 0) {
            if (errno == EINTR) continue;
            error = "cannot be read: " + SystemError(errno);
            return std::nullopt;
        }
        // The file may have grown since it was measured.
        if (text.size() + static_cast<size_t>(got) > limit) return tooLarge();
        text.append(buffer, static_cast<size_t>(got));
    }
    return text;
}

bool FileText::Write(const std::string& file, const std::string& bytes, std::string& error) {
    // Not blocking at the open: a FIFO without a reader is refused instead of waited on.
    Descriptor out{open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NONBLOCK | O_CLOEXEC, 0644)};
    if (out.fd < 0) {
        error = errno == ENXIO ? "is a FIFO without a reader" : SystemError(errno);
        return false;
    }
    // Only the open had to be non-blocking; from here a full pipe makes write wait instead of
    // failing with EAGAIN.
    fcntl(out.fd, F_SETFL, fcntl(out.fd, F_GETFL) & ~O_NONBLOCK);
    struct stat info {};
    const bool regular = fstat(out.fd, &info) == 0 && S_ISREG(info.st_mode);
    size_t done = 0;
    int failure = 0;
    while (done < bytes.size() && failure == 0) {
        // One call may take only part of the bytes; `done` moves on by that part, and an
        // interrupted call is repeated.
        const ssize_t put = write(out.fd, bytes.data() + done, bytes.size() - done);
        if (put < 0 && errno != EINTR) failure = errno;
        if (put > 0) done += static_cast<size_t>(put);
    }
    // A pipe cannot be synced and would report an error here.
    if (failure == 0 && regular && fsync(out.fd) != 0) failure = errno;
    const int fd = out.fd;
    // Taken from the Descriptor so that its destructor does not close the number again; closing by
    // hand lets an error reported only at close count as a failure.
    out.fd = -1;
    if (close(fd) != 0 && failure == 0) failure = errno;
    if (failure == 0) return true;
    error = SystemError(failure);
    if (regular) unlink(file.c_str());
    return false;
}
