#include "programs/host/system_services.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <ctime>

#include "core/model/data_file.h"
#include "programs/host/file_replacement.h"

namespace kanromo {

namespace {

// The report file: plain C streams (a run that writes its report to a file
// needs none of the C++ stream and locale machinery) over the file that
// replaces the previous report when it is closed. A write that fails makes
// the closing give up the new file: the previous report stays.
class DiskReportFile : public ReportFile {
public:
    DiskReportFile(std::unique_ptr<host::FileReplacement> replacement, std::FILE* file)
        : replacement_(std::move(replacement)), file_(file) {}
    ~DiskReportFile() override {
        // Never closed: the new file is given up with the replacement.
        if (file_) std::fclose(file_);
    }
    bool write(const std::string& bytes) override {
        if (!file_ || failed_) return false;
        failed_ = std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size();
        return !failed_;
    }
    bool close() override {
        if (!file_) return false;
        bool ok = !failed_ && std::fflush(file_) == 0 && !std::ferror(file_);
        ok = std::fclose(file_) == 0 && ok;
        file_ = nullptr;
        if (!ok) {
            replacement_->discard();
            return false;
        }
        return replacement_->commit();
    }

private:
    std::unique_ptr<host::FileReplacement> replacement_;
    std::FILE* file_;
    bool failed_ = false;
};

}  // namespace

std::optional<std::string> DiskFileSystem::read_file(const std::string& path) {
    struct stat info;
    if (stat(path.c_str(), &info) != 0 || S_ISDIR(info.st_mode)) return std::nullopt;
    std::FILE* in = std::fopen(path.c_str(), "rb");
    if (!in) return std::nullopt;
    // Never more than one byte beyond the limit of a data file (the run
    // then ends saying the file is too large): a device or a pipe that never
    // ends costs no more than that. A plain file is read straight into a
    // text of its size; a pipe, a grown file, in pieces.
    const size_t most = kMaxDataFileBytes + 1;
    std::string bytes(S_ISREG(info.st_mode) ? std::min(static_cast<size_t>(info.st_size), most) : 0, '\0');
    bytes.resize(std::fread(bytes.data(), 1, bytes.size(), in));
    char buffer[4096];
    for (size_t n;
         bytes.size() < most && (n = std::fread(buffer, 1, std::min(sizeof buffer, most - bytes.size()), in)) > 0;)
        bytes.append(buffer, n);
    bool failed = std::ferror(in) != 0;
    std::fclose(in);
    if (failed) return std::nullopt;
    return bytes;
}

std::unique_ptr<ReportFile> DiskFileSystem::create_file(const std::string& path) {
    std::unique_ptr<host::FileReplacement> replacement = host::FileReplacement::open(path);
    if (!replacement) return nullptr;
    std::FILE* out = nullptr;
    int fd = fcntl(replacement->descriptor(), F_DUPFD_CLOEXEC, STDERR_FILENO + 1);
    if (fd >= 0 && !(out = fdopen(fd, "wb"))) close(fd);
    if (!out) return nullptr;
    return std::make_unique<DiskReportFile>(std::move(replacement), out);
}

std::string SystemClock::time_of_day() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char buffer[16];
    std::strftime(buffer, sizeof buffer, "%H:%M:%S", &local);
    return buffer;
}

}  // namespace kanromo
