// The import's reading of files made to be expensive, each at two sizes, the second
// twice the first: a cost that grows with the file shows as a ratio of about 2, one
// that grows faster as 4 or more. Beside them the same reading of a birthday calendar
// as the app exports it and of a plain contacts file, one pass over the bytes of each
// input as the floor any reading pays, and the duplicate check of the preview over as
// many saved people as found ones. After the table, each input's peak memory while
// read, in a child of its own, above what the input itself takes.
#include "peoplefiles/birthday_calendar.h"
#include "peoplefiles/import_preview_model.h"
#include "peoplefiles/people_import.h"

#include "ratio_main.h"

#include <QTimeZone>

#include <malloc.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace kestova;

const QDate kToday(2026, 12, 17);
constexpr qsizetype kMiB = 1 << 20;

QByteArray repeatedTo(QByteArrayView head, QByteArrayView piece, QByteArrayView tail,
                      qsizetype size)
{
    QByteArray bytes;
    bytes.reserve(size + piece.size() + head.size() + tail.size());
    bytes.append(head);
    while (bytes.size() + tail.size() < size)
        bytes.append(piece);
    bytes.append(tail);
    return bytes;
}

// Components inside components, half the file opening them and half closing them.
QByteArray nestedComponents(qsizetype size)
{
    const qsizetype depth = size / (sizeof "BEGIN:X-A\n" + sizeof "END:X-A\n" - 2);
    QByteArray bytes("BEGIN:VCALENDAR\n");
    bytes.reserve(size + 64);
    for (qsizetype i = 0; i < depth; ++i)
        bytes.append("BEGIN:X-A\n");
    for (qsizetype i = 0; i < depth; ++i)
        bytes.append("END:X-A\n");
    bytes.append("END:VCALENDAR\n");
    return bytes;
}

// One quoted-printable line continued by soft breaks before its colon.
QByteArray softBreaks(qsizetype size)
{
    return repeatedTo("BEGIN:VCARD\nNOTE;ENCODING=QUOTED-PRINTABLE=\n", "a=\n", "b\nEND:VCARD\n",
                      size);
}

QByteArray foldedLine(qsizetype size)
{
    return repeatedTo("BEGIN:VCARD\nFN:Ana\nNOTE:x", "\n y", "\nBDAY:1990-05-04\nEND:VCARD\n",
                      size);
}

QByteArray notAnyKind(qsizetype size)
{
    return repeatedTo({}, "a\n", {}, size);
}

// Birthdays as the app writes them (libical's layout), the events repeated.
QByteArray birthdayCalendar(qsizetype size)
{
    QList<SavedPerson> people;
    for (int i = 0; i < 100; ++i)
        people.append({QStringLiteral("0b6c9a52-2f4d-4b8e-9a7e-%1").arg(i, 12, 10, QChar(u'0')),
                       QStringLiteral("Person %1").arg(i), QDate(1950, 1, 1).addDays(i * 97)});
    const QByteArray file
        = exportBirthdayCalendar(people, QStringLiteral("%1's birthday"),
                                 QDateTime(QDate(2026, 12, 17), QTime(9, 30), QTimeZone::utc()));
    const qsizetype first = file.indexOf("BEGIN:VEVENT");
    const qsizetype end = file.lastIndexOf("END:VCALENDAR");
    return repeatedTo(file.first(first), file.sliced(first, end - first), file.sliced(end), size);
}

QByteArray contacts(qsizetype size)
{
    return repeatedTo({},
                      "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Lina Haddad\r\nN:Haddad;Lina;;;\r\n"
                      "TEL;TYPE=cell:+1 555 0100\r\nBDAY:1990-05-04\r\nEND:VCARD\r\n",
                      {}, size);
}

struct Input {
    const char *name;
    QByteArray (*make)(qsizetype size);
    bool ok; // whether the file imports, or fails with its one message
};

const Input kInputs[] = {
    {"NestedComponents", nestedComponents, true},
    {"SoftBreaks", softBreaks, false},
    {"FoldedLine", foldedLine, true},
    {"NotAnyKind", notAnyKind, false},
    {"BirthdayCalendar", birthdayCalendar, true},
    {"Contacts", contacts, true},
};

[[noreturn]] void fail(const char *what)
{
    std::fprintf(stderr, "import_bench: %s\n", what);
    std::abort();
}

const QByteArray &inputOf(const Input &input, qsizetype size)
{
    static std::map<std::pair<std::string, qsizetype>, QByteArray> made;
    QByteArray &bytes = made[{input.name, size}];
    if (bytes.isEmpty())
        bytes = input.make(size);
    return bytes;
}

void Import(benchmark::State &state, const Input *input, qsizetype size)
{
    const QByteArray &bytes = inputOf(*input, size);
    for (auto _ : state) {
        const ImportResult result = importPeople(bytes, kToday);
        if (result.ok() != input->ok)
            fail(input->name);
        benchmark::DoNotOptimize(result.entries.size());
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
}

// The floor: one look at every byte, counting the line breaks.
void OnePass(benchmark::State &state, const Input *input, qsizetype size)
{
    const QByteArray &bytes = inputOf(*input, size);
    for (auto _ : state)
        benchmark::DoNotOptimize(bytes.count('\n'));
    state.SetBytesProcessed(state.iterations() * bytes.size());
}

// As many found people as saved ones, one birth date for all: the preview marks every
// row against the saved, and then again once they are imported.
void DuplicateCheck(benchmark::State &state, qsizetype people)
{
    ImportResult found;
    QList<SavedPerson> saved;
    for (qsizetype i = 0; i < people; ++i) {
        const QString name = QStringLiteral("Person %1").arg(i);
        found.entries.append({name, QDate(1980, 1, 1)});
        saved.append({QString::number(i), name.toUpper(), QDate(1980, 1, 1)});
    }
    for (auto _ : state) {
        ImportPreviewModel model;
        model.setResult(found);
        model.setExistingPeople(saved);
        if (model.checkedCount() != 0)
            fail("a saved person left checked");
    }
}

// The same person in every row of a file.
void InFileDuplicates(benchmark::State &state, qsizetype people)
{
    ImportResult found;
    for (qsizetype i = 0; i < people; ++i)
        found.entries.append({QStringLiteral("Lina Haddad"), QDate(1990, 5, 4)});
    for (auto _ : state) {
        ImportPreviewModel model;
        model.setResult(found);
        if (model.checkedCount() != 1)
            fail("a repeated person left checked");
    }
}

std::string sizeName(qsizetype bytes)
{
    return std::to_string(bytes / kMiB) + "MiB";
}

constexpr qsizetype kSmall = 1 * kMiB;
constexpr qsizetype kRows = 20000;

const bool registered = [] {
    for (const Input &input : kInputs) {
        const std::string name = input.name;
        for (const qsizetype size : {kSmall, 2 * kSmall}) {
            benchmark::RegisterBenchmark(("Import/" + name + "/" + sizeName(size)).c_str(), Import,
                                         &input, size)
                ->Unit(benchmark::kMillisecond);
            benchmark::RegisterBenchmark(("OnePass/" + name + "/" + sizeName(size)).c_str(),
                                         OnePass, &input, size)
                ->Unit(benchmark::kMillisecond);
        }
        const std::string small = name + "/" + sizeName(kSmall);
        const std::string large = name + "/" + sizeName(2 * kSmall);
        bench::compare("Import/" + large, "Import/" + small);
        bench::compare("Import/" + small, "OnePass/" + small);
    }
    for (const qsizetype rows : {kRows, 2 * kRows}) {
        benchmark::RegisterBenchmark(("DuplicateCheck/" + std::to_string(rows)).c_str(),
                                     DuplicateCheck, rows)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("InFileDuplicates/" + std::to_string(rows)).c_str(),
                                     InFileDuplicates, rows)
            ->Unit(benchmark::kMillisecond);
    }
    bench::compare("DuplicateCheck/" + std::to_string(2 * kRows),
                   "DuplicateCheck/" + std::to_string(kRows));
    bench::compare("InFileDuplicates/" + std::to_string(2 * kRows),
                   "InFileDuplicates/" + std::to_string(kRows));
    return true;
}();

// The process's resident and peak resident memory in bytes, from /proc/self/status.
std::pair<long long, long long> residentMemory()
{
    std::ifstream status("/proc/self/status");
    long long rss = -1, hwm = -1;
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmRSS:", 0) == 0)
            rss = std::stoll(line.substr(6)) * 1024;
        else if (line.rfind("VmHWM:", 0) == 0)
            hwm = std::stoll(line.substr(6)) * 1024;
    }
    return {rss, hwm};
}

// In a child, so that neither the benchmarks before nor the other inputs count: the
// input made and what making it freed given back, the peak reset (clear_refs 5), the
// import, then how far the peak rose above the resident memory before it. -1 when the
// kernel does not let the peak be reset.
long long importPeak(const Input &input, qsizetype size)
{
    int fds[2];
    if (::pipe(fds) != 0)
        return -1;
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(fds[0]);
        const QByteArray bytes = input.make(size);
        ::malloc_trim(0);
        long long rise = -1;
        std::ofstream reset("/proc/self/clear_refs");
        reset << "5" << std::flush;
        if (reset) {
            const long long before = residentMemory().first;
            const ImportResult result = importPeople(bytes, kToday);
            rise = result.ok() == input.ok ? residentMemory().second - before : -2;
        }
        if (::write(fds[1], &rise, sizeof rise) != sizeof rise)
            ::_exit(1);
        ::_exit(0);
    }
    ::close(fds[1]);
    long long rise = -1;
    if (child < 0 || ::read(fds[0], &rise, sizeof rise) != sizeof rise)
        rise = -1;
    ::close(fds[0]);
    if (child > 0)
        ::waitpid(child, nullptr, 0);
    return rise;
}

void printPeaks()
{
    std::printf("\nPeak memory while one input is read, above the input itself (a child each, "
                "VmHWM after clear_refs):\n");
    for (const Input &input : kInputs) {
        for (const qsizetype size : {25 * kMiB, 50 * kMiB}) {
            const std::string label = std::string(input.name) + "/" + sizeName(size);
            const long long rise = importPeak(input, size);
            if (rise == -2)
                std::printf("  %-28s wrong outcome\n", label.c_str());
            else if (rise < 0)
                std::printf("  %-28s not measured (no peak reset here)\n", label.c_str());
            else
                std::printf("  %-28s %8.1f MiB  %5.2f x the file\n", label.c_str(),
                            double(rise) / kMiB, double(rise) / double(size));
        }
    }
}

} // namespace

int main(int argc, char **argv)
{
    std::vector<char *> args = kestova::bench::withDefaultFlags(argc, argv);
    int count = int(args.size()) - 1;
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data()))
        return 1;
    kestova::bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    printPeaks();
    return 0;
}
