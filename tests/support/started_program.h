#pragma once
// Starts a program of the project as its own process with each standard
// stream and limit set up as a shell or a machine may leave them: a closed
// descriptor, a full device, a pipe whose reader has gone, a file size limit.
// The test can stop, signal and wait for it.

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace kanromo::test {

// Where a standard stream of the program goes.
enum class Stream {
    NullDevice,  // /dev/null
    Closed,      // no descriptor at all, as `>&-` leaves it
    Captured,    // a pipe that the test reads to the end (not a file: no file size limit)
    FullDevice,  // /dev/full: every write fails for want of space
    ReaderGone,  // a pipe whose reading end is closed before the program starts
};

struct ProgramSetup {
    std::filesystem::path dir;      // the working folder
    std::vector<std::string> args;  // args[0]: the program
    Stream in = Stream::NullDevice;
    Stream out = Stream::Captured;
    Stream err = Stream::Captured;
    long long file_size_limit = -1;  // the largest file the program may write (bytes), -1 none
};

struct ProgramEnd {
    int exit_code = -1;      // -1 when a signal ended it
    int signal = 0;          // the signal that ended it, 0 when it exited
    bool timed_out = false;  // still running at the limit: killed
    std::string out, err;    // the captured streams
};

class StartedProgram {
public:
    explicit StartedProgram(const ProgramSetup& setup);
    ~StartedProgram();  // a program still running is killed
    StartedProgram(const StartedProgram&) = delete;
    StartedProgram& operator=(const StartedProgram&) = delete;

    bool started() const { return pid_ > 0; }
    void send(int signal_number) const;
    // Whether it has ended (then wait() returns at once).
    bool ended();
    // Waits for the end; after `limit` the program is killed and the end
    // says it timed out.
    ProgramEnd wait(std::chrono::milliseconds limit = std::chrono::seconds(60));

private:
    pid_t pid_ = -1;
    int status_ = 0;
    bool reaped_ = false;
    // The readers of the captured streams and what they read.
    std::unique_ptr<std::string> out_, err_;
    std::thread out_reader_, err_reader_;
};

// Starts the program and waits for its end.
ProgramEnd run_started(const ProgramSetup& setup, std::chrono::milliseconds limit = std::chrono::seconds(60));

}  // namespace kanromo::test
