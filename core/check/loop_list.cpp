// The loop list against the connections: names that are no node, links
// without a pipe, pipes on no loop or route, and pipes that two closed loops
// walk in the same direction.

#include <unordered_map>
#include <utility>
#include <vector>

#include "core/check/check_scope.h"
#include "core/model/capacities.h"

namespace kanromo {

namespace {

const char* const kLoops = "管網構成";
const char* const kConnections = "節点接続";

struct Pipe {
    long long record = 0;
    long long slot = 0;
    bool after(const Pipe& o) const { return record != o.record ? record > o.record : slot > o.slot; }
};

struct Walk {
    long long loop = 0;
    bool along = true;  // walked from the pipe's upstream node to its successor
};

class LoopCheck {
public:
    explicit LoopCheck(CheckScope& s)
        : s_(s), m_(s.m), covered_(slot_key(s.records() + 1, 0), false), closed_walk_(slot_key(s.records() + 1, 0)) {}

    void run() {
        index_pipes();
        group_entries();
        for (size_t g = 1; g < groups_.size(); ++g) check_group(static_cast<long long>(g));
        check_uncovered_pipes();
    }

private:
    // The pipes of the used slots by their two ends; the first in record
    // and slot order for each direction.
    void index_pipes() {
        for (long long r = 1; r <= s_.records(); ++r) {
            const float out = m_.node_out_count[r];
            for (long long k = 1; k <= kSlotsPerNode && k <= out; ++k) {
                const std::string& succ = m_.successor_name(k, r);
                const long long b = s_.record_of(succ);
                if (b != 0) by_ends_.emplace(ends_key(r, b), Pipe{r, k});
            }
        }
    }

    // The entry numbers of the nodes of every group, as the reader groups
    // them: a group begins after every empty entry.
    void group_entries() {
        const long long length = static_cast<long long>(m_.loop_list_length);
        groups_.assign(1, {});
        for (long long j = 1; j < length && j <= m_.loop_list_entry.upper(); ++j) {
            if (m_.loop_list_entry[j - 1].empty()) groups_.emplace_back();
            if (!m_.loop_list_entry[j].empty()) groups_.back().push_back(j);
        }
    }

    long long at(long long entry) const { return s_.field_index(kLoops, entry, 1, 1); }

    void check_group(long long g) {
        const std::vector<long long>& entries = groups_[static_cast<size_t>(g)];
        const std::string loop = "管網 " + std::to_string(g);
        std::vector<long long> records(entries.size());
        for (size_t i = 0; i < entries.size(); ++i) {
            const long long j = entries[i];
            const std::string& name = m_.loop_list_entry[j];
            records[i] = s_.record_of(name);
            if (records[i] != 0) continue;
            s_.add(Severity::Error, kLoops, at(j), loop,
                   node_words(name) + "は節点接続にない名前です。この組の管路が計算から落ちるので、綴りを直してください。");
        }
        const bool closed = g <= m_.loop_count && m_.loop_is_open.exists() && m_.loop_is_open[g] == 0;
        for (size_t k = 1; k < entries.size(); ++k) {
            const std::string& from = m_.loop_list_entry[entries[k - 1]];
            const std::string& to = m_.loop_list_entry[entries[k]];
            // A name that is no node has its finding; its links have no pipe.
            // Of duplicate names the first record stands for the name.
            const long long a = records[k - 1], b = records[k];
            if (a == 0 || b == 0) continue;
            auto along = by_ends_.find(ends_key(a, b));
            auto against = by_ends_.find(ends_key(b, a));
            if (along == by_ends_.end() && against == by_ends_.end()) {
                s_.add(Severity::Error, kLoops, at(entries[k]), loop + " " + pipe_words(from, to),
                       "二つの節点の間に管路がありません（実行すると「接続管路は有りません」と出たまま計算が続きます）。節点の順か節点接続を直してください。");
                continue;
            }
            // The reader takes the direction of the last pipe in record and
            // slot order when there are pipes both ways.
            const bool forward =
                against == by_ends_.end() || (along != by_ends_.end() && along->second.after(against->second));
            const Pipe pipe = forward ? along->second : against->second;
            covered_[slot_key(pipe.record, pipe.slot)] = true;
            if (closed) check_shared_direction(pipe, Walk{g, forward}, entries[k], from, to);
        }
    }

    void check_shared_direction(const Pipe& pipe, const Walk& walk, long long entry, const std::string& from,
                                const std::string& to) {
        Walk& first = closed_walk_[slot_key(pipe.record, pipe.slot)];
        if (first.loop == 0) first = walk;
        if (first.loop == walk.loop || first.along != walk.along) return;
        s_.add(Severity::Error, kLoops, at(entry), "管網 " + std::to_string(walk.loop) + " " + pipe_words(from, to),
               "閉じた管網 " + std::to_string(first.loop) +
                   " と同じ向きにこの管路をたどっています。共有する管路は二つの管網で逆向きにたどらないと補正の符号が誤"
                   "るので、どちらかの組の節点の順を逆にしてください。");
    }

    void check_uncovered_pipes() {
        if (!s_.complete(kConnections)) return;
        for (long long r = 1; r <= s_.records(); ++r) {
            const float out = m_.node_out_count[r];
            for (long long k = 1; k <= kSlotsPerNode && k <= out; ++k) {
                const std::string& succ = m_.successor_name(k, r);
                if (succ.empty() || s_.record_of(succ) == 0 || !(m_.link_diameter(k, r) > 0)) continue;
                if (covered_[slot_key(r, k)]) continue;
                s_.add(Severity::Error, kConnections, s_.field_index(kConnections, r, 15, 1 + k),
                       pipe_words(m_.node_name[r], succ),
                       "この管路はどの管網の組にも入っていないので、計算から落ちます。管網構成のどれかの組に加えてください。");
            }
        }
    }

    CheckScope& s_;
    const NetworkModel& m_;
    static size_t slot_key(long long record, long long slot) {
        return static_cast<size_t>(record * (kSlotsPerNode + 1) + slot);
    }
    static long long ends_key(long long from, long long to) { return from * (kMaxNodeRecords + 1) + to; }

    std::unordered_map<long long, Pipe> by_ends_;  // by the records of its two ends
    std::vector<std::vector<long long>> groups_;
    std::vector<bool> covered_;      // by slot_key
    std::vector<Walk> closed_walk_;  // the first closed loop on the pipe, by slot_key
};

}  // namespace

void check_loop_list(CheckScope& s) {
    if (!s.complete(kLoops) || !s.complete(kConnections) || !s.m.loop_list_entry.exists()) return;
    LoopCheck(s).run();
}

}  // namespace kanromo
