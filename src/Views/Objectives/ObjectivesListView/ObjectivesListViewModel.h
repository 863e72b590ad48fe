#pragma once

#include <vector>

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUuid>
#include <QVariant>
#include <QQmlParserStatus>
#include <QtQml/qqmlregistration.h>

#include "Platform/NotificationCenter.h"
#include "Platform/Store/LiveQueryModel.h"
#include "Views/Objectives/AddObjectiveView/AddObjectiveViewModel.h"
#include "Views/Objectives/UpdateObjectiveProgressView/UpdateObjectiveProgressViewModel.h"
#include "Views/Styling/ServicesLookup.h"

class AppSettings;
class FinanceObjective;
class ModelContext;

// What one objective's card shows.
struct ObjectiveCardFigures {
    // The fraction of the target reached, capped at 1; 0 without a positive target.
    double progress = 0;
    // The fraction as a whole per cent, truncated ("99%").
    QString percentText;
    bool isComplete = false;
    QString savedText;
    // "de …"
    QString targetText;
    // "Faltan …", or "¡Completado!".
    QString footerText;
    // "Para el …" or "Sin fecha límite".
    QString deadlineText;
};

// The objectives screen (tab 2): the stored objectives newest first as cards, the editor
// (create or edit), the contributions selection, the delete alert, the tab reset and the
// selection from system search, and the description of the screen for the assistant.
// Dialogs keep objective ids and fetch the record again before acting.
class ObjectivesListViewModel : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT

    Q_PROPERTY(LiveQueryModel* objectives READ objectives CONSTANT)
    Q_PROPERTY(bool isEmpty READ isEmpty NOTIFY countChanged)
    Q_PROPERTY(bool isSubpage MEMBER isSubpage NOTIFY presentationChanged)
    Q_PROPERTY(bool isShown READ isShown WRITE setShown NOTIFY shownChanged)
    Q_PROPERTY(QString appThemeColor READ appThemeColor NOTIFY themeChanged)
    Q_PROPERTY(bool showingAddObjective READ showingAddObjective NOTIFY presentationChanged)
    Q_PROPERTY(QString objectiveToEditId READ objectiveToEditIdText NOTIFY presentationChanged)
    Q_PROPERTY(AddObjectiveViewModel* editor READ editor NOTIFY presentationChanged)
    Q_PROPERTY(QString selectedObjectiveId READ selectedObjectiveIdText NOTIFY presentationChanged)
    Q_PROPERTY(bool hasSelectedObjective READ hasSelectedObjective NOTIFY presentationChanged)
    // The contributions sheet of the selected objective, while it is open.
    Q_PROPERTY(UpdateObjectiveProgressViewModel* contributions READ contributions NOTIFY presentationChanged)
    Q_PROPERTY(bool showingDeleteAlert READ showingDeleteAlert NOTIFY presentationChanged)
    Q_PROPERTY(QString deleteAlertMessage READ deleteAlertMessage NOTIFY presentationChanged)
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY presentationChanged)

public:
    static constexpr int tabIndex = 2;
    static constexpr const char* screenName = "Objetivos de Ahorro";

    // The app's main context (its QML engine's store's), for the QML root; inert without one.
    explicit ObjectivesListViewModel(QObject* parent = nullptr);
    // Created by QML: reads the store and starts once it knows the QML engine that made it.
    void classBegin() override;
    void componentComplete() override {}
    ObjectivesListViewModel(const FinanceManager& engine, ModelContext& context, NotificationCenter& board, QObject* parent = nullptr);
    ~ObjectivesListViewModel() override;

    // Newest creation first.
    LiveQueryModel* objectives() const { return m_objectives; }
    QList<FinanceObjective*> objectiveList() const;
    bool isEmpty() const { return m_objectives->count() == 0; }
    bool isSubpage = false;
    bool isShown() const { return m_shown; }
    // Coming on screen describes the screen to the assistant.
    void setShown(bool shown);
    QString appThemeColor() const;

    static ObjectiveCardFigures cardFigures(const FinanceObjective& objective);
    // Whole per cent of current over target, truncated and uncapped; 0 without a positive target.
    static qint64 wholePercent(double current, double target);

    // --- Presentation ---
    bool showingAddObjective() const { return m_showingAdd; }
    QUuid objectiveToEditId() const { return m_editId; }
    QString objectiveToEditIdText() const;
    AddObjectiveViewModel* editor() const { return m_editor; }
    QUuid selectedObjectiveId() const { return m_selectedId; }
    QString selectedObjectiveIdText() const;
    bool hasSelectedObjective() const { return !m_selectedId.isNull(); }
    UpdateObjectiveProgressViewModel* contributions() const { return m_contributions; }
    QUuid objectiveToDeleteId() const { return m_deleteId; }
    bool showingDeleteAlert() const { return m_showingDeleteAlert; }
    QString deleteAlertMessage() const;
    QString errorMessage() const { return m_errorMessage; }

    Q_INVOKABLE void addObjective();
    Q_INVOKABLE void editObjective(const QString& id);
    // A card tap: the objective's contributions.
    Q_INVOKABLE void selectObjective(const QString& id);
    Q_INVOKABLE void closeContributions();
    Q_INVOKABLE void closeEditor();
    Q_INVOKABLE void requestDelete(const QString& id);
    Q_INVOKABLE void cancelDelete();
    // Deletes the objective the alert names, with its contributions; an objective that is
    // gone already is left alone. False when nothing was deleted.
    Q_INVOKABLE bool confirmDelete();
    Q_INVOKABLE void clearError();

    // The tab was chosen again: the sheets close; the delete alert stays.
    void resetToRoot();
    // An objective chosen in system search: its id as text opens its contributions.
    void selectFromSearch(const QVariant& object);

    // --- Assistant context ---
    // The Spanish description of the screen: counts, totals in the base currency, one line
    // per objective in its own currency. Never masked; titles are kept to one short line.
    static QString screenContextText(const FinanceManager& engine, const QList<FinanceObjective*>& objectives, const QString& baseCurrencyCode);
    void updateScreenContext();

signals:
    void countChanged();
    void shownChanged();
    void themeChanged();
    void presentationChanged();

private:
    void init(NotificationCenter& board);
    FinanceObjective* find(const QUuid& id) const;
    void openEditor(FinanceObjective* objective);
    void setError(const QString& message);

    EngineHandle m_engine { this };
    // The preferences, found as the engine is; their signals are followed from the first read.
    void followSettings(AppSettings& settings);
    SettingsHandle m_settings { this, [this](AppSettings& settings) { followSettings(settings); } };
    QPointer<ModelContext> m_context;
    LiveQuery<FinanceObjective>* m_objectives = nullptr;
    bool m_shown = false;
    bool m_showingAdd = false;
    QUuid m_editId;
    QPointer<AddObjectiveViewModel> m_editor;
    QPointer<UpdateObjectiveProgressViewModel> m_contributions;
    QUuid m_selectedId;
    QUuid m_deleteId;
    bool m_showingDeleteAlert = false;
    QString m_errorMessage;
    std::vector<ObserverToken> m_observerTokens;
};
