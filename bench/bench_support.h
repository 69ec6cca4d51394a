#pragma once
// What the benchmarks share: a temporary program folder, silent message boxes, a contact of
// typical size, and the benchmark run itself.
#include "app/bands.h"
#include "app/lang_text.h"
#include "app/program_state.h"
#include "app/system_probes.h"
#include "model/codeplug.h"
#include "model/contact_records.h"
#include "model/default_channel.h"
#include "model/default_codeplug.h"
#include "model/table_sets.h"
#include "platform/app_paths.h"
#include "platform/reporter.h"

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <cstring>
#include <iterator>
#include <memory>
#include <type_traits>
#include <vector>

// Points the program and writable folders at a temporary folder for the benchmark's lifetime.
class BenchFolder {
public:
    BenchFolder() {
        AppPaths::SetProgramFolder(dir_.path());
        AppPaths::SetWritableFolder(dir_.path());
    }
    QString file(const QString& name) const { return dir_.filePath(name); }

private:
    QTemporaryDir dir_;
};

// Answers every message with its box's first button, silently (with TZ_BENCH_MESSAGES set, the
// texts go to stderr, to see why a step failed).
class SilentReporter : public Reporter {
public:
    MsgResult Show(const MsgRequest& request) override {
        if (!qEnvironmentVariableIsEmpty("TZ_BENCH_MESSAGES"))
            std::fprintf(stderr, "message: [%s] %s\n", qPrintable(request.title),
                         qPrintable(request.text.toHtmlEscaped()));
        return FirstButton(request.buttons);
    }
};
inline Reporter& BenchReporter() {
    static SilentReporter reporter;
    return reporter;
}

// Ends the benchmark with a message when a step it measures did not do its work.
inline void Check(bool ok, const char* what) {
    if (ok) return;
    std::fprintf(stderr, "%s failed\n", what);
    std::exit(1);
}

// The folder of the shipped resources (language files) in the source tree.
inline QString ResourcesFolder() { return QStringLiteral(TZ_BENCH_RESOURCES); }

// The shipped English texts (messages, CSV headers) as the program folder's; the writable folder
// stays where it is.
inline void UseEnglishTexts() {
    AppPaths::SetProgramFolder(ResourcesFolder());
    SetCurrentLanguage(1, QStringLiteral("english.ini"));
}

// The program's state after start-up: files in code page 1252, the table sets, the default codeplug.
inline void StartWithDefaultCodeplug() {
    Program().SysLcidText = QStringLiteral("409");
    InitModelConstants();
    AllocateTableSets();
    InitData(BenchReporter());
}

// A Python script's own timing of its work on a file: the script prints milliseconds; negative when
// it did not run.
inline double PythonMs(const QString& python, const char* script, const QString& path) {
    QProcess p;
    p.start(python, {QStringLiteral("-c"), QString::fromLatin1(script), path});
    if (!p.waitForFinished(120000) || p.exitCode() != 0) return -1;
    return p.readAllStandardOutput().trimmed().toDouble();
}

// --- Filled tables ---------------------------------------------------------------------------------

namespace bench_fill {

// A fixed mix of the entry number, so that neighbouring entries share no texts.
inline uint64_t Mix(uint64_t x) {
    x += 0x9E3779B97F4A7C15ULL;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ULL;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBULL;
    return x ^ (x >> 31);
}

template <size_t N>
const char* Pick(const char* const (&table)[N], uint64_t& h) {
    const char* t = table[h % N];
    h /= N;
    return t;
}

// Texts in ASCII, as the contact databases radios are loaded with hold them (the data file's
// compressed contacts keep 7-bit characters only).
inline constexpr const char* kFirst[] = {
    "Anna",  "Ben",    "Carla",  "David",  "Elena", "Frank", "Greta",  "Hans",     "Ines",  "Jan",
    "Karin", "Lars",   "Maria",  "Nils",   "Olga",  "Peter", "Rosa",   "Sven",     "Tina",  "Uwe",
    "Vera",  "Walter", "Yvonne", "Zoltan", "Andre", "Bjorn", "Jurgen", "Francois", "Jose",  "Raul",
    "Soren", "Mael",   "Mike",   "John",   "Paul",  "Susan", "Kenji",  "Yuki",     "Pavel", "Ivan",
    "Marek", "Tomasz", "Luca",   "Giulia", "Pedro", "Ana",   "Erik",   "Ingrid",   "Ahmet", "Mehmet",
    "Chris", "Dana",   "Ed",     "Flo",    "Gus",   "Hal",   "Ida",    "Jo"};
inline constexpr const char* kLast[] = {
    "Schmidt",  "Novak",        "Rossi",      "Garcia",  "Smith",   "Jones",    "Dubois",   "Nielsen",
    "Kowalski", "Horvat",       "Jansen",     "Peeters", "Muller",  "Gonzalez", "Lopez",    "Andersson",
    "Virtanen", "Papadopoulos", "Silva",      "Costa",   "Sato",    "Tanaka",   "Kim",      "Nguyen",
    "Brown",    "Wilson",       "Taylor",     "Moreau",  "Lambert", "Fischer",  "Weber",    "Wagner",
    "Becker",   "Hoffmann",     "Schafer",    "Koch",    "Bauer",   "Richter",  "Klein",    "Wolf",
    "Neumann",  "Schwarz",      "Zimmermann", "Braun",   "Kruger",  "Hofmann",  "Hartmann", "Lange"};
inline constexpr const char* kCity[] = {
    "Berlin",    "Hamburg",  "Munchen",   "Koln",      "Frankfurt", "Stuttgart", "Dusseldorf", "Leipzig",  "Dresden",
    "Hannover",  "Nurnberg", "Bremen",    "Wien",      "Graz",      "Zurich",    "Geneve",     "Lyon",     "Marseille",
    "Toulouse",  "Bordeaux", "Madrid",    "Sevilla",   "Malaga",    "Lisboa",    "Porto",      "Roma",     "Milano",
    "Napoli",    "Torino",   "Praha",     "Brno",      "Warszawa",  "Krakow",    "Gdansk",     "Budapest", "Amsterdam",
    "Rotterdam", "Utrecht",  "Antwerpen", "Gent",      "Kobenhavn", "Aarhus",    "Oslo",       "Bergen",   "Stockholm",
    "Goteborg",  "Malmo",    "Helsinki",  "Tampere",   "Dublin",    "Cork",      "Manchester", "Leeds",    "Glasgow",
    "Boston",    "Denver",   "Phoenix",   "Seattle",   "Austin",    "Toronto",   "Montreal",   "Osaka",    "Sapporo",
    "Sydney",    "Perth",    "Auckland",  "Sao Paulo", "Bogota"};
inline constexpr const char* kProv[] = {
    "Bayern",     "Hessen",    "Sachsen",  "Niedersachsen", "Brandenburg", "Thuringen", "Tirol",
    "Vorarlberg", "Bern",      "Ticino",   "Bretagne",      "Normandie",   "Provence",  "Cataluna",
    "Andalucia",  "Galicia",   "Toscana",  "Lombardia",     "Veneto",      "Sicilia",   "Morava",
    "Mazowsze",   "Pomorze",   "Zeeland",  "Limburg",       "Jylland",     "Skane",     "Uusimaa",
    "Munster",    "Yorkshire", "Kent",     "Texas",         "Ohio",        "Oregon",    "Colorado",
    "Ontario",    "Quebec",    "Hokkaido", "Kansai",        "Victoria",    "Waikato",   ""};
inline constexpr const char* kCountry[] = {
    "Germany",  "Austria",        "Switzerland",   "France",  "Spain",   "Portugal",  "Italy",       "Czech Republic",
    "Poland",   "Hungary",        "Netherlands",   "Belgium", "Denmark", "Norway",    "Sweden",      "Finland",
    "Ireland",  "United Kingdom", "United States", "Canada",  "Japan",   "Australia", "New Zealand", "Brazil",
    "Colombia", "Croatia",        "Slovenia",      "Greece",  "Turkey",  "Korea"};
// Call-sign prefixes in the order of kCountry.
inline constexpr const char* kPrefix[] = {"DL", "OE", "HB9", "F",  "EA", "CT", "I",  "OK", "SP", "HA",
                                          "PA", "ON", "OZ",  "LA", "SM", "OH", "EI", "G",  "K",  "VE",
                                          "JA", "VK", "ZL",  "PY", "HK", "9A", "S5", "SV", "TA", "HL"};
static_assert(std::size(kPrefix) == std::size(kCountry));
inline constexpr const char* kRemarks[] = {"",
                                           "",
                                           "",
                                           "",
                                           "Hotspot",
                                           "Repeater",
                                           "Club station",
                                           "Net control",
                                           "QRV 70cm",
                                           "Mobile",
                                           "Portable",
                                           "SOTA",
                                           "Contest",
                                           "Emergency net",
                                           "Home",
                                           "Duplex hotspot",
                                           "Simplex",
                                           "Digital only",
                                           "Also FM",
                                           "Weekend only"};

// Writes a Latin-1 text into a FixedText: padded with blanks, cut at its length.
template <class Text>
void Put(Text& field, const char* latin1) {
    field = latin1;
}

}   // namespace bench_fill

// Entry i in use, with texts as a real contact database holds them: a name, a call sign of the
// country, a city, a province, a country and sometimes a remark, all varying from entry to entry
// (each combination is drawn from the entry number); one in a thousand a friend.
inline void FillTypicalContact(ContactRecord& r, int32_t i) {
    using namespace bench_fill;
    uint64_t h = Mix(static_cast<uint64_t>(i));
    r.ID = i + 1;
    r.Valid = 1;
    r.Call_Type = 0;
    r.Code = 1000000 + i;
    char buf[64];
    const char* first = Pick(kFirst, h);
    const char* last = Pick(kLast, h);
    std::snprintf(buf, sizeof buf, "%s %s", first, last);
    Put(r.Name, buf);
    Put(r.City, Pick(kCity, h));
    const size_t country = h % std::size(kCountry);
    h /= std::size(kCountry);
    // Prefix, one digit, two or three letters: "DL1ABC", "HB9XY".
    const int suffixLength = 2 + static_cast<int>(h % 2);
    h /= 2;
    int n = std::snprintf(buf, sizeof buf, "%s%d", kPrefix[country], static_cast<int>(h % 10));
    h /= 10;
    for (int k = 0; k < suffixLength && n < 8; ++k, h /= 26) buf[n++] = static_cast<char>('A' + h % 26);
    buf[n] = '\0';
    Put(r.CallSign, buf);
    uint64_t hp = Mix(h);
    Put(r.Prov, Pick(kProv, hp));
    Put(r.Country, kCountry[country]);
    uint64_t hr = Mix(h + 1);
    const char* remark = Pick(kRemarks, hr);
    if (*remark && hr % 3 == 0) {
        std::snprintf(buf, sizeof buf, "%s %d", remark, static_cast<int>(hr / 3 % 100));
        Put(r.Remarks, buf);
    } else {
        Put(r.Remarks, remark);
    }
    r.MyFriend = i % 1000 == 0 ? 1 : 0;
}

// A full codeplug as users keep it: every database entry in use with varied texts, all 10000
// contact-list slots (radio IDs apart from the database's, every tenth a group), the 4000
// channels in use, named after repeaters, each calling a contact of the list, and every zone,
// scan list and RX group list full. Needs the default channel (InitData) for the channels.
inline void FillFullCodeplug(Codeplug& cp) {
    for (int32_t i = 0; i < cp.RX_Contacts.size(); ++i) FillTypicalContact(cp.RX_Contacts[i], i);
    for (int32_t i = 0; i < static_cast<int32_t>(cp.Contacts.size()); ++i) {
        ContactRecord& c = cp.Contacts[static_cast<size_t>(i)];
        FillTypicalContact(c, 700000 + i);
        // The list's names are unique: a call sign whose last three letters spell the slot number,
        // and the first name.
        const size_t country = bench_fill::Mix(static_cast<uint64_t>(i)) % std::size(bench_fill::kCountry);
        char sign[16], name[32];
        std::snprintf(sign, sizeof sign, "%s%d%c%c%c", bench_fill::kPrefix[country], i % 10, 'A' + i / 676 % 26,
                      'A' + i / 26 % 26, 'A' + i % 26);
        std::snprintf(name, sizeof name, "%s %s", sign, bench_fill::kFirst[i % std::size(bench_fill::kFirst)]);
        c.CallSign = sign;
        c.Name = name;
        c.Country = bench_fill::kCountry[country];
        c.ID = i + 1;
        c.Code = 2000000 + i;
        c.Call_Type = i % 10 == 0 ? 1 : 0;
        c.MyFriend = 0;
    }
    for (int32_t i = 0; i < Codeplug::Channels; ++i) {
        const double frequency = DefaultChannel.RX_Fre + (i - Codeplug::Channels / 2) * 0.00625;
        New_Channel_From_Default(cp, i + 1, frequency, static_cast<int16_t>(i % 3), i % 3 ? 5.0 : 0.0);
        ChannelData& ch = cp.ChannelDadas[static_cast<size_t>(i)];
        uint64_t h = bench_fill::Mix(static_cast<uint64_t>(i) + 900000);
        char buf[64];
        const char* city = bench_fill::Pick(bench_fill::kCity, h);
        std::snprintf(buf, sizeof buf, "%c%c%d %s", 'A' + static_cast<int>(h % 26), 'A' + static_cast<int>(h / 26 % 26),
                      i, city);   // the number keeps the names apart
        ch.Name = buf;
        ch.Call_ID = i % 10000;
    }
    // Every list full: zones of 250 channels, scan lists of 50 and RX group lists of 64 group calls,
    // each list with members of its own.
    for (size_t z = 0; z < cp.Zones.size(); ++z) {
        Zone& zone = cp.Zones[z];
        zone.Valid = 1;
        zone.CH_Count = static_cast<int16_t>(zone.CH_Index.size());
        for (size_t k = 0; k < zone.CH_Index.size(); ++k)
            zone.CH_Index[k] = static_cast<int16_t>((z * 97 + k * 16) % Codeplug::Channels);
        zone.CurWorkCH = zone.CH_Index[0];
        zone.CurWorkCH_Sub = zone.CH_Index[1];
        char name[32];
        std::snprintf(name, sizeof name, "%s %zu", bench_fill::kCity[z % std::size(bench_fill::kCity)], z + 1);
        zone.ZoneName = name;
    }
    for (size_t s = 0; s < cp.Scans.size(); ++s) {
        ScanList& scan = cp.Scans[s];
        ChannelList2& members = scan.ChannelList2;
        scan.Valid = 1;
        members.CH_Count = static_cast<int16_t>(members.CH_Index.size());
        for (size_t k = 0; k < members.CH_Index.size(); ++k)
            members.CH_Index[k] = static_cast<int16_t>((s * 31 + k * 80) % Codeplug::Channels);
        char name[32];
        std::snprintf(name, sizeof name, "Scan %zu", s + 1);
        scan.Name = name;
    }
    for (size_t g = 0; g < cp.GCall_List.size(); ++g) {
        GCall& group = cp.GCall_List[g];
        group.Valid = 1;
        group.G_Count = static_cast<int16_t>(group.G_Call.size());
        for (size_t k = 0; k < group.G_Call.size(); ++k)   // every tenth contact is a group call
            group.G_Call[k] = static_cast<int32_t>((g * group.G_Call.size() + k) * 10 % cp.Contacts.size());
        char name[48];
        std::snprintf(name, sizeof name, "RX group %zu", g + 1);
        group.G_Name = name;
    }
}

inline int RunBenchmarks(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

// --- Figures as ratios to a baseline measured in the same run --------------------------------------

// Wall-clock milliseconds of one call.
template <class F>
double TimeMs(F&& f) {
    const auto start = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// The milliseconds of one run: a callable that returns a double has timed itself (a child process,
// a script), any other is timed here.
template <class F>
double RunMs(F&& f) {
    if constexpr (std::is_same_v<std::invoke_result_t<F&>, double>) {
        return f();
    } else {
        return TimeMs(f);
    }
}

// Processor milliseconds the process has used so far, on all its threads.
inline double ProcessCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_nsec) / 1e6;
}

inline double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// Runs subject and baseline alternately n times, the one first on even rounds and the other first
// on odd ones, so that both see the same load and neither always follows the other (whose caches
// and freed memory it would inherit); returns their medians.
template <class Subject, class Baseline>
std::pair<double, double> MedianPair(int n, Subject&& subject, Baseline&& baseline) {
    std::vector<double> a, b;
    for (int i = 0; i < n; ++i) {
        if (i % 2 == 0) {
            a.push_back(RunMs(subject));
            b.push_back(RunMs(baseline));
        } else {
            b.push_back(RunMs(baseline));
            a.push_back(RunMs(subject));
        }
    }
    return {Median(a), Median(b)};
}

inline void PrintRatio(const char* what, double ms, const char* baseline, double baseMs) {
    std::printf("%-44s %8.1f ms  %6.2fx  %s (%.1f ms)\n", what, ms, baseMs > 0 ? ms / baseMs : 0.0, baseline, baseMs);
    std::fflush(stdout);
}

// One row of the summary table that bench.sh gathers from every benchmark's output: the lines that
// start with "| ". `aim` is the ratio (or figure) the row should reach; `note` says more about the
// baseline (a first-touch figure beside it, say).
inline void PrintRow(const char* operation, const char* now, const char* baseline, const char* base, const char* ratio,
                     const char* aim, const char* note = "") {
    std::printf("| %s | %s | %s: %s | %s | %s |%s%s\n", operation, now, baseline, base, ratio, aim, *note ? " " : "",
                note);
    std::fflush(stdout);
}
inline void PrintRowMs(const char* operation, double ms, const char* baseline, double baseMs, const char* aim,
                       const char* note = "") {
    char now[32], base[32], ratio[32];
    std::snprintf(now, sizeof now, "%.1f ms", ms);
    std::snprintf(base, sizeof base, "%.1f ms", baseMs);
    std::snprintf(ratio, sizeof ratio, "%.2fx", baseMs > 0 ? ms / baseMs : 0.0);
    PrintRow(operation, now, baseline, base, ratio, aim, note);
}

// A buffer kept for the whole run and touched once when it grows: a baseline that reads or copies
// into it pays no page faults, as the subject's tables (allocated once, reused) pay none after
// their first use either.
inline char* KeptBuffer(size_t size, int slot = 0) {
    static std::vector<char> buffers[4];
    std::vector<char>& b = buffers[slot];
    if (b.size() < size) {
        b.assign(size + 4096, '\0');   // every page written now, with slack for a parser's padding
    }
    return b.data();
}

// The baselines of the data files: the file's bytes read whole, and written the way a save writes
// them (a temporary file beside the target, fdatasync, rename over the target).
//
// Reads the file whole into the kept buffer, or with `fresh` into memory fresh from the system,
// which above 32 MB pays a page fault per 4 KiB (what a reader that allocates per call pays: it is
// printed beside the kept-buffer figure, never used as a baseline). Returns the bytes read.
inline size_t ReadWhole(const QString& path, bool fresh) {
    const int fd = ::open(path.toLocal8Bit().constData(), O_RDONLY);
    if (fd < 0) return 0;
    struct stat st {};
    ::fstat(fd, &st);
    const auto size = static_cast<size_t>(st.st_size);
    std::unique_ptr<char[]> own(fresh ? new char[size] : nullptr);
    char* to = fresh ? own.get() : KeptBuffer(size);
    size_t got = 0;
    while (got < size) {
        const ssize_t n = ::read(fd, to + got, size - got);
        if (n <= 0) break;
        got += static_cast<size_t>(n);
    }
    ::close(fd);
    benchmark::DoNotOptimize(to);
    return got;
}

// Read into the kept buffer: the fair baseline of a read.
inline size_t PlainRead(const QString& path) { return ReadWhole(path, false); }

// The median of n reads into fresh memory, for the note beside a read baseline.
inline double FreshReadMs(const QString& path, int n = 3) {
    std::vector<double> runs;
    for (int i = 0; i < n; ++i) runs.push_back(TimeMs([&] { ReadWhole(path, true); }));
    return Median(runs);
}

inline bool PlainSave(const QString& path, const QByteArray& bytes) {
    const QByteArray temp = (path + QStringLiteral(".plain")).toLocal8Bit();
    const int fd = ::open(temp.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) return false;
    qsizetype put = 0;
    while (put < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + put, static_cast<size_t>(bytes.size() - put));
        if (n <= 0) break;
        put += n;
    }
    const bool ok = put == bytes.size() && ::fdatasync(fd) == 0;
    ::close(fd);
    return ok && ::rename(temp.constData(), path.toLocal8Bit().constData()) == 0;
}
