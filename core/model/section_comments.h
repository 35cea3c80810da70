#pragma once

#include <string_view>

namespace kanromo {

struct RunContext;

// Reads the comment lines of the section that starts at the current position,
// up to and including the marker field "*". `section` names the section for
// the error detail while it is read.
void skip_section_comments(RunContext& ctx, std::string_view section);

}  // namespace kanromo
