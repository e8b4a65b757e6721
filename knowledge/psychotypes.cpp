/*
 * Keeps the client types as fixed rows of Russian text compiled into the program and finds one by
 * its key. The rows are built once, inside psychotypeTable(), and are read-only afterwards;
 * findPsychotype() scans them in order and hands out a pointer to the row itself, not a copy.
 * Because both functions work on the same list, callers can hold such a pointer and compare two
 * rows by address, which is how PsychotypesController tells whether a selection really changed.
 */
#include "psychotypes.h"

#include <algorithm>

namespace kovena {

// Returns the same list on each call, so references and row pointers taken from it stay good until
// static objects are destroyed at exit. Two rules hold for the rows. The list must not be empty,
// since PsychotypesController takes first() of it when constructed, and whichever row stands first
// is the one a new controller selects. Each id must be unique, because findPsychotype() stops at
// the first match and a second row with the same id could not be reached.
const QList<Psychotype> &psychotypeTable()
{
    // A function-local static is initialised on the first call, and the language makes that safe
    // even when several threads arrive together. The values are matched to the fields of
    // Psychotype by position: id, name, color, img, tagline, recognize, press, avoid, close.
    // Neighbouring fields share a type, so swapping two of them, say the lists for press and
    // avoid, still compiles and merely shows the wrong advice. The lists need not be equally long:
    // "vlastny" has four entries in recognize and press but three in avoid.
    static const QList<Psychotype> table{
        Psychotype{
            QStringLiteral("vlastny"),
            QStringLiteral("Властный"),
            QStringLiteral("#ff4d4d"),
            QStringLiteral("/assets/psy-vlastny-abyheDmn.jpg"),
            QStringLiteral("Доминирует, решает быстро, ценит контроль и статус."),
            {
                QStringLiteral("Перебивает, задаёт тон разговору"),
                QStringLiteral("Короткие рубленые фразы, приказной тон"),
                QStringLiteral("Не терпит воды и долгих подводок"),
                QStringLiteral("Проверяет вас «на прочность»"),
            },
            {
                QStringLiteral("Уверенность и прямота — говорите на равных"),
                QStringLiteral("Дайте ощущение, что решение — его"),
                QStringLiteral("Конкретика, цифры, результат без лишних слов"),
                QStringLiteral("Статус: «это выбор тех, кто привык к лучшему»"),
            },
            {
                QStringLiteral("Не заискивайте и не оправдывайтесь"),
                QStringLiteral("Не лейте воду и не уходите в детали"),
                QStringLiteral("Не спорьте в лоб — направляйте"),
            },
            QStringLiteral("Предложите принять решение здесь и сейчас: «Вижу, вы человек быстрый — забираем?»"),
        },
        Psychotype{
            QStringLiteral("dostigator"),
            QStringLiteral("Достигатор"),
            QStringLiteral("#ff9040"),
            QStringLiteral("/assets/psy-dostigator-BfTDr7xw.jpg"),
            QStringLiteral("Амбиции, результат, престиж и скорость роста."),
            {
                QStringLiteral("Говорит о целях, росте, «топе»"),
                QStringLiteral("Любит сравнивать себя с другими"),
                QStringLiteral("Быстрый темп, энергичен"),
                QStringLiteral("Важно быть первым и лучшим"),
            },
            {
                QStringLiteral("Покажите, как продукт даёт преимущество и статус"),
                QStringLiteral("Язык результата: «обгоните, вырастете, выиграете»"),
                QStringLiteral("Кейсы успешных — он хочет быть в их ряду"),
                QStringLiteral("Эксклюзив и ограниченность усиливают"),
            },
            {
                QStringLiteral("Не топите в рутине и мелочах"),
                QStringLiteral("Не позиционируйте как «эконом»"),
                QStringLiteral("Не тормозите — он ценит скорость"),
            },
            QStringLiteral("Свяжите покупку с его амбицией: «Это шаг тех, кто идёт в топ. Начнём?»"),
        },
        Psychotype{
            QStringLiteral("sistemny"),
            QStringLiteral("Системный"),
            QStringLiteral("#4d9fff"),
            QStringLiteral("/assets/psy-sistemny-D1j6kRgH.jpg"),
            QStringLiteral("Логика, факты, детали, гарантии и документы."),
            {
                QStringLiteral("Задаёт много уточняющих вопросов"),
                QStringLiteral("Просит цифры, характеристики, условия"),
                QStringLiteral("Не любит спешку и давление"),
                QStringLiteral("Ценит порядок и предсказуемость"),
            },
            {
                QStringLiteral("Факты, расчёты, сравнения, документы"),
                QStringLiteral("Чёткая структура: шаг 1, шаг 2, шаг 3"),
                QStringLiteral("Гарантии, договор, прозрачные условия"),
                QStringLiteral("Дайте время подумать — но с дедлайном"),
            },
            {
                QStringLiteral("Не давите эмоциями и «магией»"),
                QStringLiteral("Не уходите от конкретных вопросов"),
                QStringLiteral("Не торопите резко"),
            },
            QStringLiteral("Закрывайте логикой: «По всем критериям подходит — оформляем по договору?»"),
        },
        Psychotype{
            QStringLiteral("hranitel"),
            QStringLiteral("Хранитель"),
            QStringLiteral("#a37bff"),
            QStringLiteral("/assets/psy-hranitel-DwllsUuJ.jpg"),
            QStringLiteral("Отношения, доверие, комфорт, забота о своих."),
            {
                QStringLiteral("Тёплый, вежливый, неконфликтный"),
                QStringLiteral("Спрашивает совета, оглядывается на других"),
                QStringLiteral("Ценит человеческое отношение"),
                QStringLiteral("Боится подвести и ошибиться"),
            },
            {
                QStringLiteral("Тёплый контакт и искренняя забота"),
                QStringLiteral("Социальное доказательство: «многие выбирают»"),
                QStringLiteral("Покажите поддержку и сопровождение"),
                QStringLiteral("Снимите тревогу: рядом, поможем, не бросим"),
            },
            {
                QStringLiteral("Не давите жёстко — закроется"),
                QStringLiteral("Не будьте холодно-формальны"),
                QStringLiteral("Не создавайте ощущение риска"),
            },
            QStringLiteral("Мягко и с опорой: «Мы будем рядом на каждом шаге. Давайте начнём вместе?»"),
        },
        Psychotype{
            QStringLiteral("vyzhiv"),
            QStringLiteral("Выживающий"),
            QStringLiteral("#d9c3a0"),
            QStringLiteral("/assets/psy-vyzhiv-CpwNDmij.jpg"),
            QStringLiteral("Осторожность, экономия, страх потерь и риска."),
            {
                QStringLiteral("Считает деньги, ищет подвох"),
                QStringLiteral("Осторожен, сомневается, тянет"),
                QStringLiteral("Часто говорит «дорого» и «рискованно»"),
                QStringLiteral("Боится потерять больше, чем хочет выиграть"),
            },
            {
                QStringLiteral("Безопасность и гарантия возврата"),
                QStringLiteral("Покажите цену бездействия — что теряет"),
                QStringLiteral("Разбейте на понятные небольшие шаги"),
                QStringLiteral("Конкретная выгода в деньгах, окупаемость"),
            },
            {
                QStringLiteral("Не грузите дорогими «премиум» словами"),
                QStringLiteral("Не торопите — усилите страх"),
                QStringLiteral("Не обещайте лишнего — проверит"),
            },
            QStringLiteral("Через безопасность: «Риска нет — есть гарантия. Терять нечего, пробуем?»"),
        },
    };
    // Handed out by const reference, so callers cannot add, drop or reorder rows and thereby
    // invalidate the pointers others hold.
    return table;
}

// The id is matched exactly and with regard to case: "vlastny" finds the first row, while
// "Vlastny" or an empty string finds none and gives nullptr, so the result must be checked before
// use. The pointer leads into the static table; the caller does not own it and must not delete it,
// but may keep it.
const Psychotype *findPsychotype(const QString &id)
{
    const auto &table = psychotypeTable();
    // A plain scan in table order is enough for so few rows: "sistemny" is met at the third
    // comparison, and an unknown id costs one comparison per row.
    const auto found = std::find_if(table.cbegin(), table.cend(), [&](const Psychotype &row) { return row.id == id; });
    // The end iterator refers to no row, so it is ruled out before anything is dereferenced; &*
    // then turns the iterator into an ordinary pointer to the element.
    return found == table.cend() ? nullptr : &*found;
}

} // namespace kovena
