/*
 * Provides in-memory versions of the services a run uses. Calculation builds a RunContext wired to
 * an in-memory file system, printer set, scripted prompter, log and clock, with the data text
 * stored as KGA.DAT; start runs it. The memory file system can be made to fail file creation,
 * writes after a count, or closing, so tests can reach the error paths. Reading the report
 * converts its CP932 bytes to UTF-8 through iconv and splits them at CR LF.
 */
#include "tests/support/run_harness.h"

#include <iconv.h>

#include <stdexcept>

#include "core/model/report_channel.h"

namespace kanromo::test {

namespace {

class MemoryReportFile : public ReportFile {
public:
    MemoryReportFile(MemoryFileSystem& fs, std::string path) : fs_(fs), path_(std::move(path)) {}
    bool write(const std::string& bytes) override {
        // fail_write_after counts the writes still allowed. 0 fails every write, a positive n lets
        // n writes through, and a negative value never fails. With 2, the third write returns
        // false.
        if (fs_.fail_write_after == 0) return false;
        if (fs_.fail_write_after > 0) --fs_.fail_write_after;
        fs_.written[path_] += bytes;
        return true;
    }
    bool close() override {
        // The file is marked closed even when closing is set to fail.
        fs_.closed[path_] = true;
        return !fs_.fail_close;
    }

private:
    MemoryFileSystem& fs_;
    std::string path_;
};

std::string iconv_cp932_to_utf8(const std::string& bytes) {
    iconv_t cd = iconv_open("UTF-8", "CP932");
    std::string in = bytes;
    std::string out(bytes.size() * 3 + 16, '\0');
    char* ip = in.data();
    size_t il = in.size();
    char* op = out.data();
    size_t ol = out.size();
    // One iconv call converts the whole chunk. An invalid or incomplete sequence makes it return
    // -1, which throws below.
    size_t r = iconv(cd, &ip, &il, &op, &ol);
    iconv_close(cd);
    if (r == static_cast<size_t>(-1)) throw std::runtime_error("report is not CP932");
    // out is cut down to the bytes written: its size less the ol that is left unused.
    out.resize(out.size() - ol);
    return out;
}

// The single bytes that Windows' code page 932 maps and the C library's
// converter does not: 0x80 to U+0080, 0xA0 and 0xFD to 0xFF to U+F8F0 to
// U+F8F3 (in UTF-8).
const char* windows_single_byte(unsigned char b) {
    switch (b) {
        case 0x80:
            return "\xC2\x80";
        case 0xA0:
            return "\xEF\xA3\xB0";
        case 0xFD:
            return "\xEF\xA3\xB1";
        case 0xFE:
            return "\xEF\xA3\xB2";
        case 0xFF:
            return "\xEF\xA3\xB3";
        default:
            return nullptr;
    }
}

// CP932 to UTF-8 by the C library's converter (a reading independent of the
// program's own tables), with the five single bytes it lacks.
std::string cp932_to_utf8(const std::string& bytes) {
    std::string out;
    size_t chunk = 0;
    size_t i = 0;
    while (i < bytes.size()) {
        unsigned char b = static_cast<unsigned char>(bytes[i]);
        // A lead byte skips its trail byte too, so a trail byte equal to one of the special single
        // bytes is not taken for one.
        if ((b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC)) {
            i += 2;  // a lead byte and its trail byte
        } else if (const char* mapped = windows_single_byte(b)) {
            // The text since the last special byte goes through iconv, then the mapped character
            // is appended, and the next chunk starts after the single byte.
            out += iconv_cp932_to_utf8(bytes.substr(chunk, i - chunk));
            out += mapped;
            chunk = ++i;
        } else {
            ++i;
        }
    }
    // The rest after the last special byte is converted. With no special byte at all the whole
    // text is converted in one call, and empty input gives an empty string without calling iconv.
    if (chunk < bytes.size()) out += iconv_cp932_to_utf8(bytes.substr(chunk));
    return out;
}

}  // namespace

class MemoryPrinter : public Printer {
public:
    explicit MemoryPrinter(MemoryPrinters& owner) : owner_(owner) {}
    void set_font(const std::string& name, double) override { owner_.font = name; }
    void set_page_setup(int16_t, float, float, float, float) override {}
    bool print_line(const std::string& text) override {
        // Lines go to the last page, so new_page must have started a page before the first line is
        // printed.
        owner_.pages.back().push_back(text);
        return true;
    }
    bool new_page() override {
        owner_.pages.emplace_back();
        return true;
    }
    bool end_document() override {
        owner_.ended = true;
        return true;
    }

private:
    MemoryPrinters& owner_;
};

std::unique_ptr<Printer> MemoryPrinters::default_printer() {
    // When installed is false there is no default printer and the caller gets null.
    if (!installed) return nullptr;
    return std::make_unique<MemoryPrinter>(*this);
}

std::optional<std::string> MemoryFileSystem::read_file(const std::string& path) {
    auto it = files.find(path);
    if (it == files.end()) return std::nullopt;
    return it->second;
}

std::unique_ptr<ReportFile> MemoryFileSystem::create_file(const std::string& path) {
    if (fail_create) return nullptr;
    // Creating a file empties what was written to that path before and marks it open again, so a
    // second report replaces the first.
    written[path].clear();
    closed[path] = false;
    return std::make_unique<MemoryReportFile>(*this, path);
}

Answer ScriptedPrompter::message_window(const std::string& text, WindowKind kind, const std::string& caption) {
    // Only YesNo windows take a scripted answer. Other kinds, and YesNo windows after the queue is
    // empty, get Yes.
    Answer answer = Answer::Yes;
    if (kind == WindowKind::YesNo && !answers.empty()) {
        answer = answers.front();
        answers.pop_front();
    }
    // Every window is recorded in order with the answer it got.
    shown.push_back({text, kind, caption, answer});
    return answer;
}

Calculation::Calculation(const std::string& data, std::deque<Answer> answers) {
    // The data text becomes the in-memory file KGA.DAT.
    files.files["KGA.DAT"] = data;
    prompter.answers = std::move(answers);
    Services services;
    services.log_view = &log;
    services.prompter = &prompter;
    services.clock = &clock;
    services.files = &files;
    services.printers = &printers;
    // The services point at this object's members, so the context is valid only while this
    // Calculation lives.
    ctx = std::make_unique<RunContext>(services);
}

RunOutcome Calculation::start() {
    // The outcome is kept for later checks as well as returned.
    outcome = run_calculation(*ctx);
    return outcome;
}

bool Calculation::report_written() const { return files.written.count(kReportFileName) != 0; }

std::vector<std::string> Calculation::report_lines() const {
    std::vector<std::string> lines;
    auto it = files.written.find(kReportFileName);
    if (it == files.written.end()) return lines;
    std::string text = cp932_to_utf8(it->second);
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find("\r\n", start);
        // Every report line must end in CR LF; trailing text without one throws.
        if (end == std::string::npos) throw std::runtime_error("report line without CR LF");
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

std::vector<std::string> Calculation::log_from(const std::string& from) const {
    std::vector<std::string> out;
    bool on = false;
    for (const std::string& line : log.lines) {
        // Collection starts at the first line equal to from and runs to the end of the log; with
        // no match the list is empty.
        if (line == from) on = true;
        if (on) out.push_back(line);
    }
    return out;
}

std::string Calculation::error_detail() const {
    const std::string prefix = "   エラー内容: ";
    for (const std::string& line : log.lines)
        if (line.rfind(prefix, 0) == 0) return line.substr(prefix.size());
    return "";
}

std::string crlf(const std::vector<std::string>& lines) {
    std::string out;
    // Every line, the last too, ends in CR LF, the form that report_lines expects.
    for (const std::string& line : lines) out += line + "\r\n";
    return out;
}

}  // namespace kanromo::test
