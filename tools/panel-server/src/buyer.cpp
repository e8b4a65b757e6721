/*
 * Plays a scripted customer for sales practice. Buyer::open draws a card, a scenario and two
 * opening lines from a seed; Buyer::answer then scores each manager reply with assessAnswer, turns
 * the score into a change of interest, moves the conversation between active, yellow, silent, won
 * and failed, and picks the lines to say. What must outlast a turn lives in the Conversation: its
 * state, turn count, transcript and BuyerMemory. Randomness comes from the seed and the turn
 * number, so the same seed and the same answers lead to the same conversation.
 */
#include "buyer.h"

#include <algorithm>

#include "text.h"

namespace panel {

namespace {

constexpr std::string_view kSilentLine =
    "Клиент перестал отвечать. Завершите разговор, чтобы получить разбор.";
constexpr std::string_view kSilentAgainLine = "Клиент не отвечает. Нажмите «завершить и разобрать».";

// SplitMix64: tiny, fully specified generator, so a seed gives the same buyer on every platform.
class Rng {
public:
    explicit Rng(std::uint64_t seed) : s_(seed) {}
    std::uint64_t next() {
        std::uint64_t z = (s_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    std::size_t below(std::size_t n) { return n == 0 ? 0 : static_cast<std::size_t>(next() % n); }
    bool chance(int percent) { return static_cast<int>(next() % 100) < percent; }

private:
    std::uint64_t s_;
};

// Gives each pair of seed and turn a generator of its own, so no generator state has to be stored
// between turns.
std::uint64_t mix(std::uint64_t a, std::uint64_t b) {
    Rng r(a ^ (b * 0xD6E8FEB86659FD93ull));
    return r.next();
}

// Each stem counts once however often it appears, and it matches inside words too. The text has to
// be folded beforehand, as the comparison is exact.
int countStems(std::string_view folded, std::span<const std::string_view> stems) {
    int n = 0;
    for (auto s : stems)
        if (folded.find(s) != std::string_view::npos) ++n;
    return n;
}
int countStems(std::string_view folded, const std::vector<std::string_view>& stems) {
    return countStems(folded, std::span<const std::string_view>(stems));
}

// Picks a phrase not yet said in this conversation when there is one, and remembers it.
std::string pick(Rng& rng, BuyerMemory& m, std::string_view key, std::span<const std::string_view> list) {
    if (list.empty()) return {};
    // Phrases are remembered as key and position, such as photo.2. Reordering a catalog list
    // therefore changes which of its phrases count as used in a saved conversation. When none is
    // left, the whole list is open again and repeats are not recorded twice.
    std::vector<std::size_t> fresh;
    for (std::size_t i = 0; i < list.size(); ++i) {
        std::string k = std::string(key) + "." + std::to_string(i);
        if (std::find(m.usedPhrases.begin(), m.usedPhrases.end(), k) == m.usedPhrases.end()) fresh.push_back(i);
    }
    std::size_t idx = fresh.empty() ? rng.below(list.size()) : fresh[rng.below(fresh.size())];
    std::string k = std::string(key) + "." + std::to_string(idx);
    if (std::find(m.usedPhrases.begin(), m.usedPhrases.end(), k) == m.usedPhrases.end()) m.usedPhrases.push_back(k);
    return std::string(list[idx]);
}
std::string pick(Rng& rng, BuyerMemory& m, std::string_view key, const std::vector<std::string_view>& list) {
    return pick(rng, m, key, std::span<const std::string_view>(list));
}

std::string replaceAll(std::string s, std::string_view from, std::string_view to) {
    // Going on after the inserted text keeps a replacement that contains the search text from
    // being replaced again. The search text must not be empty, or the loop would not end.
    for (std::size_t pos = 0; (pos = s.find(from, pos)) != std::string::npos; pos += to.size())
        s.replace(pos, from.size(), to);
    return s;
}

const PsychotypeProfile& typeOf(const ClientCard& card) {
    const PsychotypeProfile* t = catalog::psychotype(card.psychotype);
    return t ? *t : catalog::psychotypes().front();
}

bool looksStructured(std::string_view folded) {
    return text::containsAny(folded, {"во-первых", "шаг 1", "\n1", "\n-", "\n•", "1)", "1."});
}

}  // namespace

Json ClientCard::toJson() const {
    Json j = Json::object();
    j.set("name", name);
    j.set("status", status());
    j.set("request", request);
    j.set("niche", niche);
    // Extra fields: not shown by the client, useful to tools and tests.
    j.set("position", position);
    j.set("company", company);
    j.set("psychotype", psychotype);
    j.set("scenario", scenario);
    return j;
}

ClientCard ClientCard::fromJson(const Json& j) {
    ClientCard c;
    c.name = j["name"].asString();
    c.position = j["position"].asString();
    c.company = j["company"].asString();
    c.niche = j["niche"].asString();
    c.request = j["request"].asString();
    c.psychotype = j["psychotype"].asString();
    c.scenario = static_cast<int>(j["scenario"].asInt());
    return c;
}

Json Line::toJson() const {
    Json j = Json::object();
    j.set("role", role);
    j.set("text", text);
    if (!images.empty()) {
        Json arr = Json::array();
        for (const auto& i : images) arr.push(i);
        j.set("images", std::move(arr));
    }
    return j;
}

Json BuyerMemory::toJson() const {
    Json j = Json::object();
    j.set("interest", interest);
    j.set("weakStreak", weakStreak);
    j.set("weakTotal", weakTotal);
    j.set("okTotal", okTotal);
    j.set("goodTotal", goodTotal);
    j.set("questionsAsked", questionsAsked);
    j.set("valueTurns", valueTurns);
    j.set("likedTurns", likedTurns);
    j.set("dislikedTurns", dislikedTurns);
    j.set("rudeCount", rudeCount);
    j.set("pressureTurns", pressureTurns);
    j.set("waterTurns", waterTurns);
    j.set("shortTurns", shortTurns);
    j.set("photoTurns", photoTurns);
    j.set("objectionsRaised", objectionsRaised);
    j.set("objectionsHandled", objectionsHandled);
    j.set("objectionsIgnored", objectionsIgnored);
    j.set("pendingObjection", pendingObjection);
    j.set("factsTold", factsTold);
    j.set("earlyCloses", earlyCloses);
    j.set("peakInterest", peakInterest);
    Json used = Json::array();
    for (const auto& u : usedPhrases) used.push(u);
    j.set("usedPhrases", std::move(used));
    return j;
}

BuyerMemory BuyerMemory::fromJson(const Json& j) {
    BuyerMemory m;
    auto get = [&](std::string_view k, int fallback) { return static_cast<int>(j[k].asInt(fallback)); };
    m.interest = get("interest", 50);
    m.weakStreak = get("weakStreak", 0);
    m.weakTotal = get("weakTotal", 0);
    m.okTotal = get("okTotal", 0);
    m.goodTotal = get("goodTotal", 0);
    m.questionsAsked = get("questionsAsked", 0);
    m.valueTurns = get("valueTurns", 0);
    m.likedTurns = get("likedTurns", 0);
    m.dislikedTurns = get("dislikedTurns", 0);
    m.rudeCount = get("rudeCount", 0);
    m.pressureTurns = get("pressureTurns", 0);
    m.waterTurns = get("waterTurns", 0);
    m.shortTurns = get("shortTurns", 0);
    m.photoTurns = get("photoTurns", 0);
    m.objectionsRaised = get("objectionsRaised", 0);
    m.objectionsHandled = get("objectionsHandled", 0);
    m.objectionsIgnored = get("objectionsIgnored", 0);
    // The fallback is -1 because 0 would mean that the first objection is waiting for an answer.
    m.pendingObjection = get("pendingObjection", -1);
    m.factsTold = get("factsTold", 0);
    m.earlyCloses = get("earlyCloses", 0);
    // Falls back to the interest just read, so this line has to follow that one.
    m.peakInterest = get("peakInterest", m.interest);
    for (const auto& u : j["usedPhrases"].asArray()) m.usedPhrases.push_back(u.asString());
    return m;
}

// Seed and memory are not written here, so the result alone is not enough to continue a
// conversation.
Json Conversation::toJson() const {
    Json j = Json::object();
    j.set("id", id);
    j.set("client", card.toJson());
    j.set("state", state);
    j.set("turns", turns);
    Json lines = Json::array();
    for (const auto& l : transcript) lines.push(l.toJson());
    j.set("transcript", std::move(lines));
    return j;
}

// Walks from the newest line back and gives each line what is left of the allowance. With max 3
// and three lines of 2 images, the newest keeps 2, the middle one keeps its last and the oldest
// loses both, and the result is {1, 0}. The returned indexes name the lines that were shortened,
// newest first.
std::vector<std::size_t> Conversation::keepNewestImages(std::size_t max) {
    std::vector<std::size_t> changed;
    std::size_t kept = 0;
    for (std::size_t i = transcript.size(); i-- > 0;) {
        auto& images = transcript[i].images;
        const std::size_t room = max - kept;
        if (images.size() > room) {
            // Within a line the later images are the newer ones.
            images.erase(images.begin(), images.end() - static_cast<std::ptrdiff_t>(room));
            changed.push_back(i);
        }
        kept += images.size();
    }
    return changed;
}

Assessment assessAnswer(std::string_view raw, int imageCount, const PsychotypeProfile& type, const BuyerMemory& memory) {
    Assessment a;
    const std::string trimmed = text::trim(raw);
    // Spaces around the text let stems that end in a space match at the very end.
    std::string folded = " ";
    folded += text::fold(trimmed);
    folded += ' ';
    a.length = text::length(trimmed);

    std::size_t letters = 0;
    const double upper = text::upperShare(trimmed, &letters);
    // Capitals count as shouting only from 12 letters on, so a short word in capitals is not taken
    // for rudeness.
    a.rude = countStems(folded, catalog::rudeStems()) > 0 || (letters >= 12 && upper >= 0.7);

    bool inRun = false;
    for (char c : trimmed) {
        if (c == '?' && !inRun) ++a.questions;
        inRun = c == '?';
    }
    // The folded text starts with the added space, so position 1 is its first real character. An
    // opening question word without a question mark counts as one question.
    if (a.questions == 0) {
        for (auto opener : catalog::questionOpeners())
            if (folded.compare(1, opener.size(), opener) == 0) {
                a.questions = 1;
                break;
            }
    }
    a.valueHits = countStems(folded, catalog::valueStems());
    a.likeHits = countStems(folded, type.likes);
    a.dislikeHits = countStems(folded, type.dislikes);
    a.hasNumbers = std::any_of(trimmed.begin(), trimmed.end(), [](char c) { return c >= '0' && c <= '9'; });
    a.acknowledges = countStems(folded, catalog::acknowledgeStems()) > 0;
    a.argues = a.valueHits > 0 || a.hasNumbers || countStems(folded, catalog::guaranteeStems()) > 0;
    a.closing = countStems(folded, catalog::closeStems()) > 0;
    a.pressure = countStems(folded, catalog::pressureStems()) > 0;
    a.fawning = countStems(folded, catalog::fawningStems()) > 0;
    a.water = a.length > type.maxLength;
    a.tooShort = imageCount == 0 && a.length < 15;

    // With no other signs, a reply of length 80 holding the conversation's first question and one
    // value stem scores 1 + 1 + 1 = 3, which is Good.
    int s = 0;
    if (a.tooShort) s -= 2;
    else if (a.length < 40 && !a.closing && imageCount == 0) s -= 1;
    if (a.water) s -= type.id == "vlastny" ? 2 : 1;
    if (a.questions > 0) {
        s += 1;
        if (memory.questionsAsked == 0) s += 1;  // finding out needs early is worth most
        if (a.questions > 3) s -= 1;             // an interrogation, not a conversation
    }
    if (a.valueHits >= 1) s += 1;
    if (a.valueHits >= 3) s += 1;
    if (a.hasNumbers && type.likesNumbers) s += 1;
    s += std::min(a.likeHits, 2) - std::min(a.dislikeHits, 2);
    if (a.pressure) s -= type.pressurePenalty;
    if (a.fawning) s -= type.fawningPenalty;
    if (type.wantsWarmth && a.length < 60 && !a.acknowledges && a.likeHits == 0) s -= 1;
    if (imageCount > 0) s += 1 + type.photoBonus;
    if (type.likesStructure && looksStructured(folded)) s += 1;
    // An argument with understanding earns 2 and an argument alone 1, and both settle the
    // objection. Understanding alone leaves it open at no cost, while a reply with neither counts
    // as ignoring it and costs 1.
    if (memory.pendingObjection >= 0) {
        if (a.argues && a.acknowledges) {
            a.objectionHandled = true;
            s += 2;
        } else if (a.argues) {
            a.objectionHandled = true;
            s += 1;
        } else if (!a.acknowledges) {
            a.objectionIgnored = true;
            s -= 1;
        }
    }
    a.score = s;
    if (a.rude) a.category = Assessment::Category::Rude;
    else if (s >= 2) a.category = Assessment::Category::Good;
    else if (s <= -1) a.category = Assessment::Category::Weak;
    else a.category = Assessment::Category::Ok;
    return a;
}

// The order of the draws is part of the result: adding or moving one gives a different buyer for
// the same seed. An unknown psychotype is treated like an empty one and drawn at random.
Conversation Buyer::open(std::uint64_t seed, std::string_view psychotype) {
    Conversation c;
    c.seed = seed;
    Rng rng(mix(seed, 0));
    const auto types = catalog::psychotypes();
    const PsychotypeProfile* type = psychotype.empty() ? nullptr : catalog::psychotype(psychotype);
    if (!type) type = &types[rng.below(types.size())];
    const auto scenarios = catalog::scenarios();
    const std::size_t si = rng.below(scenarios.size());
    const Scenario& sc = scenarios[si];

    c.card.psychotype = std::string(type->id);
    c.card.scenario = static_cast<int>(si);
    c.card.name = std::string(catalog::names()[rng.below(catalog::names().size())]);
    c.card.position = std::string(catalog::positions()[rng.below(catalog::positions().size())]);
    c.card.company = std::string(sc.companies[rng.below(sc.companies.size())]);
    c.card.niche = std::string(sc.niche);
    std::string request(sc.need);
    c.card.request = request;
    if (!c.card.request.empty()) {  // upper-case the first (Cyrillic, two-byte) letter for the card
        // In UTF-8, а to п are D0 B0 to D0 BF, and their capitals lie 0x20 lower under the same
        // first byte. From р to я the first byte is D1 and the capitals go back to D0: р, D1 80,
        // becomes Р, D0 A0. Other first letters stay as they are. In a one-byte request, index 1
        // reads the string's terminator and nothing changes.
        unsigned char b0 = static_cast<unsigned char>(c.card.request[0]);
        unsigned char b1 = static_cast<unsigned char>(c.card.request[1]);
        if (b0 == 0xD0 && b1 >= 0xB0 && b1 <= 0xBF) c.card.request[1] = static_cast<char>(b1 - 0x20);
        else if (b0 == 0xD1 && b1 >= 0x80 && b1 <= 0x8F) {
            c.card.request[0] = static_cast<char>(0xD0);
            c.card.request[1] = static_cast<char>(b1 + 0x20);
        }
    }

    c.memory.interest = type->startInterest;
    c.memory.peakInterest = type->startInterest;
    c.transcript.push_back({"buyer", pick(rng, c.memory, std::string(type->id) + ".greet", type->greet), {}});
    c.transcript.push_back(
        {"buyer", replaceAll(pick(rng, c.memory, std::string(type->id) + ".need", type->need), "{need}", request), {}});
    return c;
}

Buyer::Reply Buyer::answer(Conversation& c, std::string_view text, const std::vector<std::string>& images) {
    Reply r;
    const PsychotypeProfile& type = typeOf(c.card);
    const std::string tid(type.id);
    BuyerMemory& m = c.memory;
    // Counted before the generator is made: open used 0, so the first answer draws with 1. Turns
    // after the end are counted as well.
    ++c.turns;
    Rng rng(mix(c.seed, static_cast<std::uint64_t>(c.turns)));
    c.transcript.push_back({"manager", std::string(text), images});

    auto say = [&](std::string line) {
        r.messages.push_back(line);
        c.transcript.push_back({"buyer", std::move(line), {}});
    };

    if (c.state == "won") {
        say(pick(rng, m, "after.won", catalog::afterWon()));
        return r;
    }
    if (c.state == "failed") {
        say(pick(rng, m, "after.failed", catalog::afterFailed()));
        return r;
    }
    if (c.state == "silent") {
        c.transcript.push_back({"system", std::string(kSilentAgainLine), {}});
        r.wentSilent = true;
        return r;
    }

    // Has to come before the counters below, because the bonus for a first question depends on
    // questionsAsked from earlier turns.
    const Assessment a = assessAnswer(text, static_cast<int>(images.size()), type, m);
    m.questionsAsked += a.questions;
    if (a.valueHits > 0) ++m.valueTurns;
    if (a.likeHits > 0) ++m.likedTurns;
    if (a.dislikeHits > 0) ++m.dislikedTurns;
    if (a.pressure) ++m.pressureTurns;
    if (a.water) ++m.waterTurns;
    if (a.tooShort) ++m.shortTurns;
    if (!images.empty()) ++m.photoTurns;

    int delta = 0;
    // Good gives 8 at score 2, 11 at score 3 and at most 17 from score 5 on. Weak takes 8 at -1,
    // 10 at -2 and at most 12 from -3 down.
    switch (a.category) {
    case Assessment::Category::Good: delta = 8 + 3 * std::min(a.score - 2, 3); break;
    case Assessment::Category::Ok: delta = 2; break;
    case Assessment::Category::Weak: delta = -(8 + 2 * std::min(-a.score - 1, 2)); break;
    case Assessment::Category::Rude: delta = -30; break;
    }
    if (a.objectionIgnored) {
        delta -= 5;
        ++m.objectionsIgnored;
    }
    const int answeredObjection = m.pendingObjection;
    // Cleared before the closing check, so an answer that settles the objection can also win the
    // deal in the same turn, and a further objection can be raised below.
    if (a.objectionHandled) {
        ++m.objectionsHandled;
        m.pendingObjection = -1;
    }
    m.interest = std::clamp(m.interest + delta, 0, 100);
    m.peakInterest = std::max(m.peakInterest, m.interest);
    const std::string prev = c.state;

    if (a.category == Assessment::Category::Rude) {
        ++m.rudeCount;
        ++m.weakStreak;
        ++m.weakTotal;
        // With no objection pending, interest 50 drops to 20 and a first rude reply only turns the
        // state yellow, while interest 40 drops to 10 and ends the talk. A second rude reply ends
        // it at any interest.
        if (m.rudeCount >= 2 || m.interest <= 10) {
            c.state = "failed";
            say(pick(rng, m, tid + ".failed", type.failed));
        } else {
            c.state = "yellow";
            say(pick(rng, m, tid + ".rude", type.rude));
        }
        return r;
    }

    switch (a.category) {
    case Assessment::Category::Good: m.weakStreak = 0; ++m.goodTotal; break;
    // An Ok answer leaves the streak alone, so Weak, Ok, Weak still makes a streak of 2.
    case Assessment::Category::Ok: ++m.okTotal; break;
    default: ++m.weakStreak; ++m.weakTotal; break;
    }

    if (a.closing) {
        // Interest already includes this turn's change. A close that comes too soon costs 5 points
        // more on top of it.
        const bool ready = m.pendingObjection < 0 && m.interest >= kWinInterest && m.questionsAsked >= 1 &&
                           m.valueTurns >= 1 && c.turns >= 3;
        if (ready) {
            c.state = "won";
            say(pick(rng, m, tid + ".won", type.won));
            return r;
        }
        ++m.earlyCloses;
        m.interest = std::max(0, m.interest - 5);
    }
    // Tested after the closing check, so a deal can still be won on the last allowed turn.
    if (c.turns >= kMaxTurns) {
        c.state = "failed";
        say(pick(rng, m, "toolong", catalog::tooLong()));
        return r;
    }

    std::vector<std::string> out;
    // Silence is reachable only from yellow, so an active conversation has to cool first. Going
    // yellow takes two weak answers in a row or interest below 35, and coming back takes a Good
    // answer and at least 45, so the state does not flicker around one value.
    if (prev == "yellow") {
        if (m.weakStreak >= 3 || m.interest < 20) {
            c.state = "silent";
            c.transcript.push_back({"system", std::string(kSilentLine), {}});
            r.wentSilent = true;
            return r;
        }
        if (a.category == Assessment::Category::Good && m.interest >= 45) {
            c.state = "active";
            out.push_back(pick(rng, m, tid + ".warming", type.warming));
        }
    } else if (m.weakStreak >= 2 || m.interest < 35) {
        c.state = "yellow";
        out.push_back(pick(rng, m, tid + ".cooling", type.cooling));
    }

    if (!images.empty()) out.push_back(pick(rng, m, "photo", catalog::photoAcks()));
    // The regular reply is dropped when a cooling or warming line already speaks for the turn. A
    // single line next to images can only be the photo remark, which does not replace the reply.
    if (out.empty() || (out.size() == 1 && !images.empty())) {
        if (a.objectionHandled && answeredObjection >= 0) out.push_back(pick(rng, m, tid + ".handled", type.handled));
        else if (a.closing) out.push_back(pick(rng, m, tid + ".early", type.earlyClose));
        else if (a.category == Assessment::Category::Good) out.push_back(pick(rng, m, tid + ".good", type.good));
        else if (a.category == Assessment::Category::Weak) out.push_back(pick(rng, m, tid + ".weak", type.weak));
        else out.push_back(pick(rng, m, tid + ".ok", type.ok));
    }

    const Scenario& sc = catalog::scenarios()[static_cast<std::size_t>(c.card.scenario) % catalog::scenarios().size()];
    // One fact per turn, told in catalog order; factsTold is the index of the next one. The steps
    // from here on keep the turn to three lines at most.
    if (a.questions > 0 && out.size() < 3) {
        if (m.factsTold < static_cast<int>(sc.facts.size())) out.emplace_back(sc.facts[static_cast<std::size_t>(m.factsTold++)]);
        else out.push_back(pick(rng, m, "facts.done", catalog::factsExhausted()));
    }

    if (out.size() < 3) {
        const bool canRaise = m.pendingObjection < 0 && m.objectionsRaised < static_cast<int>(type.objections.size());
        // Objections come in order and one at a time: at turn 2, on an early close, or by a coin
        // toss from turn 3 on at interest 55 or more. The chance stands last, so a number is drawn
        // only when the other conditions reach it, and moving it would shift the later draws.
        const bool raise = canRaise && (c.turns == 2 || a.closing || (c.turns >= 3 && m.interest >= 55 && rng.chance(50)));
        if (raise) {
            m.pendingObjection = m.objectionsRaised++;
            out.emplace_back(type.objections[static_cast<std::size_t>(m.pendingObjection)]);
        } else if (a.objectionIgnored && m.pendingObjection >= 0) {
            out.push_back("Вы так и не ответили: " +
                          std::string(type.objections[static_cast<std::size_t>(m.pendingObjection)]));
        } else if (c.state == "active" && rng.chance(45)) {
            out.push_back(pick(rng, m, tid + ".question", type.questions));
        }
    }
    for (auto& line : out) say(std::move(line));
    return r;
}

}  // namespace panel
