#pragma once
// Lists of values keyed by a pipe number, built once from (number, value)
// pairs in the order of a scan and read many times by the stages. The pipe
// numbers of a network run from 0 to a few times its node count, so they
// index one array of list starts and one array of values, held together
// and read without hashing; a number outside that range (only a broken
// file makes one) goes to a map. Every list keeps the scan order.

#include <algorithm>
#include <cstdint>
#include <span>
#include <unordered_map>
#include <utility>
#include <vector>

namespace kanromo {

template <class Value>
class PipeKeyedLists {
public:
    // Numbers 0..kDenseLimit are held in the arrays.
    static constexpr long long kDenseLimit = 1 << 16;

    PipeKeyedLists() = default;
    explicit PipeKeyedLists(const std::vector<std::pair<long long, Value>>& pairs) {
        long long upper = -1;
        for (const auto& [key, value] : pairs)
            if (dense(key)) upper = std::max(upper, key);
        start_.assign(static_cast<size_t>(upper + 2), 0);
        for (const auto& [key, value] : pairs)
            if (dense(key)) ++start_[static_cast<size_t>(key) + 1];
        for (size_t i = 1; i < start_.size(); ++i) start_[i] += start_[i - 1];
        values_.resize(start_.empty() ? 0 : start_.back());
        std::vector<uint32_t> next(start_.begin(), start_.end());
        for (const auto& [key, value] : pairs) {
            if (dense(key))
                values_[next[static_cast<size_t>(key)]++] = value;
            else
                others_[key].push_back(value);
        }
    }

    // The values of a number in scan order; empty when it has none.
    std::span<const Value> of(long long key) const {
        if (dense(key)) {
            if (static_cast<size_t>(key) + 1 >= start_.size()) return {};
            const size_t from = start_[static_cast<size_t>(key)];
            const size_t to = start_[static_cast<size_t>(key) + 1];
            return std::span<const Value>(values_.data() + from, to - from);
        }
        auto it = others_.find(key);
        if (it == others_.end()) return {};
        return std::span<const Value>(it->second);
    }

private:
    static bool dense(long long key) { return key >= 0 && key <= kDenseLimit; }

    std::vector<uint32_t> start_;  // values of number n: start_[n] .. start_[n + 1]
    std::vector<Value> values_;
    std::unordered_map<long long, std::vector<Value>> others_;
};

}  // namespace kanromo
