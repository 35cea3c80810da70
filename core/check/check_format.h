#pragma once
// The findings of the data-file check as text for a person and as JSON for
// editors and scripts.

#include <string>
#include <vector>

#include "core/check/check_finding.h"

namespace kanromo {

// One line per finding (UTF-8, "\n" ends):
//   <line>行 <field>欄  <severity>  [<section>] <element>: <message>
// then the summary line "エラー n 件、警告 n 件、注意 n 件".
std::string findings_text(const std::vector<CheckFinding>& findings);

// A JSON array of objects, one per finding, in the order given:
//   {"severity": "エラー"|"警告"|"注意", "level": "error"|"warning"|"note",
//    "line": n, "field": n, "section": "...", "element": "...", "message": "..."}
// line and field are 0 when the finding concerns the whole file or line.
std::string findings_json(const std::vector<CheckFinding>& findings);

}  // namespace kanromo
