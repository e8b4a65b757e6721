// The objection search over the real table, the result model's updates, and the copy with its
// check mark, on a clock the test moves.
#include "manualtimers.h"
#include "objections.h"
#include "objectionscontroller.h"

#include <QAbstractItemModelTester>
#include <QClipboard>
#include <QGuiApplication>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace kovena;

namespace {

// Runs the search function straight over the real table and turns the row numbers it returns into
// objection texts. The order is kept, so a comparison checks ranking as well as membership. The
// controller tests use it as the reference for what the model should list.
QStringList found(const QString &query)
{
    QStringList qs;
    for (int row : searchObjections(objectionTable(), query))
        qs << objectionTable().at(row).q;
    return qs;
}

// Reads the objections back through the model's index and role, as a view would, so it also covers
// the model's own row mapping. The result has the same form as that of found(), which lets the two
// be compared directly.
QStringList listed(ObjectionModel &model)
{
    QStringList qs;
    for (int row = 0; row < model.rowCount(); ++row)
        qs << model.data(model.index(row), ObjectionModel::QRole).toString();
    return qs;
}

// The objections in table order. Row numbers in the tests are positions in this list, counted from
// 0: row 3 is "Отправьте на почту" and row 5 is "Сейчас нет бюджета".
const QStringList all{"Дорого", "Я подумаю", "У конкурентов дешевле", "Отправьте на почту", "Надо посоветоваться",
    "Сейчас нет бюджета", "Нет времени", "Уже работаем с другими"};

/** One step of a copy timeline: at @c at ms, copy a script (or just look), then expect the mark. */
struct Step {
    // Absolute time since the timeline began, not a delay after the previous step, so the steps of
    // one timeline must be in ascending order.
    qint64 at;
    // Row in the objection table; a negative value means the step only looks and copies nothing.
    int row = -1;
    int script = -1;
    // Makes the clipboard turn this step's write down, in which case copy() must return false.
    bool refuse = false;
    // The copied key expected after the step; empty means that no mark is shown.
    QString mark;
};

} // namespace

// Lets the test data table carry the steps in a QVariant. The macro has to stand at global scope,
// outside the anonymous namespace that holds Step.
Q_DECLARE_METATYPE(QList<Step>)

class ObjectionsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void search_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("empty lists all") << QString() << all;
        QTest::newRow("spaces only list all") << QStringLiteral("   ") << all;
        QTest::newRow("spaces around are trimmed") << QStringLiteral("  Я подумаю  ") << QStringList{"Я подумаю"};
        QTest::newRow("tabs and line breaks are trimmed")
            << QStringLiteral("\tнет времени\n") << QStringList{"Нет времени"};
        QTest::newRow("capitals fold") << QStringLiteral("ДОРОГО") << QStringList{"Дорого"};
        // The objection itself spells "дешевле" with е, so this hit has to come from its tags or
        // scripts, after Ё was lowered to ё.
        QTest::newRow("capital Ё folds to ё") << QStringLiteral("ДЕШЁВОЕ") << QStringList{"У конкурентов дешевле"};
        QTest::newRow("tags as stored") << QStringLiteral("деньги") << QStringList{"Дорого", "Сейчас нет бюджета"};
        QTest::newRow("tag against a capital query")
            << QStringLiteral("ЦЕНА") << QStringList{"Дорого", "У конкурентов дешевле"};
        QTest::newRow("tag only") << QStringLiteral("кп") << QStringList{"Отправьте на почту"};
        QTest::newRow("tags of two") << QStringLiteral("конкуренты")
                                     << QStringList{"У конкурентов дешевле", "Уже работаем с другими"};
        QTest::newRow("scripts") << QStringLiteral("минут") << QStringList{"Отправьте на почту", "Нет времени"};
        // Matching is by substring with no word stems: "деньгах" does not find the two objections
        // that "деньги" finds, and the reverse holds too.
        QTest::newRow("a script's word that contains none of the tags")
            << QStringLiteral("деньгах") << QStringList{"Уже работаем с другими"};
        QTest::newRow("part of a word finds every word with it") << QStringLiteral(
            "кон") << QStringList{"Я подумаю", "У конкурентов дешевле", "Нет времени", "Уже работаем с другими"};
        // The two letters are kept apart, so this query and the next differ in one character and
        // only the second has a hit.
        QTest::newRow("е is not ё") << QStringLiteral("дешевое") << QStringList{};
        QTest::newRow("ё is not е") << QStringLiteral("дешёвое") << QStringList{"У конкурентов дешевле"};
        QTest::newRow("punctuation must match") << QStringLiteral("сравнению с чем?") << QStringList{"Дорого"};
        // Trimming touches the ends only. The doubled space inside is compared as typed, and no
        // objection holds it.
        QTest::newRow("inner spaces must match") << QStringLiteral("по  сравнению") << QStringList{};
        QTest::newRow("guillemets must match") << QStringLiteral("«я подумаю»") << QStringList{"Я подумаю"};
        QTest::newRow("the ellipsis character") << QStringLiteral("…") << QStringList{"Отправьте на почту"};
        QTest::newRow("three dots are not an ellipsis") << QStringLiteral("...") << QStringList{};
        // The query must be contained in the text, not the text in the query: one extra character
        // at the end is enough to lose the objection that matches without it.
        QTest::newRow("a trailing mark is not trimmed") << QStringLiteral("уже работаем с другими?") << QStringList{};
        QTest::newRow("the whole objection")
            << QStringLiteral("Уже работаем с другими") << QStringList{"Уже работаем с другими"};
    }

    void search()
    {
        QFETCH(QString, query);
        QFETCH(QStringList, expected);
        QCOMPARE(found(query), expected);
    }

    void lowerCasingIsFullUnicode()
    {
        // Capital I with dot above lowers to two characters; a simple mapping would give one.
        const QList<Objection> table{{QStringLiteral("İstanbul"), {}, {QString(), QString(), QString()}},
            {QStringLiteral("ISTANBUL"), {}, {QString(), QString(), QString()}}};
        // The first query spells out the lowered form, an i followed by a combining dot; the
        // second is lowered to the same two characters. Both therefore find row 0 only.
        QCOMPARE(searchObjections(table, QStringLiteral("i̇stanbul")), QList<int>{0});
        QCOMPARE(searchObjections(table, QStringLiteral("İSTANBUL")), QList<int>{0});
        // In row 0 the combining dot stands between i and s, which breaks the substring, so a
        // plain query reaches only the row written with a plain I.
        QCOMPARE(searchObjections(table, QStringLiteral("istanbul")), QList<int>{1});
    }

    // A key is the objection's text followed directly by the script's index from 0. The copied
    // keys expected further down are built this way.
    void scriptKeys()
    {
        QCOMPARE(scriptKey(QStringLiteral("Дорого"), 1), QStringLiteral("Дорого1"));
        QCOMPARE(scriptKey(QStringLiteral("Нет времени"), 0), QStringLiteral("Нет времени0"));
    }

    void resultsFollowEveryKeystroke()
    {
        ObjectionsController controller;
        // Checks the model's signals and indexes while the query changes and reports any
        // inconsistency as a failure of this test.
        QAbstractItemModelTester tester(controller.results(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        QSignalSpy resets(controller.results(), &QAbstractItemModel::modelReset);
        QSignalSpy counts(&controller, &ObjectionsController::countChanged);
        QCOMPARE(listed(*controller.results()), all);

        QString typed;
        // Each prefix, from "д" up to the whole word, has to give the same list as a direct
        // search, with the count in step.
        for (const QChar c : QStringLiteral("деньги")) {
            typed += c;
            controller.setQuery(typed);
            QCOMPARE(listed(*controller.results()), found(typed));
            QCOMPARE(controller.count(), found(typed).size());
        }
        // Goes from table rows 0 and 5 to row 7 alone, so no listed row survives the change. The
        // next queries then empty the list and fill it again.
        controller.setQuery(QStringLiteral("деньгах"));
        QCOMPARE(listed(*controller.results()), QStringList{"Уже работаем с другими"});
        controller.setQuery(QStringLiteral("дешевое"));
        QCOMPARE(controller.count(), 0);
        controller.setQuery(QString());
        QCOMPARE(listed(*controller.results()), all);
        // Every change above had to be made without a model reset, because a reset would
        // invalidate the persistent indexes that the next test relies on.
        QCOMPARE(resets.count(), 0);
        QVERIFY(counts.count() > 0);
    }

    // The new query lists table rows 0 and 5, so the sixth row of the full list becomes the
    // second. The persistent index must move from 5 to 1 and still name table row 5.
    void aListedObjectionKeepsItsRow()
    {
        ObjectionsController controller;
        const QPersistentModelIndex budget = controller.results()->index(5);
        controller.setQuery(QStringLiteral("деньги"));
        QVERIFY(budget.isValid());
        QCOMPARE(budget.row(), 1);
        QCOMPARE(budget.data(ObjectionModel::TableRowRole).toInt(), 5);
    }

    void theMarkIsARoleOfItsObjection()
    {
        ObjectionsController controller;
        ManualTimers timers;
        RecordingClipboard clipboard;
        controller.setTimers(&timers);
        controller.setClipboard(&clipboard);
        ObjectionModel &model = *controller.results();
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        // Takes a row of the current result list, whereas copy() takes a row of the table. The
        // role holds one flag for each of the three scripts.
        const auto marks = [&](int row) { return model.data(model.index(row), ObjectionModel::MarkedRole).toList(); };
        const QVariantList none{false, false, false};
        QSignalSpy changes(&model, &QAbstractItemModel::dataChanged);

        controller.setQuery(QStringLiteral("деньги"));
        QCOMPARE(marks(1), none);
        // Table row 5 is listed at model row 1 under this query, so the flag for script 2 has to
        // appear there.
        QVERIFY(controller.copy(5, 2));
        QCOMPARE(marks(0), none);
        QCOMPARE(marks(1), (QVariantList{false, false, true}));
        QCOMPARE(changes.count(), 1);
        QCOMPARE(changes.at(0).at(0).toModelIndex().row(), 1);
        // The signal's third argument names the changed roles. Only the mark may be listed, so
        // that a view need not read the texts again.
        QCOMPARE(changes.at(0).at(2).value<QList<int>>(), QList<int>{ObjectionModel::MarkedRole});

        // Another script's copy moves the mark: both rows change.
        changes.clear();
        QVERIFY(controller.copy(0, 0));
        QCOMPARE(marks(0), (QVariantList{true, false, false}));
        QCOMPARE(marks(1), none);
        // One signal for the row that lost the mark and one for the row that gained it.
        QCOMPARE(changes.count(), 2);

        // The mark follows its script into a new result set, at its new row.
        controller.setQuery(QString());
        QCOMPARE(marks(0), (QVariantList{true, false, false}));
        QCOMPARE(marks(5), none);

        // The clock has not moved since the copies, so 1400 ms is the full time of the mark and
        // every flag must be down again.
        timers.advance(1400);
        for (int row = 0; row < model.rowCount(); ++row)
            QCOMPARE(marks(row), none);
    }

    void copyWritesTheScript()
    {
        ObjectionsController controller;
        ManualTimers timers;
        RecordingClipboard clipboard;
        controller.setTimers(&timers);
        controller.setClipboard(&clipboard);
        QVERIFY(controller.copy(3, 2));
        QCOMPARE(
            clipboard.written, QStringList{"Отправлю сразу после звонка. А пока — один вопрос, который решает всё: …"});
        QCOMPARE(controller.copiedKey(), QStringLiteral("Отправьте на почту2"));
        // Row 8 is one past the last of the eight objections and script 3 one past the last of the
        // three scripts. Both copies are rejected before anything is written, so the record keeps
        // its single entry.
        QVERIFY(!controller.copy(8, 0));
        QVERIFY(!controller.copy(0, 3));
        QCOMPARE(clipboard.written.size(), 1);
    }

    void checkMarkTimeline_data()
    {
        QTest::addColumn<QList<Step>>("steps");
        // The pair 1399 and 1400 pins the limit: the mark is still there one millisecond before
        // its time is up and gone exactly on it.
        QTest::newRow("one copy shows 1.4 s")
            << QList<Step>{{0, 0, 1, false, "Дорого1"}, {1399, -1, -1, false, "Дорого1"}, {1400, -1, -1, false, ""}};
        // The second copy takes over the mark but not a fresh 1400 ms: the first copy's expiry
        // still clears it at 1400, 400 ms after it appeared. The look at 2400 is when a full
        // period from the second copy would end.
        QTest::newRow("a second copy a second later shows for 0.4 s")
            << QList<Step>{{0, 0, 0, false, "Дорого0"}, {1000, 6, 1, false, "Нет времени1"},
                   {1399, -1, -1, false, "Нет времени1"}, {1400, -1, -1, false, ""}, {2400, -1, -1, false, ""}};
        // The copy at 700 leaves the end at 1400 instead of moving it to 2100.
        QTest::newRow("copying the marked script again does not extend it")
            << QList<Step>{{0, 2, 2, false, "У конкурентов дешевле2"}, {700, 2, 2, false, "У конкурентов дешевле2"},
                   {1400, -1, -1, false, ""}};
        // With no mark left, the copy at 2000 runs its whole time, 2000 + 1400 = 3400.
        QTest::newRow("a copy after the mark cleared gets its full time")
            << QList<Step>{{0, 0, 0, false, "Дорого0"}, {1400, -1, -1, false, ""}, {2000, 1, 0, false, "Я подумаю0"},
                   {3399, -1, -1, false, "Я подумаю0"}, {3400, -1, -1, false, ""}};
        QTest::newRow("a refused copy changes nothing") << QList<Step>{{0, 5, 0, true, ""}, {100, -1, -1, false, ""}};
        QTest::newRow("a refused copy leaves the mark and its timer")
            << QList<Step>{{0, 4, 1, false, "Надо посоветоваться1"}, {500, 7, 2, true, "Надо посоветоваться1"},
                   {1400, -1, -1, false, ""}};
    }

    void checkMarkTimeline()
    {
        QFETCH(QList<Step>, steps);
        ObjectionsController controller;
        ManualTimers timers;
        RecordingClipboard clipboard;
        controller.setTimers(&timers);
        controller.setClipboard(&clipboard);
        for (const Step &step : steps) {
            // Moves on by the difference to the step's time. Expiries due by then run before the
            // step's own copy and check, which is why a look at 1400 already finds the mark
            // cleared.
            timers.advance(step.at - timers.now());
            if (step.row >= 0) {
                // Set anew for each copy, so a refusal in one step does not carry over to the
                // next.
                clipboard.refuse = step.refuse;
                QCOMPARE(controller.copy(step.row, step.script), !step.refuse);
            }
            QCOMPARE(controller.copiedKey(), step.mark);
        }
    }

    void aRefusedCopyStartsNoTimer()
    {
        ObjectionsController controller;
        ManualTimers timers;
        RecordingClipboard clipboard;
        clipboard.refuse = true;
        controller.setTimers(&timers);
        controller.setClipboard(&clipboard);
        QSignalSpy marks(&controller, &ObjectionsController::copiedKeyChanged);
        QVERIFY(!controller.copy(0, 0));
        // A refusal must leave no trace: nothing is scheduled and no change of the key is
        // announced, not even one to the same value.
        QCOMPARE(timers.pending(), 0);
        QCOMPARE(marks.count(), 0);
    }

    void theMarkOutlivesASearchChange()
    {
        ObjectionsController controller;
        ManualTimers timers;
        RecordingClipboard clipboard;
        controller.setTimers(&timers);
        controller.setClipboard(&clipboard);
        QVERIFY(controller.copy(0, 1));
        // The mark is held as a key, not as a position in the results, so a new query neither
        // clears it nor restarts its time: it still ends 1400 ms after the copy.
        controller.setQuery(QStringLiteral("дорого"));
        QCOMPARE(controller.copiedKey(), QStringLiteral("Дорого1"));
        controller.setQuery(QStringLiteral("бюджет"));
        QCOMPARE(controller.copiedKey(), QStringLiteral("Дорого1"));
        timers.advance(1400);
        QCOMPARE(controller.copiedKey(), QString());
    }

    void aTimerAfterTheScreenIsGoneDoesNothing()
    {
        ManualTimers timers;
        RecordingClipboard clipboard;
        {
            // Lives in an inner scope so that it is destroyed while its timer is still pending,
            // with the clock and clipboard outliving it.
            auto controller = std::make_unique<ObjectionsController>();
            controller->setTimers(&timers);
            controller->setClipboard(&clipboard);
            QVERIFY(controller->copy(0, 0));
            QCOMPARE(timers.pending(), 1);
            QVERIFY(timers.hasContext(0));
            QVERIFY(timers.context(0) != nullptr);
        }
        // The timer's context went with the screen, so its expiry cannot reach the destroyed mark.
        QCOMPARE(timers.context(0), nullptr);
        timers.advance(1400);
        // The entry is used up when it falls due, even though its context is gone.
        QCOMPARE(timers.pending(), 0);
    }

    void theSystemClipboardHoldsTheText()
    {
        TextClipboard clipboard(nullptr);
        const QString text = objectionTable().at(1).scripts.at(1);
        QVERIFY(clipboard.writeText(text));
        QCOMPARE(QGuiApplication::clipboard()->text(), text);
    }

    void qtTimersRunOnTheEventLoop()
    {
        OneShotTimers timers(nullptr);
        QObject context;
        bool ran = false;
        // Even a delay of 0 must not call back from inside start(). The first check runs before
        // control returns to the event loop, the second one spins the loop until the callback has
        // run.
        timers.start(std::chrono::milliseconds(0), &context, [&] { ran = true; });
        QVERIFY(!ran);
        QTRY_VERIFY(ran);
    }

    void qtTimersDropAnExpiryWhoseContextIsGone()
    {
        OneShotTimers timers(nullptr);
        auto context = std::make_unique<QObject>();
        bool ran = false;
        bool witness = false;
        timers.start(std::chrono::milliseconds(0), context.get(), [&] { ran = true; });
        QObject other;
        // The witness is started later with the same delay. Waiting for it shows that the loop has
        // handled expiries; without it, the final check could pass merely because no timer had
        // been processed yet.
        timers.start(std::chrono::milliseconds(0), &other, [&] { witness = true; });
        context.reset();
        QTRY_VERIFY(witness);
        QVERIFY(!ran);
    }
};

// Creates the application object that the system clipboard and the event loop tests need.
QTEST_MAIN(ObjectionsTest)

#include "tst_objections.moc"
