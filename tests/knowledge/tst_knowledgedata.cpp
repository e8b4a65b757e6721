// The fixed tables of the knowledge base, held to their exact texts field by field, so a changed
// character is named by its row and field; the samples show where typographic characters must be.
#include "objections.h"
#include "psychotypes.h"
#include "resourcetable.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QImageReader>
#include <QRegularExpression>
#include <QTest>

#include <algorithm>

using namespace kovena;

namespace {

/** The psychotypes as they must read, character for character. */
const QList<Psychotype> &expectedPsychotypes()
{
    // The fields are filled by position, so the order of the texts is part of the data: id, name,
    // color, img, tagline, then the lists recognize, press and avoid, then close. Two neighbouring
    // strings swapped by mistake would still compile. The row order counts as well, since
    // addFieldRows pairs this table with the program's by row number.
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
    // The table is a function-local static: it is built on the first call, and the reference stays
    // valid until the program ends. Callers may therefore keep the reference or pass it on without
    // a copy.
    return table;
}

/** The objections as they must read, character for character. */
const QList<Objection> &expectedObjections()
{
    // Each row holds the quote, its tags and its scripts, in that order. Other tests address the
    // rows by position counted from zero, so «Дорого» is 0 and «Отправьте на почту» is 3; moving a
    // row means changing those tests too.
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

/** A row's texts by field, a list's items one by one ("recognize 2" is the second sign). */
using Fields = QList<std::pair<QString, QString>>;

// Turns one list into numbered fields and appends them to those already gathered. Numbers start at
// 1, so an avoid list of three items adds "avoid 1", "avoid 2" and "avoid 3". The number makes
// each label unique within a row, which textOf relies on because it stops at the first match.
void addItems(Fields &fields, const char *list, const QStringList &items)
{
    for (qsizetype i = 0; i < items.size(); ++i)
        fields.append({QStringLiteral("%1 %2").arg(QLatin1String(list)).arg(i + 1), items.at(i)});
}

// Flattens a psychotype into label and text pairs, and that order becomes the order of the test
// rows. A full row of this table gives 5 + 4 + 4 + 3 + 1 = 17 pairs, while a default-constructed
// one has empty lists and gives 6. A field that is not listed here is not compared by
// everyTextAsWritten, so a new member of the type needs a line here.
Fields fieldsOf(const Psychotype &type)
{
    Fields fields{{QStringLiteral("id"), type.id},
                  {QStringLiteral("name"), type.name},
                  {QStringLiteral("color"), type.color},
                  {QStringLiteral("img"), type.img},
                  {QStringLiteral("tagline"), type.tagline}};
    // The labels are read as Latin-1 in addItems, so they must stay plain ASCII names. They show
    // up in the names of the test rows, where they point the reader to the list that differs.
    addItems(fields, "recognize", type.recognize);
    addItems(fields, "press", type.press);
    addItems(fields, "avoid", type.avoid);
    fields.append({QStringLiteral("close"), type.close});
    return fields;
}

// The same flattening for an objection: one quote, two tags and three scripts make 6 pairs for
// each row of the expected table. Being an overload, it lets addFieldRows treat both tables alike.
Fields fieldsOf(const Objection &objection)
{
    Fields fields{{QStringLiteral("q"), objection.q}};
    addItems(fields, "tags", objection.tags);
    addItems(fields, "scripts", objection.scripts);
    return fields;
}

/** How a row is called in a failure: by its expected key. */
QString keyOf(const Psychotype &type)
{
    return type.id;
}

// The quote serves as the key here, so it is Cyrillic text, unlike a psychotype's id. That is why
// addFieldRows encodes the finished row name as UTF-8.
QString keyOf(const Objection &objection)
{
    return objection.q;
}

// Looks a label up by linear search and gives an empty text when it is absent. A missing item and
// an empty one therefore look the same here; the number of items is held separately, by
// psychotypesInSelectorOrder and objectionsInDisplayOrder.
QString textOf(const Fields &fields, const QString &field)
{
    const auto found = std::find_if(fields.cbegin(), fields.cend(), [&](const auto &f) { return f.first == field; });
    return found == fields.cend() ? QString() : found->second;
}

/**
 * One test row per field of every row, named "<table> <row> (<key>): <field>": the table's text and the
 * expected one. A row or item missing on either side compares as an empty text.
 */
template<typename Row>
void addFieldRows(const char *table, const QList<Row> &actual, const QList<Row> &expected)
{
    // Runs to the end of the longer table, so a surplus row on either side gets its own test rows.
    // With 6 actual rows against 5 expected, row index 5 is still visited, and its texts are
    // compared with empty ones.
    for (qsizetype row = 0; row < std::max(actual.size(), expected.size()); ++row) {
        // value() returns a default-constructed row when the index is past the end, where at()
        // would be out of range. The loop bound above depends on this, because one of the two
        // lists may be shorter.
        const Fields want = fieldsOf(expected.value(row));
        const Fields have = fieldsOf(actual.value(row));
        // Collects the labels of both sides without repeats, the expected ones first. If the table
        // had a fourth script where three are expected, "scripts 4" would be added at the end and
        // fail against an empty text; taking the labels from one side alone would miss it.
        QStringList names;
        // Pointers are looped over because an initializer list of the lists themselves would copy
        // them.
        for (const Fields *fields : {&want, &have}) {
            for (const auto &field : *fields) {
                if (!names.contains(field.first))
                    names.append(field.first);
            }
        }
        // std::as_const keeps the range loop on the const iterators, so the shared list is not
        // detached.
        for (const QString &name : std::as_const(names)) {
            // Gives names such as "psychotype 1 (vlastny): recognize 2", with row and item counted
            // from 1. The key and the field go in with a single arg call, so a percent sign
            // followed by a digit inside the key would not be taken for a place marker. For a row
            // that is not expected the key is empty, as in "psychotype 6 (): id".
            const QString tag = QStringLiteral("%1 %2 (%3): %4")
                                    .arg(QLatin1String(table))
                                    .arg(row + 1)
                                    .arg(keyOf(expected.value(row)), name);
            // The values must be streamed in the order in which the data function adds its
            // columns: actual first, then expected. Both are strings, so a swap would go unnoticed
            // by the type check and only turn the failure message round. The encoded name is a
            // temporary that lives until the end of this statement, which is long enough because
            // newRow keeps its own copy.
            QTest::newRow(tag.toUtf8().constData()) << textOf(have, name) << textOf(want, name);
        }
    }
}

// Gathers the texts meant for reading from both tables into one flat list for the check of
// typography. The id, color and img of a psychotype are left out, being keys and values rather
// than prose.
QStringList everyText()
{
    QStringList texts;
    for (const Psychotype &type : psychotypeTable())
        texts << type.name << type.tagline << type.recognize << type.press << type.avoid << type.close;
    for (const Objection &objection : objectionTable())
        texts << objection.q << objection.tags << objection.scripts;
    return texts;
}

} // namespace

// Qt Test runs each private slot as a test, and a slot whose name ends in _data supplies the rows
// for the slot with the same name without that ending. Renaming one of such a pair means renaming
// the other. Since the class with Q_OBJECT is defined in a source file, the generated moc file has
// to be included at the end.
class KnowledgeDataTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Holds the number and the order of the psychotypes through three parallel lists, and the size
    // of the lists in each. A comparison of whole lists fails on a missing, surplus or moved row
    // alike, which the samples below depend on when they index the table directly.
    void psychotypesInSelectorOrder()
    {
        QStringList ids, names, colours;
        for (const Psychotype &type : psychotypeTable()) {
            ids << type.id;
            names << type.name;
            colours << type.color;
            QCOMPARE(type.recognize.size(), 4);
            QCOMPARE(type.press.size(), 4);
            QCOMPARE(type.avoid.size(), 3);
        }
        // The extra parentheses are needed: QCOMPARE is a macro, and the preprocessor would take
        // the commas between the braces for separators of its own arguments.
        QCOMPARE(ids, (QStringList{"vlastny", "dostigator", "sistemny", "hranitel", "vyzhiv"}));
        QCOMPARE(names, (QStringList{"Властный", "Достигатор", "Системный", "Хранитель", "Выживающий"}));
        QCOMPARE(colours, (QStringList{"#ff4d4d", "#ff9040", "#4d9fff", "#a37bff", "#d9c3a0"}));
    }

    // Holds the order of the objections, the tags of each and the three scripts per objection. The
    // texts of the scripts are left to everyTextAsWritten.
    void objectionsInDisplayOrder()
    {
        QStringList qs, tags;
        for (const Objection &objection : objectionTable()) {
            qs << objection.q;
            // Joining turns a row's tags into one string, so a single comparison covers their
            // number, order and spelling. The first row becomes "цена,деньги"; an additional empty
            // tag would show as a trailing comma.
            tags << objection.tags.join(u',');
            QCOMPARE(objection.scripts.size(), 3);
            // A tag must equal its own lower-case form, abbreviations included, so it is "кп" and
            // "лпр" and not their capitals.
            for (const QString &tag : objection.tags)
                QCOMPARE(tag, tag.toLower());
        }
        QCOMPARE(qs,
            (QStringList{"Дорого", "Я подумаю", "У конкурентов дешевле", "Отправьте на почту", "Надо посоветоваться",
                "Сейчас нет бюджета", "Нет времени", "Уже работаем с другими"}));
        QCOMPARE(tags,
            (QStringList{"цена,деньги", "сомнение,пауза", "цена,конкуренты", "уход,кп", "лпр,решение", "деньги,бюджет",
                "уход,время", "конкуренты,лояльность"}));
    }

    // The columns must exist before the rows are added, because newRow fills the columns known by
    // then. With both tables complete this gives 5 × 17 + 8 × 6 = 133 rows, each reported on its
    // own, so one changed text does not hide another.
    void everyTextAsWritten_data()
    {
        QTest::addColumn<QString>("actual");
        QTest::addColumn<QString>("expected");
        addFieldRows("psychotype", psychotypeTable(), expectedPsychotypes());
        addFieldRows("objection", objectionTable(), expectedObjections());
    }

    // Runs once for each row of the data function. The search for the first difference is given
    // both ends, so it stops at the end of the shorter text: if the actual text is merely cut off,
    // the position is its length. An empty actual text therefore gives position 0.
    void everyTextAsWritten()
    {
        QFETCH(QString, actual);
        QFETCH(QString, expected);
        // QCOMPARE cuts long texts short and escapes Cyrillic: show both whole, and where they part.
        const qsizetype at =
            std::mismatch(actual.cbegin(), actual.cend(), expected.cbegin(), expected.cend()).first - actual.cbegin();
        // The position is shown counted from 1 and in UTF-16 units: "дорого" against "дорога"
        // parts at index 5 and is reported as character 6. The number is filled in first, then
        // both texts in one call, so a percent sign in the first text cannot swallow the second.
        QVERIFY2(
            actual == expected,
            qPrintable(
                QStringLiteral("\"%2\" instead of \"%3\", from character %1 on").arg(at + 1).arg(actual, expected)));
    }

    // Picks single texts by their position and repeats them here, independent of the expected
    // tables above. An edit that changed the table and its expected copy in the same way would
    // still be caught for these texts.
    void samples_data()
    {
        QTest::addColumn<QString>("actual");
        QTest::addColumn<QString>("expected");
        // Indexes count from zero here, while the row names of everyTextAsWritten count from one:
        // types[0].recognize[3] is the field shown there as "psychotype 1 (vlastny): recognize 4".
        // The const references also keep the indexing from detaching the lists.
        const auto &types = psychotypeTable();
        const auto &objections = objectionTable();
        QTest::newRow("guillemets in a sign")
            << types[0].recognize[3] << QStringLiteral("Проверяет вас «на прочность»");
        QTest::newRow("em dashes and guillemets in a close")
            << types[0].close
            << QStringLiteral("Предложите принять решение здесь и сейчас: «Вижу, вы человек быстрый — забираем?»");
        QTest::newRow("ё in a tagline") << types[2].tagline
                                        << QStringLiteral("Логика, факты, детали, гарантии и документы.");
        QTest::newRow("ё leading a sign") << types[3].recognize[0] << QStringLiteral("Тёплый, вежливый, неконфликтный");
        QTest::newRow("two pairs of guillemets")
            << types[4].recognize[2] << QStringLiteral("Часто говорит «дорого» и «рискованно»");
        QTest::newRow("last avoid") << types[4].avoid[2] << QStringLiteral("Не обещайте лишнего — проверит");
        QTest::newRow("picture") << types[1].img << QStringLiteral("/assets/psy-dostigator-BfTDr7xw.jpg");
        // The text ends in the one character "…". Three full stops look much the same in many
        // fonts but are a different string, so they would fail here and also in
        // noTypewriterSubstitutes.
        QTest::newRow("single ellipsis character")
            << objections[3].scripts[2]
            << QStringLiteral("Отправлю сразу после звонка. А пока — один вопрос, который решает всё: …");
        QTest::newRow("quoted objection inside a script")
            << objections[1].scripts[1]
            << QStringLiteral(
                   "Обычно «я подумаю» значит, что остались вопросы. Какой самый главный, чтобы принять решение?");
        QTest::newRow("ё inside a script")
            << objections[2].scripts[2]
            << QStringLiteral(
                   "Если бы дело было только в цене, все брали бы самое дешёвое. Почему вы всё же смотрите на нас?");
        // The last script of the last row, the eighth objection's third, so the sample reaches the
        // very end of the table.
        QTest::newRow("last script")
            << objections[7].scripts[2]
            << QStringLiteral("А если бы можно было получить лучше на тех же деньгах — вам было бы интересно?");
    }

    void samples()
    {
        QFETCH(QString, actual);
        QFETCH(QString, expected);
        QCOMPARE(actual, expected);
    }

    void noTypewriterSubstitutes()
    {
        // Straight quotes, three dots or a doubled hyphen stand where typography was meant.
        const QRegularExpression substitutes(QStringLiteral("[\"']|\\.\\.\\.|--| - "));
        // A plain hyphen is rejected only when doubled or when it has a space on both sides, where
        // a dash belongs. A hyphen inside a word, as in "холодно-формальны", passes. Both kinds of
        // straight quotes are rejected wherever they stand.
        for (const QString &text : everyText())
            QVERIFY2(!substitutes.match(text).hasMatch(), qPrintable(text));
        // A closing line has to finish with the words to be said, in guillemets. The sentence's
        // own mark thus stands inside them, as in "Начнём?»"; a full stop after the closing
        // guillemet would fail.
        for (const Psychotype &type : psychotypeTable())
            QVERIFY2(type.close.endsWith(u'»') && type.close.contains(u'«'), qPrintable(type.close));
    }

    // Follows each psychotype's img path into the built-in resources and looks at the bytes found
    // there. A picture renamed on one side only, in the table or among the resources, fails here.
    void everyPictureIsInTheProgram()
    {
        for (const Psychotype &type : psychotypeTable()) {
            const auto bytes = ResourceTable::builtIn().read(type.img);
            // Must stay ahead of the dereference below: on failure the macro returns from the
            // test, so the bytes are read only when the path gave some.
            QVERIFY2(bytes, qPrintable(type.img));
            // The data is set while the buffer is still closed, because QBuffer refuses setData
            // once it is open. QImageReader then opens the device itself for reading.
            QBuffer buffer;
            buffer.setData(*bytes);
            QImageReader reader(&buffer);
            // No format was given to the reader, so it is recognized from the content and not from
            // the ".jpg" of the path. A picture of another kind under that ending would fail.
            QCOMPARE(reader.format(), QByteArray("jpeg"));
            QCOMPARE(reader.size(), QSize(1376, 768));
        }
    }

    // Only the id is a key: the displayed name finds nothing, and neither does an empty string.
    // The result is used like a pointer, with a null value standing for "not found", so callers
    // have to test it before use.
    void lookupById()
    {
        QCOMPARE(findPsychotype(QStringLiteral("hranitel"))->name, QStringLiteral("Хранитель"));
        QVERIFY(!findPsychotype(QStringLiteral("Хранитель")));
        QVERIFY(!findPsychotype(QString()));
    }
};

// Creates an application object without a GUI, so the test needs no display. Reading a picture's
// format and size works without one.
QTEST_GUILESS_MAIN(KnowledgeDataTest)

#include "tst_knowledgedata.moc"
