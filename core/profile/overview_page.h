#pragma once
// The overview page of a case: the least effective head of every loop and
// route as a bar, the worst first, with the least head asked for marked;
// bars below it are drawn in the shortfall colour.

#include "core/profile/drawing.h"
#include "core/profile/profile_page.h"
#include "core/results/run_results.h"

namespace kanromo::profile {

Page overview_page(const CaseResults& case_results, const PageHeading& heading, double min_head);

}  // namespace kanromo::profile
