#include "Platform/Preferences.h"

#include <mutex>

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTimer>

#include <nlohmann/json.hpp>

#include "Platform/AppPaths.h"
#include "Platform/Log.h"

using nlohmann::ordered_json;

namespace {

constexpr const char* dataTag = "$data";

QVariant toVariant(const ordered_json& j)
{
    switch (j.type()) {
    case ordered_json::value_t::boolean: return j.get<bool>();
    case ordered_json::value_t::number_integer: return QVariant::fromValue<qint64>(j.get<qint64>());
    case ordered_json::value_t::number_unsigned: return QVariant::fromValue<qint64>(qint64(j.get<quint64>()));
    case ordered_json::value_t::number_float: return j.get<double>();
    case ordered_json::value_t::string: return QString::fromStdString(j.get<std::string>());
    case ordered_json::value_t::array: {
        QVariantList list;
        for (const auto& item : j)
            list.append(toVariant(item));
        return list;
    }
    case ordered_json::value_t::object: {
        if (j.size() == 1 && j.contains(dataTag) && j[dataTag].is_string())
            return QByteArray::fromBase64(QByteArray::fromStdString(j[dataTag].get<std::string>()));
        QVariantMap map;
        for (auto it = j.begin(); it != j.end(); ++it)
            map.insert(QString::fromStdString(it.key()), toVariant(it.value()));
        return map;
    }
    default: return {};
    }
}

ordered_json toJson(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Bool: return v.toBool();
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::Char:
        return v.toLongLong();
    case QMetaType::ULong:
    case QMetaType::ULongLong:
        return qint64(v.toULongLong());
    case QMetaType::Double:
    case QMetaType::Float:
        return v.toDouble();
    case QMetaType::QByteArray: {
        ordered_json o = ordered_json::object();
        o[dataTag] = v.toByteArray().toBase64().toStdString();
        return o;
    }
    case QMetaType::QVariantList:
    case QMetaType::QStringList: {
        ordered_json a = ordered_json::array();
        for (const QVariant& item : v.toList())
            a.push_back(toJson(item));
        return a;
    }
    case QMetaType::QVariantMap: {
        ordered_json o = ordered_json::object();
        const QVariantMap map = v.toMap();
        for (auto it = map.begin(); it != map.end(); ++it)
            o[it.key().toStdString()] = toJson(it.value());
        return o;
    }
    default:
        if (v.canConvert<QString>())
            return v.toString().toStdString();
        return nullptr;
    }
}

bool readJson(QIODevice& device, QSettings::SettingsMap& map)
{
    const QByteArray bytes = device.readAll();
    if (bytes.trimmed().isEmpty())
        return true;
    const auto doc = ordered_json::parse(bytes.constBegin(), bytes.constEnd(), nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        logLine(QStringLiteral("⚠️ Preferences: unreadable file, starting empty"));
        return false;
    }
    for (auto it = doc.begin(); it != doc.end(); ++it)
        map.insert(QString::fromStdString(it.key()), toVariant(it.value()));
    return true;
}

bool writeJson(QIODevice& device, const QSettings::SettingsMap& map)
{
    ordered_json doc = ordered_json::object();
    for (auto it = map.begin(); it != map.end(); ++it)
        doc[it.key().toStdString()] = toJson(it.value());
    const std::string text = doc.dump(2);
    return device.write(text.data(), qint64(text.size())) == qint64(text.size());
}

QSettings::Format jsonFormat()
{
    static const QSettings::Format format = QSettings::registerFormat(QStringLiteral("json"), readJson, writeJson);
    return format;
}

// The file and its folder are made readable by their owner only before QSettings writes
// (it keeps an existing file's mode).
QString ownerOnly(const QString& filePath)
{
    if (const QString folder = QFileInfo(filePath).absolutePath(); !QFileInfo::exists(folder))
        AppPaths::makeOwnerOnlyFolder(folder);
    AppPaths::makeOwnerOnlyFile(filePath);
    return filePath;
}

struct SharedSuites {
    std::mutex mutex;
    std::unique_ptr<PreferenceSuite> standard;
    std::unique_ptr<PreferenceSuite> appGroup;
};

SharedSuites& shared()
{
    static SharedSuites s;
    return s;
}

} // namespace

PreferenceSuite& PreferenceSuite::standard()
{
    auto& s = shared();
    std::lock_guard lock(s.mutex);
    if (!s.standard)
        s.standard = std::make_unique<PreferenceSuite>(AppPaths::preferencesFolder() + QStringLiteral("/standard.json"));
    return *s.standard;
}

PreferenceSuite& PreferenceSuite::appGroup()
{
    auto& s = shared();
    std::lock_guard lock(s.mutex);
    if (!s.appGroup)
        s.appGroup = std::make_unique<PreferenceSuite>(AppPaths::appGroupContainer() + QStringLiteral("/Library/Preferences/")
            + QLatin1String(AppPaths::appGroupIdentifier) + QStringLiteral(".json"));
    return *s.appGroup;
}

void PreferenceSuite::resetShared()
{
    auto& s = shared();
    std::lock_guard lock(s.mutex);
    s.standard.reset();
    s.appGroup.reset();
}

PreferenceSuite::PreferenceSuite(const QString& filePath, QObject* parent)
    : QObject(parent)
    , m_settings(std::make_unique<QSettings>(ownerOnly(filePath), jsonFormat()))
    , m_writeTimer(new QTimer(this))
{
    m_settings->setFallbacksEnabled(false);
    m_writeTimer->setSingleShot(true);
    m_writeTimer->setInterval(deferredWriteDelayMs);
    connect(m_writeTimer, &QTimer::timeout, this, &PreferenceSuite::writeFile);
    if (QCoreApplication* app = QCoreApplication::instance())
        connect(app, &QCoreApplication::aboutToQuit, this, &PreferenceSuite::writeFile);
}

PreferenceSuite::~PreferenceSuite()
{
    writeFile();
}

QString PreferenceSuite::filePath() const
{
    return m_settings->fileName();
}

bool PreferenceSuite::contains(const QString& key) const
{
    if (const auto it = m_unwritten.constFind(key); it != m_unwritten.cend())
        return it->isValid();
    return m_settings->contains(key);
}

QVariant PreferenceSuite::value(const QString& key) const
{
    if (const auto it = m_unwritten.constFind(key); it != m_unwritten.cend())
        return *it;
    return m_settings->value(key);
}

QStringList PreferenceSuite::keys() const
{
    QStringList out = m_settings->allKeys();
    for (auto it = m_unwritten.cbegin(); it != m_unwritten.cend(); ++it) {
        if (!it->isValid())
            out.removeAll(it.key());
        else if (!out.contains(it.key()))
            out.append(it.key());
    }
    return out;
}

std::optional<bool> PreferenceSuite::boolValue(const QString& key) const
{
    const QVariant v = value(key);
    switch (v.typeId()) {
    case QMetaType::Bool: return v.toBool();
    case QMetaType::LongLong:
    case QMetaType::Double: return v.toDouble() != 0.0;
    case QMetaType::QString: {
        const QString s = v.toString().toLower();
        if (s == QLatin1String("true") || s == QLatin1String("yes") || s == QLatin1String("1"))
            return true;
        if (s == QLatin1String("false") || s == QLatin1String("no") || s == QLatin1String("0"))
            return false;
        return std::nullopt;
    }
    default: return std::nullopt;
    }
}

std::optional<qint64> PreferenceSuite::integerValue(const QString& key) const
{
    const QVariant v = value(key);
    switch (v.typeId()) {
    case QMetaType::Bool: return v.toBool() ? 1 : 0;
    case QMetaType::LongLong: return v.toLongLong();
    case QMetaType::Double: return qint64(v.toDouble());
    case QMetaType::QString: {
        bool ok = false;
        const qint64 n = v.toString().toLongLong(&ok);
        return ok ? std::optional<qint64>(n) : std::nullopt;
    }
    default: return std::nullopt;
    }
}

std::optional<double> PreferenceSuite::doubleValue(const QString& key) const
{
    const QVariant v = value(key);
    switch (v.typeId()) {
    case QMetaType::Bool: return v.toBool() ? 1.0 : 0.0;
    case QMetaType::LongLong:
    case QMetaType::Double: return v.toDouble();
    default: return std::nullopt;
    }
}

std::optional<QString> PreferenceSuite::stringValue(const QString& key) const
{
    const QVariant v = value(key);
    if (v.typeId() == QMetaType::QString)
        return v.toString();
    return std::nullopt;
}

std::optional<QByteArray> PreferenceSuite::dataValue(const QString& key) const
{
    const QVariant v = value(key);
    if (v.typeId() == QMetaType::QByteArray)
        return v.toByteArray();
    return std::nullopt;
}

std::optional<QVariantList> PreferenceSuite::listValue(const QString& key) const
{
    const QVariant v = value(key);
    if (v.typeId() == QMetaType::QVariantList)
        return v.toList();
    return std::nullopt;
}

std::optional<QVariantMap> PreferenceSuite::mapValue(const QString& key) const
{
    const QVariant v = value(key);
    if (v.typeId() == QMetaType::QVariantMap)
        return v.toMap();
    return std::nullopt;
}

void PreferenceSuite::setValue(const QString& key, const QVariant& value)
{
    setValues({ { key, value } });
}

void PreferenceSuite::remove(const QString& key)
{
    setValues({ { key, QVariant() } });
}

QStringList PreferenceSuite::apply(const QList<std::pair<QString, QVariant>>& values, bool deferred)
{
    QStringList changed;
    for (const auto& [key, value] : values) {
        if (!value.isValid() && !contains(key))
            continue;
        // Stored as it reads back from the file, so in-process and other readers see one type.
        const QVariant stored = value.isValid() ? toVariant(toJson(value)) : QVariant();
        if (deferred) {
            m_unwritten.insert(key, stored);
        } else {
            m_unwritten.remove(key);
            if (stored.isValid())
                m_settings->setValue(key, stored);
            else
                m_settings->remove(key);
        }
        changed.append(key);
    }
    return changed;
}

void PreferenceSuite::setValues(const QList<std::pair<QString, QVariant>>& values)
{
    const QStringList changed = apply(values, false);
    if (changed.isEmpty())
        return;
    writeFile();
    for (const QString& key : changed)
        emit valueChanged(key);
}

void PreferenceSuite::setValuesDeferred(const QList<std::pair<QString, QVariant>>& values)
{
    const QStringList changed = apply(values, true);
    if (changed.isEmpty())
        return;
    // Without an event loop to wait for, the file is written now.
    if (!QAbstractEventDispatcher::instance(thread()))
        writeFile();
    else if (!m_writeTimer->isActive())
        m_writeTimer->start();
    for (const QString& key : changed)
        emit valueChanged(key);
}

void PreferenceSuite::synchronize()
{
    writeFile();
}

void PreferenceSuite::writeFile()
{
    m_writeTimer->stop();
    for (auto it = m_unwritten.cbegin(); it != m_unwritten.cend(); ++it) {
        if (it->isValid())
            m_settings->setValue(it.key(), *it);
        else
            m_settings->remove(it.key());
    }
    m_unwritten.clear();
    m_settings->sync();
}

#include "moc_Preferences.cpp"
