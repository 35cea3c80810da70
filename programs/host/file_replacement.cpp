#include "programs/host/file_replacement.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>

namespace kanromo::host {

namespace {

constexpr size_t kSuffixLength = 6;

std::string folder_of(const std::string& path) {
    size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string name_of(const std::string& path) {
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Six letters and digits, from the system's random source (or, should it
// fail, from the clock and the process number).
std::string random_suffix() {
    static const char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    unsigned char bytes[kSuffixLength];
    if (getrandom(bytes, sizeof bytes, GRND_NONBLOCK) != static_cast<ssize_t>(sizeof bytes)) {
        timespec now{};
        clock_gettime(CLOCK_MONOTONIC, &now);
        unsigned long long mix = static_cast<unsigned long long>(now.tv_nsec) * 2654435761u ^
                                 static_cast<unsigned long long>(getpid()) << 20;
        for (unsigned char& b : bytes) b = static_cast<unsigned char>(mix >>= 7);
    }
    std::string suffix;
    for (unsigned char b : bytes) suffix += kLetters[b % (sizeof kLetters - 1)];
    return suffix;
}

// A descriptor above the three standard ones: a program started with one
// of them closed must not get its output written into the file.
int above_standard_descriptors(int fd) {
    if (fd < 0 || fd > STDERR_FILENO) return fd;
    int moved = fcntl(fd, F_DUPFD_CLOEXEC, STDERR_FILENO + 1);
    int saved = errno;
    close(fd);
    errno = saved;
    return moved;
}

bool is_pipe_or_device(mode_t mode) { return S_ISFIFO(mode) || S_ISCHR(mode) || S_ISBLK(mode) || S_ISSOCK(mode); }

}  // namespace

int remove_unfinished_files(const std::string& target) {
    const std::string prefix = name_of(target) + kUnfinishedFileMarker;
    DIR* dir = opendir(folder_of(target).c_str());
    if (!dir) return 0;
    int removed = 0;
    while (const dirent* entry = readdir(dir)) {
        const std::string name = entry->d_name;
        if (name.size() != prefix.size() + kSuffixLength || name.compare(0, prefix.size(), prefix) != 0) continue;
        int fd = openat(dirfd(dir), name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (fd < 0) continue;
        // Only a plain file that no running program holds locked.
        struct stat info;
        if (fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && flock(fd, LOCK_EX | LOCK_NB) == 0 &&
            unlinkat(dirfd(dir), name.c_str(), 0) == 0)
            ++removed;
        close(fd);
    }
    closedir(dir);
    return removed;
}

std::unique_ptr<FileReplacement> FileReplacement::open(const std::string& target) {
    std::unique_ptr<FileReplacement> r(new FileReplacement);
    r->target_ = target;
    struct stat existing;
    bool exists = lstat(target.c_str(), &existing) == 0;
    if (!exists && errno != ENOENT) return nullptr;
    if (exists && S_ISDIR(existing.st_mode)) {
        errno = EISDIR;
        return nullptr;
    }
    if (exists && is_pipe_or_device(existing.st_mode)) {
        // Opened without waiting for a reader; then writes wait as usual.
        int fd = ::open(target.c_str(), O_WRONLY | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC);
        fd = above_standard_descriptors(fd);
        if (fd < 0) return nullptr;
        int flags = fcntl(fd, F_GETFL);
        if (flags == -1 || fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) == -1) {
            int saved = errno;
            close(fd);
            errno = saved;
            return nullptr;
        }
        r->fd_ = fd;
        r->writing_path_ = target;
        r->direct_ = true;
        return r;
    }
    // A file this user could not write in place is not replaced either; a
    // replacing file keeps the permissions of the one it replaces.
    bool keep_mode = exists && S_ISREG(existing.st_mode);
    if (keep_mode && faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0) return nullptr;

    remove_unfinished_files(target);
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string path = target + kUnfinishedFileMarker + random_suffix();
        // Open for reading too: a file written by someone else (the PDF
        // file, by Qt) is read back before it replaces the target.
        int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC, 0666);
        if (fd < 0 && errno == EEXIST) continue;
        fd = above_standard_descriptors(fd);
        if (fd < 0) return nullptr;
        // Locked at once; should another run have taken the fresh file for
        // a leftover in between, the name no longer leads to it: another
        // name is tried.
        struct stat mine, named;
        if (flock(fd, LOCK_EX | LOCK_NB) != 0 || fstat(fd, &mine) != 0 || lstat(path.c_str(), &named) != 0 ||
            mine.st_dev != named.st_dev || mine.st_ino != named.st_ino) {
            close(fd);
            continue;
        }
        if (keep_mode) fchmod(fd, existing.st_mode & 07777);
        r->fd_ = fd;
        r->writing_path_ = path;
        return r;
    }
    errno = EEXIST;
    return nullptr;
}

FileReplacement::~FileReplacement() { discard(); }

bool FileReplacement::commit() {
    if (fd_ < 0) {
        errno = EBADF;
        return false;
    }
    if (direct_) {
        int rc = close(fd_);
        fd_ = -1;
        return rc == 0;
    }
    if (fsync(fd_) != 0 || rename(writing_path_.c_str(), target_.c_str()) != 0) {
        int saved = errno;
        discard();
        errno = saved;
        return false;
    }
    close(fd_);
    fd_ = -1;
    return true;
}

void FileReplacement::discard() {
    if (fd_ < 0) return;
    if (!direct_) unlink(writing_path_.c_str());
    close(fd_);
    fd_ = -1;
}

}  // namespace kanromo::host
