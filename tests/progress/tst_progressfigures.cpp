// The figures the two screens show, derived from the session record and a real log: the quota
// bar and percent, the level, the streak captions and the achievements; and the quota card's face.
#include "localstore.h"
#include "panelrecords.h"
#include "profilecontroller.h"
#include "progresscontroller.h"
#include "progresstexts.h"
#include "quotacardbackground.h"
#include "trainingdaylog.h"

#include <QImage>
#include <QTextDocument>
#include <QJsonObject>
#include <QJSEngine>
#include <QPainter>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

using namespace kovena;

namespace {

// An invalid QVariant, which session() and greeting() take as "leave this key out". It differs
// from QVariant::fromValue(nullptr), which is valid and goes into the answer as an explicit JSON
// null.
const QVariant absent;

/** The session record the service's answer with these figures reads as. */
SessionInfo session(const QVariant &used, const QVariant &limit)
{
    // The texts are present but empty, so a failing row can only be about the two figures.
    QJsonObject answer{{QStringLiteral("authorized"), true}, {QStringLiteral("name"), QString()},
                       {QStringLiteral("company"), QString()}, {QStringLiteral("role"), QString()}};
    // isValid() is also true for a variant holding nullptr, so the "used null" row sends the key
    // with a null value, while an absent figure sends no key at all.
    if (used.isValid())
        answer.insert(QStringLiteral("used"), QJsonValue::fromVariant(used));
    if (limit.isValid())
        answer.insert(QStringLiteral("limit"), QJsonValue::fromVariant(limit));
    return SessionInfo::fromJson(answer);
}

/** A stored log holding @p length consecutive dates ending @p last, and @p more after them. */
QString run(QDate last, int length, const QStringList &more = {})
{
    // Dates are written oldest first, so run(2026-03-09, 2) gives ["2026-03-08","2026-03-09"]. A
    // length of 0 with nothing in more gives "[]".
    QStringList list;
    for (int i = length - 1; i >= 0; --i)
        list.append(QLatin1Char('"') + last.addDays(-i).toString(Qt::ISODate) + QLatin1Char('"'));
    // These are appended as given, neither sorted nor checked for duplicates. The caller must pass
    // dates later than last to keep the list ascending.
    for (const QString &date : more)
        list.append(QLatin1Char('"') + date + QLatin1Char('"'));
    return QLatin1Char('[') + list.join(QLatin1Char(',')) + QLatin1Char(']');
}

// Compares the channels one by one and ignores alpha. The tolerance applies to each channel on its
// own, not to their sum.
bool near(QRgb pixel, int r, int g, int b, int tolerance = 2)
{
    return std::abs(qRed(pixel) - r) <= tolerance && std::abs(qGreen(pixel) - g) <= tolerance
        && std::abs(qBlue(pixel) - b) <= tolerance;
}

} // namespace

// QTest runs the private slots in declaration order and calls a slot once for each row of the slot
// with the same name plus _data. The tests build their controllers, stores and logs as locals, so
// no state passes from one row to the next.
class TestProgressFigures : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The rows fix these rules. The bar has one segment a session, at most 20, and also 20 when
    // the quota is absent or 0. The lit segments are the used count, cut off at the bar's length.
    // The percent is used over quota, rounded half up and capped at 100, and is 0 without a quota.
    void quota_data()
    {
        QTest::addColumn<QVariant>("used");
        QTest::addColumn<QVariant>("limit");
        QTest::addColumn<int>("percent");
        QTest::addColumn<int>("segments");
        QTest::addColumn<int>("filled");
        QTest::addColumn<QString>("figure");
        QTest::addColumn<QString>("quota");

        QTest::newRow("no quota, 7 used") << QVariant(7) << absent << 0 << 20 << 7 << "7" << "∞";
        QTest::newRow("quota 0, 7 used") << QVariant(7) << QVariant(0) << 0 << 20 << 7 << "7" << "∞";
        QTest::newRow("quota 10, 3 used") << QVariant(3) << QVariant(10) << 30 << 10 << 3 << "3" << "10";
        QTest::newRow("quota 10, 12 used") << QVariant(12) << QVariant(10) << 100 << 10 << 10 << "12" << "10";
        // The bar is not a scaled percent: 15 of 30 is 50 percent, yet 15 of the 20 segments are
        // lit.
        QTest::newRow("quota 30, 15 used") << QVariant(15) << QVariant(30) << 50 << 20 << 15 << "15" << "30";
        // The bar is already full here, though 20 of 30 is only 66.7 percent, shown as 67. Bar and
        // percent must be computed separately.
        QTest::newRow("quota 30, 20 used") << QVariant(20) << QVariant(30) << 67 << 20 << 20 << "20" << "30";
        // 1 of 8 is 12.5 percent, which must become 13. Truncation or rounding half to even would
        // give 12.
        QTest::newRow("quota 8, 1 used: half up") << QVariant(1) << QVariant(8) << 13 << 8 << 1 << "1" << "8";
        // 7 of 40 is 17.5 percent, shown as 18. The figures are passed as doubles, and the texts
        // must still read "7" and "40" with no decimals.
        QTest::newRow("quota 40, 7 used: half up") << QVariant(7.0) << QVariant(40.0) << 18 << 20 << 7 << "7" << "40";
        QTest::newRow("quota 3, 1 used: down") << QVariant(1) << QVariant(3) << 33 << 3 << 1 << "1" << "3";
        QTest::newRow("quota 3, 2 used: up") << QVariant(2) << QVariant(3) << 67 << 3 << 2 << "2" << "3";
        QTest::newRow("no quota, 25 used") << QVariant(25) << absent << 0 << 20 << 20 << "25" << "∞";
        QTest::newRow("quota 20, 20 used") << QVariant(20) << QVariant(20) << 100 << 20 << 20 << "20" << "20";
        // One above the 20-segment limit: the bar stops at 20, while the text still shows the real
        // quota of 21.
        QTest::newRow("quota 21, 0 used") << QVariant(0) << QVariant(21) << 0 << 20 << 0 << "0" << "21";
        QTest::newRow("quota 1, 0 used") << QVariant(0) << QVariant(1) << 0 << 1 << 0 << "0" << "1";
        QTest::newRow("nothing known") << absent << absent << 0 << 20 << 0 << "0" << "∞";
        // A null count reads as 0 and does not disturb the quota beside it, so the bar keeps its
        // 10 segments.
        QTest::newRow("used null") << QVariant::fromValue(nullptr) << QVariant(10) << 0 << 10 << 0 << "0" << "10";
        // The text "10" is not converted to a number, so the quota counts as unknown and the bar
        // falls back to 20 segments and "∞".
        QTest::newRow("figures as texts count as absent")
            << QVariant(QStringLiteral("5")) << QVariant(QStringLiteral("10")) << 0 << 20 << 0 << "0" << "∞";
    }

    void quota()
    {
        QFETCH(QVariant, used);
        QFETCH(QVariant, limit);
        QFETCH(int, percent);
        QFETCH(int, segments);
        QFETCH(int, filled);
        QFETCH(QString, figure);
        QFETCH(QString, quota);

        ProfileController profile;
        profile.setSession(session(used, limit));
        QCOMPARE(profile.percent(), percent);
        QCOMPARE(profile.segments(), segments);
        QCOMPARE(profile.filled(), filled);
        QCOMPARE(profile.usedText(), figure);
        QCOMPARE(profile.limitText(), quota);
        QCOMPARE(profile.percentText(), QString::number(percent) + QStringLiteral("% месячной нормы пройдено"));
        // The lit segments must be the first ones, with no gaps. The fill stays inside the list
        // only while filled is at most segments, which holds in all the rows above.
        QList<bool> lit(segments, false);
        std::fill(lit.begin(), lit.begin() + filled, true);
        QCOMPARE(profile.litSegments(), lit);
    }

    // Gives one record to both controllers, because they present an absent quota differently: the
    // profile shows "∞", the progress screen its default of 20.
    void sessionWithoutFigures()
    {
        // The service sent texts where numbers belong: the record holds no figures at all.
        const QJsonObject answer{{QStringLiteral("authorized"), true}, {QStringLiteral("used"), QStringLiteral("7")},
                                 {QStringLiteral("limit"), QStringLiteral("10")}};
        const SessionInfo record = SessionInfo::fromJson(answer);
        ProfileController profile;
        profile.setSession(record);
        QCOMPARE(profile.usedText(), QStringLiteral("0"));
        QCOMPARE(profile.limitText(), QStringLiteral("∞"));
        ProgressController progress;
        progress.setSession(record);
        QCOMPARE(progress.limitText(), QStringLiteral("20"));
    }

    void greeting_data()
    {
        QTest::addColumn<QVariant>("name");
        QTest::addColumn<QVariant>("company");
        QTest::addColumn<QString>("greeting");
        QTest::addColumn<QString>("companyLine");

        QTest::newRow("both") << QVariant(QStringLiteral("Анна")) << QVariant(QStringLiteral("ООО «Вектор»"))
                              << "Привет, Анна" << "ООО «Вектор»";
        QTest::newRow("no name") << QVariant(QString()) << QVariant(QStringLiteral("Вектор")) << "Профиль менеджера"
                                 << "Вектор";
        QTest::newRow("no company") << QVariant(QStringLiteral("Олег")) << QVariant(QString()) << "Привет, Олег" << "";
        QTest::newRow("absent fields") << absent << absent << "Профиль менеджера" << "";
        // The name itself holds place markers. If the greeting were put through a further arg()
        // call after the name is inserted, "%1" in it would be replaced, so this row guards how
        // the text is built.
        QTest::newRow("a name with a placeholder") << QVariant(QStringLiteral("%1 %2")) << absent << "Привет, %1 %2" << "";
    }

    void greeting()
    {
        QFETCH(QVariant, name);
        QFETCH(QVariant, company);
        QFETCH(QString, greeting);
        QFETCH(QString, companyLine);

        QJsonObject answer;
        if (name.isValid())
            answer.insert(QStringLiteral("name"), QJsonValue::fromVariant(name));
        if (company.isValid())
            answer.insert(QStringLiteral("company"), QJsonValue::fromVariant(company));
        const SessionInfo record = SessionInfo::fromJson(answer);
        ProfileController profile;
        // The spy is attached before the first setSession(). The test does not fix how many
        // signals that call sends, only that a second call with an equal record adds none.
        QSignalSpy changed(&profile, &ProfileController::sessionChanged);
        profile.setSession(record);
        QCOMPARE(profile.greeting(), greeting);
        QCOMPARE(profile.company(), companyLine);
        // hasCompany() must agree with the text, so an absent company and an empty one both count
        // as having none.
        QCOMPARE(profile.hasCompany(), !companyLine.isEmpty());
        // The same record again changes nothing.
        const qsizetype once = changed.count();
        profile.setSession(record);
        QCOMPARE(changed.count(), once);
    }

    void tipSetsItsPhraseApart()
    {
        const QString tip = QStringLiteral("Совет дня: доведите клиента до состояния «сделка закрыта» хотя бы раз — "
                                           "это меняет уверенность в реальном звонке.");
        QCOMPARE(ProfileController::tip(), tip);
        // One styled text: only the phrase in guillemets takes the marked colour.
        const QString styled = ProfileController::styledTip(QColor(0x10, 0x17, 0x1A));
        // The colour is expected in lower case, as QColor::name() writes it. The guillemets belong
        // to the coloured part, the space after them does not.
        QCOMPARE(styled, QStringLiteral("Совет дня: доведите клиента до состояния <font color=\"#10171a\">«сделка закрыта»</font>"
                                        " хотя бы раз — это меняет уверенность в реальном звонке."));
        // Rendering the markup and reading back its plain text shows that the styling changes no
        // visible character, so the two forms of the tip can't drift apart.
        QTextDocument document;
        document.setHtml(styled);
        QCOMPARE(document.toPlainText(), tip);
    }

    // The rows fix these rules. A level takes 5 sessions and starts at 1, so 7 used is level 2,
    // with 2 of 5 done (0.4) and 3 to go. The first three tiles open at 1, 5 and 20 sessions used,
    // the last three at a record of 3, 7 and 14 days.
    void progress_data()
    {
        QTest::addColumn<QVariant>("used");
        QTest::addColumn<QVariant>("limit");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("streak");
        QTest::addColumn<int>("record");
        QTest::addColumn<QString>("streakCaption");
        QTest::addColumn<int>("level");
        QTest::addColumn<double>("fraction");
        QTest::addColumn<QString>("levelCaption");
        QTest::addColumn<QString>("month");
        QTest::addColumn<QString>("unlocked"); // one letter a tile, in display order

        const QString start = QStringLiteral("Начните серию — тренируйтесь сегодня.");
        // Must stay the same date as the fixed clock in progress(), since the stored runs are
        // placed relative to it and the streak is counted back from that clock's day.
        const QDate today(2026, 3, 10);
        QTest::newRow("first visit") << QVariant(0) << absent << "" << 0 << 0 << start << 1 << 0.0
                                     << "5 до уровня 2" << "0 / 20" << "------";
        QTest::newRow("4 used") << QVariant(4) << QVariant(20) << "" << 0 << 0 << start << 1 << 0.8
                                << "1 до уровня 2" << "4 / 20" << "x-----";
        QTest::newRow("5 used") << QVariant(5) << QVariant(20) << "" << 0 << 0 << start << 2 << 0.0
                                << "5 до уровня 3" << "5 / 20" << "xx----";
        QTest::newRow("7 used") << QVariant(7) << QVariant(30) << "" << 0 << 0 << start << 2 << 0.4
                                << "3 до уровня 3" << "7 / 30" << "xx----";
        QTest::newRow("20 used") << QVariant(20) << QVariant(30) << "" << 0 << 0 << start << 5 << 0.0
                                 << "5 до уровня 6" << "20 / 30" << "xxx---";
        // Without a quota the month's figure is set against 20, and the count is not cut off
        // there: 23 used reads "23 / 20".
        QTest::newRow("23 used") << QVariant(23) << absent << "" << 0 << 0 << start << 5 << 0.6
                                 << "2 до уровня 6" << "23 / 20" << "xxx---";
        // A quota of 0 is shown as it is here, unlike on the profile, where it reads as "∞". Only
        // an absent quota becomes 20.
        QTest::newRow("limit 0 stays 0") << QVariant(3) << QVariant(0) << "" << 0 << 0 << start << 1 << 0.6
                                         << "2 до уровня 2" << "3 / 0" << "x-----";
        QTest::newRow("used absent") << absent << QVariant(10) << "" << 0 << 0 << start << 1 << 0.0
                                     << "5 до уровня 2" << "0 / 10" << "------";
        // The run ended 20 days ago, so the streak is 0, but the streak tiles stay open because
        // they follow the record.
        QTest::newRow("record 14, streak 0") << QVariant(0) << absent << run(today.addDays(-20), 14) << 0 << 14 << start
                                             << 1 << 0.0 << "5 до уровня 2" << "0 / 20" << "---xxx";
        // The old run covers 26 January to 8 February, and the five added dates end today. After
        // the gap the streak counts only those 5, while the record keeps 14. The 7 and 14 day
        // tiles are open although the current streak reaches neither.
        QTest::newRow("streak 5, record 14")
            << QVariant(7) << QVariant(10) << run(today.addDays(-30), 14, {"2026-03-06", "2026-03-07", "2026-03-08", "2026-03-09", "2026-03-10"})
            << 5 << 14 << "Рекорд: 14 дн. Не прерывайте!" << 2 << 0.4 << "3 до уровня 3" << "7 / 10" << "xx-xxx";
        // A run ending yesterday still counts as running: today without training does not break
        // the streak until the day is over.
        QTest::newRow("streak 2 from yesterday") << QVariant(1) << absent << run(today.addDays(-1), 2) << 2 << 2
                                                 << "Рекорд: 2 дн. Не прерывайте!" << 1 << 0.2 << "4 до уровня 2"
                                                 << "1 / 20" << "x-----";
        QTest::newRow("record 3") << QVariant(0) << absent << run(today.addDays(-10), 3) << 0 << 3 << start << 1 << 0.0
                                  << "5 до уровня 2" << "0 / 20" << "---x--";
        QTest::newRow("record 6") << QVariant(0) << absent << run(today.addDays(-10), 6) << 0 << 6 << start << 1 << 0.0
                                  << "5 до уровня 2" << "0 / 20" << "---x--";
        QTest::newRow("record 7, running") << QVariant(0) << absent << run(today, 7) << 7 << 7
                                           << "Рекорд: 7 дн. Не прерывайте!" << 1 << 0.0 << "5 до уровня 2" << "0 / 20"
                                           << "---xx-";
        // The run ends on 8 March, two days back, so a whole day was left out and the streak is 0.
        // The record of 13 is one day short of the last tile.
        QTest::newRow("record 13") << QVariant(0) << absent << run(today.addDays(-2), 13) << 0 << 13 << start << 1
                                   << 0.0 << "5 до уровня 2" << "0 / 20" << "---xx-";
        // Text that is not valid JSON yields no days, so streak and record are 0, while level and
        // tiles taken from the session's count are unaffected.
        QTest::newRow("unreadable log") << QVariant(20) << QVariant(20) << "{broken" << 0 << 0 << start << 5 << 0.0
                                        << "5 до уровня 6" << "20 / 20" << "xxx---";
    }

    // Ten billion sessions make 2,000,000,000 full levels plus the starting one, which still fits
    // an int. Larger counts must stop at a cap instead of overflowing.
    void hugeCountsKeepTheLevelInRange_data()
    {
        QTest::addColumn<double>("used");
        QTest::addColumn<int>("level");
        QTest::newRow("ten billion") << 1e10 << 2000000001;
        // The cap is one below the highest int, so that the next level named in the caption,
        // 2147483647, fits as well.
        QTest::newRow("1e300") << 1e300 << 2147483647 - 1;
        // 5 × 2147483644 sessions give level 2147483645, one below the cap, which shows that the
        // cap does not set in too early.
        QTest::newRow("just under the highest") << 5.0 * (2147483647 - 3) << 2147483647 - 2;
    }

    // A count the service should never send still shows a level, never a wrapped negative one.
    void hugeCountsKeepTheLevelInRange()
    {
        QFETCH(double, used);
        QFETCH(int, level);
        ProgressController progress;
        progress.setSession(session(QVariant(used), QVariant(20)));
        QCOMPARE(progress.level(), level);
        // The sum is done in 64 bits so that the test's own arithmetic can't overflow next to the
        // int limit. Only the end of the caption is checked, because the sessions still to go are
        // not what these rows are about.
        QVERIFY2(progress.levelCaption().endsWith(QStringLiteral(" до уровня ") + QString::number(qint64(level) + 1)),
                 qPrintable(progress.levelCaption()));
    }

    // Takes its rows from progress_data(), which QTest finds by name although other slots stand
    // between the two.
    void progress()
    {
        QFETCH(QVariant, used);
        QFETCH(QVariant, limit);
        QFETCH(QString, stored);
        QFETCH(int, streak);
        QFETCH(int, record);
        QFETCH(QString, streakCaption);
        QFETCH(int, level);
        QFETCH(double, fraction);
        QFETCH(QString, levelCaption);
        QFETCH(QString, month);
        QFETCH(QString, unlocked);

        // Locals are destroyed in reverse order, so the controller goes before the log it was
        // given, the log before its store, and the store before its directory.
        QTemporaryDir dir;
        LocalStore store(dir.path());
        // Stored before the log and the controller are built, so the text is in place whenever
        // they first read it.
        store.setValue(QString::fromLatin1(progressTexts::daysKey), stored);
        // A fixed noon at UTC+3, with the zone given to the log as well, makes the result
        // independent of the date and time zone of the machine running the test.
        const QDateTime now(QDate(2026, 3, 10), QTime(12, 0), QTimeZone(3 * 3600));
        TrainingDayLog log(store, LocalClock{[now] { return now; }, [] { return QTimeZone(3 * 3600); }});

        ProgressController progress;
        progress.setLog(&log);
        progress.setSession(session(used, limit));
        QCOMPARE(progress.streak(), streak);
        QCOMPARE(progress.record(), record);
        QCOMPARE(progress.streakCaption(), streakCaption);
        QCOMPARE(progress.level(), level);
        // QCOMPARE compares doubles with a small relative tolerance, so 0.6 need not match to the
        // last bit. An expected 0.0 gets no such leeway.
        QCOMPARE(progress.levelFraction(), fraction);
        QCOMPARE(progress.levelCaption(), levelCaption);
        QCOMPARE(progress.usedText() + QStringLiteral(" / ") + progress.limitText(), month);

        const auto *tiles = progress.achievements();
        QCOMPARE(tiles->rowCount(), 6);
        // Collecting the tiles into one text lets a failure show the whole pattern, such as
        // "xx-xxx", rather than a single wrong row.
        QString seen;
        for (int row = 0; row < 6; ++row) {
            const QModelIndex index = tiles->index(row);
            seen += tiles->data(index, AchievementModel::OkRole).toBool() ? QLatin1Char('x') : QLatin1Char('-');
        }
        QCOMPARE(seen, unlocked);
        // The row count does not depend on the log: an empty or unreadable one also gives 14 days.
        QCOMPARE(progress.days()->rowCount(), 14);
    }

    void achievementsInDisplayOrder()
    {
        // No session and no log are set, so the tiles and their texts must exist before either
        // arrives.
        ProgressController progress;
        const auto *tiles = progress.achievements();
        // The three lists run in parallel, one entry a tile. Their order is also what the letters
        // in progress_data() rely on, so a reordered tile needs both places changed.
        const QStringList ids{"first", "warm", "fighter", "s3", "s7", "s14"};
        const QStringList icons{"Star", "Zap", "Award", "Flame", "Flame", "Trophy"};
        const QStringList names{"Первая тренировка", "Разогрев · 5 сессий", "Боец · 20 сессий", "Серия 3 дня",
                                "Серия 7 дней", "Две недели подряд"};
        QCOMPARE(tiles->rowCount(), 6);
        for (int row = 0; row < 6; ++row) {
            const QModelIndex index = tiles->index(row);
            QCOMPARE(tiles->data(index, AchievementModel::IdRole).toString(), ids.at(row));
            QCOMPARE(tiles->data(index, AchievementModel::IconRole).toString(), icons.at(row));
            QCOMPARE(tiles->data(index, AchievementModel::NameRole).toString(), names.at(row));
        }
    }

    void daysLightOnlyTrainedDays()
    {
        QTemporaryDir dir;
        LocalStore store(dir.path());
        store.setValue(QString::fromLatin1(progressTexts::daysKey), QStringLiteral("[\"2026-03-10\"]"));
        const QDateTime now(QDate(2026, 3, 10), QTime(12, 0), QTimeZone(3 * 3600));
        TrainingDayLog log(store, LocalClock{[now] { return now; }, [] { return QTimeZone(3 * 3600); }});
        ProgressController progress;
        progress.setLog(&log);
        const auto *days = progress.days();
        // Rows run from the oldest day to today, so row 13 is 10 March, the one stored day, and
        // row 0 is 13 days earlier, 25 February.
        for (int row = 0; row < 14; ++row) {
            const QModelIndex index = days->index(row);
            QCOMPARE(days->data(index, DayActivityModel::ActiveRole).toBool(), row == 13);
        }
        // 10 March 2026 is a Tuesday, hence "Вт".
        QCOMPARE(days->data(days->index(13), DayActivityModel::LabelRole).toString(), QStringLiteral("Вт"));
        QCOMPARE(days->data(days->index(0), DayActivityModel::DateRole).toString(), QStringLiteral("2026-02-25"));
    }

    // The expected channels are about 62 percent of the accent's: 255 gives 158, 92 gives 57 and
    // 56 gives 35. Black has nothing to lose and stays black.
    void darkerAccent_data()
    {
        QTest::addColumn<QColor>("accent");
        QTest::addColumn<QColor>("darker");
        QTest::newRow("orange") << QColor(0xFF, 0x5C, 0x38) << QColor(158, 57, 35);
        QTest::newRow("blue") << QColor(0x4D, 0x9F, 0xFF) << QColor(48, 99, 158);
        QTest::newRow("white") << QColor(Qt::white) << QColor(158, 158, 158);
        QTest::newRow("black") << QColor(Qt::black) << QColor(Qt::black);
    }

    void darkerAccent()
    {
        QFETCH(QColor, accent);
        QFETCH(QColor, darker);
        const QColor got = QuotaCardBackground::darkerAccent(accent);
        // A difference of 1 a channel is allowed, so the test does not depend on how fractions
        // such as 34.7 are rounded.
        QVERIFY2(near(got.rgb(), darker.red(), darker.green(), darker.blue(), 1), qPrintable(got.name()));
    }

    // Paints the item straight into an image, with no window or scene, and samples single pixels.
    // The sample points depend on the size, unit and radius set here, so changing one of these
    // means working out the points again.
    void quotaCardFace()
    {
        QuotaCardBackground face;
        face.setSize(QSizeF(300, 200));
        // With a unit of 15 the highlight's offset of 2.5 units is 37.5 pixels, which puts its
        // middle near (262, 37) on a face 300 wide.
        face.setUnit(15);
        face.setCornerRadius(24);
        face.setAccent(QColor(0xFF, 0x5C, 0x38));
        QImage image(300, 200, QImage::Format_ARGB32_Premultiplied);
        // A new QImage holds undefined pixels. Without this fill the checks for zero alpha in the
        // corners would mean nothing.
        image.fill(Qt::transparent);
        {
            // The inner scope ends the painter before the pixels are read, as an image should not
            // be examined while it is still being painted on.
            QPainter painter(&image);
            face.paint(&painter);
        }
        // Outside the rounded outline nothing is drawn, highlight included.
        QCOMPARE(qAlpha(image.pixel(0, 0)), 0);
        QCOMPARE(qAlpha(image.pixel(299, 0)), 0);
        QCOMPARE(qAlpha(image.pixel(0, 199)), 0);
        QCOMPARE(qAlpha(image.pixel(299, 199)), 0);
        // Halfway along the gradient line, at the centre, the two colours mix evenly.
        QVERIFY(near(image.pixel(150, 100), (255 + 158) / 2, (92 + 57) / 2, (56 + 35) / 2));
        // Towards the top left it is the accent, towards the bottom right the darker shade.
        QVERIFY(near(image.pixel(24, 24), 245, 88, 54, 10));
        // This point and the one before it lie about a tenth of the way in from the ends of the
        // gradient. Red runs from 255 down to 158, so about 245 and 168 are expected rather than
        // the pure end colours.
        QVERIFY(near(image.pixel(276, 176), 168, 61, 37, 10));
        // The highlight 2.5 u in from the top right corner lightens the face, most in its middle.
        const QRgb spot = image.pixel(262, 37);
        // Same column as the highlight but far below it, where the plain gradient has a green of
        // about 64. It shows that the highlight does not spread over the whole right side.
        const QRgb outside = image.pixel(262, 140);
        // The bare gradient has a green of about 70 here, so a value above 120 can only come from
        // the highlight.
        QVERIFY2(qGreen(spot) > 120, qPrintable(QColor(spot).name()));
        // The point 50 pixels to the left is nearer the accent end and would be slightly greener
        // without the highlight. A lead of more than 15 for the middle therefore shows the
        // highlight fading outwards.
        QVERIFY(qGreen(spot) - qGreen(image.pixel(212, 37)) > 15);
        QVERIFY(qGreen(outside) < 80);
    }
};

// Creates a GUI application rather than a bare core one, which the QTextDocument in
// tipSetsItsPhraseApart() needs for its fonts.
QTEST_MAIN(TestProgressFigures)
#include "tst_progressfigures.moc"
