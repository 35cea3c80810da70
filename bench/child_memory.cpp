/*
 * Starts a program with fork and execv and waits for it with wait4, which returns both its exit
 * status and its resource usage, including the peak resident size. A failed fork or wait leaves
 * the ChildRun defaults, a peak of 0 and an exit code of −1.
 */
#include "bench/child_memory.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace kanromo::bench {

ChildRun run_child(const std::vector<std::string>& argv, const std::string& directory) {
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    ChildRun run;
    pid_t pid = fork();
    if (pid < 0) return run;
    if (pid == 0) {
        // Only standard input and output go to /dev/null, so the child's error output still
        // reaches the bench's standard error.
        int null = open("/dev/null", O_RDWR);
        if (null >= 0) {
            dup2(null, STDIN_FILENO);
            dup2(null, STDOUT_FILENO);
        }
        // In the child, a failed chdir or execv ends it with 127. execv takes args[0] as a path,
        // with no search of PATH.
        if (chdir(directory.c_str()) != 0) _exit(127);
        execv(args[0], args.data());
        _exit(127);
    }
    int status = 0;
    struct rusage usage {};
    if (wait4(pid, &status, 0, &usage) != pid) return run;
    run.peak_kib = usage.ru_maxrss;
    run.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

}  // namespace kanromo::bench
