#include "Platform/Store/StoreValue.h"

#include <cstring>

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

namespace {
enum Tag : char { TagNull = 0, TagInt = 1, TagReal = 2, TagText = 3 };

template<class T>
void appendRaw(QByteArray& out, const T& value)
{
    out.append(reinterpret_cast<const char*>(&value), sizeof(T));
}

template<class T>
T readRaw(const char*& p)
{
    T value;
    std::memcpy(&value, p, sizeof(T));
    p += sizeof(T);
    return value;
}
} // namespace

void appendEncoded(QByteArray& out, const StoreValue& value)
{
    switch (value.index()) {
    case 0:
        out.append(char(TagNull));
        break;
    case 1:
        out.append(char(TagInt));
        appendRaw(out, std::get<qint64>(value));
        break;
    case 2:
        out.append(char(TagReal));
        appendRaw(out, std::get<double>(value));
        break;
    default: {
        const QString& s = std::get<QString>(value);
        out.append(char(TagText));
        appendRaw(out, qint32(s.size()));
        out.append(reinterpret_cast<const char*>(s.utf16()), qsizetype(s.size() * 2));
        break;
    }
    }
}

std::vector<StoreValue> decodeAll(const QByteArray& bytes)
{
    std::vector<StoreValue> values;
    const char* p = bytes.constData();
    const char* end = p + bytes.size();
    while (p < end) {
        const char tag = *p++;
        switch (tag) {
        case TagInt:
            values.emplace_back(readRaw<qint64>(p));
            break;
        case TagReal:
            values.emplace_back(readRaw<double>(p));
            break;
        case TagText: {
            const auto size = readRaw<qint32>(p);
            QString s(size, Qt::Uninitialized);
            std::memcpy(s.data(), p, size_t(size) * 2);
            p += size_t(size) * 2;
            values.emplace_back(std::move(s));
            break;
        }
        default:
            values.emplace_back(std::monostate {});
            break;
        }
    }
    return values;
}

} // namespace store
