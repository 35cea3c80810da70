#pragma once
// Data files for tests, assembled from sections: each section is its comment
// line, the marker "*" and its data lines. A test starts from a small valid
// network and changes the sections it is about.

#include <string>
#include <utility>
#include <vector>

namespace kanromo::test {

struct DataFileText {
    // (comment, data lines) in file order.
    std::vector<std::pair<std::string, std::string>> sections;

    // Replaces the data of the section with this comment (added at the end
    // when there is none).
    DataFileText& set(const std::string& comment, const std::string& data);
    // Inserts a section after the one with comment `after`.
    DataFileText& insert_after(const std::string& after, const std::string& comment, const std::string& data);
    DataFileText& remove(const std::string& comment);
    std::string text() const;  // CR LF line ends
};

// One open route 1 → 2 → 3 with given diameters, areas on soil 1, the input
// check off, the report to the text file.
DataFileText small_network();

// small_network() with flows given per node (flow option 1): no soil
// sections and no area table, the table of given flows (L/s) instead.
DataFileText small_given_flow_network(const std::string& flows);

}  // namespace kanromo::test
