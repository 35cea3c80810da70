// kanromo_desktop_bench: the desktop program's run of a data file against
// the command line's. Runs the calculation in the real main window (every
// prompt shown and answered はい, as kanromo-gui --yes does) and the
// command-line program on the same file, and prints the median wall times,
// their ratio and the longest stretch in which the run log was not
// repainted.
//   kanromo_desktop_bench --cli KANROMO DATAFILE [--repetitions N]

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QScreen>
#include <QTemporaryDir>
#include <QtTest>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "programs/desktop/desktop_app.h"
#include "programs/desktop/main_window.h"
#include "programs/desktop/run_log_widget.h"

namespace {

// The desktop run meets its target when its median time is at most twice the command line's
// median.
constexpr double kTimeRatioTarget = 2.0;
// It must also keep the worst gap between repaints of the run log, across all repetitions, at or
// below a quarter second.
constexpr double kStretchTargetSeconds = 0.25;

// Times every repaint of the run log.
class RepaintClock : public QObject {
public:
    // Holds a reference, so each timestamp counts from whenever run_desktop starts the timer. The
    // timer must outlive the clock.
    explicit RepaintClock(const QElapsedTimer& since) : since_(since) {}
    std::vector<qint64> paints_ns;

protected:
    // Records the time of each paint event and then hands the event on to the base filter, so the
    // repaint itself still happens.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) paints_ns.push_back(since_.nsecsElapsed());
        return QObject::eventFilter(watched, event);
    }

private:
    const QElapsedTimer& since_;
};

struct DesktopRun {
    double seconds = 0;
    double longest_stretch = 0;
    size_t repaints = 0;
    int exit_code = -1;
};

// Shows a main window filling the screen and waits until it is exposed. It then runs the
// calculation and takes the time from the call to start_calculation until that call returns. Along
// with the time, it collects the timestamps of the run log's repaints.
DesktopRun run_desktop(const QString& data_file) {
    kanromo::desktop::MainWindow window(nullptr);
    if (QScreen* screen = QGuiApplication::primaryScreen()) window.setGeometry(screen->availableGeometry());
    window.show();
    (void)QTest::qWaitForWindowExposed(&window);
    window.use_data_file(data_file);
    window.answer_every_prompt_yes(true);
    QElapsedTimer since;
    RepaintClock clock(since);
    // The filter sits on the viewport because the scroll area's contents are painted there.
    window.run_log()->viewport()->installEventFilter(&clock);
    DesktopRun run;
    // exit_code stays −1 unless program_ended is emitted during the run, and main counts anything
    // other than 0 as a failed run.
    QObject::connect(&window, &kanromo::desktop::MainWindow::program_ended, [&](int code) { run.exit_code = code; });
    since.start();
    window.start_calculation();
    qint64 end = since.nsecsElapsed();
    run.seconds = end / 1e9;
    // Gaps run from the start to the first paint, between paints, and from the last paint to the
    // end. For example, paints at 0.1 s and 0.4 s in a 0.5 s run give gaps of 0.1, 0.3 and 0.1 s,
    // so the stretch is 0.3 s.
    qint64 last = 0;
    qint64 longest = 0;
    for (qint64 t : clock.paints_ns) {
        longest = std::max(longest, t - last);
        last = t;
    }
    longest = std::max(longest, end - last);
    run.longest_stretch = longest / 1e9;
    run.repaints = clock.paints_ns.size();
    return run;
}

// Runs the command-line program with --yes in the data file's folder, with input and output on the
// null device. It returns −1 when the program does not finish within 600 s or exits non-zero.
// Otherwise it returns the elapsed seconds, process start-up included.
double run_cli(const QString& cli, const QString& data_file) {
    QProcess process;
    process.setWorkingDirectory(QFileInfo(data_file).absolutePath());
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardOutputFile(QProcess::nullDevice());
    QElapsedTimer timer;
    timer.start();
    process.start(cli, {QStringLiteral("--yes"), data_file});
    if (!process.waitForFinished(600000) || process.exitCode() != 0) return -1;
    return timer.nsecsElapsed() / 1e9;
}

// Sorts a copy; for an even count it returns the upper of the two middle values, so 4 values give
// the third smallest. The vector must not be empty, which repetitions of at least 1 ensure.
double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    kanromo::desktop::prepare_application(app);
    QStringList args = QCoreApplication::arguments();
    QString cli;
    QString data_file;
    int repetitions = 3;
    // Any argument that is not a recognised option becomes the data file, and a later one replaces
    // an earlier one. A trailing --cli with no value is also taken as the data file.
    for (qsizetype i = 1; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--cli") && i + 1 < args.size()) {
            cli = QFileInfo(args[++i]).absoluteFilePath();
        } else if (args[i] == QLatin1String("--repetitions") && i + 1 < args.size()) {
            repetitions = std::max(1, args[++i].toInt());
        } else {
            data_file = QFileInfo(args[i]).absoluteFilePath();
        }
    }
    if (cli.isEmpty() || data_file.isEmpty()) {
        std::fprintf(stderr, "usage: kanromo_desktop_bench --cli KANROMO DATAFILE [--repetitions N]\n");
        return 2;
    }
    std::vector<double> cli_times, desktop_times, stretches;
    size_t repaints = 0;
    // Command-line and desktop runs alternate within each repetition. The first failure of either
    // ends the bench with exit code 1.
    for (int i = 0; i < repetitions; ++i) {
        double c = run_cli(cli, data_file);
        if (c < 0) {
            std::fprintf(stderr, "kanromo_desktop_bench: the command-line run failed\n");
            return 1;
        }
        cli_times.push_back(c);
        DesktopRun d = run_desktop(data_file);
        if (d.exit_code != 0) {
            std::fprintf(stderr, "kanromo_desktop_bench: the desktop run ended with %d\n", d.exit_code);
            return 1;
        }
        desktop_times.push_back(d.seconds);
        stretches.push_back(d.longest_stretch);
        // Only the last run's repaint count is printed.
        repaints = d.repaints;
    }
    double c = median(cli_times);
    double d = median(desktop_times);
    // The stretch reported is the worst over all runs, not a median.
    double stretch = *std::max_element(stretches.begin(), stretches.end());
    std::printf("data file          %s\n", qPrintable(QDir::toNativeSeparators(data_file)));
    std::printf("platform           %s, %d repetitions (medians)\n", qPrintable(QGuiApplication::platformName()),
                repetitions);
    std::printf("command line       %.3f s\n", c);
    std::printf("desktop program    %.3f s  (%.2f x the command line; target <= %.1f x)\n", d, d / c, kTimeRatioTarget);
    std::printf("longest stretch    %.3f s without a repaint of the run log (target <= %.2f s; %zu repaints)\n",
                stretch, kStretchTargetSeconds, repaints);
    bool met = d <= kTimeRatioTarget * c && stretch <= kStretchTargetSeconds;
    std::printf("targets            %s\n", met ? "met" : "NOT met");
    return met ? 0 : 1;
}
