// Number fields that hold text: the reader takes them as 0 without a word.
// Most often a record has a field too few or too many and the fields after
// it have slid into the wrong places, or a list ran into the next section's
// comment lines.

#include "core/check/check_scope.h"

namespace kanromo {

void check_number_fields(CheckScope& s) {
    size_t next_section = 0;
    std::string section;
    for (size_t i = 0; i < s.trace.fields.size(); ++i) {
        while (next_section < s.trace.sections.size() && s.trace.sections[next_section].first_field <= i)
            section = s.trace.sections[next_section++].name;
        const TracedField& f = s.trace.fields[i];
        if (!f.not_a_number) continue;
        s.add(Severity::Warning, section, static_cast<long long>(i), "",
              "数値の欄に「" + f.text +
                  "」とあり、0 として読まれます。数値を書くか、この前の欄の数が記録の欄の数と合っているか確かめてください。");
    }
}

}  // namespace kanromo
