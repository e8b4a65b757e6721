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

// Fixed values.
inline constexpr int maxAttachments = 3;
inline constexpr int pollIntervalMs = 15000;
inline constexpr int copiedMarkMs = 1600;
inline constexpr int typingBaseMs = 450;
inline constexpr int typingPerUnitMs = 16;
inline constexpr int typingMaxMs = 1700;

} // namespace kovena::roomText
