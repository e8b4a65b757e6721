#pragma once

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

} // namespace kovena::knowledgeText
