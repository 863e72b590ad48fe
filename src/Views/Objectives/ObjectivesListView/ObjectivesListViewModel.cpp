/*
 * Feeds the objectives list to QML from a live query, newest first, and owns the editor and
 * contributions view-models opened on top of it. Both constructions end in init(), which adds the
 * roles, follows store, masking and language changes and listens to the message board.
 * Presentation state is held as ids, and records are fetched again when needed. While the screen
 * is shown, changes to objectives or their entries also rebuild the text that describes the screen
 * to the assistant.
 */
#include "Views/Objectives/ObjectivesListView/ObjectivesListViewModel.h"

#include <cmath>
#include <limits>

#include "Engine/FinanceManager.h"
#include "Language/Currency.h"
#include "Language/LocalizationManager.h"
#include "Models/FinanceContainerProvider.h"
#include "Models/FinanceObjective.h"
#include "Platform/AppIdentity.h"
#include "Platform/AppSettings.h"
#include "Platform/Store/ModelContainer.h"
#include "Platform/Store/ModelContext.h"
#include "Platform/Text.h"
#include "Views/Objectives/ObjectivesLogging.h"
#include "Views/Styling/AssistantInputState.h"
#include "Views/Styling/ServicesLookup.h"
#include "Views/Styling/ShellNotifications.h"

namespace {

using Editor = AddObjectiveViewModel;

FetchDescriptor<FinanceObjective> newestFirst()
{
    FetchDescriptor<FinanceObjective> descriptor;
    descriptor.sortBy.append(SortDescriptor<FinanceObjective>::by(&FinanceObjective::creationDate, SortOrder::reverse));
    return descriptor;
}

// An amount as the assistant reads it: never masked.
QString contextAmount(double amount, const QString& currencyCode)
{
    // A value that is not finite is written as 0, so the text holds a readable amount.
    return Currency::format(std::isfinite(amount) ? amount : 0, currencyCode, true);
}

} // namespace

ObjectivesListViewModel::ObjectivesListViewModel(QObject* parent)
    : QObject(parent)
{
}

// The path taken when QML creates the object. If the store did not open, m_context stays null: the
// screen still gets its model and observers, find() returns null and openEditor() does nothing.
void ObjectivesListViewModel::classBegin()
{
    if (ModelContainer* container = ServicesLookup::store(this).opened())
        m_context = &container->mainContext();
    init(ServicesLookup::messageBoard(this));
}

ObjectivesListViewModel::ObjectivesListViewModel(const FinanceManager& engine, ModelContext& context, NotificationCenter& board, QObject* parent)
    : QObject(parent)
    , m_context(&context)
{
    // The engine has to be in place before init(), as it is used for the conversions in
    // screenContextText().
    m_engine.set(engine);
    init(board);
}

ObjectivesListViewModel::~ObjectivesListViewModel() = default;

void ObjectivesListViewModel::init(NotificationCenter& board)
{
    m_objectives = new LiveQuery<FinanceObjective>(m_context.data(), newestFirst(), this);
    // Builds a role reader for one text of the card. The figures are worked out anew on each read,
    // so no cached text can go out of date.
    const auto figure = [](QString ObjectiveCardFigures::*member) {
        return [member](const FinanceObjective& o) { return QVariant(cardFigures(o).*member); };
    };
    m_objectives->addRole("objectiveId", [](const FinanceObjective& o) { return QVariant(Text::uuidString(o.id)); });
    m_objectives->addRole("title", [](const FinanceObjective& o) { return QVariant(o.title); });
    m_objectives->addRole("icon", [](const FinanceObjective& o) { return QVariant(o.icon); });
    m_objectives->addRole("colorHex", [](const FinanceObjective& o) { return QVariant(o.colorHex); });
    m_objectives->addRole("currencyCode", [](const FinanceObjective& o) { return QVariant(o.currencyCode); });
    m_objectives->addRole("flag", [](const FinanceObjective& o) { return QVariant(Currency::flagFor(o.currencyCode)); });
    m_objectives->addRole("progress", [](const FinanceObjective& o) { return QVariant(cardFigures(o).progress); });
    m_objectives->addRole("isComplete", [](const FinanceObjective& o) { return QVariant(cardFigures(o).isComplete); });
    m_objectives->addRole("percentText", figure(&ObjectiveCardFigures::percentText));
    m_objectives->addRole("savedText", figure(&ObjectiveCardFigures::savedText));
    m_objectives->addRole("targetText", figure(&ObjectiveCardFigures::targetText));
    m_objectives->addRole("footerText", figure(&ObjectiveCardFigures::footerText));
    m_objectives->addRole("deadlineText", figure(&ObjectiveCardFigures::deadlineText));
    connect(m_objectives, &LiveQueryModel::countChanged, this, &ObjectivesListViewModel::countChanged);

    if (m_context) {
        // Progress entries are watched besides the objectives, because the context text quotes the
        // saved amounts.
        connect(m_context, &ModelContext::objectsDidChange, this, [this](const QStringList& names) {
            if (names.contains(QLatin1String("FinanceObjective")) || names.contains(QLatin1String("ObjectiveProgressEntry")))
                updateScreenContext();
        });
    }
    // Amount texts follow masking, the language and the base currency.
    ServicesLookup::followMasking(*m_objectives, [target = m_objectives] { target->refetch(); });
    ServicesLookup::followLanguage(*m_objectives, [target = m_objectives] { target->refetch(); });

    m_observerTokens.push_back(board.addObserver(ShellNotifications::resetObjectivesToRoot,
        [this](const Notification&) { resetToRoot(); }));
    // The notification carries the objective's id as a string; selectFromSearch() checks its type.
    m_observerTokens.push_back(board.addObserver(ShellNotifications::selectObjectiveFromSpotlight,
        [this](const Notification& n) { selectFromSearch(n.object); }));
}

QList<FinanceObjective*> ObjectivesListViewModel::objectiveList() const
{
    QList<FinanceObjective*> out;
    for (int row = 0; row < m_objectives->count(); ++row)
        out.append(m_objectives->at(row));
    return out;
}

void ObjectivesListViewModel::setShown(bool shown)
{
    if (shown == m_shown)
        return;
    // Stored before updateScreenContext(), which returns at once while the flag is false. Hiding
    // the screen therefore sends no new text.
    m_shown = shown;
    emit shownChanged();
    updateScreenContext();
}

QString ObjectivesListViewModel::appThemeColor() const
{
    return m_settings.get().appThemeColor();
}

// Cuts the percentage down to a whole number: 250 of 400 is 62.5 and gives 62. A target that is
// zero, negative or NaN gives 0, which also avoids the division.
qint64 ObjectivesListViewModel::wholePercent(double current, double target)
{
    if (!(target > 0))
        return 0;
    const double percent = std::trunc(current / target * 100);
    if (!std::isfinite(percent))
        return 0;
    // Just below the largest qint64, about 9.22e18, so the conversion from double stays in range.
    constexpr double limit = 9.0e18;
    return qint64(std::clamp(percent, -limit, limit));
}

// Turns one objective into the values its card shows. Progress is a fraction: 0.756 gives a bar of
// 0.756 and the text "75%", cut and not rounded. Values that are not finite become 0.
ObjectiveCardFigures ObjectivesListViewModel::cardFigures(const FinanceObjective& objective)
{
    ObjectiveCardFigures figures;
    const double progress = objective.progressPercentage();
    // The bar's value is kept from going below 0 but has no upper limit here. The percent text is
    // not clamped: -0.5 gives a bar of 0 and "-50%".
    figures.progress = std::isfinite(progress) ? std::max(0.0, progress) : 0;
    figures.percentText = QString::number(std::isfinite(progress) ? qint64(std::trunc(progress * 100)) : 0) + QLatin1Char('%');
    const double remaining = objective.remainingAmount();
    // Completion follows the remaining amount and not the percentage, so the "¡Completado!" footer
    // and this flag always agree.
    figures.isComplete = remaining <= 0;
    const QString code = objective.currencyCode;
    figures.savedText = Currency::format(objective.currentAmount, code);
    figures.targetText = Editor::filled(loc("de %@"), Currency::format(objective.targetAmount, code));
    figures.footerText = figures.isComplete ? loc("¡Completado!") : Editor::filled(loc("Faltan %@"), Currency::format(remaining, code));
    figures.deadlineText = objective.deadline ? Editor::filled(loc("Para el %@"), formattedCapitalizedMonth(*objective.deadline)) : loc("Sin fecha límite");
    return figures;
}

// --- Presentation ---

FinanceObjective* ObjectivesListViewModel::find(const QUuid& id) const
{
    // Null when there is no store or no objective has this id; callers have to check.
    return m_context ? m_context->fetchById<FinanceObjective>(id) : nullptr;
}

QString ObjectivesListViewModel::objectiveToEditIdText() const
{
    return m_editId.isNull() ? QString() : Text::uuidString(m_editId);
}

QString ObjectivesListViewModel::selectedObjectiveIdText() const
{
    return m_selectedId.isNull() ? QString() : Text::uuidString(m_selectedId);
}

void ObjectivesListViewModel::openEditor(FinanceObjective* objective)
{
    if (!m_context)
        return;
    // Opening while another editor is up replaces it. Deletion is deferred, because the call may
    // come from a signal of the old editor.
    if (m_editor)
        m_editor->deleteLater();
    // A null objective means a new one. The flag and the id are set together, so QML sees either
    // "adding" or the id being edited.
    m_showingAdd = objective == nullptr;
    m_editId = objective ? objective->id : QUuid();
    m_editor = new AddObjectiveViewModel(*m_context, ServicesLookup::settings(this), { objective }, this);
    AddObjectiveViewModel* editor = m_editor;
    connect(editor, &AddObjectiveViewModel::dismissRequested, this, [this, editor] {
        // A replaced editor lives until the event loop deletes it, and a late dismissal from it
        // must not close its successor.
        if (editor == m_editor)
            closeEditor();
    });
    emit presentationChanged();
}

void ObjectivesListViewModel::addObjective()
{
    openEditor(nullptr);
}

void ObjectivesListViewModel::editObjective(const QString& id)
{
    const std::optional<QUuid> uuid = Text::parseUuid(id);
    // Text that is not an id, or the id of a deleted objective, opens nothing.
    if (FinanceObjective* objective = uuid ? find(*uuid) : nullptr)
        openEditor(objective);
}

void ObjectivesListViewModel::closeEditor()
{
    // Nothing is open, so no signal is sent; resetToRoot() can call this freely.
    if (!m_editor && !m_showingAdd && m_editId.isNull())
        return;
    // This usually runs inside the editor's own dismissRequested signal, so deleting it directly
    // would destroy the sender during its emission.
    if (m_editor)
        m_editor->deleteLater();
    m_editor = nullptr;
    m_showingAdd = false;
    m_editId = QUuid();
    emit presentationChanged();
}

void ObjectivesListViewModel::selectObjective(const QString& id)
{
    const std::optional<QUuid> uuid = Text::parseUuid(id);
    const FinanceObjective* objective = uuid ? find(*uuid) : nullptr;
    // Choosing the objective that is already open keeps its contributions view-model, with
    // whatever state it has.
    if (!objective || objective->id == m_selectedId)
        return;
    m_selectedId = objective->id;
    if (m_contributions)
        m_contributions->deleteLater();
    // The context can be dereferenced here because find() returned an objective, which it cannot
    // do without one.
    m_contributions = new UpdateObjectiveProgressViewModel(*m_context, this);
    m_contributions->setObjectiveId(m_selectedId);
    emit presentationChanged();
}

void ObjectivesListViewModel::closeContributions()
{
    if (m_selectedId.isNull())
        return;
    m_selectedId = QUuid();
    if (m_contributions)
        m_contributions->deleteLater();
    m_contributions = nullptr;
    emit presentationChanged();
}

void ObjectivesListViewModel::requestDelete(const QString& id)
{
    const std::optional<QUuid> uuid = Text::parseUuid(id);
    // The alert is raised for an objective that exists at this moment; confirmDelete() looks
    // again, since it may be gone by then.
    if (!uuid || !find(*uuid))
        return;
    m_deleteId = *uuid;
    m_showingDeleteAlert = true;
    emit presentationChanged();
}

QString ObjectivesListViewModel::deleteAlertMessage() const
{
    const FinanceObjective* objective = find(m_deleteId);
    return Editor::filled(loc("¿Estás seguro de que deseas eliminar el objetivo '%@'? Esta acción no se puede deshacer."),
        objective ? objective->title.get() : QString());
}

void ObjectivesListViewModel::cancelDelete()
{
    if (!m_showingDeleteAlert)
        return;
    // Lowers the alert but keeps m_deleteId, which confirmDelete() still needs after calling this.
    m_showingDeleteAlert = false;
    emit presentationChanged();
}

bool ObjectivesListViewModel::confirmDelete()
{
    cancelDelete();
    FinanceObjective* objective = find(m_deleteId);
    if (!objective)
        return false;
    // Copied before the removal, so the record is not read after it has been deleted.
    const QUuid id = objective->id;
    m_context->remove(objective);
    StoreError error;
    if (!m_context->save(&error)) {
        // Undoes the pending removal; otherwise it would remain in the shared context and go out
        // with a later save.
        m_context->rollback();
        qCWarning(lcObjectives).noquote() << QStringLiteral("❌ Deleting objective: %1").arg(error.toString());
        setError(loc("No se pudo eliminar el objetivo. Inténtalo de nuevo."));
        return false;
    }
    // Done after the save succeeds, so a refused deletion leaves the contributions open.
    if (m_selectedId == id)
        closeContributions();
    return true;
}

void ObjectivesListViewModel::setError(const QString& message)
{
    m_errorMessage = message;
    emit presentationChanged();
}

void ObjectivesListViewModel::clearError()
{
    // With no message there is nothing to clear, and presentationChanged is not sent.
    if (!m_errorMessage.isEmpty())
        setError({});
}

void ObjectivesListViewModel::resetToRoot()
{
    closeContributions();
    closeEditor();
}

void ObjectivesListViewModel::selectFromSearch(const QVariant& object)
{
    // A payload of another type is ignored rather than converted. A string goes through
    // selectObjective(), which handles malformed and unknown ids.
    if (object.typeId() != QMetaType::QString)
        return;
    selectObjective(object.toString());
}

// --- Assistant context ---

QString ObjectivesListViewModel::screenContextText(const FinanceManager& engine, const QList<FinanceObjective*>& objectives, const QString& baseCurrencyCode)
{
    double saved = 0;
    double target = 0;
    for (const FinanceObjective* o : objectives) {
        // Objectives can have different currencies, so each amount is converted to the base
        // currency before it is added.
        saved += engine.convert(o->currentAmount, o->currencyCode, baseCurrencyCode);
        target += engine.convert(o->targetAmount, o->currencyCode, baseCurrencyCode);
    }
    // Saved 150 of 400 gives 37.5, printed below with one decimal. Without a target above 0 the
    // total stays at 0.
    const double overall = target > 0 ? saved / target * 100 : 0;

    QString text;
    text += QStringLiteral("• Pantalla: Objetivos de Ahorro\n");
    text += QStringLiteral("• Total de objetivos configurados: ") + QString::number(objectives.size()) + QLatin1Char('\n');
    text += QStringLiteral("• Ahorro total acumulado: ") + contextAmount(saved, baseCurrencyCode) + QStringLiteral(" de ")
        + contextAmount(target, baseCurrencyCode) + QStringLiteral(" (") + QString::number(std::isfinite(overall) ? overall : 0, 'f', 1)
        + QStringLiteral("%)\n");
    if (!objectives.isEmpty())
        text += QStringLiteral("• Objetivos en pantalla:\n");
    for (const FinanceObjective* o : objectives) {
        const QString code = o->currencyCode;
        // Each line keeps the objective's own currency, unlike the totals. The title is reduced to
        // a single line so that a line break in it cannot split the entry.
        text += QStringLiteral("  - '") + Text::singleLine(o->title) + QStringLiteral("': ") + contextAmount(o->currentAmount, code)
            + QStringLiteral(" de ") + contextAmount(o->targetAmount, code) + QStringLiteral(" (")
            + QString::number(wholePercent(o->currentAmount, o->targetAmount)) + QStringLiteral("% completado). Faltan ")
            + contextAmount(o->remainingAmount(), code) + QLatin1Char('\n');
    }
    text += QStringLiteral("• REGLA Y CONTEXTO OPERATIVO DE ") + AppIdentity::name().toUpper() + QStringLiteral(": En ") + AppIdentity::name() + QStringLiteral(" los objetivos son una herramienta visual de planeación y "
                           "motivación personal. Están totalmente separados de las cuentas bancarias; las aportaciones NO descuentan "
                           "saldo de cuentas ni afectan la liquidez real en mano. Tocar un objetivo abre la vista para agregar "
                           "aportaciones de progreso directamente.");
    return text;
}

void ObjectivesListViewModel::followSettings(AppSettings& settings)
{
    // The totals are expressed in the base currency, so a change of it makes the text outdated.
    connect(&settings, &AppSettings::baseCurrencyCodeChanged, this, &ObjectivesListViewModel::updateScreenContext);
    connect(&settings, &AppSettings::appThemeColorChanged, this, &ObjectivesListViewModel::themeChanged);
}

void ObjectivesListViewModel::updateScreenContext()
{
    if (!m_shown)
        return;
    // The query may not have merged the change yet.
    m_objectives->refetch();
    const QString text = screenContextText(m_engine.get(), objectiveList(), m_settings.get().baseCurrencyCode());
    const QString name = QString::fromUtf8(screenName);
    AreaServicesHandle<AssistantInputState>(this).get().updateScreenContext(name, tabIndex, text);
}

#include "moc_ObjectivesListViewModel.cpp"
