/*
 * Gives the calculation disk files and the local time: a file is read whole into a string, and a
 * report file is written through a truncating binary stream whose errors surface from write and
 * close.
 */
#include "app/local_services.h"

#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace kanromo {

namespace {

class DiskReportFile : public ReportFile {
public:
    explicit DiskReportFile(const std::string& path) : out_(path, std::ios::binary | std::ios::trunc) {}
    bool is_open() const { return out_.is_open(); }
    bool write(const std::string& bytes) override {
        out_.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        return static_cast<bool>(out_);
    }
    bool close() override {
        out_.flush();
        bool ok = static_cast<bool>(out_);
        out_.close();
        // ok covers failed writes and the flush; the fail check after close covers the close
        // itself.
        return ok && !out_.fail();
    }

private:
    std::ofstream out_;
};

}  // namespace

std::optional<std::string> DiskFileSystem::read_file(const std::string& path) {
    std::error_code error;
    // A directory is refused outright; the error_code form keeps a missing path from throwing.
    if (std::filesystem::is_directory(path, error)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return bytes.str();
}

std::unique_ptr<ReportFile> DiskFileSystem::create_file(const std::string& path) {
    auto file = std::make_unique<DiskReportFile>(path);
    // Returns nullptr when the file cannot be created or truncated.
    if (!file->is_open()) return nullptr;
    return file;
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
