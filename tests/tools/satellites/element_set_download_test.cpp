// Downloads over HTTPS from a local server with a self-signed certificate: trusted and untrusted,
// certificates of a trusted authority for another host, expired or for clients only, error
// statuses, silence, cancel, the GP queries and the user's URL.
#include "tools/satellites/satellite_tool.h"

#include "sat_fixtures.h"
#include "support/temp_app_folder.h"
#include "tls_test_server.h"

#include <QEventLoop>
#include <QFile>
#include <QTimer>
#include <QUrlQuery>
#include <gtest/gtest.h>

namespace {

// The result of one download run; done tells whether finished arrived or StartDownload refused, so
// a run ended by the guard can be told apart.
struct Outcome {
    bool ok = false;
    QString error;
    bool done = false;
};

// Runs the tool's download to its end (a guard ends a hung run as a failure of the test).
Outcome RunDownload(SatelliteTool& tool, int source, const QString& url, MergeKind kind) {
    Outcome out;
    QEventLoop loop;
    // Connected before StartDownload, so a finished signal sent during the start call itself is
    // still caught.
    QObject::connect(&tool, &SatelliteTool::finished, &loop, [&](bool ok, MergeKind, const QString& error) {
        out = {ok, error, true};
        loop.quit();
    });
    QString why;
    // A refused start never reaches the loop; its reason is returned as the error.
    if (!tool.StartDownload(source, url, kind, why)) return {false, why, true};
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, &loop, &QEventLoop::quit);
    guard.start(60000);
    // Skip the loop if finished already arrived; otherwise exec would wait for the guard.
    if (!out.done) loop.exec();
    // Only the guard's timeout leaves done false.
    EXPECT_TRUE(out.done) << "the download never ended";
    return out;
}

// Members are built in declaration order: the folder first, then the server, then the tool. SetUp
// makes the tool trust the server's self-signed certificate and points both the daily URL and the
// GP host at the server.
class DownloadTest : public ::testing::Test {
protected:
    TempAppFolder folder;
    TlsTestServer server;
    SatelliteTool tool;

    void SetUp() override {
        ASSERT_TRUE(server.isListening());
        tool.Download().AddCaCertificates({TlsTestServer::Certificate()});
        tool.Sources().dailyUrl = server.Base() + "/tle/dailytle.txt";
        tool.Sources().gpHost = server.Base();
    }
};

TEST_F(DownloadTest, TrustedServerLoadsTheDailyFile) {
    // Only the daily file's path is served; any other request gets 404.
    server.handler = [](const QUrl& url) {
        return url.path() == "/tle/dailytle.txt" ? TlsTestServer::Answer{200, SatTestData("sgp4_sets.txt")}
                                                 : TlsTestServer::Answer{404, {}};
    };
    const Outcome o = RunDownload(tool, SatSourceDaily, {}, MergeKind::Full);
    ASSERT_TRUE(o.ok) << o.error.toStdString();
    EXPECT_TRUE(tool.TableLoaded());
    // Rows 9 and 10 show where the sets ended: row 9 holds VER 20413 and row 10 is unused.
    EXPECT_EQ(tool.Table()[9].TLE_Name.trimmed(), QStringLiteral("VER 20413"));
    EXPECT_FALSE(IsSatelliteRowInUse(tool.Table()[10]));
    // The scratch file keeps the exact bytes received.
    QFile scratch(tool.Download().ScratchFile());
    ASSERT_TRUE(scratch.open(QIODevice::ReadOnly));
    EXPECT_EQ(scratch.readAll(), SatTestData("sgp4_sets.txt"));
}

// Each case has its own tool, a 300 ms timeout so the silent server ends quickly, and a row 0
// named KEEP. A changed table is then visible against the copy taken before the run.
TEST_F(DownloadTest, FailuresChangeNoRow) {
    const struct {
        const char* what;
        bool trust;
        bool silent;
        int status;
        QByteArray body;
    } cases[] = {
        {"untrusted certificate", false, false, 200, SatTestData("sgp4_sets.txt")},
        {"404", true, false, 404, SatTestData("sgp4_sets.txt")},
        {"500", true, false, 500, {}},
        {"no element sets", true, false, 200, "<html>maintenance</html>\n"},
        {"silent server", true, true, 200, {}},
    };
    for (const auto& c : cases) {
        SatelliteTool t;
        if (c.trust) t.Download().AddCaCertificates({TlsTestServer::Certificate()});
        t.Download().SetTimeoutMs(300);
        t.Sources().dailyUrl = server.Base() + "/tle/dailytle.txt";
        t.Table()[0].TLE_Name = FixedField("KEEP", kSatNameLen);
        const auto before = std::make_unique<SatelliteTable>(t.Table());
        server.silent = c.silent;
        // Copied into locals and captured by value, because the handler stays in the server after
        // this iteration's case goes out of scope.
        const int status = c.status;
        const QByteArray body = c.body;
        server.handler = [status, body](const QUrl&) { return TlsTestServer::Answer{status, body}; };
        const Outcome o = RunDownload(t, SatSourceDaily, {}, MergeKind::Full);
        EXPECT_FALSE(o.ok) << c.what;
        EXPECT_FALSE(o.error.isEmpty()) << c.what;
        EXPECT_EQ(t.Table(), *before) << c.what;
        EXPECT_FALSE(t.TableLoaded()) << c.what;
    }
}

// Certificates signed by an authority the download trusts: only the one made for this host, valid
// now and for servers is accepted; each of the others is refused and leaves the table as it was.
TEST_F(DownloadTest, SignedCertificatesAreCheckedForHostDateAndUse) {
    const struct {
        const char* certificate;
        bool ok;
    } cases[] = {{"good", true}, {"wrong_host", false}, {"expired", false}, {"client_only", false}};
    server.handler = [](const QUrl&) { return TlsTestServer::Answer{200, SatTestData("sgp4_sets.txt")}; };
    ASSERT_FALSE(TlsTestServer::TestAuthority().isNull());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.certificate);
        TlsTestServer signedServer;
        ASSERT_TRUE(signedServer.isListening());
        signedServer.UseSignedCertificate(c.certificate);
        // The same answer as the plain server, so only the certificate differs between cases.
        signedServer.handler = server.handler;
        SatelliteTool t;
        t.Download().AddCaCertificates({TlsTestServer::TestAuthority()});
        t.Sources().dailyUrl = signedServer.Base() + "/tle/dailytle.txt";
        t.Table()[0].TLE_Name = FixedField("KEEP", kSatNameLen);
        const auto before = std::make_unique<SatelliteTable>(t.Table());
        const Outcome o = RunDownload(t, SatSourceDaily, {}, MergeKind::Full);
        EXPECT_EQ(o.ok, c.ok) << o.error.toStdString();
        EXPECT_EQ(t.TableLoaded(), c.ok);
        if (c.ok) {
            // The good case loads the sets in file order, so row 1 holds the second verification
            // set.
            EXPECT_EQ(t.Table()[1].TLE_Name.trimmed(), QStringLiteral("VER 00005"));
        } else {
            EXPECT_FALSE(o.error.isEmpty());
            EXPECT_EQ(t.Table(), *before);
        }
    }
}

// The server's first request must be for "/". After that it gets one query per name of GpNames(),
// each needing FORMAT=tle, and only ao-91 gets a set. A second run returns the same set and must
// leave the table as it was.
TEST_F(DownloadTest, GpRunQueriesEveryNameEncodedAndAppendsNothingTheSecondTime) {
    QStringList names;
    server.handler = [&names](const QUrl& url) {
        if (url.path() == "/") return TlsTestServer::Answer{200, "<html></html>"};
        // The name is read fully decoded, so "CAS-2T & KS-1Q" arriving whole shows the & was
        // encoded and did not split the query.
        const QString name = QUrlQuery(url).queryItemValue("NAME", QUrl::FullyDecoded);
        names << name;
        if (QUrlQuery(url).queryItemValue("FORMAT") != "tle") return TlsTestServer::Answer{400, {}};
        if (name == "ao-91") {
            const QList<QByteArray> l = SatTestData("sgp4_sets.txt").split('\n');
            return TlsTestServer::Answer{200, "AO-91 (FOX-1B)\r\n" + l[1] + "\r\n" + l[2] + "\r\n"};
        }
        return TlsTestServer::Answer{200, "No GP data found\r\n"};
    };
    Outcome o = RunDownload(tool, SatSourceGp, {}, MergeKind::Full);
    ASSERT_TRUE(o.ok) << o.error.toStdString();
    EXPECT_EQ(names, GpNames());
    EXPECT_TRUE(names.contains("CAS-2T & KS-1Q"));
    EXPECT_EQ(server.requests.front().path(), "/");
    const SatelliteRecord& row = tool.Table()[0];
    EXPECT_EQ(row.TLE_Name.trimmed(), QStringLiteral("AO-91 (FOX-1B)"));
    // The frequencies come from the defaults for this known satellite; the server sends only the
    // set.
    EXPECT_EQ(row.rxFreq1, QStringLiteral("14596000"));
    EXPECT_EQ(row.txFreq1, QStringLiteral("43525000"));
    const auto once = std::make_unique<SatelliteTable>(tool.Table());
    o = RunDownload(tool, SatSourceGp, {}, MergeKind::Full);
    ASSERT_TRUE(o.ok);
    EXPECT_EQ(tool.Table(), *once);
}

TEST_F(DownloadTest, CancelChangesNothing) {
    server.silent = true;
    const auto before = std::make_unique<SatelliteTable>(tool.Table());
    // The outer zero-delay timer fires only once events are being processed, so the 50 ms count
    // starts after the download has begun. The silent server keeps the download open until the
    // cancel.
    QTimer::singleShot(0, &tool, [this] { QTimer::singleShot(50, &tool, [this] { tool.Cancel(); }); });
    const Outcome o = RunDownload(tool, SatSourceDaily, {}, MergeKind::Full);
    EXPECT_FALSE(o.ok);
    EXPECT_EQ(tool.Table(), *before);
}

// The expectations show that text is trimmed, given https when it has no scheme or has http, and
// has its scheme lowered and spaces encoded. Other schemes and empty text give no URL. A GP query
// carries the name as its NAME item on the fixed gp.php path.
TEST(SourceUrls, UserUrlsAreMadeHttps) {
    const struct {
        const char* text;
        const char* url;
    } cases[] = {
        {"example.org/tle.txt", "https://example.org/tle.txt"},
        {"http://example.org/a.txt", "https://example.org/a.txt"},
        {"HTTPS://example.org/a.txt", "https://example.org/a.txt"},
        {"  https://example.org/a b.txt ", "https://example.org/a%20b.txt"},
        {"ftp://example.org/a.txt", ""},
        {"file:///etc/passwd", ""},
        {"", ""},
    };
    for (const auto& c : cases) {
        const auto u = UserSourceUrl(QString::fromLatin1(c.text));
        EXPECT_EQ(u ? u->toString(QUrl::FullyEncoded) : QString(), QString::fromLatin1(c.url)) << c.text;
    }
    const QUrl q = GpQueryUrl("https://gp.example", "CUTE-1.7+APD II (CO-65)");
    EXPECT_EQ(QUrlQuery(q).queryItemValue("NAME", QUrl::FullyDecoded), QStringLiteral("CUTE-1.7+APD II (CO-65)"));
    EXPECT_EQ(q.path(), QStringLiteral("/NORAD/elements/gp.php"));
}

}   // namespace
