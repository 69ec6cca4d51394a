/*
 * Works out where element sets come from and fetches them one URL at a time. Start resets the run
 * and calls Next, which makes the getter on first use and sends one request; OnReplyDone checks
 * the reply, keeps its body unless it is a leading probe, reports progress, then calls Next again
 * or ends through Finish. Finish writes a successful run's bodies to a new scratch file before
 * emitting finished, so Bodies and ScratchFile are ready when listeners hear of it.
 */
#include "tools/satellites/element_set_download.h"

#include "platform/app_paths.h"
#include "platform/ini.h"
#include "tools/satellites/network_module.h"

#include <QFile>
#include <QSaveFile>

namespace {

constexpr qint64 kMaxReplyBytes = 4 << 20;

// Reads a key of the Satellite section; a value that is empty after trimming counts as absent, so
// the default applies.
QString SettingOr(const QString& key, const QString& def) {
    const QString v = GetPrivateProfileString(QStringLiteral("Satellite"), key, QString(), 1024,
                                              AppPaths::ProgramFile(QStringLiteral("\\language\\mysetup.ini")))
                          .trimmed();
    return v.isEmpty() ? def : v;
}

}   // namespace

ElementSetSources LoadElementSetSources() {
    ElementSetSources s;
    s.gpHost = SettingOr(QStringLiteral("GpHost"), s.gpHost);
    s.dailyUrl = SettingOr(QStringLiteral("DailyUrl"), s.dailyUrl);
    return s;
}

QUrl GpQueryUrl(const QString& host, const QString& name) {
    // The host text goes through the same https rules as a typed URL, so a bare host name gains
    // the scheme.
    QUrl url = UserSourceUrl(host).value_or(QUrl());
    url.setPath(QStringLiteral("/NORAD/elements/gp.php"));
    url.setQuery(
        QStringLiteral("NAME=") + QString::fromLatin1(QUrl::toPercentEncoding(name)) + QStringLiteral("&FORMAT=tle"),
        QUrl::StrictMode);
    return url;
}

std::optional<QUrl> UserSourceUrl(const QString& text) {
    QString t = text.trimmed();
    if (t.isEmpty()) return std::nullopt;
    const qsizetype sep = t.indexOf(QStringLiteral("://"));
    if (sep < 0)
        t.prepend(QStringLiteral("https://"));
    else if (t.left(sep).compare(QStringLiteral("http"), Qt::CaseInsensitive) == 0)
        t = QStringLiteral("https") + t.mid(sep);
    QUrl url(t, QUrl::TolerantMode);
    if (!url.isValid() || url.scheme().compare(QStringLiteral("https"), Qt::CaseInsensitive) != 0 ||
        url.host().isEmpty())
        return std::nullopt;
    return url;
}

ElementSetDownload::ElementSetDownload(QObject* parent) : QObject(parent) {}

// The getter drops a request under way without an answer.
ElementSetDownload::~ElementSetDownload() = default;

bool ElementSetDownload::Start(const QList<QUrl>& urls, int probes) {
    if (running_) return false;
    urls_ = urls;
    probes_ = probes;
    index_ = 0;
    bodies_.clear();
    if (urls_.isEmpty()) {
        Finish(false, tr("No address to download from."));
        return true;
    }
    emit progress(0);
    Next();
    return true;
}

void ElementSetDownload::Cancel() {
    if (running_) getter_->Abort();
}

void ElementSetDownload::Next() {
    if (!getter_) {
        QString why;
        const NetworkModule* module = Network(&why);
        if (!module) {
            Finish(false, tr("Downloads are not available: the network module cannot be loaded (%1).").arg(why));
            return;
        }
        getter_.reset(module->NewGetter());
    }
    running_ = true;
    // Each request carries the extra authorities, the time-out and the size cap; the callback
    // resumes the run in OnReplyDone.
    getter_->Get({urls_[index_], extraCaPem_, timeoutMs_, kMaxReplyBytes},
                 [this](const HttpsReply& reply) { OnReplyDone(reply); });
}

void ElementSetDownload::OnReplyDone(const HttpsReply& reply) {
    running_ = false;
    if (reply.outcome != HttpsReply::Outcome::Done) {
        Finish(false, reply.outcome == HttpsReply::Outcome::Aborted ? tr("The download was cancelled or took too long.")
                                                                    : reply.error);
        return;
    }
    if (reply.status < 200 || reply.status > 299) {
        Finish(false, tr("The server answered with status %1.").arg(reply.status));
        return;
    }
    if (reply.body.size() > kMaxReplyBytes) {
        Finish(false, tr("The download is too large."));
        return;
    }
    // Replies below probes_ are checked like the others but not kept; e.g. with probes 1 and three
    // URLs, only the second and third bodies are collected.
    if (index_ >= probes_) bodies_ << QString::fromUtf8(reply.body);
    ++index_;
    // Progress counts every finished request, probes included: with three URLs it reports 33, 66,
    // then 100.
    emit progress(int(index_ * 100 / urls_.size()));
    if (index_ < urls_.size())
        Next();
    else
        Finish(true, {});
}

QString ElementSetDownload::ScratchFile() const {
    return scratch_ ? scratch_->filePath(QStringLiteral("abc.txt")) : QString();
}

void ElementSetDownload::Finish(bool ok, const QString& error) {
    if (ok) {
        // The run's text stays readable beside the program's own files until the next run.
        scratch_ = std::make_unique<QTemporaryDir>();
        QSaveFile file(ScratchFile());
        if (scratch_->isValid() && file.open(QIODevice::WriteOnly)) {
            for (const QString& b : bodies_) file.write(b.toUtf8());
            // commit puts the written bodies in place in one step, so the file is either complete
            // or not there.
            file.commit();
        }
    }
    emit finished(ok, error);
}
