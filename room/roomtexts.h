#pragma once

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

// Status badge of a conversation: icon and text.
inline constexpr char badgeActive[] = "🟢 разговор идёт";
inline constexpr char badgeYellow[] = "🟡 клиент остывает";
inline constexpr char badgeSilent[] = "🔇 клиент молчит";
inline constexpr char badgeWon[] = "✅ сделка закрыта";
inline constexpr char badgeFailed[] = "❌ сделка провалена";

// Photos. The messages name the limit as a number, so they follow it.
inline constexpr char photoUnreadable[] = "Файл не прочитался";
inline constexpr char photoNotAnImage[] = "Это не картинка";
inline constexpr char photosFullBefore[] = "Больше ";
inline constexpr char photosFullAfter[] = " фото за раз клиент не посмотрит";
inline constexpr char photosTakenBefore[] = "Взял только ";
inline constexpr char photosTakenMiddle[] = " — больше ";
inline constexpr char photosTakenAfter[] = " за раз нельзя";
// Tooltip of the photo button: while photos can be added, and when the tray is full.
inline constexpr char photoButtonTip[] = "Приложить фото (можно несколько)";
inline constexpr char photoButtonFullBefore[] = "Больше ";
inline constexpr char photoButtonFullAfter[] = " нельзя";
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
inline constexpr int typingBaseMs = 450;
inline constexpr int typingPerUnitMs = 16;
inline constexpr int typingMaxMs = 1700;

} // namespace kovena::roomText
