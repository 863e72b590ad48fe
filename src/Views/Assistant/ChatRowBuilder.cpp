#include "Views/Assistant/ChatRowBuilder.h"

#include <algorithm>

#include <QRegularExpression>
#include <QSet>

#include "Managers/Currency.h"
#include "Managers/LocalizationManager.h"
#include "Models/AIChatMessage.h"
#include "Models/FinanceAccount.h"
#include "Models/FinanceObjective.h"
#include "Models/FinanceTransaction.h"
#include "Platform/Text.h"
#include "UI/HexColor.h"
#include "Views/Styling/Styling.h"

namespace {

using Seg = ChatMessageSegments::Segment;
using Kind = ChatMessageSegments::Kind;
using Action = ChatMessageSegments::ObjectiveAction;

bool isFailedReply(const AIChatMessage& m)
{
    return !m.isUser
        && (m.isError.value_or(false) || m.text.contains(QStringLiteral("error de conexión"))
            || m.text.contains(QStringLiteral("Error de conexión")));
}

QString actionName(Action action)
{
    switch (action) {
    case Action::contribute:
        return QStringLiteral("contribute");
    case Action::edit:
        return QStringLiteral("edit");
    case Action::automatic:
        break;
    }
    return QStringLiteral("automatic");
}

// The names a proposal block offers, one line each.
QStringList proposalLines(const QString& rawBlock)
{
    QStringList lines;
    static const QRegularExpression name(QStringLiteral("\"(title|name|categoryName)\"\\s*:\\s*\"((?:[^\"\\\\]|\\\\.){1,80})\""));
    auto it = name.globalMatch(rawBlock);
    while (it.hasNext() && lines.size() < 20)
        lines.append(Text::singleLine(it.next().captured(2)));
    return lines;
}

} // namespace

QVariantMap ChatRowBuilder::transactionCard(const FinanceTransaction& t)
{
    const QString code = t.account ? t.account->currencyCode : QString();
    return { { QStringLiteral("kind"), QStringLiteral("transaction") }, { QStringLiteral("recordId"), Text::uuidString(t.id) },
        { QStringLiteral("title"), Text::singleLine(t.title) }, { QStringLiteral("detail"), Currency::format(t.totalAmount, code) } };
}

QVariantMap ChatRowBuilder::objectiveCard(const FinanceObjective& o, Action context)
{
    return { { QStringLiteral("kind"), QStringLiteral("objective") }, { QStringLiteral("recordId"), Text::uuidString(o.id) },
        { QStringLiteral("title"), Text::singleLine(o.title) },
        { QStringLiteral("detail"), Currency::format(o.currentAmount, o.currencyCode) + QStringLiteral(" / ")
                + Currency::format(o.targetAmount, o.currencyCode) },
        { QStringLiteral("context"), actionName(context) } };
}

std::pair<QString, QString> ChatRowBuilder::errorCardTitleAndSymbol(const QString& text)
{
    const QString lower = Text::lowercased(text);
    const auto has = [&lower](std::initializer_list<const char*> words) {
        return std::any_of(words.begin(), words.end(), [&lower](const char* w) { return lower.contains(QString::fromUtf8(w)); });
    };
    if (has({ "alta demanda", "saturad", "sobrecarga", "503" }))
        return { loc("Servidor con Alta Demanda"), QStringLiteral("server.rack") };
    if (has({ "límite", "limite", "cuota", "429" }))
        return { loc("Límite Temporal de Consultas"), QStringLiteral("hourglass") };
    if (has({ "conexión", "conexion", "internet", "red " }))
        return { loc("Problema de Conexión"), QStringLiteral("wifi.exclamationmark") };
    if (has({ "mantenimiento" }))
        return { loc("Mantenimiento Temporal"), QStringLiteral("wrench.and.screwdriver") };
    if (has({ "no se pudo procesar", "no procesad", "inválid", "invalid" }))
        return { loc("Consulta No Procesada"), QStringLiteral("exclamationmark.bubble") };
    return { loc("Aviso del Asistente"), QStringLiteral("exclamationmark.triangle") };
}

QString ChatRowBuilder::replyRichText(const QUuid& messageId, const QString& text)
{
    const QString color = Styling::shared().darkAppearance() ? QStringLiteral("#FFFFFF") : QStringLiteral("#000000");
    return m_formatter.cachedRichText(messageId, text, color);
}

ChatMessageListModel::Row ChatRowBuilder::rowFor(AIChatMessage& m, const QString& themeHex)
{
    ChatMessageListModel::Row row;
    row.messageId = Text::uuidString(m.id);
    row.text = m.text;
    if (m.isUser) {
        const ColorScheme scheme = Styling::shared().darkAppearance() ? ColorScheme::dark : ColorScheme::light;
        const QString color = HexColor::toHex(HexColor::contrastText(themeHex, scheme));
        row.kind = QStringLiteral("user");
        row.richText = m_formatter.cachedRichText(m.id, m.text, color, AssistantTextFormatter::Flavor::bubble);
        row.copyText = m.text;
        return row;
    }
    if (isFailedReply(m)) {
        row.kind = QStringLiteral("error");
        std::tie(row.errorTitle, row.errorSymbol) = errorCardTitleAndSymbol(m.text);
        return row;
    }
    row.kind = QStringLiteral("reply");
    const QList<Seg> segments = ChatMessageSegments::displaySegments(m.text);
    row.copyText = ChatMessageSegments::copyText(segments);
    QSet<QUuid> inlineTransactions;
    QSet<QUuid> inlineObjectives;
    int textIndex = 0;
    for (const Seg& s : segments) {
        switch (s.kind) {
        case Kind::text:
            if (ChatMessageSegments::isMeaningfulUserText(s.text)) {
                // Each prose part is cached under its own key derived from the message.
                const QUuid key = QUuid::createUuidV5(m.id, QString::number(textIndex++));
                row.segments.append(QVariantMap { { QStringLiteral("kind"), QStringLiteral("text") },
                    { QStringLiteral("richText"), replyRichText(key, s.text) } });
            }
            break;
        case Kind::quote:
            row.segments.append(QVariantMap { { QStringLiteral("kind"), QStringLiteral("quote") },
                { QStringLiteral("richText"), replyRichText(QUuid::createUuidV5(m.id, QString::number(textIndex++)), s.text) } });
            break;
        case Kind::proposalBlock:
            row.segments.append(QVariantMap { { QStringLiteral("kind"), QStringLiteral("proposal") },
                { QStringLiteral("lines"), proposalLines(s.text) } });
            break;
        case Kind::referencedTransaction:
            inlineTransactions.insert(s.id);
            if (const FinanceTransaction* t = m_context ? m_context->fetchById<FinanceTransaction>(s.id) : nullptr)
                row.segments.append(transactionCard(*t));
            break;
        case Kind::referencedObjective:
            inlineObjectives.insert(s.id);
            if (const FinanceObjective* o = m_context ? m_context->fetchById<FinanceObjective>(s.id) : nullptr)
                row.segments.append(objectiveCard(*o, ChatMessageSegments::objectiveContext(s.action, m.text)));
            break;
        case Kind::divider:
            row.segments.append(QVariantMap { { QStringLiteral("kind"), QStringLiteral("divider") } });
            break;
        }
    }
    if (m_context) {
        for (const QUuid& id : m.referencedTransactionIds())
            if (!inlineTransactions.contains(id))
                if (const FinanceTransaction* t = m_context->fetchById<FinanceTransaction>(id))
                    row.references.append(transactionCard(*t));
        for (const QUuid& id : m.referencedObjectiveIds())
            if (!inlineObjectives.contains(id))
                if (const FinanceObjective* o = m_context->fetchById<FinanceObjective>(id))
                    row.references.append(objectiveCard(*o, Action::automatic));
    }
    return row;
}
