#include "Platform/Store/StoreValue.h"

#include <nlohmann/json.hpp>

#include "Platform/Text.h"

namespace store {

QString Codec<QString>::decode(const StoreValue& v)
{
    if (const auto* s = std::get_if<QString>(&v))
        return *s;
    if (const auto* i = std::get_if<qint64>(&v))
        return QString::number(*i);
    if (const auto* d = std::get_if<double>(&v))
        return Text::shortestDouble(*d);
    return {};
}

double Codec<double>::decode(const StoreValue& v)
{
    if (const auto* d = std::get_if<double>(&v))
        return *d;
    if (const auto* i = std::get_if<qint64>(&v))
        return double(*i);
    return 0.0;
}

qint64 Codec<qint64>::decode(const StoreValue& v)
{
    if (const auto* i = std::get_if<qint64>(&v))
        return *i;
    if (const auto* d = std::get_if<double>(&v)) {
        if (*d >= -9.2e18 && *d <= 9.2e18)
            return qint64(*d);
    }
    return 0;
}

int Codec<int>::decode(const StoreValue& v)
{
    const qint64 i = Codec<qint64>::decode(v);
    if (i > std::numeric_limits<int>::max())
        return std::numeric_limits<int>::max();
    if (i < std::numeric_limits<int>::min())
        return std::numeric_limits<int>::min();
    return int(i);
}

StoreValue Codec<QUuid>::encode(const QUuid& v)
{
    return Text::uuidString(v);
}

QUuid Codec<QUuid>::decode(const StoreValue& v)
{
    if (const auto* s = std::get_if<QString>(&v))
        return Text::parseUuid(*s).value_or(QUuid());
    return {};
}

StoreValue Codec<QStringList>::encode(const QStringList& v)
{
    nlohmann::ordered_json array = nlohmann::ordered_json::array();
    for (const QString& s : v)
        array.push_back(s.toStdString());
    return QString::fromStdString(array.dump());
}

QStringList Codec<QStringList>::decode(const StoreValue& v)
{
    const auto* s = std::get_if<QString>(&v);
    if (!s)
        return {};
    const auto parsed = nlohmann::ordered_json::parse(s->toStdString(), nullptr, false);
    QStringList out;
    if (!parsed.is_array())
        return out;
    for (const auto& item : parsed)
        if (item.is_string())
            out.append(QString::fromStdString(item.get<std::string>()));
    return out;
}

void RowHasher::add(const QString& value)
{
    add(quint64(value.size()));
    add(quint64(qHashBits(value.constData(), size_t(value.size()) * sizeof(char16_t), 0x51ED270B)));
}

} // namespace store
