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

// The module beside the program, else wherever the system finds libraries.
// It stays loaded until the process ends (Qt is not made to be unloaded).
void* load_module(std::string& why) {
    std::string beside = program_folder() + print_module::kModuleFileName;
    if (void* module = dlopen(beside.c_str(), RTLD_NOW | RTLD_LOCAL)) return module;
    if (access(beside.c_str(), F_OK) == 0) {
        why = dlerror();
        return nullptr;
    }
    if (void* module = dlopen(print_module::kModuleFileName, RTLD_NOW | RTLD_LOCAL)) return module;
    why = dlerror();
    return nullptr;
}

}  // namespace

std::unique_ptr<Printer> PrintModuleProvider::default_printer() {
    std::string why;
    void* module = load_module(why);
    if (!module) {
        std::fprintf(err_, "kanromo: 印刷モジュール %s を読み込めません: %s\n", print_module::kModuleFileName, why.c_str());
        return nullptr;
    }
    auto open = reinterpret_cast<print_module::OpenFunction>(dlsym(module, print_module::kOpenSymbol));
    if (!open) {
        std::fprintf(err_, "kanromo: 印刷モジュール %s に %s がありません\n", print_module::kModuleFileName,
                     print_module::kOpenSymbol);
        return nullptr;
    }
    char reason[512] = "";
    std::unique_ptr<Printer> printer(open(pdf_file_.empty() ? nullptr : pdf_file_.c_str(), reason, sizeof reason));
    if (!printer) std::fprintf(err_, "kanromo: %s\n", reason);
    return printer;
}

}  // namespace kanromo::host
