// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <atomic>
#include <condition_variable>
#include <mutex>

#include "support/LoopbackServer.h"

// A release on a loopback server: "/manifest.txt" describing "/setup.deb" (its true size and
// SHA-256), and the setup file itself, served in pieces. The setup can stall after a number of
// bytes until resumed, or be served tampered (one byte changed, same size).
class SetupServer {
  public:
    // A setup file of setupBytes pseudo-random bytes.
    explicit SetupServer(qsizetype setupBytes);
    ~SetupServer();

    void SetManifest(const QString& version, const QStringList& improvements,
                     const QString& details = QString(), const QString& setup = u"setup.deb"_qs);
    // Any manifest text, as served.
    void SetManifestText(const QByteArray& text);

    // The size the next manifest states (the true size unless set).
    void StateSize(qsizetype bytes) { statedSize_ = bytes; }
    void StallAfter(qsizetype bytes);
    void Resume();
    void ServeTampered(bool tampered) { tampered_ = tampered; }

    QString ManifestUrl() const { return server_.Url(u"/manifest.txt"_qs); }
    QString SetupUrl() const { return server_.Url(u"/setup.deb"_qs); }
    const QByteArray& Setup() const { return setup_; }
    LoopbackServer& Server() { return server_; }
    // Requests for the setup file so far.
    int SetupRequests();

  private:
    bool WaitWhileStalled(size_t offset);

    QByteArray setup_;
    QByteArray manifest_;
    qsizetype statedSize_ = -1;
    std::atomic<bool> tampered_{false};
    std::mutex lock_;
    std::condition_variable resumed_;
    qsizetype stallAt_ = -1;
    bool closing_ = false;
    LoopbackServer server_;
};

// Writes a config.ini into folder whose [Updater] section names the manifest; returns its path.
QString WriteUpdaterConfig(const QString& folder, const QString& manifestUrl);
