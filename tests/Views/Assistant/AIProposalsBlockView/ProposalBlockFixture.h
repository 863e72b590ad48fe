#pragma once

#include <memory>
#include <vector>

#include "Assistant/FastActions/FinanceAIParser.h"
#include "Language/LocalizationManager.h"
#include "Models/AIChatMessage.h"
#include "Models/AIChatSession.h"
#include "Support/TestLanguage.h"
#include "Support/EditorFixture.h"
#include "Views/Assistant/AIProposalsBlockView/AIProposalsBlockViewModel.h"
#include "Views/Assistant/AIProposalsBlockView/ProposalBlocks.h"
#include "Views/Styling/ServicesLookup.h"

// A conversation with one assistant reply holding proposal blocks, in a real store, and the
// blocks as the chat screen builds them from the reply's segments.
class ProposalBlockFixture : public EditorFixture {
protected:
    void SetUp() override
    {
        EditorFixture::SetUp();
        appLanguage.setLanguage(AppLanguage::Spanish);
    }
    void TearDown() override
    {
        whole.clear();
        blocks.reset();
        appLanguage.setLanguage(AppLanguage::System);
        EditorFixture::TearDown();
    }

    static FinanceAIParser::DecodedProposals proposals(QList<AIProposedTransaction> transactions, QList<AIProposedAccount> accounts = {},
        QList<AIProposedCategory> categories = {}, QList<AIProposedGoal> goals = {}, QList<AIProposedBudget> budgets = {})
    {
        FinanceAIParser::DecodedProposals p;
        p.transactions = std::move(transactions);
        p.accounts = std::move(accounts);
        p.categories = std::move(categories);
        p.goals = std::move(goals);
        p.budgets = std::move(budgets);
        return p;
    }
    static QString fenced(const FinanceAIParser::DecodedProposals& p) { return FinanceAIParser::encodeProposalBlock(p); }

    // Stores a reply with this text and returns it.
    AIChatMessage* reply(const QString& text)
    {
        auto* session = add(new AIChatSession(QStringLiteral("Charla")));
        auto* m = add(new AIChatMessage(text, false));
        m->session = session;
        saveSetup();
        return m;
    }

    // The view-model of the reply's `index`-th proposal block, as the chat's rows make it.
    AIProposalsBlockViewModel* block(AIChatMessage* m, int index = 0)
    {
        if (!blocks) {
            blocks = std::make_unique<ProposalBlocks>(&context());
            ServicesLookup::hand(*blocks, engine);
        }
        int at = 0;
        for (const auto& s : FinanceAIParser::parseSegments(m->text))
            if (s.kind == FinanceAIParser::MessageSegment::Kind::proposalBlock && at++ == index)
                return blocks->blockFor(*m, s, index);
        ADD_FAILURE() << "no proposal block " << index;
        return nullptr;
    }

    // A block over all of `p` as one unit, as a block whose text holds several kinds: the
    // reader shows each fence as its own block, so this one is made directly.
    AIProposalsBlockViewModel* wholeBlock(AIChatMessage* m, const FinanceAIParser::DecodedProposals& p)
    {
        if (!blocks) {
            blocks = std::make_unique<ProposalBlocks>(&context());
            ServicesLookup::hand(*blocks, engine);
        }
        whole.push_back(std::make_unique<AIProposalsBlockViewModel>(blocks->records(),
            AIProposalsBlockViewModel::Inputs { m->id, QString(), fenced(p), 0, p }));
        return whole.back().get();
    }

    // The stored text of the message, read through a new context.
    QString storedText(const QUuid& id)
    {
        auto fresh = freshContext();
        const AIChatMessage* m = fresh->fetchById<AIChatMessage>(id);
        return m ? QString(m->text) : QString();
    }

    static AIProposedTransaction movement(const QString& title, double amount, const QString& type = QStringLiteral("Gasto"))
    {
        AIProposedTransaction t;
        t.title = title;
        t.amount = amount;
        t.type = type;
        t.date = QStringLiteral("2026-07-01");
        return t;
    }

    std::unique_ptr<ProposalBlocks> blocks;
    std::vector<std::unique_ptr<AIProposalsBlockViewModel>> whole;
};
