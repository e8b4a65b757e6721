#pragma once

#include <optional>
#include <string>

#include "buyer.h"

namespace panel {

// The outcome of a finished conversation, written from its figures.
struct DebriefText {
    std::string result;                  // "won" or "failed"
    std::string verdict;                 // Russian, several lines
    std::optional<std::string> warning;  // a remark shown apart
};

// `usedAfter` and `limit` are the month's figures once this training is counted.
DebriefText writeDebrief(const Conversation& c, int usedAfter, std::optional<int> limit);

// Russian plural: form(1) "вопрос", form(2..4) "вопроса", form(5..) "вопросов".
std::string plural(int n, const char* one, const char* few, const char* many);

}  // namespace panel
