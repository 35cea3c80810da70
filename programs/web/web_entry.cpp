// The entry of the WebAssembly module: one whole calculation with the
// services of the JavaScript host (the page or the Node entry), called with
// the name of the data file the host reads. The host calls it once per
// module instance, as every calculation starts the program afresh.

#include <emscripten.h>

#include "core/calculation.h"
#include "core/model/data_file.h"
#include "core/model/run_context.h"
#include "programs/host/exit_code.h"
#include "programs/web/web_services.h"

extern "C" {

// The exit code of the command line: 0 normal end, 1 error exit, 2 いいえ.
EMSCRIPTEN_KEEPALIVE int kanromo_run(const char* data_file_name) {
    using namespace kanromo;
    web::HostLog log;
    web::HostPrompter prompter;
    web::HostClock clock;
    web::HostFiles files;
    web::HostPrinters printers;
    web::HostEvents events;
    Services services;
    services.log_view = &log;
    services.prompter = &prompter;
    services.clock = &clock;
    services.files = &files;
    services.printers = &printers;
    services.events = &events;
    // The data file check (チェック) will get its own entry beside this one:
    // it reads the same bytes from the host and returns its findings.
    RunContext ctx(services);
    ctx.model.input_file_name = data_file_name;
    return exit_code(run_calculation(ctx));
}

// How many bytes of a data file the host hands over: one beyond the limit
// tells the run that the file is too large.
EMSCRIPTEN_KEEPALIVE double kanromo_data_file_read_limit() {
    return static_cast<double>(kanromo::kMaxDataFileBytes + 1);
}

EMSCRIPTEN_KEEPALIVE const char* kanromo_version() { return KANROMO_VERSION; }
}
