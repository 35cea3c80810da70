#pragma once
// A field read as number-or-text (the twelfth field of the control record).

#include <string>

namespace kanromo {

struct NumberOrText {
    bool is_number = true;
    double number = 0;
    std::string text;
};

}  // namespace kanromo
