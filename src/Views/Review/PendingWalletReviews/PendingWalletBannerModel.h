#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QQmlParserStatus>
#include <QtQml/qqmlregistration.h>

class ModelContext;
class PendingWalletReviewsViewModel;

// The home banner of the Wallet purchases waiting for review: its live count and text, and
// the review sheet it opens itself when nobody handles its tap.
class PendingWalletBannerModel : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT

    // The store counted: the shared store's main context unless a screen hands its own.
    Q_PROPERTY(QObject* context READ contextObject WRITE setContextObject NOTIFY contextChanged)
    Q_PROPERTY(int count READ count NOTIFY countChanged)
    Q_PROPERTY(QString countText READ countText NOTIFY countTextChanged)
    // The sheet the banner opened itself, or null.
    Q_PROPERTY(PendingWalletReviewsViewModel* reviews READ reviews NOTIFY reviewsChanged)

public:
    // On the shared store's main context.
    explicit PendingWalletBannerModel(QObject* parent = nullptr);
    // Reads the store of the QML engine that creates it.
    void classBegin() override;
    void componentComplete() override {}
    PendingWalletBannerModel(ModelContext& context, QObject* parent = nullptr);

    QObject* contextObject() const;
    void setContextObject(QObject* context);
    int count() const { return m_count; }
    QString countText() const;
    PendingWalletReviewsViewModel* reviews() const { return m_reviews; }

    Q_INVOKABLE void openReviews();
    Q_INVOKABLE void closeReviews();

signals:
    void contextChanged();
    void countChanged();
    void countTextChanged();
    void reviewsChanged();

private:
    void attach(ModelContext* context);
    void recount();

    QPointer<ModelContext> m_context;
    PendingWalletReviewsViewModel* m_reviews = nullptr;
    int m_count = 0;
};
