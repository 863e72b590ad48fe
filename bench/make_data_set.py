#!/usr/bin/env python3
"""Writes the benchmarks' data set into --out DIR, the same bytes for the same arguments:

  backup.json             a backup in the app's format: cash and debit accounts, categories and
                          one-off movements (expenses, incomes, transfers) over 2021-2025
  expected_balances.json  every account's balance after the last movement, in cents
  journal.ledger          the same movements as a ledger journal (scripts/bench-ledger)

Standard library only. Every draw comes from a 64-bit splitmix sequence on integers, amounts are
whole cents, and identifiers are hashes of (seed, kind, index), so no float rounding or library
version changes a byte.
"""

import argparse
import datetime
import hashlib
import json
import os
import uuid

CURRENCY = "MXN"
CASH = "Efectivo"
DEBIT = "Tarjeta de D\u00e9bito"
EXPENSE = "Gasto"
INCOME = "Ingreso"
TRANSFER = "Transferencia"

# Dates are seconds since 2001-01-01T00:00:00Z.
DAY = 86400
FIRST_DAY = 7305  # 2021-01-01
DAYS = 1826  # to 2025-12-31
OPENING_DAY = "2020-12-31"
# Every movement falls between 12:00 and 12:59 UTC: the same day in every zone from UTC-11 to UTC+11.
NOON = 12 * 3600
EXPORTED = 9131 * DAY  # 2026-01-01

# (name, type, colour, icon, least and most cents, weight, titles)
CATEGORIES = [
    ("Supermercado", EXPENSE, "#34C759", "cart.fill", 12000, 320000, 16, ["Despensa", "S\u00faper de la semana", "Frutas y verduras"]),
    ("Comida fuera", EXPENSE, "#FF9500", "fork.knife", 6000, 150000, 14, ["Comida", "Cena", "Caf\u00e9", "Desayuno"]),
    ("Transporte", EXPENSE, "#007AFF", "bus.fill", 1200, 55000, 12, ["Taxi", "Metro", "Estacionamiento", "Caseta"]),
    ("Gasolina", EXPENSE, "#FF3B30", "fuelpump.fill", 25000, 140000, 7, ["Gasolina"]),
    ("Vivienda", EXPENSE, "#AF52DE", "house.fill", 250000, 1400000, 3, ["Renta", "Mantenimiento"]),
    ("Servicios", EXPENSE, "#FFCC00", "bolt.fill", 12000, 170000, 7, ["Luz", "Agua", "Gas", "Internet"]),
    ("Salud", EXPENSE, "#FF2D55", "cross.case.fill", 9000, 380000, 5, ["Farmacia", "Consulta", "Dentista"]),
    ("Educaci\u00f3n", EXPENSE, "#5856D6", "book.fill", 15000, 550000, 4, ["Colegiatura", "Libros", "Curso"]),
    ("Ocio", EXPENSE, "#5AC8FA", "gamecontroller.fill", 5000, 140000, 8, ["Cine", "Concierto", "Suscripci\u00f3n"]),
    ("Ropa", EXPENSE, "#A2845E", "tshirt.fill", 15000, 330000, 5, ["Ropa", "Zapatos"]),
    ("N\u00f3mina", INCOME, "#30D158", "briefcase.fill", 380000, 1500000, 25, ["N\u00f3mina quincenal", "Bono"]),
    ("Honorarios", INCOME, "#0A84FF", "laptopcomputer", 90000, 850000, 20, ["Pago de cliente", "Honorarios"]),
    ("Ventas", INCOME, "#FF9F0A", "bag.fill", 15000, 280000, 30, ["Venta en l\u00ednea", "Venta de art\u00edculo"]),
    ("Reembolsos", INCOME, "#64D2FF", "arrow.uturn.backward.circle.fill", 4000, 140000, 25, ["Reembolso", "Devoluci\u00f3n"]),
]
COLORS = ["#34C759", "#007AFF", "#FF9500", "#AF52DE", "#FF3B30", "#5AC8FA"]


class Draws:
    """splitmix64: one 64-bit integer per draw."""

    MASK = (1 << 64) - 1

    def __init__(self, seed):
        self.state = seed & self.MASK

    def next(self):
        self.state = (self.state + 0x9E3779B97F4A7C15) & self.MASK
        z = self.state
        z = ((z ^ (z >> 30)) * 0xBF58476D1CE4E5B9) & self.MASK
        z = ((z ^ (z >> 27)) * 0x94D049BB133111EB) & self.MASK
        return z ^ (z >> 31)

    def below(self, n):
        return self.next() % n

    def pick(self, items):
        return items[self.below(len(items))]

    def weighted(self, items, weight):
        r = self.below(sum(weight(i) for i in items))
        for item in items:
            r -= weight(item)
            if r < 0:
                return item
        return items[-1]

    def cents(self, least, most):
        # Small amounts more often than large ones: the larger of two draws is kept rarely.
        a, b = self.below(most - least + 1), self.below(most - least + 1)
        return least + min(a, b)


def identifier(seed, kind, index):
    digest = hashlib.sha256(f"cofrelo-bench/{seed}/{kind}/{index}".encode()).digest()
    return str(uuid.UUID(bytes=digest[:16], version=4)).upper()


def money(cents):
    # The double nearest the decimal amount; json writes it with at most two decimals.
    return cents / 100


def money_text(cents):
    return ("-" if cents < 0 else "") + f"{abs(cents) // 100}.{abs(cents) % 100:02d}"


def iso_day(seconds):
    return (datetime.date(2001, 1, 1) + datetime.timedelta(days=seconds // DAY)).isoformat()


def accounts_of(seed, count, draws):
    out = []
    for i in range(count):
        kind = CASH if i % 3 == 0 else DEBIT
        name = (f"Efectivo {i // 3 + 1}" if kind == CASH else f"D\u00e9bito {i - i // 3}")
        # One account opens at zero and one below it.
        opening = 0 if i == 1 else -draws.cents(5000, 250000) if i == 2 else draws.cents(0, 5000000)
        out.append({"id": identifier(seed, "account", i), "name": name, "kind": kind, "opening": opening,
                    "color": COLORS[i % len(COLORS)], "icon": "banknote.fill" if kind == CASH else "creditcard.fill"})
    return out


def movements_of(seed, count, accounts, categories, draws):
    expenses = [c for c in categories if c["kind"] == EXPENSE]
    incomes = [c for c in categories if c["kind"] == INCOME]
    cash = [a for a in accounts if a["kind"] == CASH]
    debit = [a for a in accounts if a["kind"] == DEBIT] or accounts
    out = []
    for n in range(count):
        roll = draws.below(100)
        seconds = (FIRST_DAY + draws.below(DAYS)) * DAY + NOON + draws.below(3600)
        if roll < 70 or len(accounts) < 2:
            category = draws.weighted(expenses, lambda c: c["weight"])
            account = draws.weighted(accounts, lambda a: 1 if a["kind"] == CASH else 2)
            m = {"kind": EXPENSE, "category": category, "account": account}
        elif roll < 95:
            category = draws.weighted(incomes, lambda c: c["weight"])
            m = {"kind": INCOME, "category": category, "account": draws.pick(debit)}
        else:
            source = draws.pick(debit)
            target = draws.pick(cash) if cash and draws.below(10) < 7 else draws.pick(accounts)
            if target is source:
                target = accounts[(accounts.index(source) + 1) % len(accounts)]
            m = {"kind": TRANSFER, "category": None, "account": source, "target": target,
                 "title": "Retiro" if target["kind"] == CASH else f"A {target['name']}",
                 "cents": draws.cents(10000, 1000000)}
        if m["category"] is not None:
            m["title"] = draws.pick(m["category"]["titles"])
            m["cents"] = draws.cents(m["category"]["least"], m["category"]["most"])
        m["cents"] = max(m["cents"], 1)
        m["seconds"] = seconds
        m["order"] = n
        out.append(m)
    out.sort(key=lambda m: (m["seconds"], m["order"]))
    for i, m in enumerate(out):
        m["id"] = identifier(seed, "movement", i)
    return out


def extras_of(seed, accounts, categories, draws):
    """Budgets, an objective with contributions and two variable expenses: no balance moves."""
    expenses = [c for c in categories if c["kind"] == EXPENSE]
    budgets = [{"id": identifier(seed, "budget", i), "monthlyLimit": money(draws.cents(100000, 800000)),
                "categoryId": c["id"], "colorHex": c["color"], "icon": c["icon"]} for i, c in enumerate(expenses[:4])]
    entries = [{"id": identifier(seed, "objective-entry", i), "amount": money(draws.cents(50000, 300000)),
                "date": (8776 + 120 * i) * DAY + NOON} for i in range(3)]
    objective = {"id": identifier(seed, "objective", 0), "title": "Fondo de emergencia",
                 "targetAmount": money(5000000), "currentAmount": money(sum(round(e["amount"] * 100) for e in entries)),
                 "icon": "\U0001F3AF", "colorHex": "#34C759", "creationDate": 8766 * DAY + NOON,
                 "deadline": 9495 * DAY + NOON, "currencyCode": CURRENCY, "entries": entries}
    debit = [a for a in accounts if a["kind"] == DEBIT] or accounts
    services = next(c for c in categories if c["name"] == "Servicios")
    variable = [
        {"id": identifier(seed, "variable-expense", 0), "name": "Luz bimestral", "estimatedMonthlyAmount": money(90000),
         "categoryId": services["id"], "accountId": debit[0]["id"], "colorHex": "#FFCC00", "icon": "bolt.fill",
         "startDate": 8414 * DAY + NOON, "recurrenceFrequencyRaw": "Bimestral", "hasReminders": False,
         "requiresManualConfirmation": True, "hiddenMonths": ["2025-03"], "movementTypeRaw": EXPENSE},
        {"id": identifier(seed, "variable-expense", 1), "name": "Despensa", "estimatedMonthlyAmount": money(550000),
         "colorHex": "#FF9F0A", "icon": "questionmark.circle.fill", "recurrenceFrequencyRaw": "Mensual",
         "hasReminders": False, "requiresManualConfirmation": True, "hiddenMonths": [], "movementTypeRaw": EXPENSE},
    ]
    return budgets, [objective], variable


def backup(accounts, categories, movements, extras):
    default = next(a for a in accounts if a["kind"] == DEBIT) if any(a["kind"] == DEBIT for a in accounts) else accounts[0]
    records = []
    for m in movements:
        r = {"id": m["id"], "title": m["title"], "totalAmount": money(m["cents"]), "date": m["seconds"],
             "typeRaw": m["kind"], "accountId": m["account"]["id"], "isFixed": False, "installments": 1,
             "hasReminders": False, "recurrenceFrequencyRaw": "Mensual", "isConfirmedOccurrence": False,
             "isAutomated": False, "generatesCashback": True}
        if m["category"] is not None:
            r["categoryId"] = m["category"]["id"]
        if m["kind"] == TRANSFER:
            r["destinationAccountId"] = m["target"]["id"]
            r["destinationAmount"] = money(m["cents"])
        records.append(r)
    budgets, objectives, variable = extras
    return {
        "accounts": [{"id": a["id"], "name": a["name"], "typeRaw": a["kind"], "initialBalance": money(a["opening"]),
                      "colorHex": a["color"], "icon": a["icon"], "isDefault": a is default, "isHidden": False,
                      "currencyCode": CURRENCY, "yieldEnabled": False, "yieldFrequencyRaw": "Diario",
                      "notifyStatementAndPayment": False} for a in accounts],
        "categories": [{"id": c["id"], "name": c["name"], "typeRaw": c["kind"], "colorHex": c["color"], "icon": c["icon"]}
                       for c in categories],
        "transactions": records,
        "budgets": budgets,
        "objectives": objectives,
        "variableExpenses": variable,
        "timestamp": EXPORTED,
    }


def balances(accounts, movements):
    cents = {a["id"]: a["opening"] for a in accounts}
    for m in movements:
        sign = 1 if m["kind"] == INCOME else -1
        cents[m["account"]["id"]] += sign * m["cents"]
        if m["kind"] == TRANSFER:
            cents[m["target"]["id"]] += m["cents"]
    last = movements[-1]["seconds"] if movements else FIRST_DAY * DAY
    return {
        "currency": CURRENCY,
        "note": "balance = opening + incomes - expenses - transfers out + transfers in, in cents, for any day after the last movement",
        "lastMovementDate": {"referenceSeconds": last},
        "accounts": [{"id": a["id"], "name": a["name"], "ledgerAccount": f"Assets:{a['name']}",
                      "balanceCents": cents[a["id"]]} for a in accounts],
        "totalBalanceCents": sum(cents.values()),
    }


def journal(accounts, movements):
    lines = [f"commodity {CURRENCY}\n    format 1000.00 {CURRENCY}\n\n"]
    for a in accounts:
        lines.append(f"{OPENING_DAY} * Saldo inicial\n    Assets:{a['name']}    {money_text(a['opening'])} {CURRENCY}\n"
                     f"    Equity:Opening    {money_text(-a['opening'])} {CURRENCY}\n\n")
    for m in movements:
        account = f"Assets:{m['account']['name']}"
        if m["kind"] == TRANSFER:
            other = f"Assets:{m['target']['name']}"
        else:
            other = f"{'Income' if m['kind'] == INCOME else 'Expenses'}:{m['category']['name']}"
        into, out_of = (account, other) if m["kind"] == INCOME else (other, account)
        lines.append(f"{iso_day(m['seconds'])} * {m['title']}\n    {into}    {money_text(m['cents'])} {CURRENCY}\n"
                     f"    {out_of}    {money_text(-m['cents'])} {CURRENCY}\n\n")
    return "".join(lines)


def write_json(path, doc):
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        json.dump(doc, f, ensure_ascii=False, indent=2, sort_keys=True, allow_nan=False)
        f.write("\n")


def main():
    parser = argparse.ArgumentParser(description="Writes the benchmarks' data set.")
    parser.add_argument("--movements", type=int, default=100000)
    parser.add_argument("--accounts", type=int, default=12)
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--with-extras", action="store_true", help="budgets, an objective and variable expenses too")
    parser.add_argument("--out", required=True)
    args = parser.parse_args()
    if args.movements < 0 or args.accounts < 1:
        parser.error("--movements must be 0 or more and --accounts 1 or more")
    draws = Draws(args.seed)
    categories = [{"id": identifier(args.seed, "category", i), "name": name, "kind": kind, "color": color, "icon": icon,
                   "least": least, "most": most, "weight": weight, "titles": titles}
                  for i, (name, kind, color, icon, least, most, weight, titles) in enumerate(CATEGORIES)]
    accounts = accounts_of(args.seed, args.accounts, draws)
    movements = movements_of(args.seed, args.movements, accounts, categories, draws)
    extras = extras_of(args.seed, accounts, categories, draws) if args.with_extras else ([], [], [])
    os.makedirs(args.out, exist_ok=True)
    write_json(os.path.join(args.out, "backup.json"), backup(accounts, categories, movements, extras))
    write_json(os.path.join(args.out, "expected_balances.json"), balances(accounts, movements))
    with open(os.path.join(args.out, "journal.ledger"), "w", encoding="utf-8", newline="\n") as f:
        f.write(journal(accounts, movements))


if __name__ == "__main__":
    main()
