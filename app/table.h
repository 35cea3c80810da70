#pragma once
// Tables of the network model. Every table knows its index ranges (index 0
// always present); an index outside them ends the run through the error exit
// instead of touching memory that is not there. Creating fills with zeros or
// empty texts; a released table has no elements at all.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "app/run_error.h"

namespace kanromo {

// A broken file may hold a huge count: no table is ever allowed to ask the
// allocator for more than this many elements.
inline constexpr long long kMaxTableElements = 50'000'000;

[[noreturn]] void throw_table_index_error(const char* table, long long index, long long upper);
[[noreturn]] void throw_table_index_error(const char* table, long long a, long long b,
                                          long long upper_a, long long upper_b);
[[noreturn]] void throw_table_size_error(const char* table, const std::string& bounds);

// The whole number nearest to a stored value used as an index (halves to
// even, as the single-precision counts of the model are whole numbers anyway).
// A value that is no number or beyond every range is reported like an index
// beyond the table.
long long table_index(double value, const char* table);

template <class T>
class Table1 {
public:
    explicit Table1(const char* name) : name_(name) {}

    // Index range 0..upper, every element zero / empty.
    void create(long long upper) {
        if (upper < 0 || upper + 1 > kMaxTableElements)
            throw_table_size_error(name_, std::to_string(upper));
        data_.assign(static_cast<size_t>(upper + 1), T{});
        upper_ = upper;
    }
    void release() {
        std::vector<T>().swap(data_);
        upper_ = -1;
    }
    void clear() { std::fill(data_.begin(), data_.end(), T{}); }
    bool exists() const { return upper_ >= 0; }
    long long upper() const { return upper_; }
    const char* name() const { return name_; }

    T& operator[](long long i) {
        if (i < 0 || i > upper_) throw_table_index_error(name_, i, upper_);
        return data_[static_cast<size_t>(i)];
    }
    const T& operator[](long long i) const {
        if (i < 0 || i > upper_) throw_table_index_error(name_, i, upper_);
        return data_[static_cast<size_t>(i)];
    }

private:
    const char* name_;
    std::vector<T> data_;
    long long upper_ = -1;
};

// A two-index table [a, b] with ranges 0..upper_a and 0..upper_b. Elements
// with the same b are stored together (the links of one loop, the slots of
// one node).
template <class T>
class Table2 {
public:
    explicit Table2(const char* name) : name_(name) {}

    void create(long long upper_a, long long upper_b) {
        if (upper_a < 0 || upper_b < 0 ||
            (upper_a + 1) > kMaxTableElements / (upper_b + 1))
            throw_table_size_error(name_, std::to_string(upper_a) + ", " + std::to_string(upper_b));
        data_.assign(static_cast<size_t>((upper_a + 1) * (upper_b + 1)), T{});
        upper_a_ = upper_a;
        upper_b_ = upper_b;
    }
    void release() {
        std::vector<T>().swap(data_);
        upper_a_ = upper_b_ = -1;
    }
    void clear() { std::fill(data_.begin(), data_.end(), T{}); }
    bool exists() const { return upper_a_ >= 0; }
    long long upper_a() const { return upper_a_; }
    long long upper_b() const { return upper_b_; }
    const char* name() const { return name_; }

    T& operator()(long long a, long long b) { return data_[offset(a, b)]; }
    const T& operator()(long long a, long long b) const { return data_[offset(a, b)]; }

private:
    size_t offset(long long a, long long b) const {
        if (a < 0 || a > upper_a_ || b < 0 || b > upper_b_)
            throw_table_index_error(name_, a, b, upper_a_, upper_b_);
        return static_cast<size_t>(b * (upper_a_ + 1) + a);
    }

    const char* name_;
    std::vector<T> data_;
    long long upper_a_ = -1;
    long long upper_b_ = -1;
};

}  // namespace kanromo
