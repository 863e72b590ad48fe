#pragma once

#include <optional>

#include <QObject>
#include <QString>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include "CofreloWidget/FinanceCardTimelineProvider.h"
#include "CofreloWidget/WidgetViewModel.h"

// What the balance-and-cards view draws for one entry: the headline split into whole units
// and cents, the three cards, the rendering state and the links its taps open.
class FinanceCardWidgetViewModel : public WidgetViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString mainTitle READ mainTitle NOTIFY entryChanged)
    Q_PROPERTY(QString integerPart READ integerPart NOTIFY entryChanged)
    Q_PROPERTY(QString decimalPart READ decimalPart NOTIFY entryChanged)
    Q_PROPERTY(QString basisText READ basisText NOTIFY entryChanged)
    Q_PROPERTY(QString overviewLink READ overviewLink NOTIFY entryChanged)
    Q_PROPERTY(QVariantMap card1 READ card1 NOTIFY entryChanged)
    Q_PROPERTY(QVariantMap card2 READ card2 NOTIFY entryChanged)
    Q_PROPERTY(QVariantMap card3 READ card3 NOTIFY entryChanged)
    Q_PROPERTY(bool hasCard1 READ hasCard1 NOTIFY entryChanged)
    Q_PROPERTY(bool hasCard2 READ hasCard2 NOTIFY entryChanged)
    Q_PROPERTY(bool hasCard3 READ hasCard3 NOTIFY entryChanged)
    Q_PROPERTY(QString dueText READ dueText NOTIFY entryChanged)
    Q_PROPERTY(QString noAccountsText READ noAccountsText NOTIFY entryChanged)
public:
    explicit FinanceCardWidgetViewModel(const AppSettings& settings, QObject* parent = nullptr);

    struct AmountSplit {
        QString integerPart;
        QString decimalPart;
        bool operator==(const AmountSplit&) const = default;
    };
    // Sign and whole units in the device locale's currency format, and ".%02d" cents, from
    // the amount rounded half away from zero to hundredths. An amount that is not finite or
    // too large for whole hundredths shows "—" and no cents.
    static AmountSplit splitAmount(const AppSettings& settings, double amount, const QString& currencyCode);
    static QString overviewLinkFor(AccountingBasis basis);
    static QString accountLinkFor(const QUuid& accountId);

    const CardWidgetEntry& entry() const { return m_entry; }
    void setEntry(const CardWidgetEntry& entry);

    QString mainTitle() const { return m_entry.mainTitle; }
    QString integerPart() const { return split().integerPart; }
    QString decimalPart() const { return split().decimalPart; }
    QString basisText() const;
    QString overviewLink() const { return overviewLinkFor(m_entry.basis); }
    QVariantMap card1() const { return cardMap(m_entry.account1); }
    QVariantMap card2() const { return cardMap(m_entry.account2); }
    QVariantMap card3() const { return cardMap(m_entry.account3); }
    bool hasCard1() const { return m_entry.account1.has_value(); }
    bool hasCard2() const { return m_entry.account2.has_value(); }
    bool hasCard3() const { return m_entry.account3.has_value(); }
    QString dueText() const;
    QString noAccountsText() const;

    // Taps: the headline and the empty space open the overview on the entry's basis, a card
    // opens its account.
    Q_INVOKABLE void openOverview();
    Q_INVOKABLE void openAccount(const QString& accountId);

signals:
    void entryChanged();

private:
    static QVariantMap cardMap(const std::optional<WidgetCardAccountData>& card);
    // The entry's headline, formatted when first read: an entry replaced before it is shown
    // is never formatted.
    const AmountSplit& split() const;

    CardWidgetEntry m_entry;
    mutable std::optional<AmountSplit> m_split;
};
