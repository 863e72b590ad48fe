#pragma once

#include <QString>
#include <QVariantList>

#include "Views/Home/DashboardSection.h"

class DashboardAssistantController;
Q_MOC_INCLUDE("Views/Home/Assistant/DashboardAssistantController.h")

// The navigation bar's controls: the alerts bell with its count, the card payment simulation
// button with its dot, and the "+" menu that starts every recording flow. Each action sets
// one presentation value of the screen; the sheets present it.
class DashboardActionsController : public DashboardSection {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool isSimulationActive READ isSimulationActive NOTIFY simulationActiveChanged)
    Q_PROPERTY(int bellCount READ bellCount NOTIFY bellCountChanged)
    // The "+" menu top to bottom: {kind: "item" | "separator" | "submenu", action, title, icon,
    // items (a submenu's own entries)}.
    Q_PROPERTY(QVariantList menuEntries READ menuEntries NOTIFY menuEntriesChanged)
    // The screen's assistant, which the menu's voice button drives.
    Q_PROPERTY(DashboardAssistantController* assistant READ assistant NOTIFY screenChanged)
public:
    explicit DashboardActionsController(QObject* parent = nullptr);

    bool isSimulationActive() const { return m_simulationActive; }
    int bellCount() const { return m_bellCount; }
    QVariantList menuEntries() const;
    DashboardAssistantController* assistant() const;

    // The bell: the alerts modal is asked for.
    Q_INVOKABLE void openAlerts();
    // The simulation button: the card payment simulation sheet is asked for.
    Q_INVOKABLE void openSimulation();
    // A menu entry by its action: "expense", "income", "transfer" (a new movement from the
    // account on screen), "camera", "photoLibrary", "documentPicker", "statementDocumentPicker",
    // "addAccount". Unknown actions do nothing.
    Q_INVOKABLE void chooseMenuEntry(const QString& action);

signals:
    void simulationActiveChanged();
    void bellCountChanged();
    void menuEntriesChanged();

private:
    void screenAttached(DashboardState* screen) override;
    void refresh();

    bool m_simulationActive = false;
    int m_bellCount = 0;
};
