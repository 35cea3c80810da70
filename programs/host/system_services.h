#pragma once
// Services of a run on this machine: files on disk and the system clock.
// The data file is read up to its limit (kMaxDataFileBytes, one byte more
// tells that it is too large); the report file replaces the previous one
// whole when it is closed (file_replacement.h).

#include "core/model/services.h"

namespace kanromo {

class DiskFileSystem : public FileSystem {
public:
    std::optional<std::string> read_file(const std::string& path) override;
    std::unique_ptr<ReportFile> create_file(const std::string& path) override;
};

class SystemClock : public Clock {
public:
    std::string time_of_day() override;
};

}  // namespace kanromo
