#pragma once
// The calls from the engine's services to the JavaScript host around the
// WebAssembly module: the page in the browser or the Node entry. The host is
// the object `host` handed to the module when it is created; its methods
// are listed with each call below.

#include <cstddef>
#include <string>

namespace kanromo::web {

// host.logLine(bytes): one line of the run log, UTF-8 without its line end.
// The bytes of logLine and writeReport are a view of the module's memory,
// valid only during the call.
void host_log_line(const std::string& text);
// host.ask(text, kind, caption): the answer to the message window, true
// for the left button ("はい" or "ＯＫ"), false for "いいえ". The host
// answers at once: the Node entry from its options or standard input, the
// page's run worker from the answers given so far or, for a window not
// answered yet, provisionally with the left button (see page/run_worker.js).
bool host_ask(const std::string& text, int kind, const std::string& caption);
// host.timeOfDay(): "HH:MM:SS".
std::string host_time_of_day();
// host.readDataFile(name): the bytes of the data file, or null when it
// cannot be read. Returns false for null.
bool host_read_data_file(const std::string& name, std::string& bytes);
// host.createReport(name), host.writeReport(bytes), host.closeReport(): the
// report text file; each returns whether it succeeded.
bool host_create_report(const std::string& name);
bool host_write_report(const std::string& bytes);
bool host_close_report();
// host.openPrinter(fontName, fontSize), host.printLine(text),
// host.newPage(), host.endDocument(): the printer of the reports; false
// when there is none or it fails.
bool host_open_printer();
void host_printer_font(const std::string& name, double size);
bool host_print_line(const std::string& text);
bool host_new_page();
bool host_end_document();

}  // namespace kanromo::web
