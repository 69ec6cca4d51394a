#pragma once
// A small HTTPS server on 127.0.0.1 for the download tests, with the self-signed certificate of
// data/ unless a test gives it another (data/tls/: one signed by a test authority). Each request is
// answered by the handler (status and body), or not at all while silent.
#include <QHash>
#include <QSslCertificate>
#include <QSslKey>
#include <QStringList>
#include <QTcpServer>
#include <QUrl>

#include <functional>

class TlsTestServer : public QTcpServer {
    Q_OBJECT
public:
    struct Answer {
        int status = 200;
        QByteArray body;
    };
    TlsTestServer();
    static QSslCertificate Certificate();
    QString Base() const { return QStringLiteral("https://127.0.0.1:%1").arg(serverPort()); }

    // The certificate of data/tls/ of that name ("good", "wrong_host"...) with its key, and the
    // authority that signed it.
    void UseSignedCertificate(const char* name);
    static QSslCertificate TestAuthority();

    std::function<Answer(const QUrl& url)> handler;
    bool silent = false;
    QList<QUrl> requests;   // path and query of every request, in order

protected:
    void incomingConnection(qintptr handle) override;

private:
    QHash<QObject*, QByteArray> pending_;   // each connection's request so far
    QSslCertificate certificate_;
    QSslKey key_;
};
