#include "core/profile/profile_document.h"

#include <string>

#include "core/profile/overview_page.h"
#include "core/profile/page_style.h"
#include "core/profile/profile_page.h"

namespace kanromo::profile {

Document profile_document(const ProfileSet& profiles, double min_head) {
    Document document;
    document.title = "管路縦断図 " + profiles.project_title;
    for (const ProfileCase& profile_case : profiles.cases) {
        PageHeading heading{profiles.project_title, profile_case.case_name};
        document.pages.push_back(overview_page(profile_case, heading, min_head));
        for (const ProfileLine& line : profile_case.lines)
            if (!line.links.empty()) document.pages.push_back(profile_page(line, heading, min_head));
    }
    const std::string total = std::to_string(document.pages.size());
    for (size_t i = 0; i < document.pages.size(); ++i) {
        Page& page = document.pages[i];
        add_text(page, std::to_string(i + 1) + " / " + total, {page.width - 12, page.height - 7}, style::kSmall,
                 Align::End);
    }
    return document;
}

}  // namespace kanromo::profile
