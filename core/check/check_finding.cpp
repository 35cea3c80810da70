/*
 * Maps a severity to its Japanese word and finds the worst severity of a list, relying on the
 * enum's numeric order Note < Warning < Error.
 */
#include "core/check/check_finding.h"

#include <algorithm>

namespace kanromo {

const char* severity_word(Severity s) {
    switch (s) {
        case Severity::Error:
            return "エラー";
        case Severity::Warning:
            return "警告";
        case Severity::Note:
            break;
    }
    return "注意";
}

Severity worst_severity(const std::vector<CheckFinding>& findings) {
    Severity worst = Severity::Note;
    for (const CheckFinding& f : findings) worst = std::max(worst, f.severity);
    return worst;
}

}  // namespace kanromo
