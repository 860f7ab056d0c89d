// faena-bench [NAME...]: prints a line per measure, "name ours_ms floor_ms ratio peak_mb floor_peak_mb", with "over"
// after it when the measure missed its limit, and then fails. Our side and its floor take turns, each run in a process
// of its own; the times are medians, and the memory is the most that each side took.

#include "faena-bench/Launch.h"
#include "faena-bench/Measures.h"
#include "faena-bench/Rig.h"
#include "platform/forms/Application.h"
#include "platform/forms/Messages.h"
#include "platform/forms/Step.h"

#include <QDir>
#include <QFile>
#include <QTemporaryFile>

#include <algorithm>
#include <array>
#include <cstdio>
#include <optional>

namespace {

using namespace bench;

struct Measure {
    const char* name;
    double (*ours)();
    double (*floor)();
    /// The plants that the two sides use: made, and given a user of this run, before the runs.
    std::array<int, 2> plants;
    /// The most that our median may take, in medians of the floor.
    double limit;
    /// Runs once before the runs, in a process of its own; may be null.
    void (*prepare)() = nullptr;
};

/// The most that a run on the plant of a million halves may hold.
constexpr int kMegabytesLimit = 150;
/// Of the listings that a clerk waits for most, and of the start.
constexpr double kTight = 1.5;
constexpr double kLoose = 2;

constexpr std::array<int, 2> kBigAndSmall = {kBigPlant, kSmallPlant};
constexpr std::array<int, 2> kBig = {kBigPlant, kBigPlant};
constexpr std::array<int, 2> kHuge = {kHugePlant, kHugePlant};

/// Each line says what its floor does.
constexpr Measure kMeasures[] = {
    // Qt, the plant opened and its schema read, one synced commit, and a window of as many controls, painted
    {"start", start, bareStart, kBig, kTight, prepareStart},
    // the same on the small plant
    {"lot-save", lotSave, smallLotSave, kBigAndSmall, kLoose},
    {"label-trace", [] { return labelTrace(kBigPlant); }, smallLabelTrace, kBigAndSmall, kLoose},
    // the program's statements on SQLite alone, dates turned to text in C++, and a plain table view
    {"lot-list", listLots, bareListLots, kBig, kLoose, prepareListLots},
    {"lookup", lookUpLots, bareLookUpLots, {kSmallPlant, kSmallPlant}, kLoose, prepareLookUpLots},
    // one aggregate statement on SQLite alone, and a plain table view
    {"stock-balances", [] { return stockBalances(kBigPlant); }, [] { return bareStockBalances(kBigPlant); }, kBig,
     kTight},
    // the halves read in order on SQLite alone, the sums and runs in plain C++, and a plain table view
    {"stock-card", [] { return stockCard(kBigPlant); }, [] { return bareStockCard(kBigPlant); }, kBig, kTight},
    // the workbook library alone, writing the card's typed cells from its rows
    {"export", [] { return exportCard(kBigPlant); }, [] { return bareExportCard(kBigPlant); }, kBig, kLoose},
    // the same four on a plant three times as big
    {"label-trace-3m", [] { return labelTrace(kHugePlant); }, smallLabelTrace, {kHugePlant, kSmallPlant}, kLoose},
    {"stock-balances-3m", [] { return stockBalances(kHugePlant); }, [] { return bareStockBalances(kHugePlant); }, kHuge,
     kTight},
    {"stock-card-3m", [] { return stockCard(kHugePlant); }, [] { return bareStockCard(kHugePlant); }, kHuge, kTight},
    {"export-3m", [] { return exportCard(kHugePlant); }, [] { return bareExportCard(kHugePlant); }, kHuge, kLoose},
};

constexpr int kRuns = 5;
/// The offscreen platform's screen: Qt's own is 800 x 600, where the lot screen would open cut off, with scroll bars.
constexpr auto kDesktop =
    R"({"screens": [{"name": "desktop", "x": 0, "y": 0, "width": 1366, "height": 768, "logicalDpi": 96}]})";
constexpr int kBadUsage = 2;
/// How the program calls itself for one run: `--ours NAME` or `--floor NAME` prints "milliseconds megabytes".
constexpr auto kOurs = "--ours";
constexpr auto kFloor = "--floor";
/// And `--prepare NAME` runs the measure's preparation.
constexpr auto kPrepare = "--prepare";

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

void runHere(double (*side)()) {
    const NoBoxes noBoxes;
    const double milliseconds = side();
    const int megabytes = launchedMegabytes() > 0 ? launchedMegabytes() : peakMegabytes();
    std::printf("%s %d\n", QByteArray::number(milliseconds).constData(), megabytes);
}

Run runApart(const QString& side, const Measure& measure) {
    return launch(QCoreApplication::applicationFilePath(), {side, measure.name});
}

double median(std::array<double, kRuns> times) {
    std::ranges::sort(times);
    return times[kRuns / 2];
}

/// Prints the measure's line, which ends in "over" when it missed its limit; gives whether it met it.
bool report(const Measure& measure) {
    std::array<double, kRuns> ours{};
    std::array<double, kRuns> floors{};
    int peak = 0;
    int floorPeak = 0;
    for (const int halves : measure.plants)
        launchString(plant(halves));
    if (measure.prepare)
        takeHandedOn(QCoreApplication::applicationFilePath(), {kPrepare, measure.name});
    for (size_t turn = 0; turn < kRuns; ++turn) {
        const Run floor = runApart(kFloor, measure);
        floors.at(turn) = floor.milliseconds;
        floorPeak = std::max(floorPeak, floor.megabytes);
        const Run run = runApart(kOurs, measure);
        ours.at(turn) = run.milliseconds;
        peak = std::max(peak, run.megabytes);
    }
    const double ratio = median(ours) / median(floors);
    const bool met = ratio <= measure.limit && (measure.plants[0] != kBigPlant || peak <= kMegabytesLimit);
    const QString line = QString("%1 %2 %3 %4 %5 %6%7")
                             .arg(measure.name)
                             .arg(median(ours), 0, 'f', 1)
                             .arg(median(floors), 0, 'f', 1)
                             .arg(ratio, 0, 'f', 2)
                             .arg(peak)
                             .arg(floorPeak)
                             .arg(met ? "" : " over");
    std::puts(qPrintable(line));
    std::fflush(stdout);
    return met;
}

int usage() {
    std::fputs("usage: faena-bench [NAME...]\nThe plants are made in $FAENA_HOME. NAME is one of:\n", stderr);
    for (const Measure& measure : kMeasures)
        std::fprintf(stderr, "  %s\n", measure.name);
    return kBadUsage;
}

int run(const QStringList& arguments) {
    if (const Measure* measure = findMeasure(arguments.value(1)); measure && arguments[0] == kPrepare) {
        const NoBoxes noBoxes;
        if (measure->prepare)
            measure->prepare();
        return EXIT_SUCCESS;
    }
    if (const Measure* measure = findMeasure(arguments.value(1));
        measure && (arguments[0] == kOurs || arguments[0] == kFloor)) {
        runHere(arguments[0] == kOurs ? measure->ours : measure->floor);
        return EXIT_SUCCESS;
    }
    if (!std::ranges::all_of(arguments, findMeasure))
        return usage();
    bool allMet = true;
    for (const Measure& measure : kMeasures) {
        if (arguments.isEmpty() || arguments.contains(measure.name))
            allMet = report(measure) && allMet;
    }
    return allMet ? EXIT_SUCCESS : EXIT_FAILURE;
}

} // namespace

int main(int argc, char** argv) {
    // Offscreen, on a screen the size of the plant's desktops, on which every screen opens at its own size; the
    // processes of the runs inherit it.
    std::optional<QTemporaryFile> screen;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        screen.emplace(QDir::tempPath() + "/faena-bench-screen-XXXXXX.json");
        if (!screen->open() || screen->write(kDesktop) != static_cast<qint64>(qstrlen(kDesktop)) || !screen->flush()) {
            std::fputs("cannot write the offscreen screen's settings\n", stderr);
            return EXIT_FAILURE;
        }
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(screen->fileName()));
    }
    const Application application(argc, argv);
    int status = EXIT_FAILURE;
    try {
        status = run(QCoreApplication::arguments().mid(1));
    } catch (const Error& error) {
        std::fprintf(stderr, "%s\n", qPrintable(error.description()));
    } catch (const ProgramEnd&) {
        // The program was told to end, and has said why.
    }
    // A side or a preparation run alone, as under a profiler, saves a user of its own too; so does a run that failed.
    try {
        forgetUsers();
    } catch (const Error& error) {
        std::fprintf(stderr, "%s\n", qPrintable(error.description()));
        status = EXIT_FAILURE;
    }
    return status;
}
