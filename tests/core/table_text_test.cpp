// A table's text keeps texts of up to 15 bytes in the element itself and
// longer ones on the heap: every length around that border, every way a
// text is copied, moved, assigned (also from a part of itself) and joined
// must give back exactly the bytes that went in, zero-terminated.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/model/table_text.h"

namespace kanromo {
namespace {

// The same bytes, the same length, a zero byte after them.
void expect_text(const TableText& t, const std::string& expected) {
    EXPECT_EQ(t.size(), expected.size());
    EXPECT_EQ(t.empty(), expected.empty());
    EXPECT_EQ(std::string(t.view()), expected);
    EXPECT_EQ(t.c_str()[t.size()], '\0');
    EXPECT_TRUE(t == expected);
}

std::vector<std::string> texts_around_the_border() {
    std::vector<std::string> texts;
    for (size_t n : {0, 1, 7, 14, 15, 16, 17, 40, 300}) {
        std::string s;
        for (size_t i = 0; i < n; ++i) s += static_cast<char>('A' + i % 26);
        texts.push_back(s);
    }
    texts.push_back(std::string("\x8a\xc7\x00\x94\xd4", 5));  // CP932 bytes and a zero byte inside
    texts.push_back(std::string(16, '\0'));
    return texts;
}

TEST(TableText, KeepsEveryLengthAcrossCopiesMovesAndAssignments) {
    const std::vector<std::string> texts = texts_around_the_border();
    for (const std::string& a : texts) {
        SCOPED_TRACE("text of " + std::to_string(a.size()) + " bytes");
        TableText t(a);
        expect_text(t, a);
        TableText copy = t;
        expect_text(copy, a);
        TableText moved = std::move(copy);
        expect_text(moved, a);
        expect_text(copy, "");  // a moved-from text is empty
        for (const std::string& b : texts) {
            TableText u(b);
            u = t;  // every length over every other
            expect_text(u, a);
            u = std::string_view(b);
            expect_text(u, b);
            u = std::move(moved);
            expect_text(u, a);
            moved = u;
        }
        const TableText& same = t;
        t = same;  // onto itself
        expect_text(t, a);
        t = std::move(t);
        expect_text(t, a);
    }
}

TEST(TableText, AssignsFromAPartOfItselfAndGrowsOntoTheHeap) {
    TableText t("ABCDEFGHIJKLMNOPQRSTUVWXYZ");  // on the heap
    t = t.view().substr(2, 20);                 // a part of its own heap text
    expect_text(t, "CDEFGHIJKLMNOPQRSTUV");
    t = t.view().substr(5, 10);  // back into the element
    expect_text(t, "HIJKLMNOPQ");
    t = t.view().substr(1);  // a part of its own inline text
    expect_text(t, "IJKLMNOPQ");
    t += "123456";  // 15: still in the element
    expect_text(t, "IJKLMNOPQ123456");
    t += "7";  // 16: onto the heap
    expect_text(t, "IJKLMNOPQ1234567");
    t.clear();
    expect_text(t, "");
    t = "x";
    t = std::string_view();  // an empty view without data
    expect_text(t, "");
}

TEST(TableText, ComparesJoinsAndSearchesAsAString) {
    const TableText a("N12"), b("N2"), longer("NODE-WITH-A-LONG-NAME");
    EXPECT_TRUE(a == "N12");
    EXPECT_TRUE("N12" == a);
    EXPECT_TRUE(a == std::string("N12"));
    EXPECT_TRUE(a == std::string_view("N12"));
    EXPECT_FALSE(a == b);
    EXPECT_TRUE(a != b);
    EXPECT_TRUE(a < b);  // byte order, as std::string
    EXPECT_EQ(longer > b, std::string("NODE-WITH-A-LONG-NAME") > std::string("N2"));
    EXPECT_EQ(std::string("[") + a + "]", "[N12]");
    EXPECT_EQ(a + b, "N12N2");
    EXPECT_EQ(a + longer, "N12NODE-WITH-A-LONG-NAME");
    EXPECT_EQ(longer.substr(5, 4), "WITH");
    EXPECT_EQ(longer.find("LONG"), 12u);
    EXPECT_EQ(longer.find('Z'), std::string::npos);
    const std::string copied = longer;
    EXPECT_EQ(copied, "NODE-WITH-A-LONG-NAME");
}

}  // namespace
}  // namespace kanromo
