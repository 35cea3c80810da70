#pragma once
// The profile drawings of the desktop program, asked for on its command
// line (`kanromo-gui --profile FILE.pdf [--min-head M]`): the calculation's
// cases are collected while it runs, and after a normal end the drawings
// are written to the file, as the command-line program writes them.

#include <QStringList>

#include "core/results/results_collector.h"
#include "programs/host/profile_request.h"

namespace kanromo::desktop {

class ProfileDrawing {
public:
    // Takes --profile and --min-head out of the arguments (the program's
    // name first); false, with the message on standard error, when one of
    // them is wrong.
    bool take_options(QStringList& arguments);

    // The collector of the calculation, or nullptr when no drawing is asked.
    CaseObserver* observer() { return request_.wanted() ? &results_ : nullptr; }

    // After the program's calculation ended with `exit_code`: draws a
    // finished run (0). Returns the program's exit code, 1 when the file
    // could not be written.
    int finish(int exit_code);

private:
    host::ProfileRequest request_;
    ResultsCollector results_;
};

}  // namespace kanromo::desktop
