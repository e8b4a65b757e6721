// Photo preparation against vipsthumbnail, the fastest common thumbnailer, on the same generated
// photo-like files. For each file: the median time of preparing it in this process, and the peak
// memory of a process that starts and prepares only that file, against the median time of a whole
// vipsthumbnail run to 1100 × 1100 at quality 72 plus the Base64 of its output, and the peak memory
// of its process, sampled every millisecond.
// Then three 12-megapixel JPEGs prepared as one list, against one alone. Figures only: goals are
// printed beside them, never enforced. Run through scripts/bench.
#include "photofixtures.h"
#include "photopreparer.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QMutex>
#include <QPainter>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <optional>
#include <thread>
#include <utility>

#ifdef Q_OS_LINUX
#include <spawn.h>
#include <sys/wait.h>
extern char **environ;
#endif

using namespace kovena;

namespace {

/** A photograph's statistics, roughly: smooth light across the frame, shapes with edges, grain. */
QImage photoLike(QSize size, bool alpha, quint32 seed)
{
    QImage image(size, alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    QRandomGenerator random(seed);
    const int w = size.width(), h = size.height();
    for (int y = 0; y < h; ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < w; ++x) {
            const int grain = int(random.bounded(24)) - 12;
            const int r = std::clamp(60 + 150 * x / w + grain, 0, 255);
            const int g = std::clamp(90 + 100 * y / h + grain, 0, 255);
            const int b = std::clamp(170 - 80 * (x + y) / (w + h) + grain, 0, 255);
            const int a = alpha ? std::clamp(255 * (x + y) / (w + h) * 2, 0, 255) : 255;
            line[x] = qRgba(r, g, b, a);
        }
    }
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    for (int i = 0; i < 40; ++i) {
        const QColor colour = QColor::fromHsv(int(random.bounded(360)), 140, 200, alpha ? 200 : 255);
        painter.setBrush(colour);
        painter.setPen(QPen(colour.darker(150), std::max(2, w / 800)));
        const int d = int(random.bounded(w / 6)) + w / 40;
        painter.drawEllipse(int(random.bounded(w)), int(random.bounded(h)), d, d * 3 / 4);
    }
    return image;
}

double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    const qsizetype n = values.size();
    return n == 0 ? 0 : n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

/** Peak resident memory of this process since the last reset, in MB (Linux). */
struct PeakMemory {
    static double megabytes(const char *field = "VmHWM:")
    {
        QFile status(QStringLiteral("/proc/self/status"));
        if (!status.open(QIODevice::ReadOnly))
            return -1;
        for (const QByteArray &line : status.readAll().split('\n')) {
            if (line.startsWith(field))
                return line.mid(qstrlen(field)).trimmed().split(' ').first().toDouble() / 1024;
        }
        return -1;
    }
};

struct Run {
    double ms = 0;
    double peakMb = -1;
    bool ok = false;
};

Run prepareInProcess(const QString &path)
{
    Run run;
    QElapsedTimer clock;
    clock.start();
    const PreparedPhoto photo = PhotoPreparer::prepareFile(path);
    run.ms = double(clock.nsecsElapsed()) / 1e6;
    run.ok = photo.ok();
    return run;
}

/**
 * The peak memory of a process of this program that prepares @p path and nothing else, and its
 * memory at rest before it began: a process that made the inputs keeps their memory for reuse.
 */
std::optional<std::pair<double, double>> peakOfOwnProcess(const QString &path)
{
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--one"), path});
    if (!child.waitForFinished(120000) || child.exitCode() != 0)
        return std::nullopt;
    const QList<QByteArray> figures = child.readAllStandardOutput().trimmed().split(' ');
    if (figures.size() != 2)
        return std::nullopt;
    return std::pair{figures[0].toDouble(), figures[1].toDouble()};
}

/** A whole vipsthumbnail run and the Base64 of what it wrote; nothing where it cannot run. */
std::optional<Run> vipsRun(const QString &vips, const QString &path, const QString &out)
{
#ifdef Q_OS_LINUX
    const QByteArray program = QFile::encodeName(vips);
    const QByteArray input = QFile::encodeName(path);
    const QByteArray output = QFile::encodeName(out) + "[Q=72]";
    const QByteArray size = "1100x1100>";
    char *argv[] = {const_cast<char *>(program.constData()),
                    const_cast<char *>(input.constData()),
                    const_cast<char *>("-s"),
                    const_cast<char *>(size.constData()),
                    const_cast<char *>("-o"),
                    const_cast<char *>(output.constData()),
                    nullptr};
    Run run;
    QElapsedTimer clock;
    clock.start();
    pid_t pid = 0;
    if (posix_spawn(&pid, program.constData(), nullptr, nullptr, argv, environ) != 0)
        return std::nullopt;
    // Its own memory's high-water mark, read while it runs: what wait4 reports would start from
    // this process's memory, which the child shares until it runs the program.
    const QString statusPath = QStringLiteral("/proc/%1/status").arg(pid);
    int status = 0;
    for (;;) {
        QFile statusFile(statusPath);
        if (statusFile.open(QIODevice::ReadOnly)) {
            for (const QByteArray &line : statusFile.readAll().split('\n')) {
                if (line.startsWith("VmHWM:"))
                    run.peakMb = std::max(run.peakMb, line.mid(6).trimmed().split(' ').first().toDouble() / 1024);
            }
        }
        const pid_t ended = waitpid(pid, &status, WNOHANG);
        if (ended == pid)
            break;
        if (ended < 0)
            return std::nullopt;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return std::nullopt;
    QFile written(out);
    if (!written.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QString text = QStringLiteral("data:image/jpeg;base64,") + QString::fromLatin1(written.readAll().toBase64());
    run.ms = double(clock.nsecsElapsed()) / 1e6;
    run.ok = !text.isEmpty();
    return run;
#else
    Q_UNUSED(vips)
    Q_UNUSED(path)
    Q_UNUSED(out)
    return std::nullopt;
#endif
}

/** The real preparer, noting how long each file of a list took on its thread. */
class TimedPreparer final : public PhotoPreparer
{
public:
    TimedPreparer()
        : PhotoPreparer(nullptr)
    {
    }
    ~TimedPreparer() override { waitForDone(); }

    QList<double> takeDurations()
    {
        QMutexLocker lock(&m_mutex);
        return std::exchange(m_durations, {});
    }

protected:
    PreparedPhoto prepareOne(const PhotoSource &source) const override
    {
        QElapsedTimer clock;
        clock.start();
        PreparedPhoto photo = prepareSource(source);
        QMutexLocker lock(&m_mutex);
        m_durations.append(double(clock.nsecsElapsed()) / 1e6);
        return photo;
    }

private:
    mutable QMutex m_mutex;
    mutable QList<double> m_durations;
};

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc == 3 && QByteArray(argv[1]) == "--one") {
        // The child of peakOfOwnProcess: at rest, then at the peak of one preparation.
        const double atRest = PeakMemory::megabytes("VmRSS:");
        const bool ok = PhotoPreparer::prepareFile(QString::fromLocal8Bit(argv[2])).ok();
        std::printf("%.1f %.1f\n", atRest, PeakMemory::megabytes());
        return ok ? 0 : 1;
    }
    const int runs = std::max(1, argc > 1 ? QByteArray(argv[1]).toInt() : 5);
    QTemporaryDir folder;
    const auto write = [&](const QString &name, const QByteArray &bytes) {
        QFile file(folder.filePath(name));
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            qFatal("cannot write %s", qPrintable(name));
        return file.fileName();
    };

    std::printf("Photo preparation: generating the inputs…\n");
    std::fflush(stdout);
    struct Input {
        const char *label;
        QString path;
    };
    QList<Input> inputs;
    {
        const QByteArray twelve = photofixture::jpeg(photoLike({4000, 3000}, false, 1), 90);
        inputs.append({"4000 × 3000 JPEG", write(QStringLiteral("12mp.jpg"), twelve)});
        inputs.append({"4000 × 3000 JPEG, orientation 6",
                       write(QStringLiteral("12mp-turned.jpg"), photofixture::withOrientation(twelve, 6))});
    }
    inputs.append({"8000 × 6000 JPEG",
                   write(QStringLiteral("48mp.jpg"), photofixture::jpeg(photoLike({8000, 6000}, false, 2), 90))});
    inputs.append({"3000 × 3000 PNG with alpha",
                   write(QStringLiteral("alpha.png"), photofixture::png(photoLike({3000, 3000}, true, 3)))});
    inputs.append({"800 × 600 JPEG",
                   write(QStringLiteral("small.jpg"), photofixture::jpeg(photoLike({800, 600}, false, 4), 90))});
    inputs.append({"12000 × 9000 JPEG (108 MP)",
                   write(QStringLiteral("108mp.jpg"), photofixture::jpeg(photoLike({12000, 9000}, false, 5), 90))});
    const QStringList three{
        inputs[0].path, write(QStringLiteral("12mp-b.jpg"), photofixture::jpeg(photoLike({4000, 3000}, false, 6), 90)),
        write(QStringLiteral("12mp-c.jpg"), photofixture::jpeg(photoLike({4000, 3000}, false, 7), 90))};

    const QString vips = QStandardPaths::findExecutable(QStringLiteral("vipsthumbnail"));
    std::printf("Medians of %d runs. Memory: the peak of a process that prepares the one file, and what the "
                "preparation added to it at rest; for vipsthumbnail the peak of its run.%s\n\n",
                runs, vips.isEmpty() ? " vipsthumbnail not found." : "");
    std::printf("%-34s %8s %8s %8s %9s %8s %8s %8s\n", "input", "ours ms", "peak MB", "added", "vips ms", "vips MB",
                "time ×", "memory ×");

    double twelveMs = 0;
    for (const Input &input : inputs) {
        QList<double> ours, peaks, added, theirs, theirsMb;
        bool ok = true;
        for (int i = 0; i < runs; ++i) {
            const Run run = prepareInProcess(input.path);
            ok = ok && run.ok;
            ours.append(run.ms);
            if (const auto peak = peakOfOwnProcess(input.path)) {
                peaks.append(peak->second);
                added.append(peak->second - peak->first);
            }
            if (!vips.isEmpty()) {
                if (const auto reference = vipsRun(vips, input.path, folder.filePath(QStringLiteral("vips.jpg")))) {
                    theirs.append(reference->ms);
                    theirsMb.append(reference->peakMb);
                }
            }
        }
        const double t = median(ours), m = median(peaks);
        if (input.path == inputs[0].path)
            twelveMs = t;
        std::printf("%-34s %8.1f %8.1f %8.1f", input.label, t, m, median(added));
        if (theirs.isEmpty()) {
            std::printf(" %9s %8s %8s %8s", "-", "-", "-", "-");
        } else {
            const double vt = median(theirs), vm = median(theirsMb);
            std::printf(" %9.1f %8.1f %8.2f %8.2f", vt, vm, t / vt, m / vm);
        }
        std::printf("%s\n", ok ? "" : "  REFUSED");
    }

    // Three photos as one list, as a drop brings them.
    TimedPreparer preparer;
    QList<double> totals, each;
    for (int i = 0; i < runs; ++i) {
        QEventLoop loop;
        QElapsedTimer clock;
        clock.start();
        double total = 0;
        preparer.prepare(three, &loop, [&](const QList<PreparedPhoto> &) {
            total = double(clock.nsecsElapsed()) / 1e6;
            loop.quit();
        });
        loop.exec();
        totals.append(total);
        each.append(preparer.takeDurations());
    }
    const double total = median(totals);
    std::printf("\nThree 4000 × 3000 JPEGs as one list (%d threads on %d cores): total %.1f ms, each %.1f ms "
                "on its thread; %.2f × one alone\n",
                std::max(QThread::idealThreadCount(), 3), QThread::idealThreadCount(), total, median(each),
                twelveMs > 0 ? total / twelveMs : 0);
    std::printf("\nGoals: a 12 MP JPEG in at most 0.5 × a vipsthumbnail run (time × above); an 8000 × 6000 JPEG "
                "under 60 MB at its peak; three 12 MP photos within 1.3 × one; nothing a phone camera "
                "makes (up to 108 MP) refused.\n");
    return 0;
}
