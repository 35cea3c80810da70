#pragma once
// The two halves of the water-by-days table: the entries of the case (nodes
// that draw water, with soil, requirement and supplies) and their pages.
// `print_water_by_days_table` creates the entry tables, runs both and
// releases them.

namespace kanromo {

struct NetworkModel;
struct RunContext;

// The entry tables with room for `entries` entries, all empty, and no entry
// counted; and their release after the table.
void create_day_tables(NetworkModel& m, long long entries);
void release_day_tables(NetworkModel& m);

// Fills `day_table_*` and `day_table_count` from the nodes of the current
// case; the entry tables exist with room for every node.
void build_water_by_days_entries(RunContext& ctx);

// Prints `day_table_count` entries, two side by side, 34 rows to a page.
void print_water_by_days_pages(RunContext& ctx);

}  // namespace kanromo
