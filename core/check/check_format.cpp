/*
 * Renders check findings in two forms: a text listing with one line per finding and a closing
 * tally by severity, and a JSON array whose strings pass through a local escaper. Both keep the
 * findings in the order they are given and build the whole output in one string.
 */
#include "core/check/check_format.h"

#include <cstdio>

namespace kanromo {

namespace {

// Note, and any value outside the three enumerators, falls through to "note", the same way
// severity_word falls through to "注意".
const char* level_word(Severity s) {
    switch (s) {
        case Severity::Error:
            return "error";
        case Severity::Warning:
            return "warning";
        case Severity::Note:
            break;
    }
    return "note";
}

// A JSON string: quotes, backslashes and control characters escaped; other
// bytes (UTF-8) as they are.
std::string json_string(const std::string& text) {
    std::string out = "\"";
    for (unsigned char c : text) {
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (c < 0x20) {
                    char buffer[8];
                    std::snprintf(buffer, sizeof buffer, "\\u%04x", c);
                    out += buffer;
                } else {
                    out += static_cast<char>(c);
                }
        }
    }
    return out + "\"";
}

}  // namespace

std::string findings_text(const std::vector<CheckFinding>& findings) {
    std::string out;
    // Indexed directly by the severity's value (1 to 3), so slot 0 is never counted; that is why
    // there are four slots for three severities.
    long long counts[4] = {0, 0, 0, 0};
    for (const CheckFinding& f : findings) {
        counts[static_cast<int>(f.severity)] += 1;
        std::string where = f.line > 0 ? std::to_string(f.line) + "行" : "ファイル";
        if (f.line > 0 && f.field > 0) where += " " + std::to_string(f.field) + "欄";
        out += where + "  " + severity_word(f.severity) + "  ";
        if (!f.section.empty()) out += "[" + f.section + "] ";
        if (!f.element.empty()) out += f.element + ": ";
        out += f.message + "\n";
    }
    out += "エラー " + std::to_string(counts[static_cast<int>(Severity::Error)]) + " 件、警告 " +
           std::to_string(counts[static_cast<int>(Severity::Warning)]) + " 件、注意 " +
           std::to_string(counts[static_cast<int>(Severity::Note)]) + " 件\n";
    return out;
}

std::string findings_json(const std::vector<CheckFinding>& findings) {
    std::string out = "[";
    for (size_t i = 0; i < findings.size(); ++i) {
        const CheckFinding& f = findings[i];
        // The separator comes before each object, so the first object has no leading comma.
        out += i == 0 ? "\n" : ",\n";
        out += "  {\"severity\": " + json_string(severity_word(f.severity)) +
               ", \"level\": " + json_string(level_word(f.severity)) + ", \"line\": " + std::to_string(f.line) +
               ", \"field\": " + std::to_string(f.field) + ", \"section\": " + json_string(f.section) +
               ", \"element\": " + json_string(f.element) + ", \"message\": " + json_string(f.message) + "}";
    }
    // An empty list gives "[]" on one line; otherwise the closing bracket stands on its own line.
    return out + (findings.empty() ? "]\n" : "\n]\n");
}

}  // namespace kanromo
