#pragma once
// Element-set downloads over HTTPS. Requests go out one after another through the network module
// (network_module.h), asynchronously: the window stays responsive, shows the progress and may cancel. Certificates are
// always verified; only replies with a 2xx status are used; each request has a time-out; a reply
// larger than a few megabytes is refused. The first failure ends the run, and the run's text is
// handed on only when every request succeeded.
//
// Sources: the GP service, one query per known name (a root-page request first tells early that
// the service cannot be reached); the daily element-set file; a URL the user typed (https only).
#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <QTemporaryDir>
#include <QUrl>

#include <memory>
#include <optional>

class HttpsGetter;
class QSslCertificate;
struct HttpsReply;

struct ElementSetSources {
    QString gpHost = QStringLiteral("https://celestrak.org");
    QString dailyUrl = QStringLiteral("https://www.amsat.org/tle/dailytle.txt");
    int timeoutMs = 30000;
};
// The sources as "\language\mysetup.ini" names them (section "Satellite", keys "GpHost",
// "DailyUrl"), the defaults where a key is missing.
ElementSetSources LoadElementSetSources();

// The GP query of a name, the name percent-encoded into the NAME value.
QUrl GpQueryUrl(const QString& host, const QString& name);
// A URL typed by the user: no scheme gets "https://", "http://" becomes "https://"; other schemes,
// and texts that are no URL with a host, give nothing.
std::optional<QUrl> UserSourceUrl(const QString& text);

class ElementSetDownload : public QObject {
    Q_OBJECT
public:
    explicit ElementSetDownload(QObject* parent = nullptr);
    ~ElementSetDownload() override;

    // Further authorities to trust besides the system's (tests: the local server's certificate). A
    // template, so that only its callers, which have the certificates, use the network library.
    template <class Certificate = QSslCertificate>
    void AddCaCertificates(const QList<Certificate>& certificates) {
        for (const Certificate& c : certificates) extraCaPem_ << c.toPem();
    }
    void SetTimeoutMs(int ms) { timeoutMs_ = ms; }

    // Fetches the URLs in order. The first `probes` replies are only checked, not collected. False
    // when a run is under way.
    bool Start(const QList<QUrl>& urls, int probes = 0);
    void Cancel();
    bool Running() const { return running_; }

    // After a successful run: the collected replies' text, one entry per URL collected; and the
    // scratch file that holds them all.
    const QStringList& Bodies() const { return bodies_; }
    QString ScratchFile() const;

signals:
    void progress(int percent);
    // ok false: `error` says why (the reply's error, its status, or the cancel).
    void finished(bool ok, const QString& error);

private:
    void Next();
    void OnReplyDone(const HttpsReply& reply);
    void Finish(bool ok, const QString& error);

    std::unique_ptr<HttpsGetter> getter_;   // made on the first request
    QList<QByteArray> extraCaPem_;
    int timeoutMs_ = 30000;
    QList<QUrl> urls_;
    int probes_ = 0;
    int index_ = 0;
    bool running_ = false;
    QStringList bodies_;
    std::unique_ptr<QTemporaryDir> scratch_;
};
