#pragma once
// The exit code of a data-file check by its worst finding: 0 nothing worse
// than 注意, 4 a 警告, 1 an エラー (1 also for a file that cannot be read,
// 3 for a wrong command line).

#include "core/check/check_finding.h"

namespace kanromo {

constexpr int kCheckExitClean = 0;
constexpr int kCheckExitError = 1;
constexpr int kCheckExitUsage = 3;
constexpr int kCheckExitWarning = 4;

inline int check_exit_code(Severity worst) {
    switch (worst) {
        case Severity::Error:
            return kCheckExitError;
        case Severity::Warning:
            return kCheckExitWarning;
        case Severity::Note:
            break;
    }
    return kCheckExitClean;
}

}  // namespace kanromo
