#include "programs/host/print_module_loader.h"

#include <dlfcn.h>
#include <unistd.h>

#include <climits>
#include <string>

#include "programs/host/print_module_entry.h"

namespace kanromo::host {

namespace {

// The folder of the running program, with its trailing slash.
std::string program_folder() {
    char path[PATH_MAX];
    ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    if (n <= 0) return {};
    std::string exe(path, static_cast<size_t>(n));
    return exe.substr(0, exe.rfind('/') + 1);
}

// Loads the module at `path` when the file is there. A file that is there
// but does not load ends the search with the loader's reason.
void* load_if_there(const std::string& path, std::string& why, bool& found) {
    if (void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL)) {
        found = true;
        return module;
    }
    if (access(path.c_str(), F_OK) == 0) {
        found = true;
        why = dlerror();
    }
    return nullptr;
}

// The module beside the program (the build folder), else in the installed
// module folder relative to the program (KANROMO_PRINT_MODULE_DIR, e.g.
// "../lib/x86_64-linux-gnu/kanromo" from bin/), else wherever the system
// finds libraries.
// It stays loaded until the process ends (Qt is not made to be unloaded).
void* load_module(std::string& why) {
    const std::string folder = program_folder();
    bool found = false;
    if (void* module = load_if_there(folder + print_module::kModuleFileName, why, found); found) return module;
#ifdef KANROMO_PRINT_MODULE_DIR
    const std::string installed = folder + KANROMO_PRINT_MODULE_DIR + "/" + print_module::kModuleFileName;
    if (void* module = load_if_there(installed, why, found); found) return module;
#endif
    if (void* module = dlopen(print_module::kModuleFileName, RTLD_NOW | RTLD_LOCAL)) return module;
    why = dlerror();
    return nullptr;
}

// The entry `symbol` of the module, loaded now; nullptr, with the reason
// written to `err`, when there is none.
void* module_entry(const char* symbol, std::FILE* err) {
    std::string why;
    void* module = load_module(why);
    if (!module) {
        std::fprintf(err, "kanromo: 印刷モジュール %s を読み込めません: %s\n", print_module::kModuleFileName,
                     why.c_str());
        return nullptr;
    }
    void* entry = dlsym(module, symbol);
    if (!entry)
        std::fprintf(err, "kanromo: 印刷モジュール %s に %s がありません\n", print_module::kModuleFileName, symbol);
    return entry;
}

}  // namespace

std::unique_ptr<Printer> PrintModuleProvider::default_printer() {
    auto open = reinterpret_cast<print_module::OpenFunction>(module_entry(print_module::kOpenSymbol, err_));
    if (!open) return nullptr;
    char reason[512] = "";
    std::unique_ptr<Printer> printer(open(pdf_file_.empty() ? nullptr : pdf_file_.c_str(), reason, sizeof reason));
    if (!printer) std::fprintf(err_, "kanromo: %s\n", reason);
    return printer;
}

bool draw_profile_through_module(const profile::Document& document, const std::string& pdf_file, std::FILE* err) {
    auto draw =
        reinterpret_cast<print_module::DrawProfileFunction>(module_entry(print_module::kDrawProfileSymbol, err));
    if (!draw) return false;
    char reason[512] = "";
    if (draw(&document, pdf_file.c_str(), reason, sizeof reason)) return true;
    std::fprintf(err, "kanromo: %s\n", reason);
    return false;
}

}  // namespace kanromo::host
