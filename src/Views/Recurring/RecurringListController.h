#pragma once

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// What the recurring list shows for the scope, filters and search: its section cards in order
// (each with its title, symbol, colour, total and the rows model that holds its items), the
// variable section with its empty text, and the empty state with the scope's texts.
class RecurringListController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by RecurringTransactionsViewModel")

    // { key, title, icon, color, totalText } per shown card, in order; `key` names the rows
    // model ("incomes", "expenses", "provision", "installments").
    Q_PROPERTY(QVariantList sectionCards READ sectionCards NOTIFY changed)
    Q_PROPERTY(bool showsVariableSection READ showsVariableSection NOTIFY changed)
    // "Sin movimientos variables registrados" or "No hay resultados" when nothing is listed.
    Q_PROPERTY(QString variableEmptyText READ variableEmptyText NOTIFY changed)
    Q_PROPERTY(bool showsEmptyState READ showsEmptyState NOTIFY changed)
    Q_PROPERTY(QString emptySymbol READ emptySymbol NOTIFY changed)
    Q_PROPERTY(QString emptyTitle READ emptyTitle NOTIFY changed)
    Q_PROPERTY(QString emptyMessage READ emptyMessage NOTIFY changed)
    Q_PROPERTY(QString emptyButtonText READ emptyButtonText NOTIFY changed)

public:
    struct State {
        QVariantList sectionCards;
        bool showsVariableSection = false;
        QString variableEmptyText;
        bool showsEmptyState = false;
        bool longTermScope = false;
        bool operator==(const State&) const = default;
    };

    explicit RecurringListController(QObject* parent = nullptr);

    const State& state() const { return m_state; }
    void setState(const State& state);

    QVariantList sectionCards() const { return m_state.sectionCards; }
    bool showsVariableSection() const { return m_state.showsVariableSection; }
    QString variableEmptyText() const { return m_state.variableEmptyText; }
    bool showsEmptyState() const { return m_state.showsEmptyState; }
    QString emptySymbol() const;
    QString emptyTitle() const;
    QString emptyMessage() const;
    QString emptyButtonText() const;
    // The keys of the shown cards, in order.
    QStringList sectionKeys() const;

signals:
    void changed();

private:
    State m_state;
};
