#!/usr/bin/env python3
"""scripts/format keeps the shapes the code is written in, still rewrites what is off the style,
and a second run changes nothing. Usage: FormatTest.py SOURCE_DIR"""
import os
import sys
from importlib.machinery import SourceFileLoader

root = sys.argv[1]
os.chdir(root)
fmt = SourceFileLoader("format", os.path.join(root, "scripts", "format")).load_module()

# Code in the style: each comes back unchanged.
KEPT = {
    "a lambda before the last argument": """\
void f()
{
    QMetaObject::invokeMethod(app, [this] {
        if (m_lost)
            m_reindex();
    }, Qt::QueuedConnection);
}
""",
    "two lambdas, the first on several lines": """\
void f()
{
    measure("edit", [](GuiDriver& gui) {
        open(gui);
        type(gui);
    }, [](ModelContext& store) { return saved(store); });
}
""",
    "a lambda on a line of its own after a wrapped argument, then a short one": """\
void f()
{
    declare(IntentParameterInfo::make(QStringLiteral("type"), IntentValueType::enumeration),
        [this](const QString& text, QString* error) {
            const auto value = parse(text);
            return value.has_value();
        },
        [] { return true; });
}
""",
    "a lambda after a wrapped argument list": """\
void f()
{
    requestText(GeminiRequests::ticketPayload(text, categories),
        [done = std::move(done)](Result<QString> result) {
            done(std::move(result));
        });
}
""",
    "wrapped lists and calls after another argument": """\
void f()
{
    points.append(EngineTexts::text("free", { money(a), money(b),
        money(c), QString(d) }));
    foo(a, bar(b,
        c));
    auto* t = insert(new FinanceTransaction({ .title = QStringLiteral("Renta"), .totalAmount = 4000,
        .type = TransactionType::expense, .isFixed = true }));
    return { {}, DocumentFailure { QStringLiteral("TextRecognition"), -1015,
                     loc("No se pudo leer la imagen.") } };
}
""",
    "a list packed over lines that ends in a comma": """\
constexpr std::array<const char16_t*, 5> markers {
    u"estado de cuenta", u"bank statement",
    u"resumen de cuenta", u"tarjeta", u"fecha de corte",
};
""",
    "one-line enums, conditionals and constructors": """\
enum class Outcome { none, hide, show };
class AccountType {
public:
    enum Value { cash, debit, credit };
    constexpr AccountType(Value value = cash) : m_value(value) {}
    explicit Writer(const QString& code) : currency(code)
    {
    }
    Kind kind(int i) const { return i < 5 ? Kind::credit : i < 7 ? Kind::digital : Kind::cash; }
    virtual void send(const QList<AIChatMessage*>& history,
        std::function<void(AIChatResult)> done) = 0;
    QString text() const { return QStringList { a, b }.join(QLatin1Char('\\n')); }
};
""",
    "strings continued on the next lines": """\
const char* const plainSql = "\\"isFixed\\" = 0"
    " AND \\"endDate\\" IS NULL";
QString reply()
{
    return QStringLiteral(
        "**Respuesta:** si.\\n\\n"
        "> **Nota:** no.\\n");
}
""",
    "a conditional written as a table": """\
const char* averaged = months.size() >= 3 ? "spending_averagedMonths3"
    : months.size() == 2                  ? "spending_averagedMonths2"
                                          : "spending_averagedMonths1";
""",
    "several statements on one line": """\
struct Delegate {
    void didReceive(const QVariantMap& u) override { note(); last = u; ++received; }
};
void f(int sector)
{
    switch (sector) {
    case 0: r = v; g = t; break;
    default: r = q; break;
    }
}
""",
    "macros, raw strings and digit separators": """\
#define FIELDS(F) \\
    F(id, same) \\
    F(title, same)
#define SETTER(Name, member)          \\
    void Name(bool value)             \\
    {                                 \\
        member = value;               \\
    }
const auto p = pattern(R"((?i)\\b(?:corte|pago)\\s+([0-9]{1,2})\\b)");
const int many = 100'000;
""",
}

# Code off the style, and what it becomes.
REWRITTEN = [
    ("pointer and spacing", "int *p=nullptr;\nif(x){\ngo();\n}\n", "int* p = nullptr;\nif (x) {\n    go();\n}\n"),
    ("a body indented too far", "void f()\n{\n        go();\n        stop();\n}\n", "void f()\n{\n    go();\n    stop();\n}\n"),
    ("an empty block", "void f() { }\n", "void f() {}\n"),
    ("a closing brace after the last statement", "int f(int a){\nreturn a;}\n", "int f(int a)\n{\n    return a;\n}\n"),
    ("a comment moves with the code under it",
     "void f()\n{\n    {\n    go();\n    // then stop\n    stop();\n    }\n}\n",
     "void f()\n{\n    {\n        go();\n        // then stop\n        stop();\n    }\n}\n"),
]

cases = [(name, text, text) for name, text in KEPT.items()] + REWRITTEN
failures = []
first = fmt.clang_format_all([("case.cpp", text) for _, text, _ in cases])
outputs = [fmt.correct(text, out) for (_, text, _), out in zip(cases, first)]
second = fmt.clang_format_all([("case.cpp", out) for out in outputs])
for (name, _, want), out, again in zip(cases, outputs, second):
    if out != want:
        failures.append(f"{name}: expected\n{want}got\n{out}")
    elif fmt.correct(out, again) != out:
        failures.append(f"{name}: a second run changes\n{out}into\n{fmt.correct(out, again)}")
for f in failures:
    print(f"FAIL {f}")
print(f"{len(cases) - len(failures)} of {len(cases)} cases as expected")
sys.exit(1 if failures else 0)
