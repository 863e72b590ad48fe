#pragma once

#include <memory>
#include <optional>

#include <QObject>
#include <QVariant>

class QSettings;

// A preference suite: typed values (bool, integer, double, text, data, list, map) kept in
// a JSON file. A missing key reads as empty, distinct from any stored value. Writes reach
// the file at once so another process (the widget) sees them after `synchronize()`.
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
    // Writes pending changes and picks up changes made by other processes.
    void synchronize();

signals:
    void valueChanged(const QString& key);

private:
    std::unique_ptr<QSettings> m_settings;
};
