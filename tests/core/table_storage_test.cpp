// Tables keep their elements in blocks allocated at first use: a table of
// tens of millions of elements created from a count in a broken file costs
// memory only for the elements the run touches, and reads as zeros and empty
// texts everywhere else.

#include <gtest/gtest.h>

#include "core/model/table.h"
#include "core/model/table_text.h"

namespace kanromo {
namespace {

constexpr long long kHuge = kMaxTableElements - 1;  // the largest Table1 allowed

TEST(TableStorage, HugeTablesStoreOnlyTheBlocksInUse) {
    Table1<TableText> names("names");
    names.create(kHuge - 1);
    EXPECT_EQ(names.upper(), kHuge - 1);
    EXPECT_EQ(names.stored_elements(), 0);
    // Assigned as strings: a literal assigned to a table element trips a
    // false -Wrestrict of GCC 12 at -O3.
    names[1] = std::string("A");
    names[kHuge - 1] = std::string("Z");
    EXPECT_LE(names.stored_elements(), 2 * 4096);
    const Table1<TableText>& view = names;
    EXPECT_EQ(view[kHuge / 2], "");  // reading an untouched element stores nothing
    EXPECT_LE(names.stored_elements(), 2 * 4096);
    EXPECT_EQ(view[1], "A");
    EXPECT_EQ(view[kHuge - 1], "Z");

    Table2<float> cells("cells");
    cells.create(kHuge / 4 - 1, 3);  // [a, b]: the elements of one b are kept together
    cells(1, 3) = 2.5f;
    EXPECT_LE(cells.stored_elements(), 4096);
    EXPECT_EQ(cells(1, 3), 2.5f);
    EXPECT_EQ(cells(1, 2), 0.0f);
}

TEST(TableStorage, ReferencesStayValidWhileOtherBlocksArrive) {
    Table1<double> values("values");
    values.create(100000);
    double& first = values[1];
    for (long long i = 2; i <= 100000; i += 97) values[i] = static_cast<double>(i);
    first = 7;
    EXPECT_EQ(values[1], 7);
    EXPECT_EQ(values[99912], 99912);  // 2 + 97 × 1030
}

TEST(TableStorage, CreateClearReleaseAndCopy) {
    Table2<TableText> texts("texts");
    texts.create(3, 5000);
    texts(2, 4999) = std::string("x");  // as strings, as above
    texts(1, 1) = std::string("y");
    Table2<TableText> copy = texts;
    texts.clear();
    EXPECT_EQ(texts(2, 4999), "");
    EXPECT_EQ(texts(1, 1), "");
    EXPECT_EQ(copy(2, 4999), "x");
    EXPECT_EQ(copy(1, 1), "y");
    EXPECT_EQ(copy(3, 5000), "");
    copy.create(1, 1);  // created again: every element empty
    EXPECT_EQ(copy(1, 1), "");
    copy.release();
    EXPECT_FALSE(copy.exists());
    EXPECT_EQ(copy.stored_elements(), 0);
    EXPECT_THROW(copy(0, 0), RunError);
}

}  // namespace
}  // namespace kanromo
