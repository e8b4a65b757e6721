// The fixed tables of the knowledge base, held to their exact texts: a changed character anywhere
// changes a fingerprint, and the samples show where typographic characters must be.
#include "objections.h"
#include "psychotypes.h"
#include "resourcetable.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QGuiApplication>
#include <QImageReader>
#include <QRegularExpression>
#include <QTest>

using namespace kovena;

namespace {

QString serialised(const Psychotype &type)
{
    return QStringList{type.id, type.name, type.color, type.img, type.tagline}.join(u'\n') + u'\n'
        + (type.recognize + type.press + type.avoid).join(u'\n') + u'\n' + type.close;
}

QString serialised(const Objection &objection)
{
    return (QStringList{objection.q} + objection.tags + objection.scripts).join(u'\n');
}

template<typename Row> QByteArray fingerprint(const QList<Row> &table)
{
    QStringList rows;
    for (const Row &row : table)
        rows.append(serialised(row));
    return QCryptographicHash::hash(rows.join(QStringLiteral("\n\n")).toUtf8(), QCryptographicHash::Sha256).toHex();
}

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

class KnowledgeDataTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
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
        QCOMPARE(ids, (QStringList{"vlastny", "dostigator", "sistemny", "hranitel", "vyzhiv"}));
        QCOMPARE(names, (QStringList{"Властный", "Достигатор", "Системный", "Хранитель", "Выживающий"}));
        QCOMPARE(colours, (QStringList{"#ff4d4d", "#ff9040", "#4d9fff", "#a37bff", "#d9c3a0"}));
    }

    void objectionsInDisplayOrder()
    {
        QStringList qs, tags;
        for (const Objection &objection : objectionTable()) {
            qs << objection.q;
            tags << objection.tags.join(u',');
            QCOMPARE(objection.scripts.size(), 3);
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

    void everyCharacterAsWritten_data()
    {
        QTest::addColumn<QByteArray>("actual");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("psychotypes") << fingerprint(psychotypeTable())
                                     << QByteArray("1a766732d1bb72e83b35eca28079aee4990288c3e7b308a94e8d387fe9a7e614");
        QTest::newRow("objections") << fingerprint(objectionTable())
                                    << QByteArray("59393d4604dd0609005827f83b1afb0b068e781a6da3733831d7b3c0cd491ae0");
    }

    void everyCharacterAsWritten()
    {
        QFETCH(QByteArray, actual);
        QFETCH(QByteArray, expected);
        QCOMPARE(actual, expected);
    }

    void samples_data()
    {
        QTest::addColumn<QString>("actual");
        QTest::addColumn<QString>("expected");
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
        for (const QString &text : everyText())
            QVERIFY2(!substitutes.match(text).hasMatch(), qPrintable(text));
        for (const Psychotype &type : psychotypeTable())
            QVERIFY2(type.close.endsWith(u'»') && type.close.contains(u'«'), qPrintable(type.close));
    }

    void everyPictureIsInTheProgram()
    {
        for (const Psychotype &type : psychotypeTable()) {
            const auto bytes = ResourceTable::builtIn().read(type.img);
            QVERIFY2(bytes, qPrintable(type.img));
            QBuffer buffer;
            buffer.setData(*bytes);
            QImageReader reader(&buffer);
            QCOMPARE(reader.format(), QByteArray("jpeg"));
            QCOMPARE(reader.size(), QSize(1376, 768));
        }
    }

    void lookupById()
    {
        QCOMPARE(findPsychotype(QStringLiteral("hranitel"))->name, QStringLiteral("Хранитель"));
        QVERIFY(!findPsychotype(QStringLiteral("Хранитель")));
        QVERIFY(!findPsychotype(QString()));
    }
};

QTEST_GUILESS_MAIN(KnowledgeDataTest)

#include "tst_knowledgedata.moc"
