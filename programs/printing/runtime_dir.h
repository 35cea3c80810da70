#pragma once
// A program started outside a desktop session (the command line over ssh, a
// cron job) has no XDG_RUNTIME_DIR; Qt then falls back to a folder of its own
// in the temporary folder and warns about it on standard error, in the
// middle of the run log. Before the module creates its application object
// it provides that same folder itself, quietly.

namespace kanromo::printing {

// Sets XDG_RUNTIME_DIR to <temporary folder>/runtime-<user> (created, mode
// 0700) when it is unset and that folder is this user's own; otherwise
// leaves everything as it is.
void provide_runtime_dir();

}  // namespace kanromo::printing
