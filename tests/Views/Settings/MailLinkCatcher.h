#pragma once

#include <QList>
#include <QObject>
#include <QUrl>

// Takes the links the desktop would open for one scheme (QDesktopServices::setUrlHandler).
class MailLinkCatcher : public QObject {
    Q_OBJECT
public:
    QList<QUrl> urls;
public slots:
    void open(const QUrl& url) { urls.append(url); }
};
