#pragma once

#include <QFutureWatcher>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include "Views/Import/ImportMappingModel.h"
#include "Views/Import/ImportRunController.h"

class ModelContainer;

// The way into the import screen from a picked file: the file is copied into the app's import
// folder, the copy is analysed off the UI thread, and the screen is presented with its mapping
// and its run. Closing the screen cancels a run under way.
class ImportScreenLauncher : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool isAnalyzing READ isAnalyzing NOTIFY isAnalyzingChanged)
    Q_PROPERTY(bool isPresented READ isPresented NOTIFY isPresentedChanged)
    Q_PROPERTY(ImportMappingModel* mappingModel READ mappingModel NOTIFY isPresentedChanged)
    Q_PROPERTY(ImportRunController* runController READ runController NOTIFY isPresentedChanged)
    // Why a picked file could not be opened; empty when nothing is to be said.
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY errorMessageChanged)
    // What the last confirmed import brought in; empty until then.
    Q_PROPERTY(QString noticeMessage READ noticeMessage NOTIFY noticeMessageChanged)
public:
    // Over no store: nothing is imported.
    explicit ImportScreenLauncher(QObject* parent = nullptr);
    ImportScreenLauncher(ModelContainer& container, QObject* parent = nullptr);
    ~ImportScreenLauncher() override;

    bool isAnalyzing() const { return m_analysis.isRunning(); }
    bool isPresented() const { return m_mapping != nullptr; }
    ImportMappingModel* mappingModel() const { return m_mapping; }
    ImportRunController* runController() const { return m_run; }
    const QString& errorMessage() const { return m_errorMessage; }
    const QString& noticeMessage() const { return m_noticeMessage; }

    Q_INVOKABLE void openFile(const QUrl& file);
    // Presents the screen for a file already copied and analysed; the copy goes when the
    // screen closes.
    // `pickedName` is the file's own name, shown instead of the copy's.
    void presentAnalysis(const QString& copyPath, UniversalAnalysisResult analysis, const QString& pickedName = {});
    Q_INVOKABLE void close();
    Q_INVOKABLE void dismissError();
    Q_INVOKABLE void dismissNotice();

signals:
    void isAnalyzingChanged();
    void isPresentedChanged();
    void errorMessageChanged();
    void noticeMessageChanged();
    // A confirmed import: the records written and the kinds, in import order.
    void imported(int count, const QStringList& kinds);

private:
    struct Analysed {
        QString copyPath;
        QString pickedName;
        std::optional<UniversalAnalysisResult> result;
        QString error;
    };
    void present(Analysed analysed);
    void setError(const QString& message);

    ModelContainer* m_container = nullptr;
    QFutureWatcher<Analysed> m_analysis;
    ImportMappingModel* m_mapping = nullptr;
    ImportRunController* m_run = nullptr;
    QString m_errorMessage;
    QString m_noticeMessage;
};
