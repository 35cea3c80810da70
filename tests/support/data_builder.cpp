/*
 * Builds the text of a data file from an ordered list of sections keyed by their comment lines,
 * and gives the small networks the tests start from. Sections are found by exact match on the
 * comment. set adds a section or replaces one. insert_after and remove throw std::logic_error when
 * the named section is absent, so a mistyped name fails the test instead of producing a different
 * file.
 */
#include "tests/support/data_builder.h"

#include <stdexcept>

namespace kanromo::test {

DataFileText& DataFileText::set(const std::string& comment, const std::string& data) {
    for (auto& s : sections) {
        if (s.first == comment) {
            s.second = data;
            return *this;
        }
    }
    // No section has this comment, so it goes last; the order of the sections is the order of
    // their first set calls.
    sections.emplace_back(comment, data);
    return *this;
}

DataFileText& DataFileText::insert_after(const std::string& after, const std::string& comment,
                                         const std::string& data) {
    for (size_t i = 0; i < sections.size(); ++i) {
        if (sections[i].first == after) {
            sections.insert(sections.begin() + static_cast<long>(i) + 1, {comment, data});
            return *this;
        }
    }
    throw std::logic_error("no section " + after);
}

DataFileText& DataFileText::remove(const std::string& comment) {
    for (size_t i = 0; i < sections.size(); ++i) {
        if (sections[i].first == comment) {
            sections.erase(sections.begin() + static_cast<long>(i));
            return *this;
        }
    }
    throw std::logic_error("no section " + comment);
}

std::string DataFileText::text() const {
    std::string out;
    for (const auto& [comment, data] : sections) {
        // Each section starts with its comment line and the "*" marker line, both ended by CR LF.
        out += comment + "\r\n*\r\n";
        size_t start = 0;
        // Data is split at '\n' and each piece gets CR LF. Empty data writes no data lines, so the
        // section is only its two header lines. A trailing '\n' adds an empty last line: "a\n"
        // gives "a" and "".
        while (start <= data.size() && !data.empty()) {
            size_t end = data.find('\n', start);
            if (end == std::string::npos) end = data.size();
            out += data.substr(start, end - start) + "\r\n";
            start = end + 1;
        }
    }
    return out;
}

DataFileText small_network() {
    DataFileText d;
    d.set("制御レコード", "1,3,0,1,0,0,0,3,0,0,1,0")
        .set("水位レコード", "0.001,100,90,0,0,0")
        .set("散水パラメータ", "0.8,0,0,1")
        .set("土壌名", "壌土")
        .set("代かき減水深", "100")
        .set("管理減水深", "10")
        .set("普通期減水深", "20")
        .set("表題", "テスト地区\n普通期")
        .set("管種名", "PVC")
        .set("C値", "130")
        .set("最小口径", "50")
        .set("口径上限", "400")
        .set("標準口径", "100,150,200")
        .set("節点接続",
             "1,2,,,100,0,0,100,0,0,1,0,0,0,1\n"
             "2,3,,,100,0,0,100,0,0,1,0,0,1,1\n"
             "3,,,,0,0,0,0,0,0,0,0,0,1,0\n"
             "E,,,,0,0,0,0,0,0,0,0,0,0,0")
        .set("管網", "1,2,3\nE")
        .set("面積", "1,0,10,0,1\n2,10000,9,0,1\n3,10000,8,0,1");
    return d;
}

DataFileText small_given_flow_network(const std::string& flows) {
    DataFileText d = small_network();
    // The third control field becomes 1, the flow option. The remove calls throw if any of these
    // sections is absent from small_network().
    d.set("制御レコード", "1,3,1,1,0,0,0,3,0,0,1,0")
        .remove("土壌名")
        .remove("代かき減水深")
        .remove("管理減水深")
        .remove("普通期減水深")
        .remove("面積")
        .set("指定流量", flows);
    return d;
}

}  // namespace kanromo::test
