#pragma once
// The exit code of a program after its calculation: 0 normal end, 1 ended
// through the error exit, 2 ended by "いいえ".

#include "core/calculation.h"

namespace kanromo {

inline int exit_code(RunOutcome outcome) {
    switch (outcome) {
        case RunOutcome::Finished:
            return 0;
        case RunOutcome::ErrorExit:
            return 1;
        case RunOutcome::EndedByNo:
            return 2;
    }
    return 1;
}

}  // namespace kanromo
