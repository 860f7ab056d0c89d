// A scale for trying the packing screen without one. It takes its orders from standard input, one a line.

#include "platform/text/Error.h"
#include "platform/text/Regional.h"
#include "scale-simulator/SimulatedScale.h"

#include <QCoreApplication>

#include <unistd.h>

#include <array>
#include <cstdio>

namespace {

constexpr auto kHelp = "Type the kilos on the scale (12,5), or: silent, garbled, short. Ctrl+D unplugs it.\n";

void obey(SimulatedScale& scale, const QString& order) {
    if (const auto kilos = regional::parseNumber(order))
        scale.load(*kilos);
    else if (order == "silent")
        scale.answerWith({});
    else if (order == "garbled")
        scale.answerWith("\xF8q1\x9C~73#\r");
    else if (order == "short")
        scale.answerWith("\x02"
                         "0001");
    else
        std::fputs(kHelp, stderr);
}

int run() {
    SimulatedScale scale;
    std::printf("export FAENA_COM1=%s\n", qPrintable(scale.device()));
    std::fflush(stdout);
    std::fputs(kHelp, stderr);

    QByteArray typed;
    const QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, &input, [&] {
        std::array<char, 256> chunk{};
        const ssize_t size = read(STDIN_FILENO, chunk.data(), chunk.size());
        if (size <= 0)
            return QCoreApplication::quit();
        QByteArrayList lines = typed.append(chunk.data(), size).split('\n');
        typed = lines.takeLast();
        for (const QByteArray& line : std::as_const(lines))
            obey(scale, QString::fromUtf8(line).trimmed());
    });
    return QCoreApplication::exec();
}

} // namespace

int main(int argc, char** argv) {
    const QCoreApplication application(argc, argv);
    try {
        return run();
    } catch (const Error& error) {
        std::fprintf(stderr, "%s\n", qPrintable(error.description()));
        return EXIT_FAILURE;
    }
}
