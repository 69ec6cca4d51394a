// Start-up of the program to its main window, against an empty Qt main window started the same way:
// each is a fresh process of this executable, timed from its start to its exit, which it takes as
// soon as its window has been shown and painted. With a data file holding the full contact
// database as the last file, the window comes first and the file opens after it: both moments are
// timed.
#include "files/scratch_set.h"
#include "model/codeplug.h"
#include "app/program_state.h"
#include "app/bands.h"
#include "app/system_probes.h"
#include "files/data_file_io.h"
#include "model/default_codeplug.h"
#include "model/table_sets.h"
#include "platform/ini.h"
#include "ui/main/frmMain.h"
#include "ui/main/main_hooks.h"
#include "ui/main/startup.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QMainWindow>
#include <QProcess>
#include "bench_support.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <sys/resource.h>

namespace {

// Leaves at once, without tearing down what a real run would keep until the user closes it.
[[noreturn]] void Done() {
    std::fflush(stdout);
    std::_Exit(0);
}

void Painted(QWidget& window) {
    window.show();
    window.repaint();
    QApplication::processEvents();
}

int EmptyWindow(int argc, char** argv) {
    QApplication app(argc, argv);
    QMainWindow window;
    window.resize(1200, 800);
    Painted(window);
    Done();
}

// The program's start as main.cpp runs it, in the folder given; leaves when the window is shown
// (or, with `loaded`, when start-up has also opened the last file).
int Program(int argc, char** argv, const QString& folder, bool loaded) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("TZ6240II"));
    BenchFolder silent;   // message boxes answered at once
    AppPaths::SetProgramFolder(QFileInfo(QStringLiteral(__FILE__)).dir().absoluteFilePath(QStringLiteral("../resources")));
    AppPaths::SetWritableFolder(folder);
    frmMain* window = nullptr;
    StartupServices services = DefaultStartupServices(BenchReporter());
    services.ShowMainWindow = [&] {
        window = new frmMain(BenchReporter());
        ConnectMainWindowHooks(*window);
        window->resize(1200, 800);
        Painted(*window);
        if (!loaded) Done();
    };
    Main(services, BenchReporter());
    Done();
}

// Processor time (user and system) of the children that have ended, in ms.
double ChildrenCpuMs() {
    rusage u{};
    getrusage(RUSAGE_CHILDREN, &u);
    const auto ms = [](const timeval& t) { return t.tv_sec * 1000.0 + t.tv_usec / 1000.0; };
    return ms(u.ru_utime) + ms(u.ru_stime);
}

// Runs this executable with the arguments n times, alternating with the baseline, and prints the
// median wall time and, as the machine may be shared, the median processor time of each against
// the baseline's.
void Compare(const char* what, int n, const QStringList& subject, const QStringList& baseline) {
    std::vector<double> cpu[2];
    const auto run = [](const QStringList& args, std::vector<double>& cpuTimes) {
        const double before = ChildrenCpuMs();
        QProcess p;
        p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p.start(QCoreApplication::applicationFilePath(), args);
        if (!p.waitForFinished(120000) || p.exitCode() != 0) {
            std::fprintf(stderr, "%s failed\n", qPrintable(args.join(' ')));
            std::exit(1);
        }
        cpuTimes.push_back(ChildrenCpuMs() - before);
    };
    const auto [wall, wallBase] = MedianPair(n, [&] { run(subject, cpu[0]); }, [&] { run(baseline, cpu[1]); });
    PrintRatio((QString::fromLatin1(what) + QStringLiteral(", wall")).toLatin1().constData(), wall,
               "empty Qt main window", wallBase);
    PrintRatio((QString::fromLatin1(what) + QStringLiteral(", processor")).toLatin1().constData(), Median(cpu[0]),
               "empty Qt main window", Median(cpu[1]));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc >= 2 && std::strcmp(argv[1], "--empty-window") == 0) return EmptyWindow(1, argv);
    if (argc >= 3 && std::strcmp(argv[1], "--program") == 0) return Program(1, argv, QString::fromLocal8Bit(argv[2]), false);
    if (argc >= 3 && std::strcmp(argv[1], "--program-loaded") == 0)
        return Program(1, argv, QString::fromLocal8Bit(argv[2]), true);

    QCoreApplication app(argc, argv);
    QTemporaryDir empty;
    QTemporaryDir full;
    {
        // A data file with every database entry in use, as the last file of the second folder.
        BenchFolder silent;
        Program().SysLcidText = QStringLiteral("409");
        InitModelConstants();
        AllocateTableSets();
        InitData(BenchReporter());
        for (int32_t i = 0; i < Cur().RX_Contacts.size(); ++i) FillTypicalContact(Cur().RX_Contacts[i], i);
        CurrentFileName = full.filePath(QStringLiteral("full.rdt"));
        if (!SaveFileData(CurrentFileName, *FilesScratchSet(), BenchReporter())) {
            std::fprintf(stderr, "the data file could not be saved\n");
            return 1;
        }
        QDir(full.path()).mkpath(QStringLiteral("language"));
        if (!WritePrivateProfileString("language", "LastFile", CurrentFileName,
                                       full.filePath(QStringLiteral("language/mysetup.ini")))) {
            std::fprintf(stderr, "the settings file could not be written\n");
            return 1;
        }
        std::printf("last file with the full contact database: %.1f MB\n",
                    QFileInfo(CurrentFileName).size() / (1024.0 * 1024.0));
    }
    const QStringList baseline{QStringLiteral("--empty-window")};
    Compare("start-up to window shown", 7, {QStringLiteral("--program"), empty.path()}, baseline);
    Compare("  the same, full last file", 7, {QStringLiteral("--program"), full.path()}, baseline);
    Compare("  full last file loaded", 5, {QStringLiteral("--program-loaded"), full.path()}, baseline);
    return 0;
}
