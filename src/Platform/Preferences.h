#pragma once

#include <memory>
#include <optional>

#include <QMap>
#include <QObject>
#include <QVariant>

class QSettings;
class QTimer;

// A preference suite: typed values (bool, integer, double, text, data, list, map) kept in
// a JSON file. A missing key reads as empty, distinct from any stored value. Writes reach
// the file at once so another process (the widget) sees them after `synchronize()`; deferred
// writes are read back at once in this process and reach the file within `deferredWriteDelayMs`,
// with the next immediate write, `synchronize()` or the suite's end, whichever comes first.
class PreferenceSuite : public QObject {
    Q_OBJECT
public:
    // The app's own suite and the suite shared with the widget.
    static PreferenceSuite& standard();
    static PreferenceSuite& appGroup();
    // Forgets the shared suites so that they reopen under the current COFRELO_HOME.
    static void resetShared();

    explicit PreferenceSuite(const QString& filePath, QObject* parent = nullptr);
    ~PreferenceSuite() override;

    QString filePath() const;

    bool contains(const QString& key) const;
    // Invalid QVariant when missing.
    QVariant value(const QString& key) const;
    QStringList keys() const;

    std::optional<bool> boolValue(const QString& key) const;
    std::optional<qint64> integerValue(const QString& key) const;
    // Integers read as doubles too.
    std::optional<double> doubleValue(const QString& key) const;
    std::optional<QString> stringValue(const QString& key) const;
    std::optional<QByteArray> dataValue(const QString& key) const;
    std::optional<QVariantList> listValue(const QString& key) const;
    std::optional<QVariantMap> mapValue(const QString& key) const;

    bool boolValue(const QString& key, bool fallback) const { return boolValue(key).value_or(fallback); }
    qint64 integerValue(const QString& key, qint64 fallback) const { return integerValue(key).value_or(fallback); }
    double doubleValue(const QString& key, double fallback) const { return doubleValue(key).value_or(fallback); }
    QString stringValue(const QString& key, const QString& fallback) const { return stringValue(key).value_or(fallback); }

    // Stores a value; an invalid QVariant removes the key.
    void setValue(const QString& key, const QVariant& value);
    void remove(const QString& key);
    // Stores several values with one write of the file, then reports each key.
    void setValues(const QList<std::pair<QString, QVariant>>& values);
    // Stores several values and reports each key at once; the file is written later, once for
    // every deferred write in between (main thread: the write waits for its event loop).
    void setValuesDeferred(const QList<std::pair<QString, QVariant>>& values);
    // Values stored by a deferred write and not yet in the file.
    bool hasUnwrittenValues() const { return !m_unwritten.isEmpty(); }
    // Writes pending changes and picks up changes made by other processes.
    void synchronize();

    static constexpr int deferredWriteDelayMs = 1000;

signals:
    void valueChanged(const QString& key);

private:
    // Applies the values to the settings, or keeps them for the next write; returns the keys
    // that changed.
    QStringList apply(const QList<std::pair<QString, QVariant>>& values, bool deferred);
    // Hands the deferred values to the settings and writes the file.
    void writeFile();

    std::unique_ptr<QSettings> m_settings;
    // Deferred values by key, an invalid QVariant for a removal: the settings post a write of
    // their own on every change, so these reach them only when the file is written.
    QMap<QString, QVariant> m_unwritten;
    QTimer* m_writeTimer = nullptr;
};
