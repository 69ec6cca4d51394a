// The network module: the HTTPS getter of network_module.h on Qt Network. Loaded at run time only,
// it links nothing of the program's own libraries.
#include "tools/satellites/network_module.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslCertificate>
#include <QSslConfiguration>

namespace {

// Getter keeps one QNetworkAccessManager and the reply under way in reply_; each Get replaces
// reply_, so Abort only reaches the newest request.
class Getter final : public HttpsGetter {
public:
    // NoLessSafeRedirectPolicy follows a redirect only when it does not go from HTTPS down to
    // HTTP.
    Getter() { net_.setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy); }
    // The signals are disconnected before abort(): otherwise the finished handler, which captures
    // this and done, would run during teardown and answer a request the caller dropped.
    ~Getter() override {
        if (reply_) {
            reply_->disconnect();
            reply_->abort();
            reply_->deleteLater();
        }
    }

    void Get(const HttpsRequest& r, std::function<void(const HttpsReply&)> done) override {
        QNetworkRequest request(r.url);
        QSslConfiguration ssl = QSslConfiguration::defaultConfiguration();
        ssl.setPeerVerifyMode(QSslSocket::VerifyPeer);
        // A PEM block that holds no certificate yields an empty list and adds nothing;
        // verification still uses the default authorities.
        for (const QByteArray& pem : r.extraCaPem) ssl.addCaCertificates(QSslCertificate::fromData(pem, QSsl::Pem));
        request.setSslConfiguration(ssl);
        request.setTransferTimeout(r.timeoutMs);
        request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
        QNetworkReply* reply = net_.get(request);
        reply_ = reply;
        // The reply is the connection's context, so the size check dies with it; abort() ends the
        // reply as OperationCanceledError, reported as Aborted.
        QObject::connect(reply, &QNetworkReply::downloadProgress, reply,
                         [reply, max = r.maxBytes](qint64 received, qint64) {
                             if (received > max) reply->abort();
                         });
        // reply_ is cleared only when it is still this reply, so a later Get's reply is not lost;
        // deleteLater defers deletion, so the reads below stay valid.
        QObject::connect(reply, &QNetworkReply::finished, reply, [this, reply, done = std::move(done)] {
            if (reply_ == reply) reply_ = nullptr;
            reply->deleteLater();
            HttpsReply out;
            // Read in every case; an invalid attribute gives 0 when no HTTP answer came.
            out.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
            if (reply->error() == QNetworkReply::OperationCanceledError) {
                out.outcome = HttpsReply::Outcome::Aborted;
            } else if (reply->error() != QNetworkReply::NoError) {
                out.outcome = HttpsReply::Outcome::Failed;
                out.error = reply->errorString();
            } else {
                out.body = reply->readAll();
            }
            done(out);
        });
    }

    // abort() emits finished before it returns, so done runs from within this call.
    void Abort() override {
        if (reply_) reply_->abort();
    }

private:
    QNetworkAccessManager net_;
    QNetworkReply* reply_ = nullptr;
};

// The caller owns the returned getter and deletes it.
HttpsGetter* NewGetter() { return new Getter(); }

const NetworkModule Table{NewGetter};

}   // namespace

// Unmangled C name, so the loader can find the table by the symbol name "TzNetworkModule".
extern "C" Q_DECL_EXPORT const NetworkModule* TzNetworkModule() { return &Table; }
