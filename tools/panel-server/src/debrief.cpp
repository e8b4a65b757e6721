/*
 * Turns a conversation's counters into the Russian debrief. The verdict is built from top to
 * bottom: client card, outcome, strengths, mistakes, then the psychotype's advice and the interest
 * figures. Strengths and mistakes are gathered into two lists first, so that an empty list can be
 * replaced by a stock line. The conversation is only read, never changed.
 */
#include "debrief.h"

#include <vector>

#include "catalog.h"

namespace panel {

// The last two digits are checked first, as 11 to 14 take the "many" form whatever their last
// digit: 21 gives a = 21, b = 1 and "one", 23 gives "few", but 112 gives a = 12 and "many".
// Expects n of zero or more; 0 ends as "many".
std::string plural(int n, const char* one, const char* few, const char* many) {
    int a = n % 100;
    int b = n % 10;
    const char* w = many;
    if (a < 11 || a > 14) {
        if (b == 1) w = one;
        else if (b >= 2 && b <= 4) w = few;
    }
    return std::to_string(n) + " " + w;
}

DebriefText writeDebrief(const Conversation& c, int usedAfter, std::optional<int> limit) {
    const PsychotypeProfile* type = catalog::psychotype(c.card.psychotype);
    // An unknown psychotype id falls back to the first profile, so type is never null below; this
    // needs a non-empty catalogue.
    if (!type) type = &catalog::psychotypes().front();
    const BuyerMemory& m = c.memory;
    DebriefText d;
    // A "silent" or still active conversation is also reported as "failed"; only the outcome
    // sentence in the verdict tells them apart.
    d.result = c.state == "won" ? "won" : "failed";

    std::string v;
    v += "Клиент: " + c.card.name + ", " + c.card.status() + ".\n";
    v += "Психотип: «" + std::string(type->name) + "» — " + std::string(type->tagline) + "\n\n";

    if (c.state == "won") v += "Итог: сделка закрыта.";
    else if (c.state == "silent") v += "Итог: клиент перестал отвечать, сделка не состоялась.";
    else if (c.state == "failed") v += "Итог: клиент отказался, сделка не состоялась.";
    else if (c.turns == 0) v += "Итог: разговор закончен, не начавшись.";
    else v += "Итог: разговор завершён без решения, сделка не состоялась.";
    v += " Ходов: " + std::to_string(c.turns) + ".\n\n";

    std::vector<std::string> good;
    if (m.questionsAsked > 0)
        good.push_back("Задали " + plural(m.questionsAsked, "вопрос", "вопроса", "вопросов") + " о задачах клиента.");
    if (m.valueTurns > 0)
        good.push_back("Говорили о выгоде и результате в " + plural(m.valueTurns, "ответе", "ответах", "ответах") +
                       " из " + std::to_string(c.turns) + ".");
    if (m.objectionsHandled > 0)
        good.push_back("Отработали " + plural(m.objectionsHandled, "возражение", "возражения", "возражений") + " из " +
                       std::to_string(m.objectionsRaised) + ".");
    if (m.likedTurns > 0)
        good.push_back("Попали в то, что ценит этот тип, в " + plural(m.likedTurns, "ответе", "ответах", "ответах") + ".");
    if (m.goodTotal > 0) good.push_back("Сильных ответов: " + std::to_string(m.goodTotal) + ".");
    if (m.photoTurns > 0) good.push_back("Показали фото: " + plural(m.photoTurns, "раз", "раза", "раз") + ".");

    std::vector<std::string> bad;
    // Without turns both reproaches would be trivially true, so they are held back and a warning
    // covers that case.
    if (c.turns > 0 && m.questionsAsked == 0)
        bad.push_back("Не задали ни одного вопроса — потребности клиента остались неизвестны.");
    if (c.turns > 0 && m.valueTurns == 0) bad.push_back("Ни разу не сказали, какую выгоду получит клиент.");
    if (m.objectionsIgnored > 0)
        bad.push_back("Возражение осталось без ответа: " + plural(m.objectionsIgnored, "раз", "раза", "раз") + ".");
    // The field is an index, so 0 is an open objection too; only a negative value means none.
    if (m.pendingObjection >= 0 && c.state != "won") bad.push_back("Последнее возражение клиента так и не сняли.");
    if (m.weakTotal > 0) {
        std::string s = "Слабых ответов: " + std::to_string(m.weakTotal);
        // The wording presents shortTurns as a part of weakTotal, so the two counters must keep
        // that relation.
        if (m.shortTurns > 0) s += ", из них коротких или пустых: " + std::to_string(m.shortTurns);
        bad.push_back(s + ".");
    }
    if (m.waterTurns > 0)
        bad.push_back("Слишком длинных ответов: " + std::to_string(m.waterTurns) + " — этот тип не любит воду.");
    // A type whose pressure penalty is zero gets no such reproach, however often pressure was
    // counted.
    if (m.pressureTurns > 0 && type->pressurePenalty > 0)
        bad.push_back("Давили сроками («срочно», «только сегодня»): " + plural(m.pressureTurns, "раз", "раза", "раз") + ".");
    if (m.earlyCloses > 0)
        bad.push_back("Закрывали раньше времени: " + plural(m.earlyCloses, "раз", "раза", "раз") + ".");
    if (m.dislikedTurns > 0)
        bad.push_back("Раздражали этот тип: " + plural(m.dislikedTurns, "ответ", "ответа", "ответов") + ".");
    if (m.rudeCount > 0) bad.push_back("Грубость: " + plural(m.rudeCount, "раз", "раза", "раз") + ".");

    v += "Что получилось:\n";
    if (good.empty()) v += "• Пока нечем похвастаться — это нормально для первой попытки.\n";
    for (const auto& g : good) v += "• " + g + "\n";
    v += "\nЧто улучшить:\n";
    if (bad.empty()) v += "• Явных ошибок нет.\n";
    for (const auto& b : bad) v += "• " + b + "\n";
    v += "\nСовет: " + std::string(type->press) + "\n";
    v += "Как закрывать: " + std::string(type->close) + "\n\n";
    v += "Интерес клиента: в начале " + std::to_string(type->startInterest) + ", в конце " +
         std::to_string(m.interest) + ", наибольший " + std::to_string(m.peakInterest) + " из 100.";
    d.verdict = v;

    std::vector<std::string> warnings;
    if (m.rudeCount > 0) warnings.push_back("В разговоре была грубость — настоящий клиент такого не простит.");
    if (c.turns == 0) warnings.push_back("Вы не написали клиенту ни одного ответа, а тренировка засчитана.");
    // usedAfter already includes this training: with a limit of 10, the tenth one gives 10 >= 10
    // and the warning. An absent limit gives none.
    if (limit && usedAfter >= *limit) warnings.push_back("Это была последняя тренировка в этом месяце.");
    if (!warnings.empty()) {
        std::string w;
        for (const auto& s : warnings) w += (w.empty() ? "" : " ") + s;
        d.warning = w;
    }
    return d;
}

}  // namespace panel
