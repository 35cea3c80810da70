/*
 * Builds the profile document from the run's results with the requested minimum head. It then
 * hands the document to the printing module, which draws it into request.pdf_file and reports any
 * failure on err.
 */
#include "programs/cli/profile_option.h"

#include "core/profile/profile_document.h"
#include "programs/host/print_module_loader.h"

namespace kanromo::cli {

const char* const kProfileHelp =
    "  --profile FILE  管網・管路ごとの縦断図 (地盤高, 動水位, 静水位) を PDF ファイル FILE に描く\n"
    "                  (ケースごとに最小有効水頭の一覧と各管網の頁)\n"
    "  --min-head M    有効水頭が M (m) 未満の区間を縦断図で網掛けする (省略時 0)\n";

bool write_profile(const host::ProfileRequest& request, const RunResults& results, std::FILE* err) {
    profile::Document document = profile::profile_document(results, request.min_head);
    return host::draw_profile_through_module(document, request.pdf_file, err);
}

}  // namespace kanromo::cli
