// Runs a libFuzzer target without libFuzzer (g++ has none): it replays every file of the corpus
// folders, then feeds mutations of them for the given number of seconds. The seed is fixed unless
// FUZZ_SEED is set, so that a run can be repeated; an input that breaks the target is written to
// the working folder as crash-<n> before the target aborts.
//
//   fuzz_readers <seconds> <corpus folder>...
#include <QByteArray>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

// Each input is handed to this function as a byte pointer and a length, as libFuzzer would hand
// it.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {
// Every mutation is cut to this many bytes, so repeated pieces cannot make an input grow without
// end.
constexpr qsizetype largestInput = 4096;

// Tokens the readers look for, so that mutations reach past the first checks.
const char* const tokens[] = {"e",
                              "E",
                              ",",
                              ".",
                              "-",
                              ":",
                              " ",
                              "\r",
                              "\n",
                              "\r\n",
                              "\"",
                              "'",
                              "<",
                              ">",
                              "=",
                              "  .  .    ",
                              "20.02.2024 13:00:00",
                              "45342,5416666667",
                              "1e999",
                              "<\xD0\x9F\xD0\xB0\xD0\xBC\xD1\x8F\xD1\x82\xD0\xBA\xD0\xB0 ",
                              "\xD0\xB8\xD0\xBC\xD1\x8F=\"",
                              "\xEF\xBB\xBF",
                              "\xD0",
                              "\xFF"};

// The input now under test, kept where the abort handler can reach it.
QByteArray currentInput;

void run(const QByteArray& input)
{
    currentInput = input;
    LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(input.constData()), size_t(input.size()));
}

// Runs on SIGABRT, which the target raises when a promise is broken. It saves currentInput and
// then lets the abort go on.
void keepCrashingInput(int)
{
    // The number in the name comes from the system generator, so the seeded sequence is untouched
    // and the run stays repeatable.
    QFile file(QStringLiteral("crash-%1").arg(QRandomGenerator::system()->generate()));
    if (file.open(QIODevice::WriteOnly)) {
        file.write(currentInput);
        std::fprintf(stderr, "the input is in %s\n", qPrintable(file.fileName()));
    }
}

QByteArray mutated(const QByteArray& original, const QList<QByteArray>& corpus, QRandomGenerator& random)
{
    QByteArray input = original;
    // Each mutation makes one to four changes.
    const int steps = 1 + int(random.bounded(4));
    for (int step = 0; step < steps; ++step) {
        // A position inside the input, or 0 when the input is empty: with size 5 it is 0 to 4.
        const qsizetype at = input.isEmpty() ? 0 : qsizetype(random.bounded(int(input.size())));
        switch (random.bounded(6)) {
        case 0:
            // Flips one of the byte's eight bits.
            if (!input.isEmpty())
                input[at] = char(input[at] ^ (1 << random.bounded(8)));
            break;
        case 1:
            input.insert(at, char(random.bounded(256)));
            break;
        case 2:
            // Removes 1 to min(8, bytes from at to the end): with size 5 and at = 3, one or two
            // bytes go.
            if (!input.isEmpty())
                input.remove(at, 1 + qsizetype(random.bounded(int(qMin<qsizetype>(8, input.size() - at)))));
            break;
        case 3:
            // Inserts a whole token that the readers look for.
            input.insert(at, tokens[random.bounded(int(std::size(tokens)))]);
            break;
        case 4: {
            // The corpus is never empty here, because main adds an empty input when no corpus file
            // was read.
            const QByteArray& other = corpus.at(random.bounded(int(corpus.size())));
            if (!other.isEmpty()) {
                const qsizetype from = qsizetype(random.bounded(int(other.size())));
                // Inserts a slice of another corpus file. Since from < size, the bound is at least
                // 1.
                input.insert(at, other.mid(from, 1 + qsizetype(random.bounded(int(other.size() - from)))));
            }
            break;
        }
        default:
            // Copies up to 16 bytes and inserts them 1 to 64 times somewhere in the input. A piece
            // taken near the end is shorter.
            if (!input.isEmpty()) {
                const QByteArray piece = input.mid(at, 1 + qsizetype(random.bounded(16)));
                input.insert(qsizetype(random.bounded(int(input.size()))),
                             piece.repeated(1 + random.bounded(64)));
            }
            break;
        }
    }
    return input.left(largestInput);
}
} // namespace

int main(int argc, char* argv[])
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s <seconds> <corpus folder>...\n", argv[0]);
        return 2;
    }
    // A text that is no number gives 0 seconds: the corpus is still replayed, but no mutation
    // runs.
    const int seconds = std::atoi(argv[1]);
    QList<QByteArray> corpus;
    for (int i = 2; i < argc; ++i) {
        const QDir folder(QString::fromLocal8Bit(argv[i]));
        for (const QString& name : folder.entryList(QDir::Files, QDir::Name)) {
            QFile file(folder.filePath(name));
            if (file.open(QIODevice::ReadOnly))
                corpus.append(file.readAll());
        }
    }
    // With no corpus file read there would be nothing to mutate, so mutation starts from one empty
    // input.
    if (corpus.isEmpty())
        corpus.append(QByteArray());

    // Set before the replay, so a corpus file that breaks the target is saved too.
    std::signal(SIGABRT, keepCrashingInput);
    for (const QByteArray& input : corpus)
        run(input);

    const QByteArray seedText = qgetenv("FUZZ_SEED");
    // The seed is fixed unless FUZZ_SEED gives one. It is printed at the end so the run can be
    // repeated.
    const quint32 seed = seedText.isEmpty() ? 20240224u : quint32(seedText.toUInt());
    QRandomGenerator random(seed);
    const QDeadlineTimer deadline(qint64(seconds) * 1000);
    long long runs = 0;
    while (!deadline.hasExpired()) {
        // Each run starts from a corpus file picked at random, never from an earlier mutation.
        run(mutated(corpus.at(random.bounded(int(corpus.size()))), corpus, random));
        ++runs;
    }
    std::printf("%lld inputs from %lld corpus files in %d s (seed %u), no broken promise\n", runs,
                static_cast<long long>(corpus.size()), seconds, seed);
    return 0;
}
