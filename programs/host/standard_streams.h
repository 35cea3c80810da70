#pragma once
// The standard streams of a program started by a shell or another program,
// made safe before the program opens anything.

namespace kanromo::host {

// Standard input, output and error that the program was started without
// (closed descriptors 0, 1, 2) are opened on the null device, so that no
// file the program opens later takes their place: the run log, written to
// standard output, would otherwise go into the report or the data file.
// Also ignores SIGPIPE: writing to a pipe whose reader has gone then fails
// like any other write, and the program ends by its error exit instead of
// dying without a word. false when the null device cannot be opened.
bool prepare_standard_streams();

}  // namespace kanromo::host
