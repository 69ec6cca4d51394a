// JSON exchange of a full codeplug (500000 database entries, 10000 contacts, 4000 channels, every
// list full). Each figure is printed as a ratio to a baseline measured in the same run, alternating
// the two: the export to writing the same files as a save writes them (and, beside it, to the
// contact database's table file alone); the import of the whole
// set to a fast JSON parser (simdjson where the build found it, else Qt's) parsing every row line of
// every table file of the set, after a table-driven conversion from the files' code page to UTF-8,
// with each file read into a buffer kept for the run; and, where python3 is present, to Python's
// json module parsing the same lines, run in turn with the import.
#include "exchange/json/export_worker.h"
#include "exchange/json/import_worker.h"
#include "model/codeplug.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>

#include "bench_support.h"

#include <array>

#ifdef TZ_BENCH_SIMDJSON
#include <simdjson.h>
#endif

namespace {

// Python's json module parsing every row line of the given files.
constexpr const char* kPythonJson =
    "import json,sys,time\n"
    "t=time.perf_counter()\n"
    "n=0\n"
    "for p in sys.argv[1].split('|'):\n"
    "    with open(p,encoding='cp1252') as f:\n"
    "        n+=sum(1 for l in f if len(l)>4 and json.loads(l))\n"
    "print((time.perf_counter()-t)*1000)\n";

// Code page 1252 to UTF-8: the bytes of each character.
struct Utf8Table {
    std::array<std::array<char, 4>, 256> bytes{};
    std::array<uint8_t, 256> length{};
    Utf8Table() {
        // 0x80..0x9F differ from Latin-1; the five unassigned ones stay as their own code.
        static constexpr char16_t high[32] = {0x20AC, 0x81,   0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                              0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x8D,   0x017D, 0x8F,
                                              0x90,   0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                              0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x9D,   0x017E, 0x0178};
        for (int b = 0; b < 256; ++b) {
            const char16_t c = b >= 0x80 && b < 0xA0 ? high[b - 0x80] : static_cast<char16_t>(b);
            auto& out = bytes[static_cast<size_t>(b)];
            if (c < 0x80) {
                out[0] = static_cast<char>(c);
                length[static_cast<size_t>(b)] = 1;
            } else if (c < 0x800) {
                out[0] = static_cast<char>(0xC0 | (c >> 6));
                out[1] = static_cast<char>(0x80 | (c & 0x3F));
                length[static_cast<size_t>(b)] = 2;
            } else {
                out[0] = static_cast<char>(0xE0 | (c >> 12));
                out[1] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
                out[2] = static_cast<char>(0x80 | (c & 0x3F));
                length[static_cast<size_t>(b)] = 3;
            }
        }
    }
};

constexpr size_t Padding = 64;   // what simdjson may read past a line's end

// The baseline of the import: every table file read into a kept buffer, converted to UTF-8 into
// another, and each row line parsed (every member's value visited). Returns the rows parsed.
class ParseBaseline {
public:
    explicit ParseBaseline(QStringList files) : files_(std::move(files)) {}

    size_t Run() {
        size_t rows = 0;
        for (const QString& path : files_) {
            const size_t size = PlainRead(path);
            char* in = KeptBuffer(size + Padding);   // the slack of the kept buffer: no new memory
            char* text = in;
            size_t n = size;
            if (HasHighBytes(in, size)) {
                // Only a file with characters above ASCII is converted, into a second kept buffer.
                char* out = KeptBuffer(3 * size + Padding, 1);
                n = 0;
                for (size_t i = 0; i < size; ++i) {
                    const auto b = static_cast<uint8_t>(in[i]);
                    if (b < 0x80) {
                        out[n++] = static_cast<char>(b);
                    } else {
                        std::memcpy(out + n, table_.bytes[b].data(), 4);
                        n += table_.length[b];
                    }
                }
                text = out;
            }
            std::memset(text + n, 0, Padding);
            const char* out = text;
            for (size_t at = 0; at < n;) {
                const char* end = static_cast<const char*>(std::memchr(out + at, '\n', n - at));
                const size_t stop = end ? static_cast<size_t>(end - out) : n;
                size_t len = stop - at;
                if (len && out[at + len - 1] == '\r') --len;
                if (len > 2) rows += ParseLine(out + at, len);
                at = stop + 1;
            }
        }
        return rows;
    }

private:
    static bool HasHighBytes(const char* p, size_t size) {
        uint64_t any = 0;
        size_t i = 0;
        for (; i + 8 <= size; i += 8) {
            uint64_t w;
            std::memcpy(&w, p + i, 8);
            any |= w;
        }
        for (; i < size; ++i) any |= static_cast<uint8_t>(p[i]);
        return (any & 0x8080808080808080ULL) != 0;
    }

#ifdef TZ_BENCH_SIMDJSON
    size_t ParseLine(const char* line, size_t len) {
        simdjson::dom::element doc;
        if (parser_.parse(reinterpret_cast<const uint8_t*>(line), len, false).get(doc)) return 0;
        simdjson::dom::object object;
        if (doc.get(object)) return 0;
        size_t chars = 0;
        for (auto field : object) {
            std::string_view value;
            if (!field.value.get(value)) chars += value.size();
        }
        benchmark::DoNotOptimize(chars);
        return 1;
    }
    simdjson::dom::parser parser_;
#else
    size_t ParseLine(const char* line, size_t len) {
        const QJsonDocument doc = QJsonDocument::fromJson(QByteArray::fromRawData(line, static_cast<qsizetype>(len)));
        if (!doc.isObject()) return 0;
        qsizetype chars = 0;
        for (const QJsonValue& v : doc.object()) chars += v.toString().size();
        benchmark::DoNotOptimize(chars);
        return 1;
    }
#endif
    QStringList files_;
    Utf8Table table_;
};

}   // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    BenchFolder folder;
    StartWithDefaultCodeplug();
    std::unique_ptr<Codeplug> work = Codeplug::Create();
    *work = Cur();
    FillFullCodeplug(*work);
    const QString index = folder.file("set.LSTJ");
    const QString table = folder.file("RxContacts.json");
    const QString plainPath = folder.file("plain.json");
#ifdef TZ_BENCH_SIMDJSON
    const char* parserName = "simdjson";
#else
    const char* parserName = "Qt's JSON parser";
    std::printf("simdjson was not found when building: the baseline parser is Qt's\n");
#endif

    auto exportOnce = [&] { Check(ExportJson(*work, 0, index).ok, "the export"); };
    QStringList files;
    {
        ExportHooks hooks;
        int steps = 0;
        hooks.progress = [&](int, int) { ++steps; };
        ExportResult result;
        const double ms = TimeMs([&] { result = ExportJson(*work, 0, index, {}, hooks); });
        Check(result.ok, "the export");
        for (const QString& f : result.files) files << QFileInfo(QDir(folder.file(QString())), f).absoluteFilePath();
        std::printf("first export %.1f ms, %d progress steps, %lld table files\n", ms, steps,
                    static_cast<long long>(files.size()));
    }
    qint64 setBytes = 0;
    for (const QString& f : files) {
        Check(QFileInfo::exists(f), "a table file of the export");
        setBytes += QFileInfo(f).size();
    }
    QFile file(table);
    Check(file.open(QIODevice::ReadOnly), "reading the contact database file");
    const QByteArray bytes = file.readAll();
    file.close();
    std::printf("whole set JSON: %.1f MB, of it the contact database %.1f MB\n", setBytes / (1024.0 * 1024.0),
                bytes.size() / (1024.0 * 1024.0));

    // The same bytes written as a save writes them, file by file: each table file beside the set's.
    std::vector<std::pair<QString, QByteArray>> setFiles;
    const QStringList written = QStringList(files) << index;
    for (const QString& f : written) {
        QFile in(f);
        Check(in.open(QIODevice::ReadOnly), "reading a file of the export");
        setFiles.emplace_back(folder.file(QStringLiteral("plain-") + QFileInfo(f).fileName()), in.readAll());
    }
    const auto writeSet = [&] {
        for (const auto& [path, fileBytes] : setFiles) Check(PlainSave(path, fileBytes), "the plain save");
    };
    const auto [exportMs, writeMs] =
        MedianPair(3, exportOnce, [&] { Check(PlainSave(plainPath, bytes), "the plain save"); });
    PrintRatio("export of the whole set", exportMs, "write+fdatasync+rename of the database file", writeMs);
    const auto [exportSetMs, writeSetMs] = MedianPair(5, exportOnce, writeSet);
    PrintRatio("export of the whole set", exportSetMs, "the same files written as a save writes them", writeSetMs);
    PrintRowMs("JSON export of the whole set", exportSetMs, "the same bytes written file by file (fdatasync, rename)",
               writeSetMs, "<= 8x");

    std::unique_ptr<Codeplug> target = Codeplug::Create();
    *target = Cur();
    auto importOnce = [&] {
        const ImportResult result = ImportJson(*target, index);
        if (!result.clean()) std::fprintf(stderr, "%s\n", qPrintable(ProblemLines(result, 5)));
        Check(result.clean(), "the import");
    };
    std::printf("first import %.1f ms\n", TimeMs(importOnce));
    int32_t differing = 0;
    for (int32_t i = 0; i < work->RX_Contacts.size(); ++i)
        differing += !(target->RX_Contacts[i] == work->RX_Contacts[i]);
    Check(differing == 0, "the round trip of every contact");

    ParseBaseline parse(files);
    const size_t rows = parse.Run();
    std::printf("%s parses %zu row lines of the set\n", parserName, rows);
    Check(rows >= 500000, "the baseline parse of the row lines");
    const auto [importMs, parseMs] =
        MedianPair(5, importOnce, [&] { Check(parse.Run() == rows, "the baseline parse"); });
    PrintRatio("import of the whole set", importMs, parserName, parseMs);
    PrintRowMs("JSON import of the whole set", importMs,
               (QByteArray(parserName) + " parsing the same lines (via a UTF-8 table)").constData(), parseMs, "<= 3x");

    const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"));
    if (python.isEmpty()) {
        std::printf("python3 not found: no comparison with its json module\n");
        return 0;
    }
    const auto [importMs2, pyMs] =
        MedianPair(3, importOnce, [&] { return PythonMs(python, kPythonJson, files.join('|')); });
    if (pyMs > 0) PrintRatio("import of the whole set", importMs2, "python json parsing the same lines", pyMs);
    return 0;
}
