#pragma once

namespace kovena {

/** The words of one sign-in screen; the welcome screen and the room's form word things differently. */
struct SignInTexts {
    const char *caption;
    const char *headlineId;
    const char *headlineCode;
    const char *descriptionId;
    const char *descriptionCode;
    const char *idPlaceholder;
    const char *codePlaceholder;
    const char *hint;
    const char *hintCommand;
    const char *hintTail;
    const char *invalidId;
    const char *requestButton;
    const char *submitButton;
    const char *backLink;
    const char *siteLink;
};

namespace signInText {

inline constexpr char shortCode[] = "В коде шесть цифр";
// Names the fields and the welcome screen's arrow button carry for assistive technology.
inline constexpr char idFieldName[] = "Telegram ID";
inline constexpr char codeFieldName[] = "Код из бота";
inline constexpr char requestName[] = "Получить код";
// The welcome screen's corner captions, two lines each: top left, top right, bottom right, bottom left.
inline constexpr const char *welcomeCorners[] = {"KOVENA",   "ТРЕНАЖЁР ПРОДАЖ", "ТРЕНИРОВОЧНАЯ", "КОМНАТА",
                                                 "ВХОД ДЛЯ", "МЕНЕДЖЕРА",       "",             "БЕЗ ПАРОЛЯ · КОД В TELEGRAM"};

inline constexpr SignInTexts welcome{
    "",
    "Добро пожаловать",
    "Код из бота",
    "Войдите по Telegram ID — бот пришлёт код. Пароль не нужен.",
    "Шесть цифр ушли вам в Telegram. Код живёт 5 минут.",
    "Telegram ID (123456789)",
    "••••••",
    "Не знаете ID — отправьте боту ",
    "/id",
    "",
    "Telegram ID — это число. Узнать своё: /id в боте.",
    "",
    "Войти",
    "← изменить ID",
    "",
};

inline constexpr SignInTexts room{
    "KOVENA · КОМНАТА",
    "Вход для менеджера",
    "Код из бота",
    "Введите свой Telegram ID — бот пришлёт код. Пароль не нужен.",
    "Шесть цифр ушли вам в Telegram. Код живёт пять минут.",
    "123456789",
    "——————",
    "Не знаете свой ID — отправьте боту команду ",
    "/id",
    ".",
    "Telegram ID — это число. Узнать своё: команда /id в боте.",
    "Получить код",
    "Войти",
    "← другой Telegram ID",
    "← на сайт",
};

} // namespace signInText

} // namespace kovena
