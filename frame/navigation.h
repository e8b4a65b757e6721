/*
 * Lays out the navigation column as compile-time data: groups in display order, each holding up to
 * three entries whose ids are the constants declared here, plus the fixed texts for the column.
 * Reading it takes the group's count, since the entry arrays have a fixed size.
 */
#pragma once

#include <array>

namespace kovena {

/** One entry of the navigation column: the screen it selects, its label and Lucide icon. */
struct NavEntry {
    const char *id;
    const char *label;
    const char *icon;
    // True for the admin entry alone; settings sits in the same group and stays open to everyone.
    bool adminOnly;
};

/** A group of entries under an optional caption. */
struct NavGroup {
    const char *caption;
    std::array<NavEntry, 3> items;
    // How many leading items are real: the last group has 2, and its third slot holds null
    // pointers that must not be read as text.
    int count;
};

namespace nav {

inline constexpr char profile[] = "profile";
inline constexpr char room[] = "room";
inline constexpr char progress[] = "progress";
inline constexpr char psycho[] = "psycho";
inline constexpr char objections[] = "objections";
inline constexpr char guide[] = "guide";
inline constexpr char admin[] = "admin";
inline constexpr char settings[] = "settings";

inline constexpr std::array<NavGroup, 3> groups{{
    {"",
     {{{profile, "Мой профиль", "User", false},
       {room, "Тренировочная комната", "Dumbbell", false},
       {progress, "Прогресс", "TrendingUp", false}}},
     3},
    {"База знаний",
     {{{psycho, "Психотипы", "Users", false},
       {objections, "Шпаргалка", "MessageSquareQuote", false},
       {guide, "Гайд по продажам", "BookOpen", false}}},
     3},
    {"Управление",
     {{{admin, "Панель управления", "LayoutDashboard", true},
       {settings, "Настройки", "Settings", false},
       {nullptr, nullptr, nullptr, false}}},
     2},
}};

inline constexpr char adminOnlyTip[] = "Доступно только администраторам";
inline constexpr char logoutTip[] = "Выйти";
inline constexpr char nameFallback[] = "Менеджер";
inline constexpr char initialFallback[] = "М";

} // namespace nav

} // namespace kovena
