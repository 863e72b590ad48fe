#pragma once

#include <functional>

#include <QString>

#include "Views/Home/DashboardSection.h"

// The search of the floating bar: the magnifier enters search mode (expanded cards off, the
// movements section expanded) and focuses the field a moment later; the capsule's field, its
// clear button and "Cancelar". The three search values live on the screen's `search`.
class DashboardSearchController : public DashboardSection {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool isSearchActive READ isSearchActive NOTIFY searchActiveChanged)
    Q_PROPERTY(QString searchText READ searchText WRITE setSearchText NOTIFY searchTextChanged)
    Q_PROPERTY(bool isSearchFocused READ isSearchFocused WRITE setSearchFocused NOTIFY searchFocusedChanged)
public:
    // Runs `step` once, `milliseconds` from now, on the main thread.
    using Scheduler = std::function<void(int milliseconds, std::function<void()> step)>;

    // The field takes the focus this long after the magnifier's tap, once the capsule is in.
    static constexpr int focusDelayMs = 200;

    explicit DashboardSearchController(QObject* parent = nullptr);

    // Tests replace the timer-based scheduler with a clock they move by hand.
    void setScheduler(Scheduler scheduler);

    bool isSearchActive() const;
    QString searchText() const;
    // Stored exactly as typed.
    void setSearchText(const QString& text);
    bool isSearchFocused() const;
    void setSearchFocused(bool focused);

    // The magnifier.
    Q_INVOKABLE void startSearch();
    // The clear button: the text goes, search mode and focus stay.
    Q_INVOKABLE void clearSearch();
    // "Cancelar": search mode ends with an empty text and no focus.
    Q_INVOKABLE void cancelSearch();

signals:
    void searchActiveChanged();
    void searchTextChanged();
    void searchFocusedChanged();

private:
    void screenAttached(DashboardState* screen) override;
    void searchActivityChanged();

    Scheduler m_scheduler;
    // Grows whenever search mode ends: a focus request of an earlier search is void.
    quint64 m_generation = 0;
};
