#pragma once

#include <QString>

#include "Platform/AppSettings.h"
#include "Views/Home/DashboardSection.h"
#include "Views/Styling/ServicesLookup.h"

// The home screen's written analysis of the user's finances: a plain-text summary of the
// shown period's cash flow goes to the assistant service, and its answer is kept in the
// settings ("financeAIAnalysis") across restarts.
class DashboardAIAnalysis : public DashboardSection {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString aiAnalysis READ aiAnalysis NOTIFY aiAnalysisChanged)
    Q_PROPERTY(bool isAnalyzing READ isAnalyzing NOTIFY isAnalyzingChanged)
public:
    explicit DashboardAIAnalysis(QObject* parent = nullptr);

    QString aiAnalysis() const;
    bool isAnalyzing() const { return m_runs > 0; }

    // Asks for an analysis of the screen's figures; the answer (or the fixed failure text)
    // replaces the stored one. Runs may overlap: each one ends its own share of `isAnalyzing`.
    Q_INVOKABLE void runAIAnalysis();

    // The summary sent to the model, with real amounts in the screen's base currency.
    static QString summaryText(const DashboardState& screen);
    // A model reply without its code-fence markers, trimmed.
    static QString cleanAIResponse(const QString& reply);
    static QString failureText();

signals:
    void aiAnalysisChanged();
    void isAnalyzingChanged();

private:
    // The preferences the analysis is kept in, followed from the first read.
    SettingsHandle m_settings { this, [this](AppSettings& settings) {
                                   connect(&settings, &AppSettings::financeAIAnalysisChanged, this, &DashboardAIAnalysis::aiAnalysisChanged);
                               } };
    void screenAttached(DashboardState*) override {}

    int m_runs = 0;
};
