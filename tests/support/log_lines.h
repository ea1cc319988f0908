// What a headless run has logged, as the test worlds ask about it.
#pragma once

#include <algorithm>
#include <string>

#include "platform/runtime/runtime.h"

namespace mgtest {

// How many log lines so far have exactly this text.
inline long countLogLines(const mg::Runtime& runtime, const std::string& text) {
    const auto& lines = runtime.logLines();
    return std::count_if(lines.begin(), lines.end(), [&](const auto& l) { return l.text == text; });
}

}  // namespace mgtest
