#pragma once
// The run-log line of an answered message window, as the programs without
// windows write it: ">>> caption: text [buttons] answer".

#include <string>

#include "core/model/services.h"

namespace kanromo::host {

inline std::string prompt_line(const std::string& text, WindowKind kind, const std::string& caption, Answer answer) {
    const bool yes_no = kind == WindowKind::YesNo;
    return ">>> " + caption + ": " + text + " [" + (yes_no ? "はい/いいえ" : "ＯＫ") + "] " +
           (yes_no ? (answer == Answer::Yes ? "はい" : "いいえ") : "ＯＫ");
}

}  // namespace kanromo::host
