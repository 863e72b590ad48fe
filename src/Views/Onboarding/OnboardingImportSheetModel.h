#pragma once

#include <memory>
#include <optional>

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include "Services/Import/Validation/ImportPipeline.h"

class FinanceImportActor;
class ModelContext;

// The onboarding's import sheet for a file of movements: what the file holds (movements found,
// those the store already has) and one "Importar" that writes the selected ones through the
// import writer, off the UI thread and in one transaction. It stands where the review and
// mapping screens go, so both onboarding roads can bring a bank export in today.
class OnboardingImportSheetModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by the onboarding screens.")
    Q_PROPERTY(QString fileName READ fileName NOTIFY contentChanged)
    Q_PROPERTY(int foundCount READ foundCount NOTIFY contentChanged)
    Q_PROPERTY(int selectedCount READ selectedCount NOTIFY contentChanged)
    Q_PROPERTY(int duplicateCount READ duplicateCount NOTIFY contentChanged)
    // "12 movimientos listos para importar" and the like; empty while reading.
    Q_PROPERTY(QString summaryText READ summaryText NOTIFY contentChanged)
    Q_PROPERTY(QString errorText READ errorText NOTIFY errorTextChanged)
    Q_PROPERTY(bool isWorking READ isWorking NOTIFY isWorkingChanged)
    Q_PROPERTY(bool canImport READ canImport NOTIFY canImportChanged)
public:
    // What an import failure says to the person: the pipeline's and writer's own texts.
    static QString failureText(const std::exception& e);

    OnboardingImportSheetModel(QPointer<ModelContext> context, QObject* parent);
    ~OnboardingImportSheetModel() override;

    // Movements already read (the start-choice page's analysis) from the copy at `filePath` of
    // the file the person picked, named `pickedName`.
    void present(const QList<ImportTransactionReviewState>& states, const QString& filePath, const QString& pickedName);
    // A data file not read yet: the movements road reads it against the stored hashes.
    void read(const QString& filePath, const QString& pickedName);

    QString fileName() const;
    int foundCount() const { return int(m_states.size()); }
    int selectedCount() const;
    int duplicateCount() const;
    QString summaryText() const;
    QString errorText() const { return m_errorText; }
    bool isWorking() const { return m_working; }
    bool canImport() const { return !m_working && selectedCount() > 0; }

    Q_INVOKABLE void importSelected();
    Q_INVOKABLE void cancel();

signals:
    void contentChanged();
    void errorTextChanged();
    void isWorkingChanged();
    void canImportChanged();
    // The selected movements are stored (how many were handed to the writer).
    void imported(int count);
    // Closed without importing.
    void closed();

private:
    void reset(const QString& filePath, const QString& pickedName);
    void setWorking(bool working);
    void setErrorText(const QString& text);
    FinanceImportActor* actor();

    QPointer<ModelContext> m_context;
    std::unique_ptr<FinanceImportActor> m_actor;
    QList<ImportTransactionReviewState> m_states;
    QString m_filePath;
    QString m_pickedName;
    QString m_errorText;
    bool m_working = false;
    // Bumped by every new file, so a late answer for an earlier one is dropped.
    int m_generation = 0;
};
