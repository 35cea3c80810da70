#pragma once
// The two ways a run stops early: an error that ends it through the error
// exit, and a "いいえ" answer to the continue prompt.

#include <stdexcept>
#include <string>

namespace kanromo {

// A fault that ends the run through the error exit. The detail is the plain
// Japanese description logged after "   エラー内容: ". When `add_stage` is set,
// the error exit appends the stage that was running (the thrower could not
// know it, e.g. a table index check).
class RunError : public std::runtime_error {
public:
    explicit RunError(const std::string& detail, bool add_stage = false)
        : std::runtime_error(detail), add_stage_(add_stage) {}
    bool add_stage() const { return add_stage_; }

private:
    bool add_stage_;
};

// A fault of the data file found by its reader; the detail names the line
// of the data file itself.
class DataFileError : public RunError {
public:
    using RunError::RunError;
};

// Thrown by the continue prompt after "いいえ": the report channel has been
// closed and the run ends at once.
class RunStopped {};

}  // namespace kanromo
