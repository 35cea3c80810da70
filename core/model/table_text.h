#pragma once
// The text of one table element (a node's name, a successor, the ends and
// the kind of a loop link, a pipe kind): 16 bytes where a std::string takes
// 32. A run keeps thousands of them (every slot of every node, both ends of
// every loop link, most of them short or empty), and they were the largest
// part of its memory. Texts of up to 15 bytes, nearly every name a data file
// holds, live in the element itself; a longer one has one allocation of its
// own. The text is always followed by a zero byte (c_str).
//
// It converts to std::string_view and to std::string, compares with every
// kind of text, and joins with std::string and literals by +, so that code
// reading the tables reads it as it would read a std::string.

#include <compare>
#include <cstdint>
#include <cstring>
#include <ostream>
#include <string>
#include <string_view>

namespace kanromo {

class TableText {
public:
    TableText() noexcept { set_inline_length(0); }
    TableText(std::string_view text) { init(text); }
    TableText(const std::string& text) { init(text); }
    TableText(const char* text) { init(text); }
    TableText(const TableText& other) { init(other.view()); }
    TableText(TableText&& other) noexcept {
        std::memcpy(bytes_, other.bytes_, sizeof bytes_);
        other.set_inline_length(0);
    }
    ~TableText() { free_heap(); }

    TableText& operator=(const TableText& other) {
        if (this != &other) assign(other.view());
        return *this;
    }
    TableText& operator=(TableText&& other) noexcept {
        if (this != &other) {
            free_heap();
            std::memcpy(bytes_, other.bytes_, sizeof bytes_);
            other.set_inline_length(0);
        }
        return *this;
    }
    TableText& operator=(std::string_view text) {
        assign(text);
        return *this;
    }
    TableText& operator=(const std::string& text) { return *this = std::string_view(text); }
    TableText& operator=(const char* text) { return *this = std::string_view(text); }
    TableText& operator+=(std::string_view more) {
        std::string joined(view());
        joined += more;
        assign(joined);
        return *this;
    }

    std::string_view view() const noexcept { return {data(), size()}; }
    std::string str() const { return std::string(view()); }
    operator std::string_view() const noexcept { return view(); }
    operator std::string() const { return str(); }

    const char* data() const noexcept { return on_heap() ? heap_pointer() : bytes_; }
    const char* c_str() const noexcept { return data(); }
    size_t size() const noexcept { return on_heap() ? heap_size() : kInline - static_cast<size_t>(bytes_[kInline]); }
    size_t length() const noexcept { return size(); }
    bool empty() const noexcept { return size() == 0; }
    void clear() noexcept {
        free_heap();
        set_inline_length(0);
    }
    char operator[](size_t i) const noexcept { return data()[i]; }
    const char* begin() const noexcept { return data(); }
    const char* end() const noexcept { return data() + size(); }
    char front() const noexcept { return data()[0]; }
    char back() const noexcept { return data()[size() - 1]; }

    std::string substr(size_t pos = 0, size_t count = std::string::npos) const {
        return std::string(view().substr(pos, count));
    }
    size_t find(std::string_view what, size_t pos = 0) const noexcept { return view().find(what, pos); }
    size_t find(char what, size_t pos = 0) const noexcept { return view().find(what, pos); }
    size_t rfind(std::string_view what, size_t pos = std::string::npos) const noexcept {
        return view().rfind(what, pos);
    }
    size_t find_first_not_of(std::string_view set, size_t pos = 0) const noexcept {
        return view().find_first_not_of(set, pos);
    }
    size_t find_last_not_of(std::string_view set, size_t pos = std::string::npos) const noexcept {
        return view().find_last_not_of(set, pos);
    }
    int compare(std::string_view other) const noexcept { return view().compare(other); }

    friend bool operator==(const TableText& a, const TableText& b) noexcept { return a.view() == b.view(); }
    friend bool operator==(const TableText& a, std::string_view b) noexcept { return a.view() == b; }
    friend bool operator==(const TableText& a, const std::string& b) noexcept { return a.view() == b; }
    friend bool operator==(const TableText& a, const char* b) noexcept { return a.view() == b; }
    // By compare(): the web edition's standard library has no <=> of texts.
    friend std::strong_ordering operator<=>(const TableText& a, const TableText& b) noexcept {
        return a.compare(b.view()) <=> 0;
    }
    friend std::strong_ordering operator<=>(const TableText& a, std::string_view b) noexcept {
        return a.compare(b) <=> 0;
    }

    friend std::string operator+(const std::string& a, const TableText& b) { return a + std::string(b.view()); }
    friend std::string operator+(std::string&& a, const TableText& b) { return std::move(a.append(b.view())); }
    friend std::string operator+(const char* a, const TableText& b) { return a + std::string(b.view()); }
    friend std::string operator+(const TableText& a, const std::string& b) { return a.str() + b; }
    friend std::string operator+(const TableText& a, const char* b) { return a.str() + b; }
    friend std::string operator+(const TableText& a, const TableText& b) { return a.str() + b.str(); }
    friend std::ostream& operator<<(std::ostream& out, const TableText& text) { return out << text.view(); }

private:
    // Inline: the text, a zero byte, and in bytes_[15] the room left
    // (15 - length), which is itself the zero byte of a 15-byte text. On the
    // heap: the pointer, the length, and kHeap in bytes_[15].
    static constexpr size_t kInline = 15;
    static constexpr unsigned char kHeap = 0xFF;

    bool on_heap() const noexcept { return static_cast<unsigned char>(bytes_[kInline]) == kHeap; }
    const char* heap_pointer() const noexcept {
        const char* p;
        std::memcpy(&p, bytes_, sizeof p);
        return p;
    }
    // The length of a text on the heap: 7 bytes, least significant first.
    size_t heap_size() const noexcept {
        uint64_t n = 0;
        for (size_t i = 0; i < 7; ++i) n |= uint64_t{static_cast<unsigned char>(bytes_[8 + i])} << (8 * i);
        return static_cast<size_t>(n);
    }
    void set_inline_length(size_t n) noexcept {
        bytes_[n] = '\0';
        bytes_[kInline] = static_cast<char>(kInline - n);
    }
    void free_heap() noexcept {
        if (on_heap()) delete[] heap_pointer();
    }
    // Sets the text of an element that holds none (no heap part).
    void init(std::string_view text) {
        if (text.size() <= kInline) {
            if (!text.empty()) std::memcpy(bytes_, text.data(), text.size());  // an empty view may have no data
            set_inline_length(text.size());
            return;
        }
        char* p = new char[text.size() + 1];
        std::memcpy(p, text.data(), text.size());
        p[text.size()] = '\0';
        std::memcpy(bytes_, &p, sizeof p);
        const uint64_t n = text.size();
        for (size_t i = 0; i < 7; ++i) bytes_[8 + i] = static_cast<char>((n >> (8 * i)) & 0xFF);
        bytes_[kInline] = static_cast<char>(kHeap);
    }
    // The text may be a part of this element's own.
    void assign(std::string_view text) {
        TableText fresh(text);
        *this = std::move(fresh);
    }

    char bytes_[16];
    static_assert(sizeof(char*) <= 8);
};

}  // namespace kanromo
