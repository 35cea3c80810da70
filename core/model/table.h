#pragma once
// Tables of the network model. Every table knows its index ranges (index 0
// always present); an index outside them ends the run through the error exit
// instead of touching memory that is not there, with a detail in the words of
// table_words.h (the node, loop or case at fault, never the table's name in
// the program). Creating fills with zeros or empty texts; a released table
// has no elements at all.
//
// The elements are kept in blocks that are allocated when one of their
// elements is first used: a count read from a broken data file may create a
// table of millions of elements that the file could never fill, and such a
// table costs memory only for the elements the run really uses (in a valid
// file, the ones it reads or computes). Element references stay valid while
// other blocks arrive.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/model/run_error.h"

namespace kanromo {

// A broken file may hold a huge count: no table is ever allowed to ask the
// allocator for more than this many elements.
inline constexpr long long kMaxTableElements = 50'000'000;

[[noreturn]] void throw_table_index_error(const char* table, long long index, long long upper);
[[noreturn]] void throw_table_index_error(const char* table, long long a, long long b, long long upper_a,
                                          long long upper_b);
[[noreturn]] void throw_table_size_error(const char* table, long long upper);
[[noreturn]] void throw_table_size_error(const char* table, long long upper_a, long long upper_b);

// Creates the tables sized by one count read from the data file; a count
// that cannot size them ends the run naming the count and the record it
// came from ("制御レコードの管種数") instead of a table.
template <class Create>
void create_tables_for_count(const std::string& count_name, long long count, Create&& create) {
    try {
        create();
    } catch (const RunError&) {
        throw RunError(count_name + " " + std::to_string(count) + " で表を作れません（件数が負か、大きすぎます）");
    }
}

// The whole number nearest to a stored value used as an index (halves to
// even, as the single-precision counts of the model are whole numbers anyway).
// A value that is no number or beyond every range is reported like an index
// beyond the table.
long long table_index(double value, const char* table);

// The elements of a table, 0..size-1, every one zero / empty until written.
template <class T>
class TableStorage {
public:
    TableStorage() = default;
    TableStorage(const TableStorage& other) : blocks_(other.blocks_.size()), size_(other.size_) {
        for (size_t b = 0; b < blocks_.size(); ++b)
            if (other.blocks_[b]) std::copy_n(other.blocks_[b].get(), block_length(b), allocate(b));
    }
    TableStorage(TableStorage&&) noexcept = default;
    TableStorage& operator=(TableStorage other) noexcept {
        std::swap(blocks_, other.blocks_);
        std::swap(size_, other.size_);
        return *this;
    }

    void assign(size_t size) {
        blocks_.clear();
        blocks_.resize((size + kBlockSize - 1) / kBlockSize);
        size_ = size;
    }
    void release() {
        std::vector<std::unique_ptr<T[]>>().swap(blocks_);
        size_ = 0;
    }
    void clear() {
        for (size_t b = 0; b < blocks_.size(); ++b)
            if (blocks_[b]) std::fill_n(blocks_[b].get(), block_length(b), T{});
    }
    T& at(size_t i) {
        T* block = blocks_[i / kBlockSize].get();
        if (!block) [[unlikely]]
            block = allocate(i / kBlockSize);
        return block[i % kBlockSize];
    }
    const T& at(size_t i) const {
        const T* block = blocks_[i / kBlockSize].get();
        if (!block) return zero();
        return block[i % kBlockSize];
    }
    // Elements that have storage: those of the blocks in use.
    size_t stored() const {
        size_t n = 0;
        for (size_t b = 0; b < blocks_.size(); ++b)
            if (blocks_[b]) n += block_length(b);
        return n;
    }

private:
    static constexpr size_t kBlockSize = 4096;

    size_t block_length(size_t b) const { return std::min(kBlockSize, size_ - b * kBlockSize); }
    // Out of line and cold: it runs once per block, and inlined into every
    // element access it would make each stage's code several times larger
    // (more code pages touched by a run, fewer instructions in the cache).
    [[gnu::noinline, gnu::cold]] T* allocate(size_t b) {
        blocks_[b] = std::make_unique<T[]>(block_length(b));
        return blocks_[b].get();
    }
    static const T& zero() {
        static const T value{};
        return value;
    }

    std::vector<std::unique_ptr<T[]>> blocks_;
    size_t size_ = 0;
};

template <class T>
class Table1 {
public:
    explicit Table1(const char* name) : name_(name) {}

    // Index range 0..upper, every element zero / empty.
    void create(long long upper) {
        if (upper < 0 || upper + 1 > kMaxTableElements) throw_table_size_error(name_, upper);
        data_.assign(static_cast<size_t>(upper + 1));
        upper_ = upper;
    }
    void release() {
        data_.release();
        upper_ = -1;
    }
    void clear() { data_.clear(); }
    bool exists() const { return upper_ >= 0; }
    long long upper() const { return upper_; }
    long long stored_elements() const { return static_cast<long long>(data_.stored()); }
    const char* name() const { return name_; }

    T& operator[](long long i) {
        if (i < 0 || i > upper_) throw_table_index_error(name_, i, upper_);
        return data_.at(static_cast<size_t>(i));
    }
    const T& operator[](long long i) const {
        if (i < 0 || i > upper_) throw_table_index_error(name_, i, upper_);
        return data_.at(static_cast<size_t>(i));
    }

private:
    const char* name_;
    TableStorage<T> data_;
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
        if (upper_a < 0 || upper_b < 0 || (upper_a + 1) > kMaxTableElements / (upper_b + 1))
            throw_table_size_error(name_, upper_a, upper_b);
        data_.assign(static_cast<size_t>((upper_a + 1) * (upper_b + 1)));
        upper_a_ = upper_a;
        upper_b_ = upper_b;
    }
    void release() {
        data_.release();
        upper_a_ = upper_b_ = -1;
    }
    void clear() { data_.clear(); }
    bool exists() const { return upper_a_ >= 0; }
    long long stored_elements() const { return static_cast<long long>(data_.stored()); }
    long long upper_a() const { return upper_a_; }
    long long upper_b() const { return upper_b_; }
    const char* name() const { return name_; }

    T& operator()(long long a, long long b) { return data_.at(offset(a, b)); }
    const T& operator()(long long a, long long b) const { return data_.at(offset(a, b)); }

private:
    size_t offset(long long a, long long b) const {
        if (a < 0 || a > upper_a_ || b < 0 || b > upper_b_) throw_table_index_error(name_, a, b, upper_a_, upper_b_);
        return static_cast<size_t>(b * (upper_a_ + 1) + a);
    }

    const char* name_;
    TableStorage<T> data_;
    long long upper_a_ = -1;
    long long upper_b_ = -1;
};

}  // namespace kanromo
