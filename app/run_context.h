#pragma once
// Everything one calculation works on: the network model, the services of
// the program around it, the run log, the message window state, the report
// channel, the data file stream and the shared line buffer. Stages are
// functions over it; nothing of a run is global, so a test can run many
// calculations in one process.

#include <exception>
#include <memory>
#include <string>

#include "app/network_model.h"
#include "app/report_channel.h"
#include "app/run_log.h"
#include "app/services.h"
#include "input/data_file.h"

namespace kanromo {

struct LinkIndex;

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
    // Indexes of the network for the computation, built at their first use.
    std::shared_ptr<LinkIndex> link_index;
};

// Names the stage for the error detail while it runs. When the stage ends by
// an error the name stays, so that the error exit can tell where it happened.
class StageScope {
public:
    StageScope(RunContext& ctx, std::string stage)
        : ctx_(ctx), saved_(std::move(ctx.stage)), exceptions_(std::uncaught_exceptions()) {
        ctx_.stage = std::move(stage);
    }
    ~StageScope() {
        if (std::uncaught_exceptions() == exceptions_) ctx_.stage = std::move(saved_);
    }
    StageScope(const StageScope&) = delete;
    StageScope& operator=(const StageScope&) = delete;

private:
    RunContext& ctx_;
    std::string saved_;
    int exceptions_;
};

}  // namespace kanromo
