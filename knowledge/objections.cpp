/*
 * Supplies the fixed objection table, the search over it and the naming of single scripts. A
 * search yields row numbers rather than copies of the objections, so callers go back to the same
 * table with them. The position of an objection in the table and of a script in its list therefore
 * serve as identifiers: reordering either changes what a stored row, script index or script key
 * refers to.
 */
#include "objections.h"

#include <algorithm>

namespace kovena {

// The table is built on the first call and then shared by reference for the rest of the program.
// C++ guarantees that a local static is initialised once, even when several threads make the first
// call together.
const QList<Objection> &objectionTable()
{
    // The members are filled by position: objection, tags, scripts. Tags and scripts are both
    // string lists, so swapping them would still compile, but the hidden words would then take the
    // place of the answers. Tags have to be written in lower case, because the search compares
    // them as they stand.
    static const QList<Objection> table{
        Objection{
            QStringLiteral("Дорого"),
            {QStringLiteral("цена"), QStringLiteral("деньги")},
            {
                QStringLiteral("Дорого по сравнению с чем? Давайте сравним не цену, а результат, который вы получите."),
                QStringLiteral(
                    "Согласен, это вложение. Скажите, если бы цена была комфортной — вы бы брали? (выясняем истинное возражение)"),
                QStringLiteral(
                    "Дорого — это когда платишь и не получаешь результат. Давайте посчитаем, что вы теряете сейчас без решения."),
            },
        },
        Objection{
            QStringLiteral("Я подумаю"),
            {QStringLiteral("сомнение"), QStringLiteral("пауза")},
            {
                QStringLiteral(
                    "Конечно. Подскажите, над чем именно — над ценой, сроками или самим решением? Так я помогу точнее."),
                QStringLiteral(
                    "Обычно «я подумаю» значит, что остались вопросы. Какой самый главный, чтобы принять решение?"),
                QStringLiteral("Давайте подумаем вместе прямо сейчас — что вас останавливает?"),
            },
        },
        Objection{
            QStringLiteral("У конкурентов дешевле"),
            {QStringLiteral("цена"), QStringLiteral("конкуренты")},
            {
                QStringLiteral(
                    "Возможно. А что именно входит в их цену? Давайте сравним по составу, а не только по цифре."),
                QStringLiteral(
                    "Дешевле — не всегда выгоднее. Что для вас важнее: сэкономить сейчас или получить результат?"),
                QStringLiteral(
                    "Если бы дело было только в цене, все брали бы самое дешёвое. Почему вы всё же смотрите на нас?"),
            },
        },
        Objection{
            QStringLiteral("Отправьте на почту"),
            {QStringLiteral("уход"), QStringLiteral("кп")},
            {
                QStringLiteral("Отправлю. Чтобы письмо было по делу, а не в спам — скажите, что для вас в приоритете?"),
                QStringLiteral(
                    "Хорошо. Обычно письма теряются. Давайте забронирую 10 минут: пришлю и коротко разберём?"),
                QStringLiteral("Отправлю сразу после звонка. А пока — один вопрос, который решает всё: …"),
            },
        },
        Objection{
            QStringLiteral("Надо посоветоваться"),
            {QStringLiteral("лпр"), QStringLiteral("решение")},
            {
                QStringLiteral(
                    "Правильно. С кем именно? Давайте подготовлю ответы на вопросы, которые он точно задаст."),
                QStringLiteral("Понимаю. А лично вы — за? Если да, помогу вам аргументировать внутри."),
                QStringLiteral("Давайте созвонимся втроём — так вы не будете передавать информацию из вторых рук."),
            },
        },
        Objection{
            QStringLiteral("Сейчас нет бюджета"),
            {QStringLiteral("деньги"), QStringLiteral("бюджет")},
            {
                QStringLiteral(
                    "Понимаю. Бюджет появляется под то, что окупается. Покажу, за какой срок решение вернёт вложение?"),
                QStringLiteral("А если бы бюджет был — решение вам подходит? (отделяем деньги от ценности)"),
                QStringLiteral("Давайте зафиксируем условия сейчас, а старт — когда будет удобно по деньгам."),
            },
        },
        Objection{
            QStringLiteral("Нет времени"),
            {QStringLiteral("уход"), QStringLiteral("время")},
            {
                QStringLiteral("Именно поэтому и звоню — решение экономит ваше время. Дайте 2 минуты, покажу как."),
                QStringLiteral("Понимаю. Когда удобно — сейчас 5 минут или вечером 15?"),
                QStringLiteral("Пара минут сейчас сэкономят вам часы потом. Начнём с главного?"),
            },
        },
        Objection{
            QStringLiteral("Уже работаем с другими"),
            {QStringLiteral("конкуренты"), QStringLiteral("лояльность")},
            {
                QStringLiteral("Отлично, значит тема вам близка. Что бы вы хотели улучшить в текущем варианте?"),
                QStringLiteral("Не предлагаю менять — предлагаю сравнить. Вдруг найдём, где вы переплачиваете?"),
                QStringLiteral("А если бы можно было получить лучше на тех же деньгах — вам было бы интересно?"),
            },
        },
    };
    return table;
}

// Rows are visited from 0 upwards, so the result is in increasing order and free of duplicates, as
// ObjectionModel::setTableRows requires. For example, "  ЦЕНА " becomes "цена" and returns rows 0
// and 2; row 2 passes through its tag alone, since its title and scripts hold only other forms of
// the word.
QList<int> searchObjections(const QList<Objection> &table, const QString &query)
{
    // QString::toLower applies the full Unicode mapping, so Cyrillic and other capitals fold too.
    const QString needle = query.trimmed().toLower();
    // The needle is matched as one piece, inner spaces included, so a query of two words passes
    // only where they stand together in that order.
    const auto holds = [&](const QString &text) { return text.contains(needle); };
    QList<int> rows;
    for (int row = 0; row < table.size(); ++row) {
        const Objection &objection = table.at(row);
        // An empty or blank query lists the whole table. The tests run from the short title to the
        // longer scripts and stop at the first match, so scripts are lower-cased only when title
        // and tags have failed.
        if (needle.isEmpty() || holds(objection.q.toLower())
            || std::any_of(objection.tags.cbegin(), objection.tags.cend(), holds)
            || std::any_of(objection.scripts.cbegin(), objection.scripts.cend(),
                [&](const QString &script) { return holds(script.toLower()); }))
            rows.append(row);
    }
    return rows;
}

// The second script of "Дорого" has index 1 and gets the key "Дорого1". There is no separator, so
// keys stay distinct because the titles differ and none of them ends in a digit.
// ObjectionModel::marks() rebuilds the same key to find the marked script, so both sides have to
// go through this function.
QString scriptKey(const QString &q, int scriptIndex)
{
    return q + QString::number(scriptIndex);
}

} // namespace kovena
