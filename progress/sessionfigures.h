#pragma once

#include "panelrecords.h"

#include <QString>

#include <optional>

namespace kovena {

/** The fields of the session record the progress screens read. */
struct SessionFields {
    QString name;
    QString company;
    std::optional<double> used;  // absent unless the record held a number
    std::optional<double> limit; // likewise

    friend bool operator==(const SessionFields &, const SessionFields &) = default;
};

/** The fields of @p session the screens show. */
[[nodiscard]] SessionFields readSession(const SessionInfo &session);

/** The quota figures of the profile screen. An absent limit is 0: no quota. */
struct QuotaFigures {
    double used = 0;
    double limit = 0;
    int percent = 0;   // halves up, at most 100; 0 without a quota
    int segments = 20; // one per training, at most 20
    int filled = 0;    // segments lit from the left
};
[[nodiscard]] QuotaFigures quotaFigures(const SessionFields &session);

/** The month and level figures of the progress screen. Here an absent limit reads as 20. */
struct LevelFigures {
    double used = 0;
    double limit = 20;
    int level = 1;
    double step = 0; // trainings since the last level, 0 to under 5
};
[[nodiscard]] LevelFigures levelFigures(const SessionFields &session);

/** A figure as the screens print it: whole numbers without a fraction, others in their shortest form. */
[[nodiscard]] QString figureText(double value);

} // namespace kovena
