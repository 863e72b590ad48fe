#pragma once

#include <QAbstractListModel>
#include <QList>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include "Services/Import/Models/ImportRecords.h"
#include "Views/Import/ImportCurrencyQuestions.h"

class ImportCrew;

class ImportRecordReview;

// The first records of the mapped file's review, one row each: title, date and signed amount
// (or the kind), the switch and the duplicate badge. The roles are the movements review's.
class ImportRecordReviewRows : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the review.")
public:
    explicit ImportRecordReviewRows(ImportRecordReview& review);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
    void selectionChanged(int row);
    // Around a change of every record.
    void beginReset() { beginResetModel(); }
    void endReset() { endResetModel(); }
    // The exchange rates, and so what converted amounts read, changed.
    void ratesChanged();

private:
    ImportRecordReview& m_review;
};

// The records a mapped file gives, before any is written: each with its duplicate preset
// (already stored, or repeated earlier in the file: off; else on), the counts, and the
// account the movements go into. The run writes the selected ones.
class ImportRecordReview : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the import run.")
    Q_PROPERTY(ImportRecordReviewRows* rows READ rows CONSTANT)
    Q_PROPERTY(int totalCount READ totalCount CONSTANT)
    Q_PROPERTY(int selectedCount READ selectedCount NOTIFY selectedCountChanged)
    Q_PROPERTY(int warningCount READ warningCount CONSTANT)
    Q_PROPERTY(QString importButtonText READ importButtonText NOTIFY selectedCountChanged)
    // Where the movements go; empty when the review holds none.
    Q_PROPERTY(QString accountName READ accountName CONSTANT)
    // Why the selected movements cannot be written: a currency the day's rates do not turn
    // into the account's; empty when they all can.
    Q_PROPERTY(QString rateNotice READ rateNotice NOTIFY noticesChanged)
    // That some selected movements convert at a rate that is not their day's; empty when none does.
    Q_PROPERTY(QString approximateRateNotice READ approximateRateNotice NOTIFY noticesChanged)
    // That selected movements are in another currency than their account's; empty when none is.
    Q_PROPERTY(QString currencyNotice READ currencyNotice NOTIFY noticesChanged)
    // The signs of the amounts that leave their currency open; the run starts once each is settled.
    Q_PROPERTY(ImportCurrencyQuestions* currencyQuestions READ currencyQuestions CONSTANT)
public:
    struct Entry {
        ImportedRecord record;
        DuplicateStatus status = DuplicateStatus::unique;
        bool isSelected = true;
        // Where the stored movement a possible duplicate looks like is.
        QString lookalikeNote {};
    };

    // `stored` tells which records the store already holds; movements that name no account of
    // their own go into `accountName`, whose amounts are in `accountCurrency`. A new movement
    // that looks like one of `lookalikes` in another account or of the other type is a
    // possible duplicate, off.
    // The rows that look like a stored movement are found on `crew`. `currencyQuestions` are those
    // the records' open signs ask.
    ImportRecordReview(QList<ImportedRecord> records, const QSet<QString>& stored, int warningCount, QString accountName,
        QString accountCurrency, ImportCrew& crew, QObject* parent = nullptr, const StoredLookalikes& lookalikes = {},
        QList<CurrencyQuestion> currencyQuestions = {});

    const QList<Entry>& entries() const { return m_entries; }
    ImportRecordReviewRows* rows() const { return m_rows; }
    int totalCount() const { return int(m_entries.size()); }
    int selectedCount() const { return m_selectedCount; }
    int warningCount() const { return m_warningCount; }
    QString importButtonText() const;
    const QString& accountName() const { return m_accountName; }
    // The currency a record's amount will be held in, when the review knows it.
    QString heldCurrency(const ImportedRecord& record) const;
    QString rateNotice() const;
    QString approximateRateNotice() const;
    QString currencyNotice() const;
    ImportCurrencyQuestions* currencyQuestions() const { return m_currencyQuestions; }
    // The currency a movement record's amount is in: its currency field, else its open sign's
    // once settled.
    std::optional<QString> amountCurrency(const ImportedRecord& record) const;

    Q_INVOKABLE void setSelected(int row, bool selected);
    // The selected records, in review order, taken out of the review (which lists them no
    // more); `unselectedStored` counts the stored ones left off.
    QList<ImportedRecord> takeSelectedRecords(int* unselectedStored = nullptr);

signals:
    void selectedCountChanged();
    // The selection or the exchange rates changed what the rate notices say.
    void noticesChanged();

private:
    QList<Entry> m_entries;
    ImportRecordReviewRows* m_rows = nullptr;
    int m_selectedCount = 0;
    int m_warningCount = 0;
    QString m_accountName;
    QString m_accountCurrency;
    ImportCurrencyQuestions* m_currencyQuestions = nullptr;
};
