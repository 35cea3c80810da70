#pragma once
// One finding of the data-file check: how grave it is, where in the data
// file it stands and what to mend.

#include <string>
#include <vector>

namespace kanromo {

// 注意: the run is right but does more work than needed; 警告: the run goes
// on and may compute something other than meant; エラー: the run computes
// something wrong or stops.
enum class Severity { Note = 1, Warning = 2, Error = 3 };

struct CheckFinding {
    Severity severity = Severity::Note;
    long long line = 0;   // line of the data file, from 1; 0 = the file as a whole
    long long field = 0;  // field on that line, from 1; 0 = the whole line
    std::string section;  // the section, as the readers name it ("節点接続")
    std::string element;  // the node, pipe or loop concerned ("節点 3", "管路 2 → 3", "管網 2"), or empty
    std::string message;  // one sentence: what is wrong and how to mend it
};

// The word of a severity: "注意", "警告", "エラー".
const char* severity_word(Severity s);

// The worst severity among the findings; none found gives nothing worse
// than Note.
Severity worst_severity(const std::vector<CheckFinding>& findings);

}  // namespace kanromo
