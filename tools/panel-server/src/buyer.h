#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "catalog.h"
#include "json.h"

namespace panel {

// The virtual client's card; sent to the client as ClientCard (plus a few extra fields).
struct ClientCard {
    std::string name;
    std::string position;
    std::string company;
    std::string niche;
    std::string request;
    std::string psychotype;  // id of one of the five psychotypes
    int scenario = 0;        // index into the catalogue of scenarios

    std::string status() const { return position + ", " + company; }
    Json toJson() const;
    static ClientCard fromJson(const Json& j);
};

// One line of a conversation as kept and sent (TranscriptLine).
struct Line {
    std::string role;  // "manager", "buyer" or "system"
    std::string text;
    std::vector<std::string> images;

    Json toJson() const;
};

// What the buyer remembers between turns, and the figures the debrief is written from.
struct BuyerMemory {
    int interest = 50;          // 0..100: how keen the buyer is
    int weakStreak = 0;         // weak answers in a row
    int weakTotal = 0;
    int okTotal = 0;
    int goodTotal = 0;
    int questionsAsked = 0;     // manager's questions over the conversation
    int valueTurns = 0;         // answers that spoke of value or benefit
    int likedTurns = 0;         // answers that hit what this psychotype likes
    int dislikedTurns = 0;      // answers that hit what it dislikes
    int rudeCount = 0;
    int pressureTurns = 0;
    int waterTurns = 0;         // answers longer than the type tolerates
    int shortTurns = 0;         // near-empty answers
    int photoTurns = 0;
    int objectionsRaised = 0;
    int objectionsHandled = 0;
    int objectionsIgnored = 0;
    int pendingObjection = -1;  // index into the type's objections, -1 when none is open
    int factsTold = 0;
    int earlyCloses = 0;
    int peakInterest = 50;
    std::vector<std::string> usedPhrases;  // keys of phrases said, to vary the wording

    Json toJson() const;
    static BuyerMemory fromJson(const Json& j);
};

// How one answer of the manager reads to a buyer of a given type; pure function of its inputs.
struct Assessment {
    enum class Category { Good, Ok, Weak, Rude };
    Category category = Category::Ok;
    int score = 0;
    std::size_t length = 0;
    int questions = 0;
    int valueHits = 0;
    int likeHits = 0;
    int dislikeHits = 0;
    bool hasNumbers = false;
    bool acknowledges = false;
    bool argues = false;      // brings a value, a guarantee or a figure
    bool closing = false;     // proposes to sign, pay or start
    bool rude = false;
    bool pressure = false;
    bool fawning = false;
    bool water = false;
    bool tooShort = false;
    bool objectionHandled = false;
    bool objectionIgnored = false;
};

Assessment assessAnswer(std::string_view text, int imageCount, const PsychotypeProfile& type,
                        const BuyerMemory& memory);

// A conversation with the rule-played buyer: its card, state, turns and transcript.
struct Conversation {
    std::int64_t id = 0;
    std::uint64_t seed = 0;
    ClientCard card;
    std::string state = "active";
    int turns = 0;
    BuyerMemory memory;
    std::vector<Line> transcript;

    bool finished() const { return state == "won" || state == "failed"; }
    // Drops the oldest images until at most `max` remain, texts kept; returns the lines changed.
    std::vector<std::size_t> keepNewestImages(std::size_t max);
    // RoomSession form; `messages` is added by the caller for `say`.
    Json toJson() const;
};

// Plays the buyer: opens conversations and answers the manager by transparent rules.
class Buyer {
public:
    // A new conversation with opening buyer lines; `psychotype` forces the type when not empty.
    static Conversation open(std::uint64_t seed, std::string_view psychotype = {});

    struct Reply {
        std::vector<std::string> messages;  // the buyer's new lines, in order
        bool wentSilent = false;
    };
    // Appends the manager's line and the buyer's answer to the transcript and moves the state.
    static Reply answer(Conversation& c, std::string_view text, const std::vector<std::string>& images);

    static constexpr int kMaxTurns = 20;
    static constexpr int kWinInterest = 65;
};

}  // namespace panel
