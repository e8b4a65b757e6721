// The room's views in the program's window: a whole conversation against the local panel service,
// what each view shows for the answers of a scripted service, and every fault of the matrix.
#include "faultmatrix.h"
#include "fontregistry.h"
#include "kovenamain.h"
#include "panelservice.h"
#include "programwindow.h"
#include "roombackdrop.h"
#include "scriptedserver.h"
#include "softshapes.h"
#include "trainingroom.h"

#include <QAccessible>
#include <QBuffer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QClipboard>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QTemporaryDir>
#include <QQuickStyle>
#include <QTextOption>
#include <QSignalSpy>
#include <QTest>

#include <cmath>

using namespace kovena;
using namespace Qt::StringLiterals;

namespace {

const QUrl roomScreen(u"qrc:/Kovena/Room/RoomScreen.qml"_s);
const QString account = u"700100400"_s;

QByteArray json(const char *singleQuoted)
{
    return QByteArray(singleQuoted).replace('\'', '"');
}

/** A tiny picture as a data URL, in a colour of its own. */
QString photo(int width, int height)
{
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(QColor(0, 128, 128));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return u"data:image/png;base64,"_s + QString::fromLatin1(bytes.toBase64());
}

QByteArray meWithConversation(const QJsonObject &active)
{
    return QJsonDocument(QJsonObject{{u"authorized"_s, true}, {u"used"_s, 3}, {u"limit"_s, 20}, {u"active"_s, active}})
        .toJson(QJsonDocument::Compact);
}

TrainingRoom *roomOf(const ProgramWindow &window)
{
    QObject *root = window.view().rootObject();
    return root ? root->property("room").value<TrainingRoom *>() : nullptr;
}

/** What the room's views show beside the conversation: the card, the enlarged photo. */
QObject *viewStateOf(const ProgramWindow &window)
{
    QObject *root = window.view().rootObject();
    return root ? root->property("viewState").value<QObject *>() : nullptr;
}

/** The photo enlarged over the window, as the list draws it; empty for none. */
QString zoomedImageOf(const ProgramWindow &window)
{
    QObject *state = viewStateOf(window);
    return state ? state->property("zoomedImage").toString() : u"no view state"_s;
}

/** Presses Tab until the item named @p name has the keyboard focus; false when it never comes. */
bool tabTo(ProgramWindow &window, const QString &name)
{
    for (int i = 0; i < 80; ++i) {
        const QQuickItem *focused = window.view().activeFocusItem();
        if (focused && focused->objectName() == name)
            return true;
        QTest::keyClick(&window.view(), Qt::Key_Tab);
    }
    return false;
}

QPoint centreOf(QQuickItem *item)
{
    return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
}

} // namespace

class TestRoomView : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_service.isRunning());
        QVERIFY(interfaceUrl().isValid()); // links the program's QML modules
    }

    // Start a client, answer twice from the keyboard, watch each reply come behind its typing
    // dots, finish, and find the debrief with the month's count moved on.
    void wholeConversation()
    {
        ProgramWindow window(m_service.base(), roomScreen);
        QVERIFY2(!window.loadError, qPrintable(window.loadError.value_or(QString())));
        window.view().show();
        QVERIFY(QTest::qWaitForWindowExposed(&window.view()));
        TrainingRoom *room = roomOf(window);
        QVERIFY(room);
        QTRY_COMPARE(room->view(), TrainingRoom::Login);

        // Signed in through the room's own form.
        QVERIFY(window.waitForFocus(u"telegramIdField"_s));
        typeText(&window.view(), account);
        QTest::keyClick(&window.view(), Qt::Key_Return);
        QVERIFY(window.waitForFocus(u"codeField"_s));
        typeText(&window.view(), m_service.codeFor(account));
        QTest::keyClick(&window.view(), Qt::Key_Return);
        QTRY_COMPARE_WITH_TIMEOUT(room->view(), TrainingRoom::Idle, 10000);
        const QString countBefore = window.text(u"roomCount"_s);
        const int usedBefore = room->info().usedValue().toInt();

        // Every reply: dots on, dots off, then its line; never two lines at once.
        QStringList events;
        connect(room, &TrainingRoom::typingChanged, this, [&] {
            const QQuickItem *dots = window.item(u"typingIndicator"_s);
            events.append(room->isTyping() ? (dots ? u"dots"_s : u"dots missing"_s) : u"quiet"_s);
        });
        connect(room->transcript(), &QAbstractItemModel::rowsInserted, this, [&](const QModelIndex &, int first, int last) {
            events.append(last == first ? room->transcript()->lines().at(first).role : u"several"_s);
        });

        window.click(u"newClientButton"_s);
        QTRY_COMPARE_WITH_TIMEOUT(room->view(), TrainingRoom::Chat, 10000);
        QTRY_VERIFY_WITH_TIMEOUT(!room->isBusy(), 20000);
        QVERIFY(!events.isEmpty());
        for (int i = 0; i + 2 < events.size(); i += 3)
            QCOMPARE(events.mid(i, 3), (QStringList{u"dots"_s, u"quiet"_s, u"buyer"_s}));
        QCOMPARE(events.size() % 3, 0);
        QVERIFY(window.item(u"buyerBubble"_s));

        for (const QString &answer : {u"Здравствуйте! Что для вас сейчас важнее всего?"_s, u"Понимаю. Давайте посчитаем вместе."_s}) {
            events.clear();
            // The answer field has the keyboard from the start and gets it back after each answer.
            QVERIFY(window.waitForFocus(u"composerInput"_s));
            // The keyboard types Latin letters only; the rest of the answer is set as an input method would.
            room->composer()->setText(answer);
            QTest::keyClick(&window.view(), Qt::Key_Return);
            QTRY_VERIFY_WITH_TIMEOUT(!room->isBusy(), 20000);
            QCOMPARE(room->error(), QString());
            QCOMPARE(events.value(0), u"manager"_s);
            QCOMPARE(room->composer()->text(), QString());
            for (int i = 1; i + 2 < events.size(); i += 3)
                QCOMPARE(events.mid(i, 3), (QStringList{u"dots"_s, u"quiet"_s, u"buyer"_s}));
        }
        QVERIFY(window.item(u"managerBubble"_s));
        // Behind the chat, the backdrop draws the panel's glow and fill where the panel is.
        QQuickItem *panelBorder = window.item(u"chatPanelBorder"_s);
        QCOMPARE(window.item(u"roomBackdrop"_s)->property("panel").toRectF(),
                 panelBorder->mapRectToItem(window.item(u"roomBackdrop"_s), panelBorder->boundingRect()));

        window.click(u"finishButton"_s);
        QTRY_COMPARE_WITH_TIMEOUT(room->view(), TrainingRoom::Debrief, 20000);
        QVERIFY(!window.text(u"debriefVerdict"_s).isEmpty());
        // The debrief has no panel: nor does the backdrop.
        QTRY_VERIFY(window.item(u"roomBackdrop"_s)->property("panel").toRectF().isEmpty());
        QCOMPARE(window.text(u"debriefCount"_s),
                 u"тренировок в этом месяце: %1 из 20"_s.arg(usedBefore + 1));
        QCOMPARE(window.text(u"roomCount"_s), u"%1 / 20"_s.arg(usedBefore + 1));
        QVERIFY(window.text(u"roomCount"_s) != countBefore);
    }

    // The same from the keyboard alone, Tab and Space and Return; each revealed line of the buyer
    // is handed, in order, to the room's status item, whose accessible name says it.
    void keyboardOnlyConversationIsAnnounced()
    {
        ProgramWindow window(m_service.base(), roomScreen);
        window.view().show();
        QVERIFY(QTest::qWaitForWindowExposed(&window.view()));
        TrainingRoom *room = roomOf(window);
        QVERIFY(room);
        const QString telegramId = u"700100401"_s;
        QVERIFY(window.waitForFocus(u"telegramIdField"_s));
        typeText(&window.view(), telegramId);
        QTest::keyClick(&window.view(), Qt::Key_Return);
        QVERIFY(window.waitForFocus(u"codeField"_s));
        typeText(&window.view(), m_service.codeFor(telegramId));
        QTest::keyClick(&window.view(), Qt::Key_Return);
        QTRY_COMPARE_WITH_TIMEOUT(room->view(), TrainingRoom::Idle, 10000);

        QStringList revealed;
        connect(room->transcript(), &QAbstractItemModel::rowsInserted, this, [&](const QModelIndex &, int first, int last) {
            for (int i = first; i <= last; ++i) {
                const TranscriptLine &line = room->transcript()->lines().at(i);
                if (line.role == u"buyer"_s)
                    revealed.append(u"Клиент: "_s + line.text);
            }
        });
        QVERIFY(tabTo(window, u"newClientButton"_s));
        QTest::keyClick(&window.view(), Qt::Key_Space);
        QTRY_COMPARE_WITH_TIMEOUT(room->view(), TrainingRoom::Chat, 10000);
        // The chat comes with its status item; the first line follows a typing pause.
        QQuickItem *announcer = window.item(u"roomAnnouncer"_s);
        QVERIFY(announcer);
        QSignalSpy said(announcer, SIGNAL(announced(QString)));
        QVERIFY(revealed.isEmpty());
        QTRY_VERIFY_WITH_TIMEOUT(!room->isBusy(), 20000);
        QVERIFY(!revealed.isEmpty());

        QVERIFY(window.waitForFocus(u"composerInput"_s));
        typeText(&window.view(), u"Здравствуйте! Чем могу помочь?"_s);
        QTest::keyClick(&window.view(), Qt::Key_Return);
        QTRY_VERIFY_WITH_TIMEOUT(!room->isBusy(), 20000);
        QCOMPARE(room->error(), QString());

        // Every revealed line was said, in order; a status change may be said between them.
        QStringList lines;
        for (const QList<QVariant> &args : std::as_const(said)) {
            if (!args.at(0).toString().startsWith(u"Статус: "_s))
                lines.append(args.at(0).toString());
        }
        QCOMPARE(lines, revealed);
        QAccessibleInterface *spoken = QAccessible::queryAccessibleInterface(announcer);
        QVERIFY(spoken);
        QCOMPARE(spoken->role(), QAccessible::StatusBar);
        QCOMPARE(spoken->text(QAccessible::Name), said.last().at(0).toString());

        // Finished from the keyboard too.
        QVERIFY(tabTo(window, u"finishButton"_s));
        QTest::keyClick(&window.view(), Qt::Key_Return);
        QTRY_COMPARE_WITH_TIMEOUT(room->view(), TrainingRoom::Debrief, 20000);
    }

    // What the header, the card and the badge show for the conversation the service sends.
    void chatHeader_data()
    {
        QTest::addColumn<QByteArray>("me");
        QTest::addColumn<QString>("avatar");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("badge");
        QTest::addColumn<QString>("tone");
        QTest::addColumn<QString>("count");
        QTest::addColumn<QString>("card");

        QTest::newRow("no state, no card")
            << json("{'authorized':true,'used':3,'limit':20,'active':{'transcript':[]}}") << u"К"_s << u"Клиент"_s
            << u"карточка не пришла"_s << u"🟢 разговор идёт"_s << u"accent"_s << u"3 / 20"_s
            << u"запрос: —|ниша: —"_s;
        QTest::newRow("full card, cooling")
            << json("{'authorized':true,'used':3,'limit':20,'active':{'state':'yellow','turns':4,'client':"
                    "{'name':'марина','status':'владелица','request':'кассы','niche':'кофейни'},'transcript':[]}}")
            << u"М"_s << u"марина"_s << u"владелица"_s << u"🟡 клиент остывает"_s << u"amber"_s << u"3 / 20"_s
            << u"запрос: кассы|ниша: кофейни"_s;
        QTest::newRow("blank name, failed, limit not a number")
            << json("{'authorized':true,'used':3,'limit':'20','active':{'state':'failed','client':{'name':'  '},"
                    "'transcript':[]}}")
            << u"👤"_s << u"  "_s << u"карточка не пришла"_s << u"❌ сделка провалена"_s << u"red"_s << QString()
            << u"запрос: —|ниша: —"_s;
        QTest::newRow("a state the room does not know")
            << json("{'authorized':true,'active':{'state':'paused','transcript':[]}}") << u"К"_s << u"Клиент"_s
            << u"карточка не пришла"_s << u"⚪ paused"_s << u"neutral"_s << QString() << u"запрос: —|ниша: —"_s;
    }

    void chatHeader()
    {
        QFETCH(QByteArray, me);
        QFETCH(QString, avatar);
        QFETCH(QString, name);
        QFETCH(QString, status);
        QFETCH(QString, badge);
        QFETCH(QString, tone);
        QFETCH(QString, count);
        QFETCH(QString, card);
        ScriptedServer server;
        server.enqueue({200, me});
        ProgramWindow window(server.base(), roomScreen);
        window.view().show();
        TrainingRoom *room = roomOf(window);
        QVERIFY(room);
        QTRY_COMPARE(room->view(), TrainingRoom::Chat);
        QTRY_VERIFY(window.item(u"statusBadgeText"_s));

        QCOMPARE(window.text(u"avatarText"_s), avatar);
        QCOMPARE(window.text(u"clientName"_s), name);
        QCOMPARE(window.text(u"clientStatus"_s), status);
        QCOMPARE(window.text(u"statusBadgeText"_s), badge);
        QCOMPARE(window.item(u"statusBadgeText"_s)->property("color").value<QColor>().name(QColor::HexArgb),
                 expectedTone(window, tone).name(QColor::HexArgb));
        QCOMPARE(window.item(u"roomCount"_s) ? window.text(u"roomCount"_s) : QString(), count);
        QVERIFY(!window.item(u"failureCard"_s));

        // The name button unfolds the card, and again folds it.
        QVERIFY(!window.item(u"clientCard"_s));
        window.click(u"clientNameButton"_s);
        QTRY_VERIFY(window.item(u"clientCard"_s));
        QCOMPARE(window.item(u"cardRequest"_s)->property("plain").toString() + u"|"_s
                     + window.item(u"cardNiche"_s)->property("plain").toString(),
                 card);
        window.click(u"clientNameButton"_s);
        QTRY_VERIFY(!window.item(u"clientCard"_s));
    }

    // Behind the room, one picture: the glow from the top edge fading in a straight line to
    // nothing at 70 % of its radii; with the panel, its shadow outside it and its fill inside.
    void backdropComposesGlowShadowAndPanel()
    {
        RoomBackdrop backdrop;
        backdrop.setBackground(Qt::black);
        backdrop.setGlow(QColor::fromRgbF(1, 1, 1, 0.5));
        QImage image = backdrop.compose({400, 300}, 1);
        // Straight down from the centre of the top edge, 0.45 × 300 = 135 px of radius.
        for (const int down : {0, 20, 47, 70, 94}) {
            const double share = std::max(0.0, 1 - (down + 0.5) / 135.0 / 0.7);
            QVERIFY2(std::abs(image.pixelColor(200, down).red() - 0.5 * share * 255) <= 2,
                     qPrintable(u"%1 px down: %2"_s.arg(down).arg(image.pixelColor(200, down).red())));
        }
        QCOMPARE(image.pixelColor(200, 100), QColor(Qt::black));
        QCOMPARE(image.pixelColor(5, 5), QColor(Qt::black));

        backdrop.setGlow(Qt::transparent);
        const QRectF panel(100, 60, 200, 180);
        backdrop.setPanel(panel);
        backdrop.setPanelRadius(15);
        backdrop.setPanelFill(Qt::red);
        backdrop.setShadow(Qt::white);
        image = backdrop.compose({400, 300}, 1);
        const BlurredBox shadow = BlurredBox::ofShadow(panel, 15, 60, -30);
        for (const QPoint p : {QPoint(99, 150), QPoint(90, 150), QPoint(70, 150), QPoint(200, 50), QPoint(310, 245)}) {
            const double expected = shadow.coverage(QPointF(p) + QPointF(0.5, 0.5)) * 255;
            QVERIFY2(std::abs(image.pixelColor(p).green() - expected) <= 2,
                     qPrintable(u"at %1,%2: %3, expected %4"_s.arg(p.x()).arg(p.y()).arg(image.pixelColor(p).green()).arg(expected)));
        }
        QVERIFY(image.pixelColor(99, 150).green() > 30); // about a sixth at the edge
        QCOMPARE(image.pixelColor(10, 290), QColor(Qt::black));
        // The panel covers its shadow; its rounded corner leaves the shadow showing.
        QCOMPARE(image.pixelColor(200, 150), QColor(Qt::red));
        QVERIFY(image.pixelColor(101, 61).green() > 0);
        QCOMPARE(image.pixelColor(101, 61).red(), image.pixelColor(101, 61).green());
    }

    // The chat panel's 1-px border falls on one row and column of pixels, never smeared over
    // two, whatever the window's size and the text size.
    void chatPanelOnWholePixels()
    {
        ScriptedServer server;
        server.enqueue({200, json("{'authorized':true,'active':{'transcript':[{'role':'buyer','text':'Здравствуйте'}]}}")});
        ProgramWindow window(server.base(), roomScreen);
        window.view().show();
        TrainingRoom *room = roomOf(window);
        QTRY_COMPARE(room->view(), TrainingRoom::Chat);
        QTRY_VERIFY(window.item(u"chatPanelBorder"_s));
        QQuickItem *border = window.item(u"chatPanelBorder"_s);
        const auto whole = [](qreal v) { return v == std::round(v); };
        for (const double scale : {0.9, 1.0, 1.15, 1.35}) {
            window.context->theme.set({{u"fontScale"_s, scale}});
            for (const QSize size : {QSize(1280, 840), QSize(1101, 777), QSize(903, 701)}) {
                window.view().resize(size);
                QTRY_COMPARE(window.view().rootObject()->size(), QSizeF(size));
                const QRectF shown = border->mapRectToScene(border->boundingRect());
                QVERIFY2(whole(shown.x()) && whole(shown.y()) && whole(shown.width()) && whole(shown.height()),
                         qPrintable(u"at %1 in %2 × %3: %4, %5, %6 × %7"_s.arg(scale).arg(size.width()).arg(size.height())
                                        .arg(shown.x()).arg(shown.y()).arg(shown.width()).arg(shown.height())));
            }
        }
    }

    // The message list: bubbles by speaker, the service's notes as dividers, photo grids, and a
    // click on a photo to enlarge it.
    void messages()
    {
        const QString wide = photo(400, 300);
        const QString tall = photo(300, 400);
        QJsonArray transcript{
            QJsonObject{{u"role"_s, u"buyer"_s}, {u"text"_s, u"Добрый день"_s}},
            QJsonObject{{u"role"_s, u"manager"_s}, {u"text"_s, u"Три"_s}, {u"images"_s, QJsonArray{wide, tall, wide}}},
            QJsonObject{{u"role"_s, u"system"_s}, {u"text"_s, u"клиент думает"_s}},
            QJsonObject{{u"role"_s, u"manager"_s}, {u"text"_s, u"Два"_s}, {u"images"_s, QJsonArray{wide, tall}}},
            QJsonObject{{u"role"_s, u"buyer"_s}, {u"text"_s, u"Одно"_s}, {u"images"_s, QJsonArray{tall}}},
        };
        ScriptedServer server;
        server.enqueue({200, meWithConversation({{u"transcript"_s, transcript}})});
        ProgramWindow window(server.base(), roomScreen);
        window.view().resize(1200, 1600);
        window.view().show();
        TrainingRoom *room = roomOf(window);
        QTRY_COMPARE(room->view(), TrainingRoom::Chat);
        QQuickItem *list = window.item(u"messageList"_s);
        QVERIFY(list);
        QTRY_COMPARE(list->property("count").toInt(), 5);
        QMetaObject::invokeMethod(list, "positionViewAtBeginning");

        // Photos of each line, in the order they are drawn; rows by their top edge.
        QList<QList<QQuickItem *>> perLine;
        QTRY_VERIFY((perLine = photosByLine(list)).size() == 3);
        const auto rowsOf = [](const QList<QQuickItem *> &photos) {
            QMap<int, int> rows;
            for (QQuickItem *p : photos)
                ++rows[qRound(p->y() + p->parentItem()->y())];
            return rows.values();
        };
        QCOMPARE(rowsOf(perLine[0]), (QList<int>{1, 2}));
        QVERIFY(qAbs(perLine[0][0]->width() - (perLine[0][1]->width() * 2 + perLine[0][1]->parentItem()->property("spacing").toReal())) < 1);
        QCOMPARE(rowsOf(perLine[1]), (QList<int>{2}));
        QCOMPARE(perLine[1][0]->width(), perLine[1][1]->width());
        QCOMPARE(rowsOf(perLine[2]), (QList<int>{1}));

        // Each photo is kept once, drawn from the store by its key and decoded at the width it
        // is shown rather than its own.
        QCOMPARE(window.context->photos.size(), 2);
        for (const auto &line : perLine) {
            for (QQuickItem *p : line) {
                QVERIFY(p->property("source").toString().startsWith(u"image://photo/"_s));
                QTRY_COMPARE(p->property("status").toInt(), 1);
                QVERIFY(p->implicitWidth() <= p->width() * window.view().devicePixelRatio() + 1);
            }
        }
        QVERIFY(perLine[0][0]->implicitWidth() < 400);

        // Speakers' sides: the manager's bubbles on the right, the buyer's on the left.
        QQuickItem *mine = window.item(u"managerBubble"_s);
        QQuickItem *theirs = window.item(u"buyerBubble"_s);
        QVERIFY(mine && theirs);
        QVERIFY(mine->mapToScene({mine->width(), 0}).x() > theirs->mapToScene({theirs->width(), 0}).x());
        QCOMPARE(window.text(u"systemLine"_s), u"⏳ клиент думает"_s);

        // A photo opens over the whole window; a click anywhere closes it, and so does Esc.
        QTRY_VERIFY(perLine[0][0]->property("status").toInt() == 1);
        QTest::mouseClick(&window.view(), Qt::LeftButton, {}, centreOf(perLine[0][0]));
        QCOMPARE(zoomedImageOf(window), perLine[0][0]->property("source").toUrl().toString());
        QTRY_VERIFY(window.item(u"zoomOverlay"_s));
        // Drawn whole from the store, not at the grid's width.
        QQuickItem *zoomed = window.item(u"zoomOverlay"_s)->findChild<QQuickItem *>(u"zoomedImage"_s);
        QVERIFY(zoomed);
        QTRY_COMPARE(zoomed->property("status").toInt(), 1);
        QCOMPARE(zoomed->implicitWidth(), 400.0);
        window.click(u"zoomOverlay"_s);
        QTRY_COMPARE(zoomedImageOf(window), QString());
        QTRY_VERIFY(!window.item(u"zoomOverlay"_s));
        QTest::mouseClick(&window.view(), Qt::LeftButton, {}, centreOf(perLine[0][1]));
        QTRY_VERIFY(window.item(u"zoomOverlay"_s));
        QTest::keyClick(&window.view(), Qt::Key_Escape);
        QTRY_COMPARE(zoomedImageOf(window), QString());

        // A photo still open when its conversation leaves the screen goes with it.
        QTest::mouseClick(&window.view(), Qt::LeftButton, {}, centreOf(perLine[0][1]));
        QTRY_VERIFY(window.item(u"zoomOverlay"_s));
        room->signOut();
        QTRY_COMPARE(room->view(), TrainingRoom::Login);
        QCOMPARE(zoomedImageOf(window), QString());
        QTRY_VERIFY(!window.item(u"zoomOverlay"_s));

        // Lines gone, photos forgotten.
        room->transcript()->clear();
        QCOMPARE(window.context->photos.size(), 0);
    }

    // Replies a user will meet: very long, full of emoji, several scripts at once. Each is drawn
    // as a whole bubble within the list's 80 %, the long one wrapped over many lines.
    void unusualReplies()
    {
        QString longText;
        while (longText.size() < 5000)
            longText += u"Цена важна, но важнее то, сколько вы теряете каждый день без решения. "_s;
        longText.truncate(5000);
        const QStringList texts{longText, u"🙂🙃😉😊😇🥰😍🤩😘😗☺️😚😙🥲😋😛😜🤪😝🤑🤗🤭🫢🫣🤫🤔🫡🤐🤨😐😑😶🫥😶‍🌫️😏😒🙄😬😮‍💨🤥🫨😌😔😪🤤😴😷🤒🤕🤢🤮"_s,
                                u"Договор مرحبا 你好 שלום Hello नमस्ते — всё в одной строке"_s};
        QJsonArray transcript;
        for (const QString &text : texts)
            transcript.append(QJsonObject{{u"role"_s, u"buyer"_s}, {u"text"_s, text}});
        ScriptedServer server;
        server.enqueue({200, meWithConversation({{u"transcript"_s, transcript}})});
        ProgramWindow window(server.base(), roomScreen);
        window.view().resize(1200, 4000);
        window.view().show();
        TrainingRoom *room = roomOf(window);
        QTRY_COMPARE(room->view(), TrainingRoom::Chat);
        QQuickItem *list = window.item(u"messageList"_s);
        QVERIFY(list);
        QMetaObject::invokeMethod(list, "positionViewAtBeginning");
        QList<QQuickItem *> bubbles;
        QTRY_VERIFY((bubbles.clear(), collect(list, u"buyerBubble"_s, bubbles), bubbles.size() == 3));
        std::sort(bubbles.begin(), bubbles.end(), [](QQuickItem *a, QQuickItem *b) {
            return a->mapToScene({0, 0}).y() < b->mapToScene({0, 0}).y();
        });
        const qreal lineWidth = list->property("lineWidth").toReal();
        for (QQuickItem *bubble : bubbles) {
            QVERIFY(bubble->width() > 0 && bubble->width() <= lineWidth * 0.8 + 0.5);
            QVERIFY(bubble->height() >= 30);
        }
        // 5,000 characters at 80 % of the list's width: far more than twenty lines.
        QVERIFY(bubbles[0]->height() > 20 * 14.5 * 1.625);
        // The window still answers at once.
        QSignalSpy swapped(&window.view(), &QQuickWindow::frameSwapped);
        window.view().contentItem()->update();
        list->setProperty("contentY", list->property("contentY").toReal() + 300);
        QVERIFY(swapped.wait(2000));
    }

    void bubbleAsWideAsItsLongestLine_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("longest");
        QTest::newRow("one line") << u"Добрый день"_s << u"Добрый день"_s;
        QTest::newRow("two lines") << u"Ну…\nутром, до десяти, не раньше"_s << u"утром, до десяти, не раньше"_s;
        QTest::newRow("the longest in the middle")
            << u"Да\nсчёт пришлите на почту, пожалуйста\nспасибо"_s << u"счёт пришлите на почту, пожалуйста"_s;
    }

    // A line with breaks is as wide as its longest line, not as all of them laid end to end.
    void bubbleAsWideAsItsLongestLine()
    {
        QFETCH(QString, text);
        QFETCH(QString, longest);
        const QJsonArray transcript{QJsonObject{{u"role"_s, u"buyer"_s}, {u"text"_s, text}}};
        ScriptedServer server;
        server.setFallback({200, meWithConversation({{u"transcript"_s, transcript}})});
        ProgramWindow window(server.base(), roomScreen);
        window.view().resize(1200, 900);
        window.view().show();
        TrainingRoom *room = roomOf(window);
        QTRY_COMPARE(room->view(), TrainingRoom::Chat);
        QQuickItem *bubble = nullptr;
        QTRY_VERIFY((bubble = window.item(u"buyerBubble"_s)) != nullptr);
        QQuickItem *body = window.item(u"messageText"_s);
        QVERIFY(body);
        const QFontMetricsF metrics(body->property("font").value<QFont>());
        const qreal padding = bubble->width() - body->property("contentWidth").toReal();
        const qreal expected = metrics.horizontalAdvance(longest);
        QVERIFY2(qAbs(body->property("contentWidth").toReal() - expected) <= 2,
                 qPrintable(u"text %1 px wide, its longest line %2 px"_s.arg(body->property("contentWidth").toReal())
                                .arg(expected)));
        // The bubble's padding either side, and no more.
        const qreal side = body->mapToItem(bubble, QPointF(0, 0)).x();
        QVERIFY2(qAbs(padding - 2 * side) <= 1,
                 qPrintable(u"bubble %1 px for a text of %2 px"_s.arg(bubble->width())
                                .arg(body->property("contentWidth").toReal())));
        QVERIFY(bubble->width() <= window.item(u"messageList"_s)->property("lineWidth").toReal() * 0.8 + 0.5);
    }

    // An answer that did not reach the service says so under its bubble and is sent again from
    // there; while it travels it carries a quiet mark. A reader further up keeps their place when
    // lines arrive, and a button below takes them there.
    void deliveryAndArrivingLines()
    {
        QJsonArray transcript;
        for (int i = 0; i < 40; ++i) {
            transcript.append(QJsonObject{{u"role"_s, i % 2 ? u"manager"_s : u"buyer"_s},
                                          {u"text"_s, u"Реплика %1: давайте обсудим условия поставки"_s.arg(i + 1)}});
        }
        ScriptedServer server;
        server.setFallback({200, meWithConversation({{u"transcript"_s, transcript}})});
        ProgramWindow window(server.base(), roomScreen);
        window.view().resize(1000, 700);
        window.view().show();
        TrainingRoom *room = roomOf(window);
        QTRY_COMPARE(room->view(), TrainingRoom::Chat);
        QQuickItem *list = window.item(u"messageList"_s);
        QVERIFY(list);
        QTRY_COMPARE(list->property("count").toInt(), 40);

        // The reader goes to the top of the lines the list opened with; a poll brings two below.
        list->forceActiveFocus();
        QTRY_VERIFY(list->hasActiveFocus());
        QTest::keyClick(&window.view(), Qt::Key_Home);
        QTRY_VERIFY(!list->property("atYEnd").toBool());
        QVERIFY(!list->property("followsEnd").toBool());
        const qreal readingAt = list->property("contentY").toReal();
        transcript.append(QJsonObject{{u"role"_s, u"buyer"_s}, {u"text"_s, u"А сроки?"_s}});
        transcript.append(QJsonObject{{u"role"_s, u"buyer"_s}, {u"text"_s, u"И гарантия?"_s}});
        server.setFallback({200, meWithConversation({{u"transcript"_s, transcript}})});
        QSignalSpy ended(room, &TrainingRoom::pollEnded);
        QSignalSpy reset(room->transcript(), &QAbstractItemModel::modelReset);
        room->pollSession();
        QVERIFY(ended.wait());
        QTRY_COMPARE(list->property("count").toInt(), 42);
        QCOMPARE(reset.size(), 0);
        QTRY_VERIFY(window.item(u"newMessagesButton"_s));
        QCOMPARE(window.text(u"newMessagesButton"_s), u"новые сообщения ↓"_s);
        QCOMPARE(list->property("contentY").toReal(), readingAt);
        window.click(u"newMessagesButton"_s);
        QTRY_VERIFY(list->property("atYEnd").toBool());
        QTRY_VERIFY(!window.item(u"newMessagesButton"_s));

        server.enqueue({500, "<html>"});
        room->composer()->setText(u"Вот"_s);
        room->sendAnswer();
        QTRY_VERIFY(!room->isBusy());
        QTRY_VERIFY(window.item(u"deliveryFailure"_s));
        QCOMPARE(window.text(u"notDelivered"_s), u"не отправлено"_s);
        QCOMPARE(window.text(u"retryAnswer"_s), u"Повторить"_s);
        QCOMPARE(window.text(u"removeAnswer"_s), u"Удалить"_s);
        QTRY_VERIFY(list->property("atYEnd").toBool());

        server.enqueue({200, json("{'state':'active','transcript':[],'messages':[]}"), {}, 600});
        window.click(u"retryAnswer"_s);
        QTRY_VERIFY(room->isBusy());
        // The button pressed went with its line: the keyboard is back in the answer field.
        QTRY_COMPARE(window.view().activeFocusItem()->objectName(), u"composerInput"_s);
        QTRY_VERIFY(window.item(u"pendingMark"_s));
        // Sent again, it is the newest line and the only one on its way.
        const QModelIndex last = room->transcript()->index(room->transcript()->count() - 1);
        QCOMPARE(last.data(TranscriptModel::DeliveryRole).toInt(), int(TranscriptModel::Pending));
        QCOMPARE(room->transcript()->count(), 43);
        QTRY_VERIFY_WITH_TIMEOUT(!room->isBusy(), 5000);
        QTRY_VERIFY(!window.item(u"pendingMark"_s));
    }

    // Lines no person writes, from a service gone wrong: one word of a million letters, and a
    // million letters of words. A bubble lays out only its first 20,000 characters, breaking
    // even a word at the bubble's edge; the rest is read whole in pages over the window.
    void hostileLongLines_data()
    {
        QTest::addColumn<QString>("line");
        QTest::newRow("one word of a million letters") << QString(1'000'000, u'ы');
        QString words;
        while (words.size() < 1'000'000)
            words += u"слово "_s;
        QTest::newRow("a million letters of words") << words;
        QTest::newRow("a pair of code units across the cut") << QString(19'999, u'a') + u"😀"_s + QString(5, u'b');
    }

    void hostileLongLines()
    {
        QFETCH(QString, line);
        const QJsonArray transcript{QJsonObject{{u"role"_s, u"buyer"_s}, {u"text"_s, line}},
                                    QJsonObject{{u"role"_s, u"buyer"_s}, {u"text"_s, u"Короткая строка"_s}}};
        ScriptedServer server;
        // The boot and every poll (when the window is shown, activated, or every 15 s): a poll
        // answered "{}" would sign the user out and take the list away mid-test.
        server.setFallback({200, meWithConversation({{u"transcript"_s, transcript}})});
        ProgramWindow window(server.base(), roomScreen);
        window.view().show();
        TrainingRoom *room = roomOf(window);
        QTRY_COMPARE(room->view(), TrainingRoom::Chat);
        QQuickItem *list = window.item(u"messageList"_s);
        QVERIFY(list);
        // The reader goes to the top, as by the keyboard: the list stops following its end, so the
        // glide that the restored lines started cannot move it under the pointer later.
        list->forceActiveFocus();
        QTest::keyClick(&window.view(), Qt::Key_Home);
        // The long line's bubble fills the view many times over: the short one below it need not
        // be built, so the long one is looked for alone.
        QQuickItem *longText = nullptr;
        QTRY_VERIFY(([&] {
            QList<QQuickItem *> texts;
            collect(list, u"messageText"_s, texts);
            const auto found = std::find_if(texts.begin(), texts.end(), [](QQuickItem *t) {
                return t->property("text").toString().size() > 100;
            });
            longText = found == texts.end() ? nullptr : *found;
            return longText != nullptr;
        }()));
        const QString shown = longText->property("text").toString();
        QVERIFY2(shown.size() <= 20'000 && shown.size() > 18'000, qPrintable(QString::number(shown.size())));
        QVERIFY(line.startsWith(shown));
        QVERIFY(!shown.back().isHighSurrogate());
        QCOMPARE(longText->property("wrapMode").toInt(), int(QTextOption::WrapAtWordBoundaryOrAnywhere));
        QVERIFY(longText->width() <= list->property("lineWidth").toReal() * 0.8);
        const QModelIndex shortLine = room->transcript()->index(1);
        QCOMPARE(shortLine.data(TranscriptModel::CutRole).toBool(), false);
        QCOMPARE(room->transcript()->index(0).data(TranscriptModel::CutRole).toBool(), true);

        // Only the long line offers the rest, under its many lines: the bubble's end is brought
        // into view first (ListView.End).
        QMetaObject::invokeMethod(list, "positionViewAtIndex", Q_ARG(int, 0), Q_ARG(int, 2));
        QList<QQuickItem *> links;
        const auto shownLinks = [&] {
            links.clear();
            collect(list, u"showWholeText"_s, links);
            links.erase(std::remove_if(links.begin(), links.end(), [](QQuickItem *l) { return !l->isVisible(); }),
                        links.end());
            return links.size();
        };
        QTRY_COMPARE(shownLinks(), qsizetype(1));
        QTRY_VERIFY(window.view().contentItem()->contains(centreOf(shownLinks() == 1 ? links[0] : list)));
        QTest::mouseClick(&window.view(), Qt::LeftButton, {}, centreOf(links[0]));
        QTRY_VERIFY(!room->wholeText().isEmpty());
        QCOMPARE(room->wholeText().join(QString()), line);
        for (const QString &page : room->wholeText())
            QVERIFY(page.size() <= 20'000 && !page.back().isHighSurrogate());
        QQuickItem *pages = window.item(u"wholeTextPages"_s);
        QTRY_VERIFY(pages && pages->isVisible() && pages->hasActiveFocus());
        // The view lays out what is in sight, not the whole line: its end is reached by End.
        QTest::keyClick(&window.view(), Qt::Key_End);
        QTRY_VERIFY(pages->property("atYEnd").toBool());
        QTest::keyClick(&window.view(), Qt::Key_Escape);
        QTRY_VERIFY(room->wholeText().isEmpty());
        QTRY_VERIFY(!pages->isVisible());
    }

    // Photo addresses from a service gone wrong: none is loaded, not even asked for, and each
    // place shows the broken-photo mark; a picture's data beside them loads as usual.
    void hostilePhotoAddresses()
    {
        ScriptedServer tracker;
        tracker.setFallback({200, photo(2, 2).toLatin1()});
        const QStringList hostile{
            u"file:///etc/passwd"_s,
            u"file:///dev/ptmx"_s,
            tracker.base() + u"/tracking-pixel.png?user=me"_s,
            u"qrc:/qt/qml/Kovena/Frame/Main.qml"_s,
            u"image://photo/anything"_s,
            u"data:text/html,<img src=x>"_s,
            u"data:image/svg+xml;base64,PHN2Zz4="_s,
        };
        QJsonArray transcript;
        for (const QString &address : hostile) {
            transcript.append(
                QJsonObject{{u"role"_s, u"buyer"_s}, {u"text"_s, address}, {u"images"_s, QJsonArray{address}}});
        }
        const QString good = photo(40, 30);
        transcript.append(QJsonObject{{u"role"_s, u"buyer"_s}, {u"text"_s, u"Настоящее"_s}, {u"images"_s, QJsonArray{good}}});
        ScriptedServer server;
        server.setFallback({200, meWithConversation({{u"transcript"_s, transcript}})});
        ProgramWindow window(server.base(), roomScreen);
        window.view().resize(1200, 4000);
        window.view().show();
        TrainingRoom *room = roomOf(window);
        QTRY_COMPARE(room->view(), TrainingRoom::Chat);
        QQuickItem *list = window.item(u"messageList"_s);
        QVERIFY(list);
        QList<QQuickItem *> photos;
        QTRY_VERIFY((photos.clear(), collect(list, u"messagePhoto"_s, photos), photos.size() == hostile.size() + 1));
        // The picture that may load has loaded: the others had their chance alongside it.
        QTRY_VERIFY(std::any_of(photos.begin(), photos.end(), [](QQuickItem *p) {
            return p->property("status").toInt() == 1; // Image.Ready
        }));
        int placeholders = 0;
        for (QQuickItem *p : std::as_const(photos)) {
            const QString source = p->property("source").toUrl().toString();
            QVERIFY2(source.isEmpty() || source.startsWith(u"image://photo/"_s), qPrintable(source));
            if (source.isEmpty()) {
                QCOMPARE(p->property("status").toInt(), 0); // Image.Null
                ++placeholders;
            }
        }
        QCOMPARE(placeholders, hostile.size());
        QCOMPARE(window.context->photos.size(), 1);
        QCOMPARE(tracker.requests.size(), 0);
        // Nor does the larger view open on any of them; the picture beside them opens.
        QQuickItem *picture = nullptr;
        for (QQuickItem *p : std::as_const(photos)) {
            const bool placeholder = p->property("source").toUrl().isEmpty();
            if (!placeholder) {
                picture = p;
                continue;
            }
            QVERIFY(centreOf(p).y() < window.view().height());
            QTest::mouseClick(&window.view(), Qt::LeftButton, {}, centreOf(p));
            QCOMPARE(zoomedImageOf(window), QString());
        }
        QVERIFY(!window.item(u"zoomOverlay"_s));
        QVERIFY(picture && centreOf(picture).y() < window.view().height());
        QTest::mouseClick(&window.view(), Qt::LeftButton, {}, centreOf(picture));
        QVERIFY(zoomedImageOf(window).startsWith(u"image://photo/"_s));
        QTRY_VERIFY(window.item(u"zoomOverlay"_s));
        QCOMPARE(tracker.requests.size(), 0);
    }

    // A line with thousands of photos shows as many as its grid lays out, the last saying how
    // many more there are; a line with exactly that many shows them all.
    void manyPhotosInOneLine_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("more");
        QTest::newRow("5000") << 5000 << u"+4996"_s;
        QTest::newRow("5") << 5 << u"+1"_s;
        QTest::newRow("4") << 4 << QString();
    }

    void manyPhotosInOneLine()
    {
        QFETCH(int, count);
        QFETCH(QString, more);
        const QString picture = photo(40, 30);
        QJsonArray images;
        for (int i = 0; i < count; ++i)
            images.append(picture);
        const QJsonArray transcript{
            QJsonObject{{u"role"_s, u"buyer"_s}, {u"text"_s, u"Смотрите"_s}, {u"images"_s, images}}};
        ScriptedServer server;
        // The boot and every poll.
        server.setFallback({200, meWithConversation({{u"transcript"_s, transcript}})});
        ProgramWindow window(server.base(), roomScreen);
        window.view().show();
        TrainingRoom *room = roomOf(window);
        QTRY_COMPARE(room->view(), TrainingRoom::Chat);
        QQuickItem *list = window.item(u"messageList"_s);
        QList<QQuickItem *> photos;
        QTRY_VERIFY((photos.clear(), collect(list, u"messagePhoto"_s, photos), photos.size() == 4));
        QTRY_VERIFY(std::all_of(photos.begin(), photos.end(), [](QQuickItem *p) {
            return p->property("status").toInt() == 1; // Image.Ready
        }));
        QList<QQuickItem *> marks;
        collect(list, u"morePhotos"_s, marks);
        const auto shown = std::count_if(marks.begin(), marks.end(), [](QQuickItem *m) { return m->isVisible(); });
        QCOMPARE(shown, more.isEmpty() ? 0 : 1);
        // A screen reader hears the count too, on the last photo.
        QStringList names;
        for (QQuickItem *p : std::as_const(photos)) {
            if (QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(p))
                names.append(accessible->text(QAccessible::Name));
        }
        QCOMPARE(names.count(u"Фото"_s), more.isEmpty() ? 4 : 3);
        if (!more.isEmpty()) {
            QVERIFY2(names.contains(u"Фото "_s + more), qPrintable(names.join(u", "_s)));
            QList<QQuickItem *> counts;
            collect(list, u"morePhotosCount"_s, counts);
            QVERIFY(std::any_of(counts.begin(), counts.end(), [&](QQuickItem *c) {
                return c->isVisible() && c->property("text").toString() == more;
            }));
        }
    }

    // The composer: Enter sends, Shift+Enter breaks the line; the send button wants text or a
    // photo, and refuses while the buyer types; a failed answer shows after the last line.
    void composer()
    {
        ScriptedServer server;
        // The boot and every poll: a slow run outlasts the 15-s poll, whose "{}" would sign out.
        server.setFallback({200, meWithConversation({{u"transcript"_s, QJsonArray{}}})});
        const auto said = [&server] {
            return std::count_if(server.requests.begin(), server.requests.end(),
                                 [](const auto &request) { return request.target == "/api/room/say"; });
        };
        ProgramWindow window(server.base(), roomScreen);
        window.view().show();
        TrainingRoom *room = roomOf(window);
        QTRY_COMPARE(room->view(), TrainingRoom::Chat);
        QTRY_VERIFY(window.item(u"sendButton"_s));
        QQuickItem *send = window.item(u"sendButton"_s);

        window.click(u"composerField"_s);
        QVERIFY(window.waitForFocus(u"composerInput"_s));
        QVERIFY(!send->isEnabled());
        typeText(&window.view(), u"   "_s);
        QCOMPARE(room->composer()->text(), u"   "_s);
        QVERIFY(!send->isEnabled());
        room->composer()->setAttachments({photo(10, 10)});
        QVERIFY(send->isEnabled());
        room->composer()->setAttachments({});
        QVERIFY(!send->isEnabled());

        room->composer()->setText(QString());
        typeText(&window.view(), u"ab"_s);
        QTest::keyClick(&window.view(), Qt::Key_Return, Qt::ShiftModifier);
        typeText(&window.view(), u"c"_s);
        QCOMPARE(room->composer()->text(), u"ab\nc"_s);
        QCOMPARE(said(), 0);
        QVERIFY(send->isEnabled());

        // The answer fails: the line stays, the message follows it, the field is empty and focused.
        server.enqueue({500, R"({"error":"Сервис занят"})"});
        QTest::keyClick(&window.view(), Qt::Key_Return);
        QTRY_COMPARE(said(), 1);
        const auto say = std::find_if(server.requests.begin(), server.requests.end(),
                                      [](const auto &request) { return request.target == "/api/room/say"; });
        QCOMPARE(QJsonDocument::fromJson(say->body).object().value(u"text"_s).toString(), u"ab\nc"_s);
        QTRY_VERIFY(!room->isBusy());
        QTRY_VERIFY(window.item(u"chatError"_s));
        QCOMPARE(room->transcript()->count(), 1);
        QCOMPARE(room->composer()->text(), QString());
        QVERIFY(window.waitForFocus(u"composerInput"_s));

        // While the buyer types, the button refuses even with text in the field.
        server.enqueue({200, json("{'state':'active','transcript':[],'messages':['Одну минуту, я подумаю над этим']}")});
        room->composer()->setText(u"Хорошо"_s);
        QTest::keyClick(&window.view(), Qt::Key_Return);
        QTRY_VERIFY(room->isTyping());
        room->composer()->setText(u"ещё"_s);
        QVERIFY(!send->isEnabled());
        QVERIFY(window.item(u"typingIndicator"_s));
        QTRY_VERIFY_WITH_TIMEOUT(!room->isBusy(), 5000);
        QVERIFY(!window.item(u"typingIndicator"_s));
        QVERIFY(send->isEnabled());

        // A paste of files goes to the tray and puts no text in the field; a paste of text is text.
        QTemporaryDir dir;
        const QString file = dir.filePath(u"shot.png"_s);
        QImage picture(64, 48, QImage::Format_RGB32);
        picture.fill(Qt::darkCyan);
        QVERIFY(picture.save(file));
        auto *files = new QMimeData;
        files->setUrls({QUrl::fromLocalFile(file)});
        QGuiApplication::clipboard()->setMimeData(files);
        QTRY_COMPARE(QGuiApplication::clipboard()->mimeData()->urls().size(), 1);
        QVERIFY(window.waitForFocus(u"composerInput"_s));
        QSignalSpy prepared(room->composer(), &RoomComposer::photosPrepared);
        QTest::keyClick(&window.view(), Qt::Key_V, Qt::ControlModifier);
        QVERIFY2(prepared.wait(10000), qPrintable(room->error()));
        QCOMPARE(room->composer()->attachments().size(), 1);
        QCOMPARE(room->composer()->text(), u"ещё"_s);
        QTRY_VERIFY(window.item(u"attachmentTray"_s));
        QCOMPARE(window.text(u"attachmentsCaption"_s), room->composer()->attachmentsCaption());
        QGuiApplication::clipboard()->setText(u"abc"_s);
        QTest::keyClick(&window.view(), Qt::Key_V, Qt::ControlModifier);
        QTRY_COMPARE(room->composer()->text().size(), 6);
        QVERIFY(room->composer()->text().contains(u"abc"_s));
        QCOMPARE(room->composer()->attachments().size(), 1);

        // A picture itself (a screenshot): its file's bytes as offered, or the image this program
        // put there, go to the preparer undecoded and unwritten.
        auto *screenshot = new QMimeData;
        QByteArray png;
        {
            QBuffer buffer(&png);
            buffer.open(QIODevice::WriteOnly);
            QVERIFY(picture.save(&buffer, "PNG"));
        }
        screenshot->setData(u"image/png"_s, png);
        QGuiApplication::clipboard()->setMimeData(screenshot);
        QTRY_VERIFY(QGuiApplication::clipboard()->mimeData()->hasFormat(u"image/png"_s));
        const PastedPicture offered = room->clipboard()->pastedPicture();
        QCOMPARE(offered.bytes, png);
        QVERIFY(offered.image.isNull());
        QTest::keyClick(&window.view(), Qt::Key_V, Qt::ControlModifier);
        QTRY_COMPARE_WITH_TIMEOUT(room->composer()->attachments().size(), 2, 10000);
        QGuiApplication::clipboard()->setImage(QImage(2200, 1100, QImage::Format_ARGB32));
        QTRY_VERIFY(QGuiApplication::clipboard()->mimeData()->hasImage());
        QCOMPARE(room->clipboard()->pastedPicture().image.size(), QSize(2200, 1100));
        QTest::keyClick(&window.view(), Qt::Key_V, Qt::ControlModifier);
        QTRY_COMPARE_WITH_TIMEOUT(room->composer()->attachments().size(), 3, 10000);
        QCOMPARE(room->composer()->text().size(), 6);

        window.click(u"removeAttachment"_s);
        QTRY_COMPARE(room->composer()->attachments().size(), 2);
        window.click(u"clearAttachments"_s);
        QTRY_VERIFY(!window.item(u"attachmentTray"_s));
        QCOMPARE(room->composer()->attachments(), QStringList());
    }

    // The views around the chat: the sign-in form under the failure's strip, the idle view's
    // error, the debrief's own place for a client that could not be started, no address at all.
    void otherViews()
    {
        {
            ScriptedServer server;
            // Qt asks once more over a fresh connection when one closes without an answer.
            server.enqueue({200, {}, {}, 0, true});
            server.enqueue({200, {}, {}, 0, true});
            ProgramWindow window(server.base(), roomScreen);
            window.view().show();
            TrainingRoom *room = roomOf(window);
            QTRY_COMPARE(room->view(), TrainingRoom::Offline);
            QVERIFY2(!room->error().isEmpty(), "a failed first question leaves its message");
            QTRY_VERIFY(window.item(u"roomOfflineText"_s));
            QCOMPARE(window.text(u"roomOfflineText"_s), room->error());
            QVERIFY(!window.item(u"telegramIdField"_s));
            // Its retry asks again; the service answering, the room opens.
            server.enqueue({200, "{\"authorized\":true}"});
            window.click(u"roomReconnectButton"_s);
            QTRY_COMPARE(room->view(), TrainingRoom::Idle);
            QCOMPARE(room->error(), QString());
        }
        {
            // The service refusing the token: its message above the sign-in form.
            ScriptedServer server;
            server.enqueue({401, "{\"error\":\"Войдите снова\"}"});
            ProgramWindow window(server.base(), roomScreen);
            window.view().show();
            TrainingRoom *room = roomOf(window);
            QTRY_COMPARE(room->view(), TrainingRoom::Login);
            // The screen placed right of a navigation column, as in the program: the strip still
            // runs across the top of the whole window, over the column, and moves no field down.
            window.view().resize(1200, 800);
            window.view().rootObject()->setX(260);
            QTRY_VERIFY(window.item(u"loginErrorStrip"_s));
            QCOMPARE(window.text(u"loginErrorText"_s), u"Войдите снова"_s);
            QQuickItem *strip = window.item(u"loginErrorStrip"_s);
            QTRY_COMPARE(strip->mapRectToScene(strip->boundingRect()), QRectF(0, 0, 1200, strip->height()));
            QVERIFY(strip->height() > 0);
            QVERIFY(window.item(u"telegramIdField"_s));
            QQuickItem *form = window.item(u"roomSignIn"_s);
            QCOMPARE(form->mapToScene({0, 0}), QPointF(260, 0));
            QCOMPARE(form->height(), 800.0);
        }
        {
            ScriptedServer server;
            server.enqueue({200, json("{'authorized':true}")});
            server.enqueue({500, R"({"error":"Нет свободных клиентов"})"});
            ProgramWindow window(server.base(), roomScreen);
            window.view().show();
            QTRY_VERIFY(window.item(u"newClientButton"_s));
            QVERIFY(!window.item(u"idleError"_s));
            window.click(u"newClientButton"_s);
            QTRY_VERIFY(window.item(u"idleError"_s));
            QCOMPARE(window.text(u"idleError"_s), roomOf(window)->error());
        }
        {
            ScriptedServer server;
            server.enqueue({200, meWithConversation({{u"transcript"_s, QJsonArray{}}})});
            server.enqueue({200, json("{'result':'failed','verdict':'Слабо.','warning':'Обещали лишнее','used':4,'limit':20}")});
            server.enqueue({500, R"({"error":"Нет свободных клиентов"})"});
            ProgramWindow window(server.base(), roomScreen);
            window.view().show();
            TrainingRoom *room = roomOf(window);
            QTRY_COMPARE(room->view(), TrainingRoom::Chat);
            QTRY_VERIFY(window.item(u"finishButton"_s));
            window.click(u"finishButton"_s);
            QTRY_VERIFY(window.item(u"anotherClientButton"_s));
            QCOMPARE(window.text(u"debriefResult"_s), u"❌ СДЕЛКА НЕ СОСТОЯЛАСЬ"_s);
            QCOMPARE(window.text(u"debriefWarning"_s), u"⚠️ Обещали лишнее"_s);
            // The start empties the debrief at once; when it fails, the invitation stands in its
            // place with the reason and the button to try again.
            window.click(u"anotherClientButton"_s);
            QTRY_VERIFY(window.item(u"idleError"_s));
            QCOMPARE(room->view(), TrainingRoom::Debrief);
            QCOMPARE(window.text(u"idleError"_s), room->error());
            QVERIFY(window.item(u"newClientButton"_s));
        }
        {
            ProgramWindow window(QString(), roomScreen);
            window.view().show();
            QTRY_VERIFY(window.item(u"notConfiguredText"_s));
            QVERIFY(window.text(u"addressLine"_s).startsWith(u"PANEL_API="_s));
            QVERIFY(!window.item(u"bootSpinner"_s));
        }
    }

    // The local service stops in the middle of a conversation: the window's coming back polls
    // without a word, an answer ends in the transport message under its own line while the
    // window goes on taking keys, and once the service is back on its port and data folder the
    // next answer goes through into the same conversation.
    void serviceStoppedMidConversation()
    {
        PanelService service(QStringLiteral(KOVENA_PANEL_SERVER));
        QVERIFY(service.isRunning());
        ProgramWindow window(service.base(), roomScreen);
        window.view().show();
        QVERIFY(QTest::qWaitForWindowExposed(&window.view()));
        TrainingRoom *room = roomOf(window);
        QVERIFY(room);
        QTRY_COMPARE(room->view(), TrainingRoom::Login);
        const QString someone = u"700100500"_s;
        QVERIFY(window.waitForFocus(u"telegramIdField"_s));
        typeText(&window.view(), someone);
        QTest::keyClick(&window.view(), Qt::Key_Return);
        QVERIFY(window.waitForFocus(u"codeField"_s));
        typeText(&window.view(), service.codeFor(someone));
        QTest::keyClick(&window.view(), Qt::Key_Return);
        QTRY_COMPARE_WITH_TIMEOUT(room->view(), TrainingRoom::Idle, 10000);
        window.click(u"newClientButton"_s);
        QTRY_COMPARE_WITH_TIMEOUT(room->view(), TrainingRoom::Chat, 10000);
        QTRY_VERIFY_WITH_TIMEOUT(!room->isBusy(), 20000);
        const QList<TranscriptLine> before = room->transcript()->lines();

        service.stop();
        QSignalSpy polled(room, &TrainingRoom::pollEnded);
        window.view().showMinimized();
        window.view().showNormal();
        QVERIFY(polled.wait());
        QCOMPARE(room->error(), QString());
        QVERIFY(!window.item(u"chatError"_s));
        QCOMPARE(room->transcript()->lines(), before);

        QVERIFY(window.waitForFocus(u"composerInput"_s));
        room->composer()->setText(u"Понимаю. Давайте обсудим сроки."_s);
        QTest::keyClick(&window.view(), Qt::Key_Return);
        QTRY_COMPARE_WITH_TIMEOUT(room->error(), QString::fromUtf8(panelText::unreachable), 10000);
        QTRY_VERIFY(!room->isBusy());
        QTRY_VERIFY(window.item(u"chatError"_s));
        QCOMPARE(window.item(u"chatError"_s)->property("visible").toBool(), true);
        QCOMPARE(room->transcript()->count(), before.size() + 1);
        QQuickItem *list = window.item(u"messageList"_s);
        QMetaObject::invokeMethod(list, "positionViewAtEnd");
        QTRY_VERIFY(window.item(u"managerBubble"_s));
        QQuickItem *error = window.item(u"chatError"_s);
        qreal lowestBubble = -1;
        QList<QQuickItem *> bubbles;
        collect(list, u"managerBubble"_s, bubbles);
        collect(list, u"buyerBubble"_s, bubbles);
        for (QQuickItem *bubble : bubbles)
            lowestBubble = qMax(lowestBubble, bubble->mapToScene({0, bubble->height()}).y());
        QVERIFY(error->mapToScene({0, 0}).y() >= lowestBubble);
        // The window keeps taking keys, and the answer field has them back.
        QVERIFY(window.waitForFocus(u"composerInput"_s));
        typeText(&window.view(), u"ok"_s);
        QCOMPARE(room->composer()->text(), u"ok"_s);

        QVERIFY(service.restart());
        const QString next = u"Сколько точек у вас сейчас работает?"_s;
        room->composer()->setText(next);
        QTest::keyClick(&window.view(), Qt::Key_Return);
        QVERIFY(room->isBusy());
        QTRY_VERIFY_WITH_TIMEOUT(!room->isBusy(), 20000);
        QCOMPARE(room->error(), QString());
        QTRY_VERIFY(!window.item(u"chatError"_s));
        const QList<TranscriptLine> after = room->transcript()->lines();
        QCOMPARE(after.mid(0, before.size()), before);
        QCOMPARE(after.at(before.size() + 1).text, next);
        QCOMPARE(after.last().role, u"buyer"_s);
    }

    // The room's first question meets each fault: it ends in its message above the sign-in form
    // (or, for an answer that is not one, in the form alone), and the window draws and takes keys.
    void everyFaultLeavesTheWindowAnswering_data()
    {
        QTest::addColumn<QString>("fault");
        for (const QString &name : FaultScene::names())
            QTest::newRow(qPrintable(name)) << name;
    }

    void everyFaultLeavesTheWindowAnswering()
    {
        QFETCH(QString, fault);
        const QByteArray token = "tok-window-faults-1a2b3c4d";
        FaultScene scene(fault);
        ProgramWindow window(scene.base(), roomScreen, {}, {}, [&](AppContext &context) {
            const auto sealed = context.secrets->seal(token);
            if (sealed)
                context.store.setValue(QString::fromLatin1(PanelApi::tokenKey), *sealed);
            if (scene.limit)
                context.panel.setInactivityLimit(*scene.limit);
        });
        QCOMPARE(window.context->panel.token(), QString::fromLatin1(token));
        window.view().show();
        QVERIFY(QTest::qWaitForWindowExposed(&window.view()));
        TrainingRoom *room = roomOf(window);
        QVERIFY(room);
        QTRY_VERIFY_WITH_TIMEOUT(room->view() != TrainingRoom::Boot, 15000);

        if (scene.expected && scene.expected->status == 401) {
            QCOMPARE(room->view(), TrainingRoom::Login);
            QCOMPARE(room->error(), scene.expected->message);
            QTRY_VERIFY(window.item(u"loginErrorStrip"_s));
            QCOMPARE(window.text(u"loginErrorText"_s), scene.expected->message);
        } else if (scene.expected) {
            // Only the service refusing the token asks for signing in: any other failure is the
            // room's own "no connection" view, which says what failed.
            QCOMPARE(room->view(), TrainingRoom::Offline);
            QCOMPARE(room->error(), scene.expected->message);
            QTRY_VERIFY(window.item(u"roomOfflineText"_s));
            QCOMPARE(window.text(u"roomOfflineText"_s), scene.expected->message);
            QVERIFY(!window.item(u"telegramIdField"_s));
        } else {
            QCOMPARE(room->view(), scene.authorized ? TrainingRoom::Idle : TrainingRoom::Login);
            QCOMPARE(room->error(), QString());
            QVERIFY(!window.item(u"loginErrorStrip"_s));
        }
        const QString leak = scene.tokenLeak(token);
        QVERIFY2(leak.isEmpty(), qPrintable(leak));
        QVERIFY(!window.item(u"failureCard"_s));

        QSignalSpy frames(&window.view(), &QQuickWindow::frameSwapped);
        window.view().update();
        QVERIFY(frames.wait());
        if (room->view() == TrainingRoom::Login) {
            QVERIFY(window.waitForFocus(u"telegramIdField"_s));
            typeText(&window.view(), u"42"_s);
            QTRY_COMPARE(window.text(u"telegramIdField"_s), u"42"_s);
        } else if (room->view() == TrainingRoom::Offline) {
            QVERIFY(tabTo(window, u"roomReconnectButton"_s));
        } else {
            QTRY_VERIFY(window.item(u"newClientButton"_s));
            QVERIFY(window.item(u"newClientButton"_s)->isEnabled());
        }
    }

private:
    static QColor expectedTone(const ProgramWindow &window, const QString &tone)
    {
        if (tone == u"amber"_s)
            return QColor(u"#E3B341"_s);
        if (tone == u"red"_s)
            return QColor(u"#E06C6C"_s);
        const QString name = tone == u"neutral"_s ? u"faint"_s : u"roomAccent"_s;
        return window.context->theme.property(name.toLatin1()).value<QColor>();
    }

    /** The photo items of the list, grouped by the line they belong to, top to bottom. */
    static QList<QList<QQuickItem *>> photosByLine(QQuickItem *list)
    {
        QList<QQuickItem *> photos;
        collect(list, u"messagePhoto"_s, photos);
        QMap<QQuickItem *, QList<QQuickItem *>> byGrid;
        for (QQuickItem *p : photos)
            byGrid[p->parentItem()->parentItem()].append(p);
        QList<QQuickItem *> grids = byGrid.keys();
        std::sort(grids.begin(), grids.end(), [](QQuickItem *a, QQuickItem *b) {
            return a->mapToScene({0, 0}).y() < b->mapToScene({0, 0}).y();
        });
        QList<QList<QQuickItem *>> result;
        for (QQuickItem *grid : grids) {
            QList<QQuickItem *> line = byGrid.value(grid);
            std::sort(line.begin(), line.end(), [](QQuickItem *a, QQuickItem *b) {
                const QPointF pa = a->mapToScene({0, 0});
                const QPointF pb = b->mapToScene({0, 0});
                return pa.y() != pb.y() ? pa.y() < pb.y() : pa.x() < pb.x();
            });
            result.append(line);
        }
        return result;
    }

    static void collect(QQuickItem *item, const QString &name, QList<QQuickItem *> &into)
    {
        if (item->objectName() == name && item->isVisible())
            into.append(item);
        for (QQuickItem *child : item->childItems())
            collect(child, name, into);
    }

    PanelService m_service{QStringLiteral(KOVENA_PANEL_SERVER)};
};

int main(int argc, char **argv)
{
    QQuickStyle::setStyle(QStringLiteral("Basic"));
    QGuiApplication app(argc, argv);
    kovena::fonts::registerAll(kovena::ResourceTable::builtIn());
    TestRoomView test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_roomview.moc"
