// Unit tests of the panel server's building blocks: JSON, secrets, text, the buyer's rules,
// the debrief and the command line.

#include <gtest/gtest.h>

#include <set>

#include "buyer.h"
#include "catalog.h"
#include "debrief.h"
#include "json.h"
#include "options.h"
#include "secrets.h"
#include "text.h"

using namespace panel;

// ---------------------------------------------------------------- JSON

TEST(Json, RoundTripKeepsOrderEscapesAndCyrillic) {
    // The text is a raw literal, so \n and \" reach the parser as JSON escapes. Key "b" stands
    // before "a" to show that the output keeps the order of arrival and does not sort.
    auto j = Json::parse(R"({"b":1,"a":[true,false,null,-2.5,"Ж\n\"q\""],"c":{"x":"тест"}})");
    ASSERT_TRUE(j);
    EXPECT_EQ(j->dump(), R"({"b":1,"a":[true,false,null,-2.5,"Ж\n\"q\""],"c":{"x":"тест"}})");
    EXPECT_EQ((*j)["c"]["x"].asString(), "тест");
    // Reading a key that is not there gives null instead of an error.
    EXPECT_TRUE((*j)["missing"].isNull());
}

// The second string is a surrogate pair for one character: 0x10000 + (0x3D << 10) + 0x200 =
// U+1F600, which takes four bytes in UTF-8. Converting each half by itself would give invalid
// text.
TEST(Json, UnicodeEscapesDecodeToUtf8) {
    auto j = Json::parse(R"(["\u0416", "\ud83d\ude00", "\u00e9"])");
    ASSERT_TRUE(j);
    EXPECT_EQ(j->asArray()[0].asString(), "Ж");
    EXPECT_EQ(j->asArray()[1].asString(), "\xF0\x9F\x98\x80");
    EXPECT_EQ(j->asArray()[2].asString(), "é");
}

TEST(Json, ControlCharactersAreEscapedOnOutput) {
    Json j = Json::object();
    j.set("t", std::string("a\x01" "b\tc"));
    EXPECT_EQ(j.dump(), R"({"t":"a\u0001b\tc"})");
}

TEST(Json, RejectsMalformedDocuments) {
    // Beside broken structure the list has subtler cases: a leading zero, a raw control character
    // inside a string, half a surrogate pair, text after the end of the document, and 1e400, which
    // is beyond the range of a double.
    const char* bad[] = {"",        "{",          "{\"a\":}",  "[1,]",         "01",           "\"\\x\"",
                         "tru",     "{} x",       "\"a\x01\"", "\"\\ud800\"",  "{'a':1}",      "[1 2]",
                         "{\"a\"1}", "nul",       "1.",        "-",            "\"unterminated", "1e400"};
    for (const char* doc : bad) EXPECT_FALSE(Json::parse(doc).has_value()) << "accepted: " << doc;
}

TEST(Json, NestingIsLimitedTo64Containers) {
    // `depth` containers, each holding the next after `key`, the innermost empty.
    auto nested = [](int depth, char open, const std::string& key, char close) {
        std::string s;
        // The key goes before each container but the outermost, which has no parent: depth 3 with
        // '{' and "k": gives {"k":{"k":{}}}.
        for (int i = 0; i < depth; ++i) s += (i ? key : "") + open;
        return s + std::string(depth, close);
    };
    struct Case {
        const char* name;
        std::string doc;
        bool accepted;
    };
    // Arrays and objects share one count, so an object around 64 arrays makes 65 and is refused.
    // The row of 10,000 has to end in an ordinary refusal, not in an exhausted stack.
    const std::vector<Case> cases = {
        {"64 arrays", nested(64, '[', "", ']'), true},
        {"65 arrays", nested(65, '[', "", ']'), false},
        {"64 objects", nested(64, '{', "\"k\":", '}'), true},
        {"65 objects", nested(65, '{', "\"k\":", '}'), false},
        {"65 mixed", "{\"a\":" + nested(64, '[', "", ']') + "}", false},
        {"hostile", nested(10000, '[', "", ']'), false},
    };
    for (const auto& c : cases) EXPECT_EQ(Json::parse(c.doc).has_value(), c.accepted) << c.name;
}

TEST(Json, RepeatedKeyKeepsFirstPlaceAndLastValue) {
    auto j = Json::parse(R"({"a":1,"b":2,"a":3})");
    ASSERT_TRUE(j);
    // "a" keeps the place of its first appearance and takes the value 3 of its last.
    EXPECT_EQ(j->dump(), R"({"a":3,"b":2})");
}

TEST(Json, IntegersPrintWithoutFraction) {
    // The middle value does not fit 32 bits, so a narrower integer on the way to the output would
    // show. A whole number must come out as 20, not 20.0.
    Json j = Json::object();
    j.set("n", 20);
    j.set("big", std::int64_t{1234567890123});
    j.set("f", 0.5);
    EXPECT_EQ(j.dump(), R"({"n":20,"big":1234567890123,"f":0.5})");
}

// ---------------------------------------------------------------- secrets

TEST(Secrets, Sha256KnownVectors) {
    EXPECT_EQ(secrets::sha256Hex(""), "e3b021cf675f0899c37facfd21ee4521f41936ef885fcc8988be15649731e707");
    EXPECT_EQ(secrets::sha256Hex("abc"), "ba7636373b41d9e2f21ad155e806639ad2ece9a3b7841b1c721466f4d865d212");
    // 56 bytes: the padding spills into a second block.
    EXPECT_EQ(secrets::sha256Hex("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq"),
              "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1");
    // A million bytes are exactly 15,625 blocks of 64, so the message is long and its padding has
    // to fill a block of its own.
    EXPECT_EQ(secrets::sha256Hex(std::string(1000000, 'a')),
              "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0");
}

TEST(Secrets, ConstantTimeEqualsComparesWholeTexts) {
    // These check the result, not the time taken. The unequal pairs differ at the last character,
    // in length and at the first character, so a comparison that skips an end or stops at the
    // shorter text fails.
    EXPECT_TRUE(secrets::constantTimeEquals("abc", "abc"));
    EXPECT_TRUE(secrets::constantTimeEquals("", ""));
    EXPECT_FALSE(secrets::constantTimeEquals("abc", "abd"));
    EXPECT_FALSE(secrets::constantTimeEquals("abc", "ab"));
    EXPECT_FALSE(secrets::constantTimeEquals("xbc", "abc"));
}

TEST(Secrets, TokensAreLongUrlSafeAndDistinct) {
    std::set<std::string> seen;
    for (int i = 0; i < 50; ++i) {
        std::string t = secrets::randomToken(32);
        // 32 random bytes are 256 bits, and base64 carries 6 bits per character: 256 / 6 rounds up
        // to 43 when no "=" padding is added. The alphabet uses - and _ in place of + and /, which
        // have a meaning of their own in URLs.
        EXPECT_EQ(t.size(), 43u);
        EXPECT_EQ(t.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_"), std::string::npos);
        seen.insert(t);
    }
    EXPECT_EQ(seen.size(), 50u);
}

TEST(Secrets, CodesAreSixDigitsAndVary) {
    std::set<std::string> seen;
    for (int i = 0; i < 200; ++i) {
        std::string c = secrets::randomDigits(6);
        // The length is fixed even for small values, so leading zeros must be kept: 42 has to come
        // out as 000042.
        ASSERT_EQ(c.size(), 6u);
        EXPECT_EQ(c.find_first_not_of("0123456789"), std::string::npos);
        seen.insert(c);
    }
    EXPECT_GT(seen.size(), 190u);  // a million values: repeats among 200 are rare
}

// ---------------------------------------------------------------- text

TEST(Text, FoldLowersCyrillicAndMergesYo) {
    // Both Ё and ё become plain е, so a word matches whichever way it was typed. Spaces,
    // punctuation and Latin letters stay, the latter in lower case.
    EXPECT_EQ(text::fold("ЁЛКА Привет, ЖУК! ABC"), "елка привет, жук! abc");
    EXPECT_EQ(text::fold("Всё ещё"), "все еще");
}

TEST(Text, Utf8Validation) {
    EXPECT_TRUE(text::isValidUtf8("Привет, world"));
    EXPECT_TRUE(text::isValidUtf8("\xF0\x9F\x98\x80"));
    EXPECT_FALSE(text::isValidUtf8("\xC0\xAF"));          // overlong "/"
    EXPECT_FALSE(text::isValidUtf8("\xED\xA0\x80"));      // surrogate
    EXPECT_FALSE(text::isValidUtf8("abc\xD0"));           // cut in the middle
    // 0xFF occurs nowhere in UTF-8, whatever follows it.
    EXPECT_FALSE(text::isValidUtf8("\xFF"));
}

TEST(Text, LengthCountsCharacters) {
    // The six Cyrillic letters take twelve bytes, so a count of bytes would fail here.
    EXPECT_EQ(text::length("Привет"), 6u);
    EXPECT_EQ(text::length("ok"), 2u);
}

// ---------------------------------------------------------------- buyer rules

namespace {

// Looks up a profile by its id. A mistyped id throws and fails the test with a message, where
// following the null pointer would crash the whole run.
const PsychotypeProfile& type(std::string_view id) {
    const auto* t = catalog::psychotype(id);
    if (!t) throw std::runtime_error("unknown type");
    return *t;
}

// These three answers drive most of the conversations below, and the buyer's rules judge them by
// their wording, so changing a phrase can change how a test runs. This one shows understanding,
// asks a question and gives figures and a guarantee; the table expects "good" for it from each of
// the five types.
const char* kGoodAnswer =
    "Понимаю вас. Расскажите, сколько сейчас заявок в месяц? Клиенты в среднем экономят 20% времени и "
    "окупают вложения за 3 месяца — это прописано в договоре с гарантией результата.";
// Answers doubts and then proposes to sign the contract. Given on the first turn it counts as an
// early close; after two good answers it leads to the deal.
const char* kCloseAnswer =
    "Понимаю ваши сомнения: по договору есть гарантия возврата, вложения окупаются за 3 месяца. "
    "Давайте оформим договор и начнём на этой неделе?";
// Must stay in between: too thin to win the deal, yet not so weak that the buyer goes silent.
// EndlessTalkEndsInFailure repeats it up to the turn limit and relies on both.
const char* kNeutralAnswer = "Понимаю вас, давайте обсудим детали нашего предложения подробнее.";

// Turns the category into a word so that a failed comparison is readable. The "?" at the end
// equals no expected word, so an unlisted value fails its row.
std::string category(Assessment::Category c) {
    switch (c) {
    case Assessment::Category::Good: return "good";
    case Assessment::Category::Ok: return "ok";
    case Assessment::Category::Weak: return "weak";
    case Assessment::Category::Rude: return "rude";
    }
    return "?";
}

// Twelve copies of a 58-character sentence, about 700 characters with no figure, question or
// offer: length alone must not earn a good mark.
std::string waterText() {
    std::string s;
    for (int i = 0; i < 12; ++i) s += "Мы работаем давно и стараемся делать всё хорошо для всех. ";
    return s;
}

}  // namespace

struct AssessCase {
    const char* type;
    std::string text;
    // Only the number of photos matters to the assessment, not their content.
    int images;
    const char* expected;
};

TEST(BuyerRules, AssessmentTable) {
    // The same input can be judged differently by type: a photo without words is "ok" for vlastny
    // and "good" for sistemny. One "rude" row has no insult in it and is there for being written
    // wholly in capitals.
    const std::vector<AssessCase> cases = {
        {"vlastny", "ок", 0, "weak"},
        {"hranitel", "да", 0, "weak"},
        {"sistemny", "Вы что, тупой?", 0, "rude"},
        {"hranitel", "Отвалите уже со своими вопросами", 0, "rude"},
        {"dostigator", "ПОЧЕМУ ВЫ НЕ ЧИТАЕТЕ МОИ ПИСЬМА", 0, "rude"},
        {"vlastny", kGoodAnswer, 0, "good"},
        {"dostigator", kGoodAnswer, 0, "good"},
        {"sistemny", kGoodAnswer, 0, "good"},
        {"hranitel", kGoodAnswer, 0, "good"},
        {"vyzhiv", kGoodAnswer, 0, "good"},
        {"vlastny", waterText(), 0, "weak"},
        {"hranitel", "Срочно решайтесь, только сегодня такие условия для вас!", 0, "weak"},
        {"vlastny", "Извините, если вам не сложно, можно я немного расскажу о нас?", 0, "ok"},
        {"vlastny", "", 1, "ok"},   // a photo alone, without words
        {"sistemny", "", 1, "good"}, // this type likes to see documents and pictures
        {"sistemny", "Вот схема внедрения, посмотрите", 1, "good"},
        {"vyzhiv", "Это премиум-решение, эксклюзив для элитных клиентов, вам понравится.", 0, "weak"},
    };
    for (const auto& c : cases) {
        // Memory starts empty in each row, so no pending objection or earlier answer colours the
        // result and the rows can stand in any order.
        BuyerMemory m;
        auto a = assessAnswer(c.text, c.images, type(c.type), m);
        EXPECT_EQ(category(a.category), c.expected) << c.type << ": " << c.text << " (score " << a.score << ")";
    }
}

TEST(BuyerRules, QuestionsAreCountedOncePerRunOfMarks) {
    BuyerMemory m;
    auto a = assessAnswer("Как вы сейчас работаете??? А сколько у вас клиентов?", 0, type("sistemny"), m);
    EXPECT_EQ(a.questions, 2);
    auto b = assessAnswer("Расскажите о вашем отделе продаж", 0, type("sistemny"), m);
    EXPECT_EQ(b.questions, 1);  // a request to tell counts without a question mark
    auto c = assessAnswer("Мы делаем так, как вы скажете.", 0, type("sistemny"), m);
    EXPECT_EQ(c.questions, 0);
}

TEST(BuyerRules, PendingObjectionMustBeAnswered) {
    BuyerMemory m;
    // 0 is a real objection here, not a sign for none: the first answer below is marked as
    // ignoring it.
    m.pendingObjection = 0;
    auto ignored = assessAnswer("Наш продукт очень хороший, правда.", 0, type("vyzhiv"), m);
    EXPECT_TRUE(ignored.objectionIgnored);
    EXPECT_FALSE(ignored.objectionHandled);
    auto handled = assessAnswer("Понимаю. По договору есть гарантия возврата денег.", 0, type("vyzhiv"), m);
    EXPECT_TRUE(handled.objectionHandled);
    // There is a middle result between handled and ignored: sympathy without an argument leaves
    // both flags false. Code that reads them must not treat one as the opposite of the other.
    auto empathyOnly = assessAnswer("Понимаю вас, это важный момент для любой компании.", 0, type("vyzhiv"), m);
    EXPECT_FALSE(empathyOnly.objectionHandled);
    EXPECT_FALSE(empathyOnly.objectionIgnored);
}

TEST(BuyerRules, PressureCostsOnlyTypesThatDislikeIt) {
    BuyerMemory m;
    const std::string text = "Предложение действует только сегодня — решайтесь, результат будет уже через месяц.";
    // Text and memory are the same on both sides, so the gap in score comes from the type. Only
    // the order of the scores is checked, which leaves the weights free to change.
    EXPECT_LT(assessAnswer(text, 0, type("hranitel"), m).score, assessAnswer(text, 0, type("dostigator"), m).score);
}

// Each TEST_P below runs once for every id in the INSTANTIATE_TEST_SUITE_P list, and GetParam()
// returns that id. The number given to Buyer::open is a seed, so a test plays the same
// conversation on each run.
class EveryPsychotype : public ::testing::TestWithParam<std::string> {};

TEST_P(EveryPsychotype, OpeningHasCardAndBuyerLines) {
    Conversation c = Buyer::open(11, GetParam());
    EXPECT_EQ(c.card.psychotype, GetParam());
    EXPECT_EQ(c.state, "active");
    EXPECT_EQ(c.turns, 0);
    EXPECT_FALSE(c.card.name.empty());
    EXPECT_FALSE(c.card.request.empty());
    EXPECT_FALSE(c.card.niche.empty());
    EXPECT_NE(c.card.status().find(c.card.company), std::string::npos);
    // ASSERT, because back() is called on the transcript below and must not meet an empty one.
    ASSERT_GE(c.transcript.size(), 1u);
    for (const auto& l : c.transcript) EXPECT_EQ(l.role, "buyer");
    // The request, in lower case, reappears in the buyer's own words.
    EXPECT_NE(c.transcript.back().text.find(std::string(catalog::scenarios()[c.card.scenario].need)), std::string::npos);
}

TEST_P(EveryPsychotype, WeakAnswersCoolThenSilenceTheBuyer) {
    Conversation c = Buyer::open(5, GetParam());
    std::vector<std::string> states;
    Buyer::Reply last;
    // The first weak answer is forgiven, the second turns the buyer yellow and the third silences
    // him. That last reply carries no messages; only a system line in the transcript tells what
    // happened.
    for (int i = 0; i < 3; ++i) {
        last = Buyer::answer(c, "ок", {});
        states.push_back(c.state);
    }
    EXPECT_EQ(states, (std::vector<std::string>{"active", "yellow", "silent"}));
    EXPECT_TRUE(last.wentSilent);
    EXPECT_TRUE(last.messages.empty());
    EXPECT_EQ(c.transcript.back().role, "system");
    // A silent buyer stays silent; each answer gets a system line and no buyer line.
    auto again = Buyer::answer(c, kGoodAnswer, {});
    EXPECT_EQ(c.state, "silent");
    EXPECT_TRUE(again.messages.empty());
    EXPECT_EQ(c.transcript.back().role, "system");
    // Answers given to a silent buyer still count as turns: three weak ones and the good one make
    // 4.
    EXPECT_EQ(c.turns, 4);
}

TEST_P(EveryPsychotype, RudenessCoolsThenEndsTheDeal) {
    Conversation c = Buyer::open(9, GetParam());
    // One rude answer costs as much as two weak ones, taking the buyer straight to yellow, and the
    // second ends the deal. Unlike silence, failure still comes with a message from the buyer.
    auto first = Buyer::answer(c, "Вы что, тупой? Я же объяснил.", {});
    EXPECT_EQ(c.state, "yellow");
    ASSERT_EQ(first.messages.size(), 1u);
    auto second = Buyer::answer(c, "Не морочьте голову, берите уже.", {});
    EXPECT_EQ(c.state, "failed");
    EXPECT_EQ(second.messages.size(), 1u);
    EXPECT_EQ(c.memory.rudeCount, 2);
}

TEST_P(EveryPsychotype, GoodAnswersAndAClosingWinTheDeal) {
    Conversation c = Buyer::open(3, GetParam());
    int turns = 0;
    // Two good answers come first because a closing before the third turn is too early. The limit
    // of 8 ends the loop if the deal is never won, and the checks inside report a lost buyer at
    // the turn it happens.
    while (c.state != "won" && turns < 8) {
        Buyer::answer(c, turns < 2 ? kGoodAnswer : kCloseAnswer, {});
        ++turns;
        ASSERT_NE(c.state, "failed");
        ASSERT_NE(c.state, "silent");
    }
    EXPECT_EQ(c.state, "won");
    EXPECT_EQ(c.transcript.back().role, "buyer");
    // After the deal the buyer only confirms it.
    auto after = Buyer::answer(c, "Отлично!", {});
    EXPECT_EQ(c.state, "won");
    EXPECT_EQ(after.messages.size(), 1u);
}

TEST_P(EveryPsychotype, ClosingBeforeTheThirdTurnIsTooEarly) {
    Conversation c = Buyer::open(3, GetParam());
    Buyer::answer(c, kCloseAnswer, {});
    EXPECT_NE(c.state, "won");
    // The attempt is remembered, not just turned down.
    EXPECT_EQ(c.memory.earlyCloses, 1);
}

TEST_P(EveryPsychotype, EndlessTalkEndsInFailure) {
    Conversation c = Buyer::open(21, GetParam());
    // The loop also ends as soon as the buyer gives up, so the comparison of `turns` with
    // kMaxTurns below proves that failure comes exactly on the last allowed turn and not before.
    for (int i = 0; i < Buyer::kMaxTurns && c.state != "failed"; ++i) {
        Buyer::answer(c, kNeutralAnswer, {});
        ASSERT_NE(c.state, "silent") << "turn " << c.turns;
    }
    EXPECT_EQ(c.state, "failed");
    EXPECT_EQ(c.turns, Buyer::kMaxTurns);
}

TEST_P(EveryPsychotype, RepliesHaveOneToThreeMessagesAndMatchTheTranscript) {
    Conversation c = Buyer::open(17, GetParam());
    const char* answers[] = {kGoodAnswer, "Хорошо, а что для вас важнее всего?", kNeutralAnswer,
                             "Вот фото нашего офиса, посмотрите?"};
    for (const char* a : answers) {
        std::vector<std::string> imgs;
        // Only the answer that mentions a photo carries one; the others check that an empty list
        // is stored as empty.
        if (std::string(a).find("фото") != std::string::npos) imgs = {"data:image/jpeg;base64,/9j/AAAA"};
        const auto before = c.transcript.size();
        auto r = Buyer::answer(c, a, imgs);
        // Silence adds a system line and no messages, so the counts below would not hold.
        if (c.state == "silent") break;
        ASSERT_GE(r.messages.size(), 1u);
        ASSERT_LE(r.messages.size(), 3u);
        // An answer adds the manager's line and then one line per message: from 2 lines, a reply
        // of 2 messages makes 5, with the manager at index 2 and the buyer at 3 and 4. It is an
        // ASSERT because those indexes are read next.
        ASSERT_EQ(c.transcript.size(), before + 1 + r.messages.size());
        EXPECT_EQ(c.transcript[before].role, "manager");
        EXPECT_EQ(c.transcript[before].images, imgs);
        for (std::size_t i = 0; i < r.messages.size(); ++i) {
            EXPECT_EQ(c.transcript[before + 1 + i].role, "buyer");
            EXPECT_EQ(c.transcript[before + 1 + i].text, r.messages[i]);
        }
    }
}

// Adding an id here runs all the parameterised tests above for it; the id must be one the
// catalogue knows, or there is no such buyer to open.
INSTANTIATE_TEST_SUITE_P(Types, EveryPsychotype,
                         ::testing::Values("vlastny", "dostigator", "sistemny", "hranitel", "vyzhiv"));

TEST(Buyer, SameSeedSameConversation) {
    // Plays a fixed script and returns the conversation and the buyer's memory as one text, so a
    // difference in any stored field shows. No type is given, which leaves that choice to the seed
    // as well.
    auto play = [](std::uint64_t seed) {
        Conversation c = Buyer::open(seed);
        Buyer::answer(c, kGoodAnswer, {});
        Buyer::answer(c, kNeutralAnswer, {});
        Buyer::answer(c, kCloseAnswer, {});
        return c.toJson().dump() + c.memory.toJson().dump();
    };
    EXPECT_EQ(play(42), play(42));
    EXPECT_NE(play(42), play(43));
}

TEST(Buyer, SeedsGiveVariedClients) {
    std::set<std::string> types, names, openings;
    // Neighbouring seeds must already give different clients. All five types have to turn up
    // within 60 seeds, while names and openings have only a lower bound, so the lists behind them
    // can grow.
    for (std::uint64_t s = 1; s <= 60; ++s) {
        Conversation c = Buyer::open(s);
        types.insert(c.card.psychotype);
        names.insert(c.card.name);
        openings.insert(c.transcript.front().text);
    }
    EXPECT_EQ(types.size(), 5u);
    EXPECT_GE(names.size(), 8u);
    EXPECT_GE(openings.size(), 10u);
}

TEST(Buyer, MemorySurvivesItsJsonForm) {
    Conversation c = Buyer::open(8, "sistemny");
    // A good and a weak answer come first, so that the memory has something in it beyond its
    // starting values.
    Buyer::answer(c, kGoodAnswer, {});
    Buyer::answer(c, "ок", {});
    // The path goes through text, as it would for stored data: to JSON, dumped, parsed and read
    // back. The copies are compared by their dumps, so no equality operator is needed.
    BuyerMemory copy = BuyerMemory::fromJson(*Json::parse(c.memory.toJson().dump()));
    EXPECT_EQ(copy.toJson().dump(), c.memory.toJson().dump());
    ClientCard card = ClientCard::fromJson(*Json::parse(c.card.toJson().dump()));
    EXPECT_EQ(card.toJson().dump(), c.card.toJson().dump());
}

TEST(Buyer, PhrasesAreNotRepeatedWhileFreshOnesRemain) {
    Conversation c = Buyer::open(4, "sistemny");
    std::vector<std::string> reactions;
    // Sending the same answer each time rules out variety that comes from the input. The first
    // message of each reply is the reaction, and four turns must give four different ones.
    for (int i = 0; i < 4; ++i) {
        auto r = Buyer::answer(c, kNeutralAnswer, {});
        reactions.push_back(r.messages.front());
    }
    std::set<std::string> distinct(reactions.begin(), reactions.end());
    EXPECT_EQ(distinct.size(), reactions.size());
}

// ---------------------------------------------------------------- debrief

TEST(Debrief, RussianPlurals) {
    struct Case { int n; const char* expected; };
    // The last two digits decide before the last one: 11, 12 and 111 take the third form, although
    // 21 and 101 take the first and 22 the second. Zero goes with the third form.
    const Case cases[] = {{1, "1 вопрос"},   {2, "2 вопроса"},   {4, "4 вопроса"},    {5, "5 вопросов"},
                          {11, "11 вопросов"}, {12, "12 вопросов"}, {21, "21 вопрос"},   {22, "22 вопроса"},
                          {0, "0 вопросов"},  {111, "111 вопросов"}, {101, "101 вопрос"}};
    for (const auto& c : cases) EXPECT_EQ(plural(c.n, "вопрос", "вопроса", "вопросов"), c.expected);
}

TEST(Debrief, WonConversationReadsAsWon) {
    Conversation c = Buyer::open(3, "hranitel");
    for (int i = 0; i < 8 && c.state != "won"; ++i) Buyer::answer(c, i < 2 ? kGoodAnswer : kCloseAnswer, {});
    ASSERT_EQ(c.state, "won");
    // The two numbers are the trainings used this month and the limit. 3 of 20 is far from the end
    // and the deal was won, so there is nothing to warn about.
    auto d = writeDebrief(c, 3, 20);
    EXPECT_EQ(d.result, "won");
    EXPECT_NE(d.verdict.find("сделка закрыта"), std::string::npos);
    EXPECT_NE(d.verdict.find("«Хранитель»"), std::string::npos);
    EXPECT_NE(d.verdict.find("Ходов: " + std::to_string(c.turns)), std::string::npos);
    EXPECT_NE(d.verdict.find('\n'), std::string::npos);
    EXPECT_FALSE(d.warning.has_value());
}

TEST(Debrief, FiguresAndWarnings) {
    Conversation silent = Buyer::open(2, "vlastny");
    for (int i = 0; i < 3; ++i) Buyer::answer(silent, "ок", {});
    auto d = writeDebrief(silent, 5, 20);
    // The debrief knows fewer results than the conversation has states: a buyer who went silent is
    // reported as "failed", and only the verdict's text tells the reason.
    EXPECT_EQ(d.result, "failed");
    EXPECT_NE(d.verdict.find("перестал отвечать"), std::string::npos);
    EXPECT_NE(d.verdict.find("Не задали ни одного вопроса"), std::string::npos);
    EXPECT_NE(d.verdict.find("Слабых ответов: 3"), std::string::npos);

    Conversation rude = Buyer::open(2, "vlastny");
    Buyer::answer(rude, "Вы что, тупой?", {});
    // One rude answer has only cooled this buyer, and there is no monthly limit, so the warning
    // can come from the rudeness alone.
    auto r = writeDebrief(rude, 1, std::nullopt);
    ASSERT_TRUE(r.warning.has_value());
    EXPECT_NE(r.warning->find("грубость"), std::string::npos);

    Conversation empty = Buyer::open(2, "vlastny");
    // Two reasons apply at once, no answers given and the last training used up (20 of 20), and
    // the single warning text must hold both.
    auto e = writeDebrief(empty, 20, 20);
    ASSERT_TRUE(e.warning.has_value());
    EXPECT_NE(e.warning->find("ни одного ответа"), std::string::npos);
    EXPECT_NE(e.warning->find("последняя"), std::string::npos);
    // Without a limit no training is the last. The missing answers still produce a warning, so
    // there is a text to search in.
    EXPECT_EQ(writeDebrief(empty, 20, std::nullopt).warning->find("последняя"), std::string::npos);
}

// ---------------------------------------------------------------- command line

namespace {
// Builds the argument array main() would receive, with the program's name first. The pointers lead
// into `args`, which ends with this call, so the Options returned must hold their own copies of
// the values.
std::optional<Options> parse(std::vector<std::string> args, std::string& err) {
    std::vector<char*> argv{const_cast<char*>("panel-server")};
    for (auto& a : args) argv.push_back(a.data());
    return parseOptions(static_cast<int>(argv.size()), argv.data(), err);
}
}  // namespace

TEST(Options, ParsesEverySwitch) {
    std::string err;
    // Switches take their value as the next argument or after "=", and --user may be repeated. Its
    // value is id:role, then optionally name, company and limit, separated by colons.
    auto o = parse({"--host", "::1", "--port", "9000", "--data", "/tmp/x", "--seed", "7", "--fixed-code", "012345",
                    "--code-ttl-seconds", "2", "--default-limit", "none", "--user", "55555:director:Анна:Kovena:5",
                    "--user=66666:super", "--psychotype", "vyzhiv", "--delay-ms", "300", "--max-body", "4000000", "--quiet"},
                   err);
    ASSERT_TRUE(o) << err;
    EXPECT_EQ(o->host, "::1");
    EXPECT_EQ(o->port, 9000);
    EXPECT_EQ(o->dataDir, "/tmp/x");
    EXPECT_EQ(o->seed, 7u);
    // The code is kept as text; as a number it would lose its leading zero.
    EXPECT_EQ(o->fixedCode, "012345");
    EXPECT_EQ(o->codeTtlSeconds, 2);
    EXPECT_FALSE(o->defaultLimit.has_value());
    ASSERT_EQ(o->users.size(), 2u);
    EXPECT_EQ(o->users[0].name, "Анна");
    EXPECT_EQ(o->users[0].company, "Kovena");
    ASSERT_TRUE(o->users[0].limit.has_value());
    // The limit has two layers: the outer one says whether the switch gave a limit at all, the
    // inner one holds the value or none. Hence the comparison with an optional and not with a
    // plain 5.
    EXPECT_EQ(*o->users[0].limit, std::optional<int>(5));
    EXPECT_EQ(o->users[1].role, "super");
    EXPECT_FALSE(o->users[1].name.has_value());
    EXPECT_FALSE(o->users[1].limit.has_value());  // left out: keeps the stored value
    EXPECT_EQ(o->psychotype, "vyzhiv");
    EXPECT_EQ(o->delayMs, 300);
    EXPECT_EQ(o->maxBodyBytes, 4000000u);
    EXPECT_TRUE(o->quiet);
}

TEST(Options, DefaultsAndRequiredSwitches) {
    std::string err;
    auto o = parse({"--port", "0", "--data=d"}, err);
    ASSERT_TRUE(o) << err;
    // 0 is a port that was given, not a missing one, so the check for the required switch must not
    // rest on the value being nonzero.
    EXPECT_EQ(o->port, 0);
    EXPECT_EQ(o->dataDir, "d");
    EXPECT_EQ(o->host, "127.0.0.1");
    // 12 * 1024 * 1024 bytes.
    EXPECT_EQ(o->maxBodyBytes, 12582912u);
    EXPECT_FALSE(o->fixedCode.has_value());
    EXPECT_EQ(databasePath("d"), "d/panel.sqlite");

    // With one required switch left out, the message must name that switch. `err` is shared by
    // these calls, so each failure has to write its own text over the previous one.
    EXPECT_FALSE(parse({"--data", "d"}, err));
    EXPECT_NE(err.find("--port"), std::string::npos) << err;
    EXPECT_FALSE(parse({"--port", "8787"}, err));
    EXPECT_NE(err.find("--data"), std::string::npos) << err;
    EXPECT_TRUE(parse({"--help"}, err)) << err;  // help needs neither
}

TEST(Options, UsageShowsTheCommandLine) {
    EXPECT_NE(usage().find("Usage: panel-server --port N --data DIR [--host 127.0.0.1] [--fixed-code DDDDDD] "
                           "[--max-body BYTES]"),
              std::string::npos);
    // The shorter --max-body is in the text and does not match this search. The longer name must
    // not be advertised, because RefusesBadValues expects it to be refused.
    EXPECT_EQ(usage().find("--max-body-mb"), std::string::npos);
}

TEST(Options, RefusesBadValues) {
    // Many rows sit just outside a range or format used above: five digits for a code, a user id
    // of three digits, a port over 65535, a lifetime of 0. For --max-body both 12 and
    // 2,000,000,000 are refused, while 4,000,000 passes in ParsesEverySwitch.
    const std::vector<std::vector<std::string>> bad = {
        {"--port", "70000"},       {"--port"},                     {"--fixed-code", "12345"},
        {"--fixed-code", "12a456"}, {"--default-limit", "-1"},      {"--user", "123:manager"},
        {"--user", "12345:boss"},  {"--user", "12345"},            {"--psychotype", "angry"},
        {"--code-ttl-seconds", "0"}, {"--seed", "x"},             {"--frobnicate"},
        {"--user", "12345:manager:a:b:lots"}, {"--max-body", "1MiB"}, {"--max-body", "12"},
        {"--max-body", "2000000000"}, {"--max-body-mb", "4"}, {"--db", "x.sqlite"}, {"--data", ""}};
    // `args` is a copy, so the required switches can be added to it. They come after the value
    // under test, so a bad --port or an empty --data must be refused even though a good one
    // follows.
    for (auto args : bad) {
        // Both required switches are present, so each refusal is down to the value under test.
        args.insert(args.end(), {"--port", "0", "--data", "d"});
        std::string err;
        EXPECT_FALSE(parse(args, err).has_value()) << "accepted: " << args[0] << (args.size() > 1 ? " " + args[1] : "");
        EXPECT_FALSE(err.empty());
    }
}

// The whole 127 block counts as loopback, not just its first host. The two all-zero forms do not:
// a server bound to them listens on every interface and can be reached from other machines.
TEST(Options, LoopbackHosts) {
    EXPECT_TRUE(isLoopbackHost("127.0.0.1"));
    EXPECT_TRUE(isLoopbackHost("127.1.2.3"));
    EXPECT_TRUE(isLoopbackHost("::1"));
    EXPECT_TRUE(isLoopbackHost("localhost"));
    EXPECT_FALSE(isLoopbackHost("0.0.0.0"));
    EXPECT_FALSE(isLoopbackHost("192.168.1.10"));
    EXPECT_FALSE(isLoopbackHost("::"));
    EXPECT_FALSE(isLoopbackHost("example.com"));
}
