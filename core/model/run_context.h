#pragma once
// Everything one calculation works on: the network model, the services of
// the program around it, the run log, the message window state, the report
// channel, the data file stream and the shared line buffer. Stages are
// functions over it; nothing of a run is global, so a test can run many
// calculations in one process.

#include <exception>
#include <memory>
#include <string>

#include "core/model/data_file.h"
#include "core/model/network_model.h"
#include "core/model/report_channel.h"
#include "core/model/run_log.h"
#include "core/model/services.h"

namespace kanromo {

struct LinkIndex;
class FirstLinks;

struct RunContext {
    explicit RunContext(const Services& s) : services(s) {}

    Services services;
    NetworkModel model;
    RunLog log;
    PromptState prompt;
    ReportChannel report;
    DataFile data;
    std::string line_buffer;
    // What the run is doing, for the error detail: the section being read or
    // the stage being computed.
    std::string stage;
    // While a section of the data file is read: the line where its reading
    // began (0 in the computation stages), so that a fault found while
    // storing its fields can name the line too.
    long long section_first_line = 0;
    // Indexes of the network for the computation, built at their first use
    // (the loop links they index do not change once the network is read).
    std::shared_ptr<LinkIndex> link_index;
    std::shared_ptr<const FirstLinks> first_links;
};

// Names the section of the data file that is being read, for the error
// detail; it stays named until the next section or stage.
inline void begin_section(RunContext& ctx, std::string section) {
    ctx.stage = std::move(section);
    ctx.section_first_line = ctx.data.line_number();
}

// Names the stage for the error detail while it runs. When the stage ends by
// an error the name stays, so that the error exit can tell where it happened.
class StageScope {
public:
    StageScope(RunContext& ctx, std::string stage)
        : ctx_(ctx),
          saved_(std::move(ctx.stage)),
          saved_line_(ctx.section_first_line),
          exceptions_(std::uncaught_exceptions()) {
        ctx_.stage = std::move(stage);
        ctx_.section_first_line = 0;
    }
    ~StageScope() {
        if (std::uncaught_exceptions() == exceptions_) {
            ctx_.stage = std::move(saved_);
            ctx_.section_first_line = saved_line_;
        }
    }
    StageScope(const StageScope&) = delete;
    StageScope& operator=(const StageScope&) = delete;

private:
    RunContext& ctx_;
    std::string saved_;
    long long saved_line_;
    int exceptions_;
};

}  // namespace kanromo
