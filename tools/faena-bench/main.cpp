// faena-bench [NAME...]: prints a line per measure, "name ours_ms floor_ms ratio peak_mb". Our side and its floor take
// turns, each run in a process of its own; the times are medians, and the memory is the most that our side took.

#include "faena-bench/Launch.h"
#include "faena-bench/Measures.h"
#include "faena-bench/Rig.h"
#include "platform/forms/Application.h"
#include "platform/forms/Messages.h"
#include "platform/forms/Step.h"

#include <QFile>

#include <algorithm>
#include <array>
#include <cstdio>

namespace {

using namespace bench;

struct Measure {
    const char* name;
    double (*ours)();
    double (*floor)();
    /// Runs in the bench's own process before the runs; may be null.
    void (*prepare)() = nullptr;
};

/// Each line says what its floor does.
constexpr Measure kMeasures[] = {
    {"start", start, bareStart, prepareStart},            // Qt alone, painting an empty window
    {"lot-save", lotSave, smallLotSave},                  // the same on the small plant
    {"label-trace", labelTrace, smallLabelTrace},         // the same on the small plant
    {"lot-list", listLots, bareListLots},                 // SQLite alone, and a plain table view
    {"lookup", lookUpLots, bareLookUpLots},               // SQLite alone, and a plain table view
    {"stock-balances", stockBalances, bareStockBalances}, // SQLite alone, and a plain table view
    {"stock-card", stockCard, bareStockCard},             // SQLite alone, and a plain table view
    {"export", exportCard, bareExportCard},               // the workbook library alone
};

/// Made before anything is measured, so that no run's memory is the maker's.
constexpr int kPlants[] = {kBigPlant, kSmallPlant};

constexpr int kRuns = 5;
constexpr int kBadUsage = 2;
/// How the program calls itself for one run: `--ours NAME` or `--floor NAME` prints "milliseconds megabytes".
constexpr auto kOurs = "--ours";
constexpr auto kFloor = "--floor";

/// Nobody is there to answer a message box, and a run that shows one has measured something else.
class NoBoxes : public MessageSeam {
    [[noreturn]] static void fail(const QString& text) {
        std::fprintf(stderr, "unexpected message: %s\n", qPrintable(text));
        std::_Exit(EXIT_FAILURE);
    }
    Answer answer(const Message& message) override { fail(message.text); }
    std::optional<QString> answer(const Prompt& prompt) override { fail(prompt.text); }
};

const Measure* findMeasure(const QString& name) {
    const auto* found = std::ranges::find_if(kMeasures, [&](const Measure& measure) { return name == measure.name; });
    return found == std::end(kMeasures) ? nullptr : found;
}

/// Not `getrusage`, whose figure a process inherits from the one that started it.
int peakMegabytes() {
    QFile status("/proc/self/status");
    require(status.open(QIODevice::ReadOnly), "reading " + status.fileName());
    return QString(status.readAll()).section("VmHWM:", 1).section("kB", 0, 0).trimmed().toInt() / 1024;
}

void runHere(double (*side)()) {
    const NoBoxes noBoxes;
    const double milliseconds = side();
    std::printf("%s %d\n", QByteArray::number(milliseconds).constData(), peakMegabytes());
}

Run runApart(const QString& side, const Measure& measure) {
    return launch(QCoreApplication::applicationFilePath(), {side, measure.name});
}

double median(std::array<double, kRuns> times) {
    std::ranges::sort(times);
    return times[kRuns / 2];
}

void report(const Measure& measure) {
    std::array<double, kRuns> ours{};
    std::array<double, kRuns> floors{};
    int peak = 0;
    if (measure.prepare)
        measure.prepare();
    for (size_t turn = 0; turn < kRuns; ++turn) {
        floors.at(turn) = runApart(kFloor, measure).milliseconds;
        const Run run = runApart(kOurs, measure);
        ours.at(turn) = run.milliseconds;
        peak = std::max(peak, run.megabytes);
    }
    const QString line = QString("%1 %2 %3 %4 %5")
                             .arg(measure.name)
                             .arg(median(ours), 0, 'f', 1)
                             .arg(median(floors), 0, 'f', 1)
                             .arg(median(ours) / median(floors), 0, 'f', 2)
                             .arg(peak);
    std::puts(qPrintable(line));
    std::fflush(stdout);
}

int usage() {
    std::fputs("usage: faena-bench [NAME...]\nThe plants are made in $FAENA_HOME. NAME is one of:\n", stderr);
    for (const Measure& measure : kMeasures)
        std::fprintf(stderr, "  %s\n", measure.name);
    return kBadUsage;
}

int run(const QStringList& arguments) {
    if (const Measure* measure = findMeasure(arguments.value(1));
        measure && (arguments[0] == kOurs || arguments[0] == kFloor)) {
        runHere(arguments[0] == kOurs ? measure->ours : measure->floor);
        return EXIT_SUCCESS;
    }
    if (!std::ranges::all_of(arguments, findMeasure))
        return usage();
    for (const int halves : kPlants)
        plant(halves);
    for (const Measure& measure : kMeasures) {
        if (arguments.isEmpty() || arguments.contains(measure.name))
            report(measure);
    }
    return EXIT_SUCCESS;
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const Application application(argc, argv);
    try {
        return run(QCoreApplication::arguments().mid(1));
    } catch (const Error& error) {
        std::fprintf(stderr, "%s\n", qPrintable(error.description()));
        return EXIT_FAILURE;
    } catch (const ProgramEnd&) {
        return EXIT_FAILURE;
    }
}
