/*
 * Starts a test program with fork and execv, each standard stream wired as its Stream asks. The
 * parent opens every descriptor and builds argv before forking, so the child only moves
 * descriptors, sets signals and limits, then executes. Reader threads fill out_ and err_ until the
 * pipes close. wait() polls ended(), kills at the deadline and joins the readers before copying
 * what they read.
 */
#include "tests/support/started_program.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

namespace kanromo::test {

namespace {

// A descriptor well above the standard ones, closed when a program is
// executed (the child moves it into place first).
int high(int fd) {
    if (fd < 0) return fd;
    // Lowest free descriptor from 10 up, so dup2 into 0 to 2 in the child cannot overwrite another
    // prepared descriptor, even when the test process itself has 0, 1 or 2 closed.
    int moved = fcntl(fd, F_DUPFD_CLOEXEC, 10);
    close(fd);
    return moved;
}

// Opens what the stream of the program (0, 1 or 2) gets; -1 for a closed
// one. A captured stream's reading end goes to `reader`.
int open_stream(Stream stream, int which, int& reader) {
    // Standard input is opened for reading and output and error for writing.
    const int write_or_read = which == STDIN_FILENO ? O_RDONLY : O_WRONLY;
    int p[2];
    switch (stream) {
        case Stream::NullDevice:
            return high(open("/dev/null", write_or_read | O_CLOEXEC));
        case Stream::Closed:
            return -1;
        case Stream::FullDevice:
            return high(open("/dev/full", write_or_read | O_CLOEXEC));
        case Stream::Captured:
            if (pipe2(p, O_CLOEXEC) != 0) return -1;
            reader = high(p[0]);
            return high(p[1]);
        case Stream::ReaderGone:
            if (pipe2(p, O_CLOEXEC) != 0) return -1;
            // With no reader left, the program's first write gets EPIPE, or SIGPIPE, which the
            // child resets to its default below.
            close(p[0]);
            return high(p[1]);
    }
    return -1;
}

void read_to_end(int fd, std::string* into) {
    char buffer[4096];
    // read returns 0 only once every write end is closed, which needs the parent's copy closed
    // after the fork.
    for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) != 0;) {
        if (n < 0) {
            if (errno == EINTR) continue;
            break;
        }
        into->append(buffer, static_cast<size_t>(n));
    }
    close(fd);
}

}  // namespace

StartedProgram::StartedProgram(const ProgramSetup& setup) {
    int fds[3];
    int readers[3] = {-1, -1, -1};
    const Stream streams[3] = {setup.in, setup.out, setup.err};
    for (int i = 0; i < 3; ++i) {
        // Standard input is never captured.
        const Stream stream = i == STDIN_FILENO && streams[i] == Stream::Captured ? Stream::NullDevice : streams[i];
        fds[i] = open_stream(stream, i, readers[i]);
    }
    // Everything the child needs, prepared before it exists.
    const std::string dir = setup.dir.string();
    // Built before fork, since the child must not allocate; execv needs non-const pointers, hence
    // the copy.
    std::vector<std::string> args = setup.args;
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    const rlim_t limit = static_cast<rlim_t>(setup.file_size_limit);

    pid_ = fork();
    if (pid_ == 0) {
        // The child: only calls that are safe between fork and exec.
        if (chdir(dir.c_str()) != 0) _exit(127);
        for (int i = 0; i < 3; ++i)
            if (fds[i] >= 0 && dup2(fds[i], i) < 0) _exit(127);
        // After the dup2 calls, a Closed stream, or one whose open failed, leaves that standard
        // descriptor closed.
        for (int i = 0; i < 3; ++i)
            if (fds[i] < 0) close(i);
        struct sigaction action {};
        action.sa_handler = SIG_DFL;
        sigaction(SIGPIPE, &action, nullptr);
        if (setup.file_size_limit >= 0) {
            // A write beyond the limit then fails (EFBIG) instead of killing.
            rlimit r{limit, limit};
            if (setrlimit(RLIMIT_FSIZE, &r) != 0) _exit(127);
            // An ignored signal stays ignored across execv, so the program inherits it.
            action.sa_handler = SIG_IGN;
            sigaction(SIGXFSZ, &action, nullptr);
        }
        // argv[0] is taken as a path with no PATH search; exit code 127 marks any failure in the
        // child.
        execv(argv[0], argv.data());
        _exit(127);
    }
    // Without this the readers would never see end of file.
    for (int fd : fds)
        if (fd >= 0) close(fd);
    out_ = std::make_unique<std::string>();
    err_ = std::make_unique<std::string>();
    if (readers[1] >= 0) out_reader_ = std::thread(read_to_end, readers[1], out_.get());
    if (readers[2] >= 0) err_reader_ = std::thread(read_to_end, readers[2], err_.get());
}

StartedProgram::~StartedProgram() {
    if (pid_ > 0 && !ended()) {
        kill(pid_, SIGKILL);
        kill(pid_, SIGCONT);
        waitpid(pid_, &status_, 0);
    }
    if (out_reader_.joinable()) out_reader_.join();
    if (err_reader_.joinable()) err_reader_.join();
}

void StartedProgram::send(int signal_number) const {
    if (pid_ > 0) kill(pid_, signal_number);
}

bool StartedProgram::ended() {
    if (pid_ <= 0) return true;
    // reaped_ keeps the pid from being waited for a second time.
    if (!reaped_ && waitpid(pid_, &status_, WNOHANG) == pid_) reaped_ = true;
    return reaped_;
}

ProgramEnd StartedProgram::wait(std::chrono::milliseconds limit) {
    ProgramEnd end;
    // When fork failed, the end has exit code -1, signal 0 and empty output.
    if (pid_ <= 0) return end;
    const auto until = std::chrono::steady_clock::now() + limit;
    while (!ended()) {
        if (std::chrono::steady_clock::now() >= until) {
            end.timed_out = true;
            kill(pid_, SIGKILL);
            kill(pid_, SIGCONT);
            waitpid(pid_, &status_, 0);
            reaped_ = true;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // Joined before out_ and err_ are copied, so no thread is still writing them.
    if (out_reader_.joinable()) out_reader_.join();
    if (err_reader_.joinable()) err_reader_.join();
    if (WIFEXITED(status_)) end.exit_code = WEXITSTATUS(status_);
    // A timed-out run reports SIGKILL here, with exit code -1.
    if (WIFSIGNALED(status_)) end.signal = WTERMSIG(status_);
    end.out = *out_;
    end.err = *err_;
    return end;
}

ProgramEnd run_started(const ProgramSetup& setup, std::chrono::milliseconds limit) {
    StartedProgram program(setup);
    return program.wait(limit);
}

}  // namespace kanromo::test
