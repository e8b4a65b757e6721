#pragma once

#include <QObject>
#include <QQmlEngine>
#include <QString>

namespace kovena::roomText {

// Roles of transcript lines and the states of a conversation, as the panel service writes them.
inline constexpr char managerRole[] = "manager";
inline constexpr char buyerRole[] = "buyer";
inline constexpr char systemRole[] = "system";
inline constexpr char stateActive[] = "active";
inline constexpr char stateYellow[] = "yellow";
inline constexpr char stateSilent[] = "silent";
inline constexpr char stateWon[] = "won";
inline constexpr char stateFailed[] = "failed";

// The manager's line of an answer that carries photos only.
inline constexpr char photoOnlyLine[] = "(фото)";

// Speakers of the copied transcript.
inline constexpr char copySelf[] = "Я";
inline constexpr char copyClient[] = "Клиент";
inline constexpr char copyOther[] = "—";
inline constexpr char copySeparator[] = ": ";

// Said by assistive technology before a conversation's new status.
inline constexpr char statusAnnouncement[] = "Статус: ";
// Status badge of a conversation: icon and text.
inline constexpr char badgeActive[] = "🟢 разговор идёт";
inline constexpr char badgeYellow[] = "🟡 клиент остывает";
inline constexpr char badgeSilent[] = "🔇 клиент молчит";
inline constexpr char badgeWon[] = "✅ сделка закрыта";
inline constexpr char badgeFailed[] = "❌ сделка провалена";
// The avatar of a card without a name, and of a name that is only white space.
inline constexpr char avatarWithoutName[] = "К";
inline constexpr char avatarBlankName[] = "👤";

// Before a state the room does not know, which is shown as the service wrote it.
inline constexpr char badgeUnknownIcon[] = "⚪";

// The month's count under the debrief; a count the service left out reads as a dash.
inline constexpr char debriefCountOpening[] = "тренировок в этом месяце: ";
inline constexpr char debriefCountMiddle[] = " из ";
inline constexpr char missingCount[] = "—";

// Photos. The messages name the limit as a number, so they follow it.
inline constexpr char photoUnreadable[] = "Файл не прочитался";
inline constexpr char photoNotAnImage[] = "Это не картинка";
inline constexpr char photoTooLarge[] = "Слишком большое изображение";
inline constexpr char photosFullBefore[] = "Больше ";
inline constexpr char photosFullAfter[] = " фото за раз клиент не посмотрит";
inline constexpr char photosTakenBefore[] = "Взял только ";
inline constexpr char photosTakenMiddle[] = " — больше ";
inline constexpr char photosTakenAfter[] = " за раз нельзя";
// Tooltip of the photo button: while photos can be added, and when the tray is full.
inline constexpr char photoButtonTip[] = "Приложить фото (можно несколько)";
inline constexpr char photoButtonFullBefore[] = "Больше ";
inline constexpr char photoButtonFullAfter[] = " нельзя";
// Said instead of opening the picker where no file dialog can be built.
inline constexpr char pickerUnavailable[] =
    "Окно выбора файлов не открывается на этом компьютере. Перетащите фото в окно или вставьте его (Ctrl+V).";
// Caption of the tray: one photo, or the count before the rest; then the remainder while there is room.
inline constexpr char trayOnePhoto[] = "фото прикреплено";
inline constexpr char trayPhotos[] = " фото прикреплено";
inline constexpr char traySeen[] = " — клиент их увидит";
inline constexpr char trayRoomLeft[] = ", можно ещё ";
// What a prepared photo travels as: a JPEG in a data URL.
inline constexpr char imageTextPrefix[] = "data:image/jpeg;base64,";

// Fixed values.
inline constexpr int maxAttachments = 3;
inline constexpr int photoMaxSide = 1100;
inline constexpr int photoQuality = 72;
// An image text longer than this is encoded again at the stronger quality.
inline constexpr int photoTextLimit = 900000;
inline constexpr int photoStrongerQuality = 55;
inline constexpr int pollIntervalMs = 15000;
inline constexpr int copiedMarkMs = 1600;
// The pause in typing after which the composer's draft is kept.
inline constexpr int draftPauseMs = 800;
inline constexpr int typingBaseMs = 450;
inline constexpr int typingPerUnitMs = 16;
inline constexpr int typingMaxMs = 1700;
// The most of one line a bubble lays out; the rest is read in the whole-text view, a page of this
// length at a time. Laying out text costs more than linear time in its longest word.
inline constexpr int shownTextLength = 20000;

} // namespace kovena::roomText

namespace kovena {

/** The fixed texts of the room's views, for QML as the singleton `RoomTexts`. */
class RoomViewTexts : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(RoomTexts)
    QML_SINGLETON
    Q_PROPERTY(QString caption MEMBER caption CONSTANT)
    Q_PROPERTY(QString signOut MEMBER signOut CONSTANT)
    Q_PROPERTY(QString idleHeadline MEMBER idleHeadline CONSTANT)
    Q_PROPERTY(QString idleText MEMBER idleText CONSTANT)
    Q_PROPERTY(QString newClient MEMBER newClient CONSTANT)
    Q_PROPERTY(QString clientComing MEMBER clientComing CONSTANT)
    Q_PROPERTY(QString cardTooltip MEMBER cardTooltip CONSTANT)
    Q_PROPERTY(QString defaultClientName MEMBER defaultClientName CONSTANT)
    Q_PROPERTY(QString noCard MEMBER noCard CONSTANT)
    Q_PROPERTY(QString turnPrefix MEMBER turnPrefix CONSTANT)
    Q_PROPERTY(QString syncTooltip MEMBER syncTooltip CONSTANT)
    Q_PROPERTY(QString copyTooltip MEMBER copyTooltip CONSTANT)
    Q_PROPERTY(QString requestLabel MEMBER requestLabel CONSTANT)
    Q_PROPERTY(QString nicheLabel MEMBER nicheLabel CONSTANT)
    Q_PROPERTY(QString missingField MEMBER missingField CONSTANT)
    Q_PROPERTY(QString systemPrefix MEMBER systemPrefix CONSTANT)
    Q_PROPERTY(QString placeholder MEMBER placeholder CONSTANT)
    Q_PROPERTY(QString sendName MEMBER sendName CONSTANT)
    Q_PROPERTY(QString footerHint MEMBER footerHint CONSTANT)
    Q_PROPERTY(QString finish MEMBER finish CONSTANT)
    Q_PROPERTY(QString wonLine MEMBER wonLine CONSTANT)
    Q_PROPERTY(QString lostLine MEMBER lostLine CONSTANT)
    Q_PROPERTY(QString debriefHeadline MEMBER debriefHeadline CONSTANT)
    Q_PROPERTY(QString warningPrefix MEMBER warningPrefix CONSTANT)
    Q_PROPERTY(QString anotherClient MEMBER anotherClient CONSTANT)
    Q_PROPERTY(QString notConfigured MEMBER notConfigured CONSTANT)
    Q_PROPERTY(QString addressPrefix MEMBER addressPrefix CONSTANT)
    Q_PROPERTY(QString addressExample MEMBER addressExample CONSTANT)
    Q_PROPERTY(QString typingName MEMBER typingName CONSTANT)
    Q_PROPERTY(QString imageName MEMBER imageName CONSTANT)
    Q_PROPERTY(QString closeImageName MEMBER closeImageName CONSTANT)
    Q_PROPERTY(QString messagesName MEMBER messagesName CONSTANT)
    Q_PROPERTY(QString selfName MEMBER selfName CONSTANT)
    Q_PROPERTY(QString photoFilter MEMBER photoFilter CONSTANT)
    Q_PROPERTY(QString removePhoto MEMBER removePhoto CONSTANT)
    Q_PROPERTY(QString removePhotos MEMBER removePhotos CONSTANT)
    Q_PROPERTY(QString showWholeText MEMBER showWholeText CONSTANT)
    Q_PROPERTY(QString wholeTextName MEMBER wholeTextName CONSTANT)
    Q_PROPERTY(QString closeWholeText MEMBER closeWholeText CONSTANT)
    Q_PROPERTY(QString notDelivered MEMBER notDelivered CONSTANT)
    Q_PROPERTY(QString retry MEMBER retry CONSTANT)
    Q_PROPERTY(QString remove MEMBER remove CONSTANT)
    Q_PROPERTY(QString pendingName MEMBER pendingName CONSTANT)
    Q_PROPERTY(QString newMessages MEMBER newMessages CONSTANT)

public:
    using QObject::QObject;

    const QString caption = QStringLiteral("KOVENA · КОМНАТА");
    const QString signOut = QStringLiteral("Выйти");
    const QString idleHeadline = QStringLiteral("Готовы к новому клиенту?");
    const QString idleText = QStringLiteral("Клиент придёт со своим характером, запросом и настроением. Ведите переписку как с настоящим — в конце разберём, где вы его потеряли или чем удержали.");
    const QString newClient = QStringLiteral("Новый клиент");
    const QString clientComing = QStringLiteral("Клиент собирается…");
    const QString cardTooltip = QStringLiteral("Карточка клиента");
    const QString defaultClientName = QString::fromUtf8(roomText::copyClient);
    const QString noCard = QStringLiteral("карточка не пришла");
    const QString turnPrefix = QStringLiteral("ход ");
    const QString syncTooltip = QStringLiteral("Сверено с ботом");
    const QString copyTooltip = QStringLiteral("Скопировать переписку");
    const QString requestLabel = QStringLiteral("запрос:");
    const QString nicheLabel = QStringLiteral("ниша:");
    const QString missingField = QStringLiteral("—");
    const QString systemPrefix = QStringLiteral("⏳ ");
    const QString placeholder = QStringLiteral("Ваш ответ клиенту…");
    const QString sendName = QStringLiteral("Отправить");
    const QString footerHint = QStringLiteral("Enter — отправить · Shift+Enter — перенос · фото можно вставить из буфера");
    const QString finish = QStringLiteral("завершить и разобрать →");
    const QString wonLine = QStringLiteral("✅ СДЕЛКА ЗАКРЫТА");
    const QString lostLine = QStringLiteral("❌ СДЕЛКА НЕ СОСТОЯЛАСЬ");
    const QString debriefHeadline = QStringLiteral("Разбор");
    const QString warningPrefix = QStringLiteral("⚠️ ");
    const QString anotherClient = QStringLiteral("Ещё клиент");
    const QString notConfigured = QStringLiteral("Адрес панели не задан при сборке. Комната без него работать не может: переписка и разбор живут там.");
    const QString addressPrefix = QStringLiteral("PANEL_API=");
    // What the line shows when the build has no address: the form the setting takes.
    const QString addressExample = QStringLiteral("http://127.0.0.1:8787");
    // Names for assistive technology of things that show no text.
    const QString typingName = QStringLiteral("Клиент печатает…");
    const QString imageName = QStringLiteral("Фото");
    const QString closeImageName = QStringLiteral("Закрыть фото");
    const QString messagesName = QStringLiteral("Переписка");
    const QString selfName = QString::fromUtf8(roomText::copySelf);
    // The picker's filter: JPEG, PNG, WebP and GIF.
    const QString photoFilter = QStringLiteral("Фото (*.jpg *.jpeg *.png *.webp *.gif)");
    const QString removePhoto = QStringLiteral("Убрать фото");
    const QString removePhotos = QStringLiteral("Убрать все фото");
    // Under a line too long to lay out whole in its bubble, and the view that shows it all.
    const QString showWholeText = QStringLiteral("показать полностью");
    const QString wholeTextName = QStringLiteral("Сообщение целиком");
    const QString closeWholeText = QStringLiteral("Закрыть");
    // Under the manager's line that did not reach the service, and the mark of one on its way.
    const QString notDelivered = QStringLiteral("не отправлено");
    const QString retry = QStringLiteral("Повторить");
    const QString remove = QStringLiteral("Удалить");
    const QString pendingName = QStringLiteral("отправляется");
    // Over the list's end while the reader is further up and lines have arrived.
    const QString newMessages = QStringLiteral("новые сообщения ↓");
};

} // namespace kovena
