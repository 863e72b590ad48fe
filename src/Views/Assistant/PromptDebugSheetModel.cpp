#include "Views/Assistant/PromptDebugSheetModel.h"

#include <algorithm>

#include <QClipboard>
#include <QGuiApplication>
#include <QTimer>

#include "Models/AIChatMessage.h"
#include "Platform/Text.h"

std::optional<PromptDebugInfo> PromptDebugInfo::forMessage(const AIChatMessage& message, const QList<AIChatMessage*>& messages)
{
    PromptDebugInfo info;
    if (message.debugPrompt && message.debugSystemPrompt && message.debugContext) {
        info.userPrompt = *message.debugPrompt;
        info.systemContext = *message.debugSystemPrompt;
        info.fullHistoryFormatted = *message.debugContext;
        info.rawPayload = QStringLiteral("=== SISTEMA (INSTRUCCIONES) ===\n") + info.systemContext
            + QStringLiteral("\n\n=== PROMPT ENVIADO ===\n") + info.userPrompt + QStringLiteral("\n\n=== HERRAMIENTAS Y CONTEXTO ===\n")
            + info.fullHistoryFormatted;
        return info;
    }
    QList<AIChatMessage*> sorted = messages;
    std::stable_sort(sorted.begin(), sorted.end(), [](const AIChatMessage* a, const AIChatMessage* b) { return a->date < b->date; });
    const auto found = std::find_if(sorted.cbegin(), sorted.cend(), [&message](const AIChatMessage* m) { return m->id == message.id; });
    if (found == sorted.cend())
        return std::nullopt;
    info.userPrompt = QStringLiteral("No encontrado");
    info.systemContext = QStringLiteral("Sin contexto de sistema previo");
    QString transcript;
    int n = 0;
    for (auto it = sorted.cbegin(); it != found; ++it) {
        const AIChatMessage& m = **it;
        if (m.isUser)
            info.userPrompt = m.text;
        if (m.isSystem)
            info.systemContext = m.text;
        const QString role = m.isSystem ? QStringLiteral("SYSTEM CONTEXT") : m.isUser ? QStringLiteral("USER") : QStringLiteral("ASSISTANT");
        transcript += QStringLiteral("[%1] %2:\n").arg(++n).arg(role) + m.text + QStringLiteral("\n\n");
    }
    info.rawPayload = transcript;
    info.fullHistoryFormatted = Text::trimmed(transcript);
    return info;
}

PromptDebugSheetModel::PromptDebugSheetModel(PromptDebugInfo info, QObject* parent)
    : QObject(parent)
    , m_info(std::move(info))
{
}

void PromptDebugSheetModel::setSelectedTab(int tab)
{
    tab = std::clamp(tab, 0, 2);
    if (tab == m_tab)
        return;
    m_tab = tab;
    emit selectedTabChanged();
}

QString PromptDebugSheetModel::blockTitle() const
{
    switch (m_tab) {
    case 1:
        return QStringLiteral("INSTRUCCIONES DEL SISTEMA (SYSTEM PROMPT)");
    case 2:
        return QStringLiteral("HERRAMIENTAS Y DATOS DISPONIBLES (TOOLS)");
    default:
        return QStringLiteral("PROMPT EXACTO ENVIADO A LA IA");
    }
}

QString PromptDebugSheetModel::text() const
{
    return m_tab == 1 ? m_info.systemContext : m_tab == 2 ? m_info.fullHistoryFormatted : m_info.userPrompt;
}

QString PromptDebugSheetModel::characterCountText() const
{
    return QString::number(Text::characterCount(text())) + QStringLiteral(" caracteres");
}

void PromptDebugSheetModel::copy()
{
    if (QClipboard* clipboard = QGuiApplication::clipboard())
        clipboard->setText(text());
    setCopied(true);
    QTimer::singleShot(copiedResetMs, this, [this] { setCopied(false); });
}

void PromptDebugSheetModel::setCopied(bool copied)
{
    if (copied == m_copied)
        return;
    m_copied = copied;
    emit copiedChanged();
}

#include "moc_PromptDebugSheetModel.cpp"
