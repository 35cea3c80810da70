#pragma once
// The plain Japanese words for the tables of the network model, used by the
// error details that a table raises (an index beyond its range, a count that
// cannot size it): what the table holds and what each of its indices counts,
// so that a detail names the node, loop, case or count at fault instead of
// the table's name in the program.

#include <string>
#include <string_view>

namespace kanromo {

// What an index of a table counts.
enum class TableIndex {
    None,   // a table of one index has no second one
    Node,   // the record of the node connection section
    Slot,   // a successor of a node (its link slot)
    Entry,  // a pipe entering a node
    Loop,   // a group of the loop list
    Link,   // a link of a loop
    Case,   // the ordinary period or a day
    PipeKind,
    Diameter,  // a standard diameter
    Soil,
    SubSource,
    MiscKind,  // a kind of miscellaneous water
    PressurePoint,
    Pipe,         // a pipe number
    ListEntry,    // an entry of the loop list section
    ListNode,     // a node of the loop list, separators left out
    DayTableRow,  // a row of the water-by-days table
};

struct TableWords {
    const char* name;  // the table's name in the program
    const char* what;  // what it holds, e.g. "管種のＣ値"
    TableIndex a;
    TableIndex b = TableIndex::None;
};

// The words of the table (or of a count used as an index) of that name;
// nullptr for a name that has none.
const TableWords* table_words(std::string_view name);

// The element at an index, as "管種 11", "管網 2 の 5 番目の管" or
// "節点接続の 3 件目の節点の 4 本目の入る管".
std::string index_phrase(TableIndex a, long long i);
std::string index_phrase(TableIndex a, long long i, TableIndex b, long long j);
// The text and a word after it, with a space between a number and the word
// as the details write them ("管種 11 が", "入る管が").
std::string followed_by(const std::string& text, const char* word);
// What the index may reach, as "管種は 10 まで".
std::string index_limit(TableIndex index, long long upper);
// What an index counts, as "管種の数".
std::string index_count(TableIndex index);

}  // namespace kanromo
