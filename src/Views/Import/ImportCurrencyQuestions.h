#pragma once

#include <optional>

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include "Services/Import/Models/ImportRecords.h"

// What both reviews ask of the signs of a file's amounts that do not tell their currency
// (CurrencyQuestion): a sign several currencies share is settled by the chosen account's
// currency when it is one of them, else by the one the file's other amounts name; a sign
// against the header, or one nothing settles, is asked with its candidates until the person
// answers. An answer holds for every row with the sign.
class ImportCurrencyQuestions : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the reviews.")
    // The questions the person answers, each {index, text, options (their texts), answer (the
    // option's index, -1 while unanswered), objectName}.
    Q_PROPERTY(QVariantList asked READ asked NOTIFY changed)
    // Every sign has its currency.
    Q_PROPERTY(bool settled READ settled NOTIFY changed)
public:
    explicit ImportCurrencyQuestions(QList<CurrencyQuestion> questions, QObject* parent = nullptr);

    const QList<CurrencyQuestion>& questions() const { return m_questions; }
    void setAccountCurrency(const QString& code);
    QVariantList asked() const;
    bool settled() const;
    // The person's pick of option `option` of question `index`.
    Q_INVOKABLE void answer(int index, int option);
    // The currency the amounts with `sign` are in; empty while it is open or for no such sign.
    std::optional<QString> currencyOf(const QString& sign) const;
    // Every settled sign's currency, as the writer takes them (ImportBatch::currencyAnswers).
    QHash<QString, QString> answers() const;

signals:
    void changed();

private:
    // Whether the person says: the account's currency and the file's hint settle nothing, or
    // the person has answered.
    bool asks(const CurrencyQuestion& question) const;

    QList<CurrencyQuestion> m_questions;
    QHash<QString, QString> m_answers;
    QString m_accountCurrency;
};
