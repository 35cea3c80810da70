#include "programs/web/host_bridge.h"

#include <emscripten.h>

#include <cstdlib>

// Every call passes bytes as (pointer, length) so that a line with a NUL
// character from a broken data file arrives whole. Lines and report pieces
// reach the host as views of the module's memory, valid during the call: a
// host that keeps them copies them, one that only reads or writes them out
// makes no copy.

// Texts are decoded from UTF-8 by one decoder kept on the module: making a
// decoder costs more than decoding a line.
// clang-format off
EM_JS(void, js_log_line, (const char* text, size_t length), {
    Module.host.logLine(HEAPU8.subarray(text, text + length));
});
EM_JS(int, js_ask, (const char* text, size_t text_length, int kind, const char* caption, size_t caption_length), {
    const utf8 = Module.utf8 || (Module.utf8 = new TextDecoder());
    const decode = (p, n) => utf8.decode(HEAPU8.subarray(p, p + n));
    return Module.host.ask(decode(text, text_length), kind, decode(caption, caption_length)) ? 1 : 0;
});
EM_JS(char*, js_time_of_day, (), {
    const text = String(Module.host.timeOfDay());
    const size = lengthBytesUTF8(text) + 1;
    const out = _malloc(size);
    stringToUTF8(text, out, size);
    return out;
});
EM_JS(char*, js_read_data_file, (const char* name, size_t* length), {
    const bytes = Module.host.readDataFile(UTF8ToString(name));
    if (bytes === null || bytes === undefined) return 0;
    const out = _malloc(bytes.length + 1);
    HEAPU8.set(bytes, out);
    HEAPU32[length >> 2] = bytes.length;
    return out;
});
EM_JS(int, js_create_report, (const char* name), { return Module.host.createReport(UTF8ToString(name)) ? 1 : 0; });
EM_JS(int, js_write_report, (const char* bytes, size_t length), {
    return Module.host.writeReport(HEAPU8.subarray(bytes, bytes + length)) ? 1 : 0;
});
EM_JS(int, js_close_report, (), { return Module.host.closeReport() ? 1 : 0; });
EM_JS(int, js_open_printer, (), { return Module.host.openPrinter() ? 1 : 0; });
EM_JS(void, js_printer_font, (const char* name, double size), { Module.host.printerFont(UTF8ToString(name), size); });
EM_JS(int, js_print_line, (const char* text, size_t length), {
    const utf8 = Module.utf8 || (Module.utf8 = new TextDecoder());
    return Module.host.printLine(utf8.decode(HEAPU8.subarray(text, text + length))) ? 1 : 0;
});
EM_JS(int, js_new_page, (), { return Module.host.newPage() ? 1 : 0; });
EM_JS(int, js_end_document, (), { return Module.host.endDocument() ? 1 : 0; });
// clang-format on

namespace kanromo::web {

void host_log_line(const std::string& text) { js_log_line(text.data(), text.size()); }

bool host_ask(const std::string& text, int kind, const std::string& caption) {
    return js_ask(text.data(), text.size(), kind, caption.data(), caption.size()) != 0;
}

std::string host_time_of_day() {
    char* text = js_time_of_day();
    std::string result(text);
    std::free(text);
    return result;
}

bool host_read_data_file(const std::string& name, std::string& bytes) {
    size_t length = 0;
    char* data = js_read_data_file(name.c_str(), &length);
    if (!data) return false;
    bytes.assign(data, length);
    std::free(data);
    return true;
}

bool host_create_report(const std::string& name) { return js_create_report(name.c_str()) != 0; }

bool host_write_report(const std::string& bytes) { return js_write_report(bytes.data(), bytes.size()) != 0; }

bool host_close_report() { return js_close_report() != 0; }

bool host_open_printer() { return js_open_printer() != 0; }

void host_printer_font(const std::string& name, double size) { js_printer_font(name.c_str(), size); }

bool host_print_line(const std::string& text) { return js_print_line(text.data(), text.size()) != 0; }

bool host_new_page() { return js_new_page() != 0; }

bool host_end_document() { return js_end_document() != 0; }

}  // namespace kanromo::web
