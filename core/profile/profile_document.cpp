/*
 * Gathers the pages of every final-pass case into one document, an overview page first and then a
 * profile page per loop with links, and stamps each page with its number.
 */
#include "core/profile/profile_document.h"

#include <string>

#include "core/profile/line_view.h"
#include "core/profile/overview_page.h"
#include "core/profile/page_style.h"
#include "core/profile/profile_page.h"

namespace kanromo::profile {

Document profile_document(const RunResults& results, double min_head) {
    Document document;
    document.title = "管路縦断図 " + results.title;
    for (const CaseResults& case_results : results.cases) {
        if (case_results.pass != ResultPass::Final) continue;
        PageHeading heading{results.title, case_results.case_name};
        document.pages.push_back(overview_page(case_results, heading, min_head));
        for (const LoopResult& loop : case_results.loops)
            if (!loop.links.empty())
                document.pages.push_back(profile_page(line_view(case_results, loop), heading, min_head));
    }
    // Numbering waits until every page exists, because each mark shows the total: the third of
    // eight pages reads "3 / 8", placed 12 mm from the right edge and 7 mm from the bottom.
    const std::string total = std::to_string(document.pages.size());
    for (size_t i = 0; i < document.pages.size(); ++i) {
        Page& page = document.pages[i];
        add_text(page, std::to_string(i + 1) + " / " + total, {page.width - 12, page.height - 7}, style::kSmall,
                 Align::End);
    }
    return document;
}

}  // namespace kanromo::profile
