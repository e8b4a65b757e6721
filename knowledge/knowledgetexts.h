#pragma once

#include <QObject>
#include <QQmlEngine>
#include <QString>

// Texts and fixed values of the knowledge base that the C++ side uses, in one place.
namespace kovena::knowledgeText {

/** The guide document in the resource table. */
inline constexpr char guideResource[] = "/media/sales-guide.pdf";
/** The viewer's accessible title. */
inline constexpr char guideTitle[] = "Гайд по продажам";
/** Shown in place of the viewer when the guide cannot be read. */
inline constexpr char guideUnreadableTitle[] = "Гайд не открылся";
inline constexpr char guideMissing[]
    = "Документ «Гайд по продажам» не найден в программе. Остальные разделы работают — выберите другой в меню слева.";
inline constexpr char guideDamaged[]
    = "Документ «Гайд по продажам» повреждён и не читается. Остальные разделы работают — выберите другой в меню слева.";

/** A page of the guide for assistive technology: its number and the page count. */
inline constexpr char guidePageOf[] = "Страница %1 из %2";
/** Beside the page field of the guide's toolbar: the page count. */
inline constexpr char guidePageCount[] = "из %1";
/** The guide's zoom in percent. */
inline constexpr char guideZoomPercent[] = "%1 %";
/** The current hit of a search in the guide among all of them. */
inline constexpr char guideHitOf[] = "%1 из %2";
inline constexpr char guideNothingFound[] = "Не найдено";
/** How long typing in the guide's search field pauses before the search runs. */
inline constexpr int guideSearchPauseMs = 300;

/** How long a copied script keeps its check mark. */
inline constexpr int copyMarkMs = 1400;

/** Screen titles and the psychotype card titles, also named by the knowledge search's hits. */
inline constexpr char psychotypesTitle[] = "Психотипы клиентов";
inline constexpr char objectionsTitle[] = "Шпаргалка возражений";
inline constexpr char recognizeTitle[] = "Как распознать";
inline constexpr char pressTitle[] = "Что давить";
inline constexpr char avoidTitle[] = "Чего избегать";
inline constexpr char closingTitle[] = "Как закрывать";

/** Where a hit of the knowledge search stands on its screen. */
inline constexpr char hitInType[] = "%1 · %2";
inline constexpr char hitObjection[] = "Возражение клиента";
inline constexpr char hitAnswer[] = "«%1» · ответ %2";
inline constexpr char hitPage[] = "Страница %1";
/** The knowledge search's state line. */
inline constexpr char paletteBuilding[] = "Готовим поиск по базе знаний…";
inline constexpr char paletteNothingFound[] = "Ничего не найдено — попробуйте другое слово.";
inline constexpr char paletteNoIndex[] = "Поиск по базе знаний сейчас недоступен.";

} // namespace kovena::knowledgeText

namespace kovena {

/** The fixed texts of the knowledge screens' views, for QML as the singleton `KnowledgeTexts`. */
class KnowledgeViewTexts : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(KnowledgeTexts)
    QML_SINGLETON
    Q_PROPERTY(QString guideEyebrow MEMBER guideEyebrow CONSTANT)
    Q_PROPERTY(QString knowledgeEyebrow MEMBER knowledgeEyebrow CONSTANT)
    Q_PROPERTY(QString clientLead MEMBER clientLead CONSTANT)
    Q_PROPERTY(QString objectionsTitle MEMBER objectionsTitle CONSTANT)
    Q_PROPERTY(QString objectionsSubtitle MEMBER objectionsSubtitle CONSTANT)
    Q_PROPERTY(QString objectionsPlaceholder MEMBER objectionsPlaceholder CONSTANT)
    Q_PROPERTY(QString objectionsListName MEMBER objectionsListName CONSTANT)
    Q_PROPERTY(QString nothingFound MEMBER nothingFound CONSTANT)
    Q_PROPERTY(QString recognizeTitle MEMBER recognizeTitle CONSTANT)
    Q_PROPERTY(QString pressTitle MEMBER pressTitle CONSTANT)
    Q_PROPERTY(QString avoidTitle MEMBER avoidTitle CONSTANT)
    Q_PROPERTY(QString closingTitle MEMBER closingTitle CONSTANT)
    Q_PROPERTY(QString psychotypesTitle MEMBER psychotypesTitle CONSTANT)
    Q_PROPERTY(QString psychotypesSubtitle MEMBER psychotypesSubtitle CONSTANT)
    Q_PROPERTY(QString psychotypesListName MEMBER psychotypesListName CONSTANT)
    Q_PROPERTY(QString copy MEMBER copy CONSTANT)
    Q_PROPERTY(QString guideToolbarName MEMBER guideToolbarName CONSTANT)
    Q_PROPERTY(QString previousPage MEMBER previousPage CONSTANT)
    Q_PROPERTY(QString pageFieldName MEMBER pageFieldName CONSTANT)
    Q_PROPERTY(QString nextPage MEMBER nextPage CONSTANT)
    Q_PROPERTY(QString zoomOut MEMBER zoomOut CONSTANT)
    Q_PROPERTY(QString zoomIn MEMBER zoomIn CONSTANT)
    Q_PROPERTY(QString fitWidth MEMBER fitWidth CONSTANT)
    Q_PROPERTY(QString guideSearch MEMBER guideSearch CONSTANT)
    Q_PROPERTY(QString previousHit MEMBER previousHit CONSTANT)
    Q_PROPERTY(QString nextHit MEMBER nextHit CONSTANT)
    Q_PROPERTY(QString paletteName MEMBER paletteName CONSTANT)
    Q_PROPERTY(QString palettePlaceholder MEMBER palettePlaceholder CONSTANT)
    Q_PROPERTY(QString paletteListName MEMBER paletteListName CONSTANT)
    Q_PROPERTY(QString paletteHint MEMBER paletteHint CONSTANT)

public:
    using QObject::QObject;

    const QString guideEyebrow = QStringLiteral("ГАЙД ПО ПРОДАЖАМ");
    const QString knowledgeEyebrow = QStringLiteral("БАЗА ЗНАНИЙ");
    const QString clientLead = QStringLiteral("Клиент:");
    const QString objectionsTitle = QString::fromUtf8(knowledgeText::objectionsTitle);
    const QString objectionsSubtitle = QStringLiteral("Быстрые ответы на частые возражения. Найдите нужное и скопируйте.");
    const QString objectionsPlaceholder = QStringLiteral("дорого, я подумаю, конкуренты…");
    const QString objectionsListName = QStringLiteral("Возражения");
    const QString nothingFound = QStringLiteral("Ничего не найдено — попробуйте другое слово.");
    const QString recognizeTitle = QString::fromUtf8(knowledgeText::recognizeTitle);
    const QString pressTitle = QString::fromUtf8(knowledgeText::pressTitle);
    const QString avoidTitle = QString::fromUtf8(knowledgeText::avoidTitle);
    const QString closingTitle = QString::fromUtf8(knowledgeText::closingTitle);
    const QString psychotypesTitle = QString::fromUtf8(knowledgeText::psychotypesTitle);
    const QString psychotypesSubtitle = QStringLiteral("Научитесь узнавать тип за первые минуты разговора — и вести его по-разному.");
    const QString psychotypesListName = QStringLiteral("Психотипы");
    const QString copy = QStringLiteral("Скопировать");
    const QString guideToolbarName = QStringLiteral("Панель гайда");
    const QString previousPage = QStringLiteral("Предыдущая страница");
    const QString pageFieldName = QStringLiteral("Страница");
    const QString nextPage = QStringLiteral("Следующая страница");
    const QString zoomOut = QStringLiteral("Уменьшить");
    const QString zoomIn = QStringLiteral("Увеличить");
    const QString fitWidth = QStringLiteral("По ширине");
    const QString guideSearch = QStringLiteral("Поиск в гайде");
    const QString previousHit = QStringLiteral("Предыдущее совпадение");
    const QString nextHit = QStringLiteral("Следующее совпадение");
    const QString paletteName = QStringLiteral("Поиск по базе знаний");
    const QString palettePlaceholder = QStringLiteral("психотип, возражение, страница гайда…");
    const QString paletteListName = QStringLiteral("Найдено в базе знаний");
    const QString paletteHint = QStringLiteral("↑ ↓ — выбрать · Enter — открыть · Esc — закрыть");
};

} // namespace kovena
