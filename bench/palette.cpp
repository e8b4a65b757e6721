// The knowledge search as the user types: every query of a set is typed one character at a time
// into the palette's controller over the whole index (both tables and every page of the guide),
// and each keystroke's search and new hit list is timed. Against it, the plain lower-case
// substring scan of the same texts that the cheat sheet does, timed the same way. Also the time
// of building the index, which runs once, off the GUI thread. Figures only: the 16 ms goal (one
// frame at 60 Hz) is printed beside them, never enforced. Run through scripts/bench.
#include "knowledgeindex.h"
#include "palettecontroller.h"

#include <QElapsedTimer>
#include <QGuiApplication>

#include <algorithm>
#include <cstdio>

using namespace kovena;

namespace {

const QStringList queries{
    QStringLiteral("цену"),           QStringLiteral("дорогой"),          QStringLiteral("сезонность"),
    QStringLiteral("тёплый контакт"), QStringLiteral("как закрыть сделку"), QStringLiteral("не давите"),
    QStringLiteral("возражения клиента по цене"), QStringLiteral("я подумаю"), QStringLiteral("гарантия возврата"),
    QStringLiteral("а"),
};

struct Figures {
    double median = 0;
    double p95 = 0;
    double max = 0;
    int keystrokes = 0;
};

Figures summarise(QList<double> times)
{
    std::sort(times.begin(), times.end());
    const auto at = [&](double share) { return times.at(std::min(int(times.size()) - 1, int(share * times.size()))); };
    return {at(0.5), at(0.95), times.last(), int(times.size())};
}

template<typename Search>
Figures typeEveryQuery(int rounds, Search search)
{
    QList<double> times;
    QElapsedTimer timer;
    for (int round = 0; round < rounds; ++round) {
        for (const QString &query : queries) {
            for (int length = 1; length <= query.size(); ++length) {
                const QString typed = query.left(length);
                timer.start();
                search(typed);
                times.append(double(timer.nsecsElapsed()) / 1e6);
            }
        }
    }
    return summarise(times);
}

void print(const char *what, const Figures &figures)
{
    std::printf("  %-34s median %7.3f ms   p95 %7.3f ms   max %7.3f ms   (%d keystrokes)\n", what, figures.median,
                figures.p95, figures.max, figures.keystrokes);
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, QString::fromLocal8Bit(argv[1]).toInt()) : 7;

    QList<double> builds;
    std::shared_ptr<const KnowledgeIndex> index;
    QElapsedTimer timer;
    for (int round = 0; round < std::max(1, rounds / 2); ++round) {
        timer.start();
        index = KnowledgeIndex::buildBuiltIn();
        builds.append(double(timer.nsecsElapsed()) / 1e6);
    }
    std::sort(builds.begin(), builds.end());
    qsizetype characters = 0;
    QStringList texts;
    for (int i = 0; i < index->size(); ++i) {
        texts.append(index->entry(i).text.toLower());
        characters += texts.last().size();
    }
    std::printf("knowledge search: %d texts, %lld characters\n", index->size(), qlonglong(characters));
    std::printf("  %-34s median %7.1f ms (once, on the thread pool)\n", "building the index", builds.at(builds.size() / 2));

    PaletteController palette;
    palette.setMarkColor(QColor(QStringLiteral("#ff9040")));
    palette.useIndex(index);
    // The list reads every role of every hit, as the view's delegates do.
    const Figures ours = typeEveryQuery(rounds, [&](const QString &typed) {
        palette.setQuery(typed);
        const PaletteHitModel *model = palette.results();
        for (int row = 0; row < model->rowCount(); ++row)
            model->data(model->index(row), PaletteHitModel::MarkedRole);
    });
    volatile int sink = 0;
    const Figures reference = typeEveryQuery(rounds, [&](const QString &typed) {
        const QString needle = typed.trimmed().toLower();
        int found = 0;
        for (const QString &text : std::as_const(texts))
            found += text.contains(needle);
        sink = found;
    });
    print("palette, per keystroke", ours);
    print("substring scan (reference)", reference);
    std::printf("  goal: under 16 ms per keystroke; max %.3f ms is %.1f %% of it; median %.1f × the reference\n",
                ours.max, 100.0 * ours.max / 16.0, reference.median > 0 ? ours.median / reference.median : 0.0);
    return 0;
}
