#pragma once
// A file that replaces another one whole: the report text file and the PDF
// file. It is written under a temporary name in the target's folder
// ("出力結果.txt.書き込み中-Xy3k9Q") and renamed over the target only when it
// is complete, so that the target always holds either the previous file or
// the whole new one: a run that is killed, or whose writing fails, leaves the
// previous file as it was. A symbolic link under the target's name is
// replaced by the new file; the file it points to is not touched.
//
// A temporary file that a killed run left behind is removed by the next run
// that writes the same target. While a run writes, it holds a lock on its
// temporary file, so that a run beside it in the same folder leaves that
// file alone.
//
// A target that is a named pipe or a device has no content to keep: it is
// written directly, as before, but opened without waiting, so that a pipe
// without a reader fails at once instead of blocking the run.

#include <memory>
#include <string>

namespace kanromo::host {

// What the name of a temporary file carries between the target's name and
// its random suffix.
inline constexpr const char* kUnfinishedFileMarker = ".書き込み中-";

class FileReplacement {
public:
    // Starts the replacement of `target`: removes the temporary files of
    // killed runs and creates a new one (or opens the pipe or device). nullptr,
    // with errno set, when that fails: among others when the target is a
    // folder, or a file that this user may not write (as when writing it
    // in place).
    static std::unique_ptr<FileReplacement> open(const std::string& target);
    ~FileReplacement();  // a replacement neither committed nor discarded is discarded

    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;

    // The open file (owned here; closed by commit or discard): the temporary
    // file open for reading and writing, or the pipe or device for writing.
    int descriptor() const { return fd_; }
    // The path of the file being written: the temporary file, or the target
    // itself when it is a pipe or a device.
    const std::string& writing_path() const { return writing_path_; }
    // True when the target is written in place (a pipe or a device).
    bool direct() const { return direct_; }

    // Puts the written file in the target's place: flushed to the disk, then
    // renamed over the target. false (errno set) when that fails; the target
    // then stays as it was and the temporary file is removed.
    bool commit();
    // Removes the temporary file; the target stays as it was.
    void discard();

private:
    FileReplacement() = default;

    int fd_ = -1;
    std::string target_;
    std::string writing_path_;
    bool direct_ = false;
};

// The temporary files of killed runs beside `target` that no running
// program holds, removed; returns how many.
int remove_unfinished_files(const std::string& target);

}  // namespace kanromo::host
