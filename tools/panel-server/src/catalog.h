#pragma once

#include <span>
#include <string_view>
#include <vector>

namespace panel {

// Everything the buyer says and notices for one psychotype: keyword stems and phrase lists.
struct PsychotypeProfile {
    std::string_view id;
    std::string_view name;
    std::string_view tagline;
    std::string_view press;   // what works best with this type, for the debrief's advice
    std::string_view close;   // how to close this type, for the debrief's advice
    int startInterest;        // 0..100
    std::size_t maxLength;    // characters above which an answer counts as "water"
    int pressurePenalty;      // cost of "срочно, только сегодня" style pressure
    int fawningPenalty;       // cost of excessive apologies and pleading
    bool likesNumbers;
    bool likesStructure;
    int photoBonus;           // extra for showing photos, on top of the common one
    bool wantsWarmth;         // a short answer without empathy counts against it
    std::vector<std::string_view> likes;     // folded stems this type responds to
    std::vector<std::string_view> dislikes;  // folded stems that put this type off

    // Phrase lists; "{need}" is replaced by the client's request.
    std::vector<std::string_view> greet, need, good, ok, weak, rude, cooling, warming, earlyClose,
        handled, won, failed, questions, objections;
};

// A line of business the buyer works in, with what they want and what they tell when asked.
struct Scenario {
    std::string_view niche;
    std::string_view need;
    std::vector<std::string_view> companies;
    std::vector<std::string_view> facts;
};

namespace catalog {

std::span<const PsychotypeProfile> psychotypes();
const PsychotypeProfile* psychotype(std::string_view id);  // nullptr when unknown
std::span<const Scenario> scenarios();
std::span<const std::string_view> names();
std::span<const std::string_view> positions();

// Common vocabulary of every buyer (folded stems).
std::span<const std::string_view> valueStems();
std::span<const std::string_view> acknowledgeStems();
std::span<const std::string_view> guaranteeStems();
std::span<const std::string_view> closeStems();
std::span<const std::string_view> rudeStems();
std::span<const std::string_view> pressureStems();
std::span<const std::string_view> fawningStems();
std::span<const std::string_view> questionOpeners();

// Shared phrases.
std::span<const std::string_view> photoAcks();
std::span<const std::string_view> factsExhausted();
std::span<const std::string_view> afterWon();
std::span<const std::string_view> afterFailed();
std::span<const std::string_view> tooLong();   // the buyer gives up after too many turns

}  // namespace catalog
}  // namespace panel
